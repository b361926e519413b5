/*
 * Fills the session's form keys with the text and sum of a subcontract before its form prints. The
 * line comes from the user's pick or from the caller's hand-over, which names either one line or a
 * whole vendor's lines in a job. Stored lines are read through the second budget-line buffer,
 * while the amounts in words come from the first one.
 */
#include "reports/forms/subcontract_choice.h"

#include <optional>
#include <string>

#include "frame/frame.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"
#include "reports/forms/form_keys.h"
#include "reports/forms/form_selection.h"

namespace vlt::forms {

namespace {

using namespace vlt::tables;

constexpr std::string_view kCombined = "Combined";
constexpr std::size_t kMemoLength = 3000;
constexpr const char* kLineBreak = "\r\n";

// The budget line of that record ID in the second buffer; false when there is none.
bool fetchSubcontractLine(const std::string& recordId) {
  // A file that cannot be opened gives the same answer as a line that does not exist.
  if (JCCostAlias.ensureOpen() != 0) return false;
  JCCostAlias.clear();
  JCC1.RecordID = recordId;
  return JCCostAlias.fetch(JCCostFile::KEYRECORDID) == 0;
}

// The line as the caller's open form holds it when it handed the line over,
// else as stored.
void takeSingleLine(FormKeys& keys) {
  // Cleared first, so that a line found nowhere leaves a blank text and a zero amount and not
  // those of an earlier print.
  keys.MemoText.clear();
  keys.OriginalContract = Decimal::fromUnits(0, 2);
  std::optional<JCCostRecord> line = keys.held.first(JCCost);
  // Only the first held budget line is looked at, and it counts only when its record ID is the one
  // to print.
  if (!line || clip(line->RecordID.str()) != keys.PrintContract) {
    if (!fetchSubcontractLine(keys.PrintContract)) return;
    line = JCC1;
  }
  keys.OriginalContract = line->CurrentBudget.value();
  keys.MemoText = clip(line->Memo.str());
}

// Every subcontract line of the vendor in the job, in the job's order.
bool takeCombinedLines(FormKeys& keys, const std::string& handedOver) {
  // The record ID starts behind the ten characters of "Combined" and two spaces. The length test
  // matters because substr throws when it starts beyond the end.
  keys.PrintContract = clip(handedOver.size() > 10 ? handedOver.substr(10, 24) : std::string());
  if (!fetchSubcontractLine(keys.PrintContract)) {
    ui::Message("The budget line " + keys.PrintContract +
                    " handed over for the combined subcontract does not exist.|Nothing is printed.",
                "Subcontract", ui::Icon::Exclamation);
    return false;
  }
  // Copied out because the loop below overwrites the buffer with each line it reads.
  const std::uint32_t vendor = JCC1.VendorNo;
  const std::string job = clip(JCC1.JobID.str());
  keys.MemoText.clear();
  keys.OriginalContract = Decimal::fromUnits(0, 2);
  JCCostAlias.clear();
  JCC1.JobID = job;
  if (JCCostAlias.setFrom(JCCostFile::KEYJOBID) != 0) return true;
  while (JCCostAlias.next() == 0 && clip(JCC1.JobID.str()) == job) {
    // Lines of other cost types or vendors are passed over without ending the loop, since they lie
    // among the wanted ones in the job's order.
    if (clip(JCC1.CostType.str()) != "S" || JCC1.VendorNo != vendor) continue;
    keys.MemoText = clip(keys.MemoText) + "(" + clip(JCC1.EntryMask.str()) + ") " + clip(JCC1.Description.str()) +
                    kLineBreak + clip(JCC1.Memo.str()) + kLineBreak + kLineBreak + kLineBreak;
    keys.OriginalContract = keys.OriginalContract + JCC1.CurrentBudget.value();
  }
  return true;
}

std::string withLineBreaks(const std::string& memo) {
  std::string text;
  for (const char c : memo) {
    if (c == '|') text += kLineBreak;
    else text += c;
  }
  // The limit applies after the breaks are put in, and each takes two characters: 1600 bars become
  // 3200 characters and are cut to 3000.
  return text.substr(0, kMemoLength);
}

}  // namespace

bool chooseSubcontractLine() {
  FormKeys& keys = formKeys();
  // Reset before the picker opens, so that a value left by an earlier print cannot pass for a
  // pick.
  keys.RecordChosen = 0;
  if (suite::DecimalVariable().value().isZero()) {
    LimitSubcontract();
    if (keys.RecordChosen == 0) return false;
    takeSingleLine(keys);
  } else {
    const std::string handedOver = suite::REPORTFILTER().str();
    if (handedOver.starts_with(kCombined)) {
      if (!takeCombinedLines(keys, handedOver)) return false;
    } else {
      keys.PrintContract = clip(handedOver.substr(0, 24));
      takeSingleLine(keys);
    }
    keys.RecordChosen = 1;
  }
  keys.MemoText = withLineBreaks(keys.MemoText);
  return true;
}

void fillSubcontractWords() {
  const bool dollars = SYS.OmitDollarsInWords == 0;
  FormKeys& keys = formKeys();
  keys.OriginalBudgetInWords = vltjc::AmountInWords(JCC.OriginalBudget.value(), dollars);
  keys.CurrentBudgetInWords = vltjc::AmountInWords(JCC.CurrentBudget.value(), dollars);
}

}  // namespace vlt::forms
