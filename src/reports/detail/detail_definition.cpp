/*
 * Loads a saved listing definition and turns its fields into tests that the gathering code can put
 * to each cost code or ledger line. The constructors of CostCodeSelection and LedgerLimits work
 * out the chosen ranges and lists once, and their test methods then only compare. A limit that is
 * not switched on lets everything through, and a blank or zero upper end leaves its range open.
 */
#include "reports/detail/detail_definition.h"

#include <fmt/format.h>

#include "frame/frame.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/detail_listing_definition.h"

namespace vltjc::detail_listing {

using namespace vlt::tables;

namespace {

std::optional<std::string> openTextEnd(std::string_view text) {
  if (vlt::clip(text).empty()) return std::nullopt;
  return vlt::clip(text);
}

template <class T>
std::optional<T> openNumberEnd(T value) {
  if (value == 0) return std::nullopt;
  return value;
}

bool sameJournal(std::string_view a, std::string_view b) { return vlt::clip(a) == vlt::clip(b); }

}  // namespace

// There are three outcomes: a failure when the table cannot be opened or read, an empty optional
// when no definition has this ID, and otherwise the record.
vlt::Result<std::optional<JCLimitsRecord>> readDetailDefinition(std::uint32_t limitId) {
  if (JCLimits.ensureOpen() != 0) return vlt::fail("the table JCLimits could not be opened");
  JCLimits.clear();
  JCL.LimitID = limitId;
  const int code = JCLimits.fetch(JCLimits.KEYLIMITID);
  if (code == vlt::err::RecordNotFound) return std::optional<JCLimitsRecord>{};
  if (code != 0) return vlt::fail(fmt::format("the table JCLimits could not be read ({})", code));
  if (convertLegacyForListing(JCL)) {
    // A failed save leaves the old flag stored: the next run converts it again.
    (void)JCLimits.update();
  }
  // Returns a copy, so later reads into the shared JCL buffer do not change the definition in use.
  return std::optional<JCLimitsRecord>{JCL};
}

bool listsByEmployee(const JCLimitsRecord& definition) { return vlt::upper(definition.DETAILSUMMARY.str()) == "E"; }

// Only "S" turns the texts off; "E", a blank or any other letter prints them.
bool printsLineTexts(const JCLimitsRecord& definition) { return vlt::upper(definition.DETAILSUMMARY.str()) != "S"; }

// A listing by employee takes labour alone, whatever types the definition has switched on. Only
// the record passed in is changed; nothing is saved.
void narrowToFormat(JCLimitsRecord& definition) {
  if (!listsByEmployee(definition)) return;
  definition.TYPEL = 1;
  definition.TYPEM = definition.TYPES = definition.TYPEE = definition.TYPEG = definition.TYPEB = 0;
  definition.TYPEINCOME = 0;
}

bool fullNames(const JCLimitsRecord& definition) { return definition.PRINTORDER == '1'; }

CostCodeSelection::CostCodeSelection(const JCLimitsRecord& definition)
    : mode_(definition.SELECTEDCOSTCODES), range_(costCodeRange(definition)) {
  // The list is read only in list mode. A list without rows leaves the set empty, and selects then
  // refuses every code.
  if (mode_ == kSelectList)
    forEachListRow(definition.LimitID, list_type::CostCodes,
                   [this](const LIMLISTRecord& row) { list_.insert(vlt::clip(row.StringValue.str())); });
}

bool CostCodeSelection::selects(std::string_view costCode) const {
  switch (mode_) {
    case kSelectRange: return range_.contains(costCode);
    case kSelectList: return list_.count(vlt::clip(costCode)) != 0;
    // Any mode other than range or list means no choice was made, so all codes pass.
    default: return true;
  }
}

bool takesCostType(const JCLimitsRecord& d, std::string_view type) {
  const std::string letter = vlt::clip(type);
  if (letter == "L") return d.TYPEL != 0;
  if (letter == "M") return d.TYPEM != 0;
  if (letter == "S") return d.TYPES != 0;
  if (letter == "E") return d.TYPEE != 0;
  if (letter == "G") return d.TYPEG != 0;
  if (letter == "B") return d.TYPEB != 0;
  // A blank or unknown type is not refused, since no flag of the definition speaks for it.
  return true;
}

// A format saved before the date basis existed (blank) limits by the
// transaction date, as a new format does.
LedgerLimits::LedgerLimits(const JCLimitsRecord& d)
    : definition_(d), byTransactionDate_(d.BONDINGSORT == "T" || d.BONDINGSORT.empty()) {
  // From 100 with an end of 0 means journal 100 and everything after it; from 100 to 200 is closed
  // at both ends of the choice.
  if (d.SELECTEDJOURNALS == 1)
    journals_ = NumberRange{d.JOURNALFROM.value().toInt64(), openNumberEnd(d.JOURNALTO.value().toInt64())};
  if (d.SELECTEDDATES == 1) dates_ = DayRange{d.DATEFROM, openNumberEnd<std::int32_t>(d.DATETO)};
  if (d.SELECTEDACCOUNTS == 1) accounts_ = TextRange{vlt::clip(d.AccountFrom.str()), openTextEnd(d.AccountTo.str())};
  if (d.SELECTEDFP == 1)
    periods_ = NumberRange{d.FPFROM.value().toInt64(), openNumberEnd(d.FPTO.value().toInt64())};
}

// All limits that are set must hold together. Passing transactionDate as true tests the
// transaction date even when the definition limits by posting date.
bool LedgerLimits::passesRanges(const GLTransRecord& line, bool transactionDate) const {
  if (journals_ && !journals_->contains(line.JournalNo)) return false;
  if (dates_ && !dates_->contains(transactionDate || byTransactionDate_ ? line.TransDate : line.PostingDate))
    return false;
  if (accounts_ && !accounts_->contains(line.AccountNumber)) return false;
  return !periods_ || periods_->contains(line.FiscalPeriod.value().toInt64());
}

bool LedgerLimits::passesJournal(std::string_view journalId) const {
  const JCLimitsRecord& d = definition_;
  if (d.SELECTEDJOURNALIDS != 1) return true;
  // These six journals are decided by their own flags alone. Any other ID falls through to the
  // user-defined journals below.
  const std::pair<std::string_view, std::uint8_t> journals[] = {
      {"A/P", d.APJOURNAL}, {"S/J", d.SJOURNAL}, {"P/R", d.PRJOURNAL},
      {"J/C", d.JCJOURNAL}, {"G/J", d.GJOURNAL}, {"E/C", d.ECJOURNAL}};
  for (const auto& [id, flag] : journals)
    if (sameJournal(journalId, id)) return flag != 0;
  return passesIncomeJournal(journalId);
}

// Refuses less than passesJournal: an "A/P" line passes here even when APJOURNAL is 0, unless a
// switched-off user-defined journal has that same text.
bool LedgerLimits::passesIncomeJournal(std::string_view journalId) const {
  const JCLimitsRecord& d = definition_;
  if (d.SELECTEDJOURNALIDS != 1) return true;
  if (sameJournal(journalId, "S/J")) return d.SJOURNAL != 0;
  // A user-defined journal only excludes: with the text "X/Y" and the flag 0, lines of "X/Y" are
  // refused, while an ID named nowhere passes. The test for a blank text keeps an unused entry
  // from refusing lines with a blank journal ID.
  if (d.UDJOURNAL1 == 0 && !vlt::clip(d.UDJOURNAL1TEXT.str()).empty() && sameJournal(journalId, d.UDJOURNAL1TEXT.str()))
    return false;
  if (d.UDJOURNAL2 == 0 && !vlt::clip(d.UDJOURNAL2TEXT.str()).empty() && sameJournal(journalId, d.UDJOURNAL2TEXT.str()))
    return false;
  return true;
}

}  // namespace vltjc::detail_listing
