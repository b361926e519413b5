// Prior-year figures of every job, recomputed from the general ledger
// ("Reset Prior Year Figures").
//
// A ledger line counts when it names a job, is not in the journals "C/R" or
// "J/C" and lies in a fiscal period up to and including the last period of
// the prior fiscal year. It is a billing when its cost-code part (characters
// 11 to 20 of the subsidiary code) is "0000000000" or it is flagged as a job
// billing, else a cost. A billing adds its amount when a credit and takes it
// off when a debit; a cost the other way round. The sums are exact.
//
// Every job is rewritten in one transaction: billings, cost and profit
// (billings less cost) from its sums; a job without lines gets zeros, and
// one already at zero is left alone. When the transaction cannot be had,
// nothing is written and the caller is told so; a job whose rewrite fails
// is named and the others are still committed.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/decimal.h"
#include "platform/runtime/result.h"

namespace vltjc {

struct PriorYearSums {
  vlt::Decimal billings;
  vlt::Decimal cost;
};

// Per job ID (clipped); an error naming GLTrans when the ledger cannot be read.
vlt::Result<std::map<std::string, PriorYearSums>> sumPriorYears(std::int64_t lastPeriod);

struct PriorYearReset {
  int written = 0;                  // jobs rewritten
  std::vector<std::string> failed;  // jobs whose rewrite failed
};

// `progress` is called once per job before it is handled, with the share
// of the jobs done (0 to 100). Errors: the ledger cannot be read, the jobs
// are in use (no transaction within 5 seconds), or the commit fails;
// nothing is written then.
vlt::Result<PriorYearReset> resetPriorYears(std::int64_t lastPeriod,
                                            const std::function<void(double)>& progress = {});

// "Process Completed Successfully." or the jobs that could not be saved.
std::string priorYearClosingText(const PriorYearReset& reset);

// The last fiscal period whose end lies in a calendar year before today's:
// the highest such period number, 0 when there is none.
std::int64_t defaultPriorYearPeriod(std::int32_t today);

}  // namespace vltjc
