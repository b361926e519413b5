// The rows of equipment usage by job: the ledger's equipment lines (cost
// category ".I") that a saved definition of kind "Equipment Usage by Job"
// selects, each with its job, its budget line and its machine.
//
// The tests, each a comparison of values (no filter text), the IDs compared
// without regard to letter case:
//   - jobs: the jobs the manager test kept, when there was one; otherwise the
//     range (one job when From equals To; a blank To is no upper bound) or
//     the list; an empty list selects nothing;
//   - fiscal periods and dates, when limited: From to To (To 0: no end);
//   - equipment: the range as the jobs' (From and To both blank: every
//     line), or the list (empty: nothing);
//   - closed jobs only with "Print Closed Jobs", inactive ones only with
//     "Print Inactive Jobs";
//   - cost codes: a range with a bound given, or the list (empty: nothing);
//   - the user-defined limits: each "JCHeaderUD" row on the job's field, each
//     "EQHeaderUD" row on the machine's, equal to the row's text.
// A line's sign is its side: a credit counts as usage as it stands, any
// other side is negated; the rate is the amount per unit, 0 for no units.
//
// The ledger is read in the order of the definition's first selection (jobs,
// fiscal periods, dates, equipment); the store applies the category, period
// and date tests. Each budget line's description is read once per run.
// The rows come sorted by job, group key, date and ledger line, so the
// order they were read in never shows.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/data/tables/eq.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/decimal.h"

namespace vltjc {

struct UsageRow {
  std::string jobId, jobName;
  std::string costCode;  // the budget line's entry mask
  std::int32_t date = 0;
  std::string description;  // the other grouping's key and name
  vlt::Decimal quantity, amount, rate;
  std::string unit;
  std::string groupKey, groupName;
  std::uint32_t ledgerLine = 0;
};

// The key the ledger is read by.
enum class UsageReadOrder { Jobs, FiscalPeriods, Dates, Equipment };
UsageReadOrder usageReadOrder(const vlt::tables::JCLimitsRecord& definition, bool restricted);

// Whether the jobs are settled by their managers before the ledger is read.
bool usageNeedsManagerTest(const vlt::tables::JCLimitsRecord& definition, bool restricted);

// The sign, rate and groups of one line, as gathered.
UsageRow usageRow(const vlt::tables::GLTransRecord& line, std::string_view jobName,
                  std::string_view codeDescription, std::string_view equipmentDescription, bool byCostCode);

class UsageSelection {
 public:
  explicit UsageSelection(const vlt::tables::JCLimitsRecord& definition);

  // The jobs the manager test kept; from then on they are the job test.
  void keepJobs(std::set<std::string> jobs) { kept_ = std::move(jobs); }
  // The job range or list, or the kept jobs.
  bool namesJob(std::string_view jobId) const;
  // The job's status as the two options allow it.
  bool byStatus(const vlt::tables::JCHeaderRecord& job) const;
  bool selects(const vlt::tables::GLTransRecord& line, const vlt::tables::JCHeaderRecord& job,
               const vlt::tables::EQHeaderRecord& machine) const;

 private:
  struct UserField {
    bool machine = false;
    int field = 0;
    std::string value;
  };
  struct IdTest {
    std::uint8_t choice = 0;  // all, range, list
    std::string from, to;
    std::set<std::string> listed;  // upper-cased
    bool passes(std::string_view id) const;
  };

  vlt::tables::JCLimitsRecord definition_;
  IdTest jobs_, equipment_, codes_;
  std::optional<std::set<std::string>> kept_;
  std::vector<UserField> userFields_;
};

// The selected lines, gathered and sorted; a read that fails ends the
// reading, and what was gathered so far is given.
std::vector<UsageRow> gatherEquipmentUsage(const vlt::tables::JCLimitsRecord& definition,
                                           const UsageSelection& selection, bool restricted, bool byCostCode);

}  // namespace vltjc
