// The demo company's drop-list values that its jobs draw from: change-order
// reasons, job classifications and construction classes. The company offers
// every value of each list and a job holds one of them, so whatever a job
// shows, its list offers.
#pragma once

#include <string>
#include <vector>

namespace vltjc::demo {

inline const std::vector<std::string> kChangeReasons = {"Owner Request",    "Design Change",
                                                        "Unforeseen Condition", "Code Requirement",
                                                        "Value Engineering", "Schedule Change"};

// By job category: commercial, residential, institutional, industrial and
// governmental ("C", "R", "I", "N", "G").
inline const std::vector<std::string> kClassifications[] = {{"Commercial", "Retail", "Healthcare"},
                                                            {"Multifamily"},
                                                            {"Education", "Healthcare"},
                                                            {"Industrial"},
                                                            {"Public Works"}};

inline const std::vector<std::string> kConstructionClasses = {"Type I-B", "Type II-B", "Type III-B", "Type V-B"};

}  // namespace vltjc::demo
