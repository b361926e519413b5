#include "reports/detail/pair_ledger.h"

#include <string>

#include "calc/walk.h"
#include "platform/data/view.h"

namespace vltjc::detail_listing {

using namespace vlt::tables;

void forEachPostedLine(std::string_view jobId, std::string_view costCode,
                       const std::function<void(const GLTransRecord&)>& each) {
  vlt::data::View lines(GLTrans);
  lines.order(GLTrans.KEYJOBCODE)
      .range(&GLTransRecord::SubsidiaryID, std::string("J"))
      .range(&GLTransRecord::JobID, jobId)
      .range(&GLTransRecord::CostCode, costCode)
      .project(&GLTransRecord::RecordID, &GLTransRecord::AccountNumber, &GLTransRecord::FiscalPeriod,
               &GLTransRecord::FiscalPeriodLabel, &GLTransRecord::JournalID, &GLTransRecord::JournalNo,
               &GLTransRecord::LineNo, &GLTransRecord::TransDate, &GLTransRecord::PostingDate,
               &GLTransRecord::CheckNo, &GLTransRecord::SubsidiaryID, &GLTransRecord::JobID,
               &GLTransRecord::CostCode, &GLTransRecord::CostType, &GLTransRecord::GroupCode)
      .project(&GLTransRecord::SubsidiaryQuantity, &GLTransRecord::SubsidiaryUnit, &GLTransRecord::Description,
               &GLTransRecord::CreditDebit, &GLTransRecord::Amount, &GLTransRecord::Billed,
               &GLTransRecord::VendorID, &GLTransRecord::EmployeeID, &GLTransRecord::CustomerID,
               &GLTransRecord::APInvoiceID, &GLTransRecord::ARInvoiceID, &GLTransRecord::ItemID,
               &GLTransRecord::PRTransIID, &GLTransRecord::PRQuantityOT, &GLTransRecord::PRQuantityPT,
               &GLTransRecord::PRAmountOT, &GLTransRecord::PRAmountPT);
  walkView(lines, [&] { each(GLT); });
}

}  // namespace vltjc::detail_listing
