// A "Job Detail Listing" definition as its gatherers read it: the stored row
// brought up to date, the format's own narrowing, and the typed limits every
// ledger line of a selected job passes.
//
// Open ends never cut a range (a blank last job, cost code or account, a last
// date, fiscal period or journal number of 0): the range then has no upper
// bound. A cost-code or customer list without rows selects nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/result.h"
#include "reports/analysis/analysis_limits.h"
#include "reportdefs/detail_listing_definition.h"

namespace vltjc::detail_listing {

// The definition of `limitId`; nullopt when there is none (the caller warns
// 35 "JCLimits" and gathers nothing); an error when JCLimits cannot be read.
// A row saved with the earlier by-employee flag (PAGINATEJOBS 1) is converted
// and saved: format "S" becomes "e", any other "E". When that save fails the
// run goes on with the converted letter and the next run converts again.
vlt::Result<std::optional<vlt::tables::JCLimitsRecord>> readDetailDefinition(std::uint32_t limitId);

// Whether the format lists by employee ("E" detail, "e" summary).
bool listsByEmployee(const vlt::tables::JCLimitsRecord& definition);
// Whether the format prints its cost lines' texts (journal, description,
// check): every format but the summary listing ("S"), which prints sums.
bool printsLineTexts(const vlt::tables::JCLimitsRecord& definition);
// The listings by employee gather labour only, without income: every other
// cost type and "Income" are switched off in the copy the run works from.
void narrowToFormat(vlt::tables::JCLimitsRecord& definition);
// "Print Full Name in Description" (a letter option: "1").
bool fullNames(const vlt::tables::JCLimitsRecord& definition);

// The cost codes a definition takes: all, a range, or its "CostCode" rows,
// compared exactly as stored.
class CostCodeSelection {
 public:
  explicit CostCodeSelection(const vlt::tables::JCLimitsRecord& definition);
  bool selects(std::string_view costCode) const;

 private:
  std::uint8_t mode_;
  TextRange range_;
  std::set<std::string> list_;
};

// Whether the definition takes a cost type: L, M, S, E, G and B by their
// flags; a blank or any other letter always.
bool takesCostType(const vlt::tables::JCLimitsRecord& definition, std::string_view type);

// The ledger limits of the gatherers, as values compared with each line.
class LedgerLimits {
 public:
  explicit LedgerLimits(const vlt::tables::JCLimitsRecord& definition);

  // Journal numbers, dates, accounts and fiscal periods. The date is the
  // transaction date when the definition says "T" (or nothing: a format
  // saved before the date basis existed) or `transactionDate` is
  // set (income lines), else the posting date.
  bool passesRanges(const vlt::tables::GLTransRecord& line, bool transactionDate = false) const;
  // Whether passesRanges() of a cost line reads its journal number, posting
  // date and account (it always reads its transaction date and period): a
  // read of the lines may leave out the others.
  bool readsJournalNumber() const { return journals_.has_value(); }
  bool readsPostingDate() const { return dates_ && !byTransactionDate_; }
  bool readsAccount() const { return accounts_.has_value(); }
  // The date limit alone, on the day of a line not in the ledger (an
  // unposted time sheet or invoice).
  bool passesDate(std::int32_t day) const { return !dates_ || dates_->contains(day); }
  // The journal-ID limit of a cost line: a line of one of the eight journals
  // whose flag is off is dropped; other journals pass.
  bool passesJournal(std::string_view journalId) const;
  // The journal-ID limit of an income line: only "S/J" and the two user
  // journals are tested.
  bool passesIncomeJournal(std::string_view journalId) const;

 private:
  vlt::tables::JCLimitsRecord definition_;
  std::optional<NumberRange> journals_;
  std::optional<DayRange> dates_;
  bool byTransactionDate_ = false;
  std::optional<TextRange> accounts_;
  std::optional<NumberRange> periods_;
};

}  // namespace vltjc::detail_listing
