#include "reports/detail/pair_ledger.h"

#include <string>

#include "calc/walk.h"
#include "platform/data/view.h"

namespace vltjc::detail_listing {

using namespace vlt::tables;

void forEachPostedLine(std::string_view jobId, std::string_view costCode, PostedLineFields fields,
                       const std::function<void(const GLTransRecord&)>& each) {
  // A pair holds from a few lines to a few hundred: most are read in one
  // statement.
  constexpr int kPairPage = 256;
  vlt::data::View lines(GLTrans);
  lines.firstPage(kPairPage)
      .order(GLTrans.KEYJOBCODE)
      .range(&GLTransRecord::SubsidiaryID, std::string("J"))
      .range(&GLTransRecord::JobID, jobId)
      .range(&GLTransRecord::CostCode, costCode)
      .project(&GLTransRecord::RecordID, &GLTransRecord::AccountNumber, &GLTransRecord::FiscalPeriod,
               &GLTransRecord::JournalID, &GLTransRecord::JournalNo, &GLTransRecord::TransDate,
               &GLTransRecord::PostingDate, &GLTransRecord::SubsidiaryID, &GLTransRecord::JobID,
               &GLTransRecord::CostCode, &GLTransRecord::CostType, &GLTransRecord::GroupCode,
               &GLTransRecord::SubsidiaryQuantity, &GLTransRecord::CreditDebit, &GLTransRecord::Amount,
               &GLTransRecord::EmployeeID);
  if (fields != PostedLineFields::Totals)
    lines.project(&GLTransRecord::PRQuantityOT, &GLTransRecord::PRQuantityPT, &GLTransRecord::PRAmountOT,
                  &GLTransRecord::PRAmountPT);
  if (fields == PostedLineFields::SumsAndTexts)
    lines.project(&GLTransRecord::FiscalPeriodLabel, &GLTransRecord::SubsidiaryUnit, &GLTransRecord::Description,
                  &GLTransRecord::Billed, &GLTransRecord::PRTransIID, &GLTransRecord::LineNo,
                  &GLTransRecord::CheckNo, &GLTransRecord::VendorID, &GLTransRecord::CustomerID,
                  &GLTransRecord::APInvoiceID, &GLTransRecord::ARInvoiceID, &GLTransRecord::ItemID);
  walkView(lines, [&] { each(GLT); });
}

}  // namespace vltjc::detail_listing
