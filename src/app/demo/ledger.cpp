/*
 * Builds general ledger lines for journal entries and appends them to a vector the caller
 * supplies. An entry is opened first, which fills a shared header and restarts line numbering;
 * each line added afterwards starts as a copy of that header. The job and income variants go
 * through the plain line and then add job details. Entry and line numbers come from the shared
 * counters.
 */
#include "app/demo/ledger.h"

#include <stdexcept>
#include <string>

#include "app/demo/calendar.h"
#include "app/demo/job.h"
#include "platform/runtime/datetime.h"

namespace vltjc::demo {

// Only these six capital letters map to an account; any other character throws.
const char* account::jobCost(char type) {
  switch (type) {
    case 'L':
      return "510000";
    case 'M':
      return "520000";
    case 'S':
      return "530000";
    case 'E':
      return "540000";
    case 'G':
      return "550000";
    case 'B':
      return "560000";
  }
  throw std::logic_error("not a cost type");
}

// An empty department falls back to "00", giving "400000"; department "12" gives "400012".
std::string account::revenue(std::string_view department) {
  return "4000" + std::string(department.empty() ? std::string_view("00") : department);
}

Ledger::Ledger(Numbering& numbers, std::vector<vlt::tables::GLTransRecord>& lines, Random& random)
    : numbers_(numbers), lines_(lines), random_(random) {}

void Ledger::entry(std::string_view journal, std::int32_t day, bool posted) {
  const int period = calendar::periodOf(day);
  // Clearing the header keeps an unposted entry from inheriting the previous entry's posting date
  // and time.
  head_ = {};
  head_.GroupID = ++numbers_.ledgerEntry;
  head_.JournalID = journal;
  // Numbered separately for each journal, while GroupID runs on across all of them.
  head_.JournalNo = ++numbers_.journalEntries[std::string(journal)];
  head_.FiscalPeriod = vlt::Decimal(period);
  head_.FiscalPeriodLabel = calendar::periodLabel(period);
  head_.TransDate = day;
  head_.Posted = posted ? 1 : 0;
  if (posted) {
    // Posted within a few days, never after the day the books stand at.
    const std::int32_t postedOn = day + static_cast<std::int32_t>(random_.between(0, 4));
    // With day 100 and a draw of 3, books at 101 give 101; books at 90 give 100, so posting never
    // precedes the entry.
    head_.PostingDate = std::min(postedOn, std::max(day, calendar::asOf()));
    head_.PostingTime =
        vlt::time(static_cast<int>(random_.between(8, 17)), static_cast<int>(random_.between(0, 59)), 0);
  }
  head_.UserID = "ACC";
  lineNo_ = 0;
}

vlt::tables::GLTransRecord& Ledger::line(std::string_view account, char side, Cents amount,
                                         std::string_view description) {
  // Checked before appending, so a rejected amount adds no line and uses up no number. Zero is
  // accepted.
  if (amount < 0) throw std::logic_error("a ledger amount travels with its side, never negative");
  // The returned reference points into the vector, so a later line may invalidate it; finish
  // changes before adding another.
  vlt::tables::GLTransRecord& out = lines_.emplace_back(head_);
  out.RecordID = ++numbers_.ledgerLine;
  out.LineNo = ++lineNo_;
  out.AccountNumber = account;
  out.CreditDebit = std::string(1, side);
  out.Amount = money(amount);
  out.Description = description;
  return out;
}

vlt::tables::GLTransRecord& Ledger::jobLine(const vlt::tables::JCCostRecord& budgetLine, char side, Cents amount,
                                            std::int64_t quantity, std::string_view description) {
  // Account and cost coding both come from the budget line, which keeps them consistent.
  vlt::tables::GLTransRecord& out = line(budgetLine.ControlAccount.str(), side, amount, description);
  out.DetailType = "Job";
  out.SubsidiaryID = "J";
  out.SubsidiaryCode = budgetLine.RecordID;
  out.JobID = budgetLine.JobID;
  out.CodeTypeGroup = budgetLine.EntryMask;
  out.CostCode = budgetLine.CostCode;
  out.CostType = budgetLine.CostType;
  out.GroupCode = budgetLine.GroupCode;
  out.SubsidiaryQuantity = hundredths(quantity);
  out.SubsidiaryUnit = budgetLine.UnitName;
  return out;
}

vlt::tables::GLTransRecord& Ledger::incomeLine(const std::string& job, std::string_view account, char side,
                                               Cents amount, std::string_view description) {
  vlt::tables::GLTransRecord& out = line(account, side, amount, description);
  out.DetailType = "Job";
  out.SubsidiaryID = "J";
  // The padded job number is followed directly by the income code, whereas JobID takes the job as
  // given.
  out.SubsidiaryCode = vlt::Text<10>(job).padded() + kIncomeCode;
  out.JobID = job;
  out.CostCode = kIncomeCode;
  out.JobBilling = 1;
  return out;
}

}  // namespace vltjc::demo
