/*
 * Builds a single ranged view over the ledger, widens the set of fields it loads according to what
 * the caller and its limits will look at, then walks it. The field list grows in steps: the keys
 * and sums, single fields a limit tests, the payroll parts, and last the texts. The walk fills the
 * shared buffer GLT and hands it to the callback, so the whole list must be settled before the
 * walk starts.
 */
#include "reports/detail/pair_ledger.h"

#include <string>

#include "calc/walk.h"
#include "platform/data/view.h"

namespace vltjc::detail_listing {

using namespace vlt::tables;

void forEachPostedLine(std::string_view jobId, std::string_view costCode, PostedLineFields fields,
                       const LedgerLimits& limits, const std::function<void(const GLTransRecord&)>& each) {
  // A pair holds from a few lines to a few hundred: most are read in one
  // statement.
  constexpr int kPairPage = 256;
  vlt::data::View lines(GLTrans);
  lines.firstPage(kPairPage)
      .order(GLTrans.KEYJOBCODE)
      .range(&GLTransRecord::SubsidiaryID, std::string("J"))
      .range(&GLTransRecord::JobID, jobId)
      .range(&GLTransRecord::CostCode, costCode)
      .project(&GLTransRecord::RecordID, &GLTransRecord::FiscalPeriod, &GLTransRecord::JournalID,
               &GLTransRecord::TransDate, &GLTransRecord::SubsidiaryID, &GLTransRecord::JobID,
               &GLTransRecord::CostCode, &GLTransRecord::CostType, &GLTransRecord::GroupCode,
               &GLTransRecord::SubsidiaryQuantity, &GLTransRecord::CreditDebit, &GLTransRecord::Amount,
               &GLTransRecord::EmployeeID);
  const bool every = fields == PostedLineFields::SumsAndTexts;
  // Below SumsAndTexts these three are loaded only when a limit tests them; left out, the limit
  // would be testing a blank.
  if (every || limits.readsJournalNumber()) lines.project(&GLTransRecord::JournalNo);
  if (every || limits.readsPostingDate()) lines.project(&GLTransRecord::PostingDate);
  if (every || limits.readsAccount()) lines.project(&GLTransRecord::AccountNumber);
  // labourParts takes these from the line's totals. Were they not loaded, all pay and hours would
  // count as regular.
  if (fields != PostedLineFields::Totals)
    lines.project(&GLTransRecord::PRQuantityOT, &GLTransRecord::PRQuantityPT, &GLTransRecord::PRAmountOT,
                  &GLTransRecord::PRAmountPT);
  if (every)
    lines.project(&GLTransRecord::FiscalPeriodLabel, &GLTransRecord::SubsidiaryUnit, &GLTransRecord::Description,
                  &GLTransRecord::Billed, &GLTransRecord::PRTransIID, &GLTransRecord::LineNo,
                  &GLTransRecord::CheckNo, &GLTransRecord::VendorID, &GLTransRecord::CustomerID,
                  &GLTransRecord::APInvoiceID, &GLTransRecord::ARInvoiceID, &GLTransRecord::ItemID);
  walkView(lines, [&] { each(GLT); });
}

}  // namespace vltjc::detail_listing
