// The limit lines of a financial status (bonding) definition: what the
// report was asked for, in words, in a fixed order, each line cut at 100
// characters. The run prints the first twelve in its page footer.
//
// They describe the definition as stored, before its open ends are filled:
// a job range without a last job reads "Jobs: A100 TO ". A run restricted
// to one manager's jobs says so in place of the definition's managers.
#pragma once

#include <string>
#include <vector>

#include "platform/data/tables/jc_limits.h"
#include "reportdefs/manager_restriction.h"

namespace vltjc {

std::vector<std::string> BuildBondingLimitLines(const vlt::tables::JCLimitsRecord& definition,
                                                const ManagerRestriction& restriction);

}  // namespace vltjc
