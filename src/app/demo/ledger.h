// Journal entries of the demo's general ledger, written as the suite's
// posting programs write them: every line of one entry shares its group
// number, journal, entry number, date and fiscal period, and the entry's
// debits equal its credits.
//
// A job-cost line carries its budget line's record ID as subsidiary code
// (subsidiary "J"), with the job, the code, type and group and the entry
// mask; an income line of a job carries the cost code "0000000000" and the
// billing flag. Offsetting lines (payables, payroll liabilities, cash,
// receivables) name no job.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/demo/directory.h"
#include "app/demo/random.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"

namespace vltjc::demo {

struct Numbering;

namespace account {
inline constexpr const char* Cash = "100000";
inline constexpr const char* Receivable = "110000";
inline constexpr const char* RetentionReceivable = "115000";
inline constexpr const char* Payable = "200000";
inline constexpr const char* RetentionPayable = "205000";
inline constexpr const char* AccruedPayroll = "210000";
inline constexpr const char* PayrollTaxes = "215000";
inline constexpr const char* Revenue = "400000";
inline constexpr const char* EquipmentRevenue = "480000";
inline constexpr const char* BurdenApplied = "485000";
// Job cost by type, L M S E G B.
const char* jobCost(char type);
// The contract revenue of a department ("4000" and the department, "00"
// when there is none): each department's jobs earn into their own account.
std::string revenue(std::string_view department);
}  // namespace account

// The income code of a job's billings and receipts.
inline constexpr const char* kIncomeCode = "0000000000";

class Ledger {
 public:
  Ledger(Numbering& numbers, std::vector<vlt::tables::GLTransRecord>& lines, Random& random);

  // Starts an entry of `journal` ("P/R", "A/P", "E/C", "J/C", "S/J", "C/R")
  // dated `day`; unposted entries have no posting date.
  void entry(std::string_view journal, std::int32_t day, bool posted = true);

  // A line of the current entry on `account`, side 'D' or 'C'.
  vlt::tables::GLTransRecord& line(std::string_view account, char side, Cents amount, std::string_view description);
  // A cost (or, with billing, a billing) line of a budget line.
  vlt::tables::GLTransRecord& jobLine(const vlt::tables::JCCostRecord& budgetLine, char side, Cents amount,
                                      std::int64_t quantity, std::string_view description);
  // An income line of a job: a billing in "S/J", a receipt in "C/R".
  vlt::tables::GLTransRecord& incomeLine(const std::string& job, std::string_view account, char side, Cents amount,
                                         std::string_view description);

 private:
  Numbering& numbers_;
  std::vector<vlt::tables::GLTransRecord>& lines_;
  Random& random_;
  vlt::tables::GLTransRecord head_;
  std::uint16_t lineNo_ = 0;
};

}  // namespace vltjc::demo
