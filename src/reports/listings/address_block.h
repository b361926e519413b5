// A compacted address block of the job listing: a fixed number of lines
// filled from the top with the parts that are present, in their order, the
// lines below them blank. A text part is present when not blank, the city
// line (frame/city_line.h) when any of its three parts is not blank.
//
// The job's block (4 lines): its two address lines, its city line and
// "Phone: " the phone "  Fax: " the fax, unless both numbers are blank. The
// architect's and the lender's (5 lines): two address lines, the city line,
// the bare phone number and "Contact: " the contact, unless blank.
#pragma once

#include <string>
#include <vector>

#include "platform/data/tables/jc_job.h"

namespace vltjc {

std::vector<std::string> compactedLines(const std::vector<std::string>& parts, std::size_t lines);

std::vector<std::string> jobAddressBlock(const vlt::tables::JCHeaderRecord& job);
std::vector<std::string> architectBlock(const vlt::tables::JCHeaderRecord& job);
std::vector<std::string> lenderBlock(const vlt::tables::JCHeaderRecord& job);

}  // namespace vltjc
