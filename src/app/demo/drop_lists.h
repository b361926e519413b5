// The demo company's drop-list values that its jobs draw from: change-order
// reasons, job classifications and construction classes. The company offers
// every value of each list and a job holds one of them, so whatever a job
// shows, its list offers.
#pragma once

#include <string>
#include <utility>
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

inline const std::vector<std::string> kSalesmen = {"Dana Ruiz", "Marcus Holt", "Priya Natarajan"};
inline const std::vector<std::string> kForemen = {"Carl Jensen", "Luis Ortega", "Tom Beckett"};
// Who signs a certified job's statement of compliance: its project manager.
inline const std::vector<std::string> kSubmitterTitles = {"Project Manager", "Payroll Administrator"};
inline const std::vector<std::string> kGoverningRegions = {"State of Colorado", "City and County of Denver",
                                                           "Front Range Region"};

// The general ledger's departments: the account segment after the first
// four digits. Jobs are in "00" and "10"; "20" has none.
inline const std::pair<const char*, const char*> kDepartments[] = {
    {"00", "Construction"}, {"10", "Service"}, {"20", "Development"}};

struct TaxCode {
  const char* code;
  const char* description;
  const char* rate;  // percent
};
inline const TaxCode kTaxCodes[] = {{"CO", "Colorado state sales tax", "2.9000"},
                                    {"DEN", "Denver combined sales tax", "8.8100"},
                                    {"EXEMPT", "Exempt from sales tax", "0.0000"}};

}  // namespace vltjc::demo
