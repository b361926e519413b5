// The payables and payroll cost distributed to a budget line, for the
// analysis that compares it with what has been paid.
//
// Field meanings chosen here, as a payables or payroll user reads them:
// - an invoice's distributed amount is its amount less its early-payment
//   discount (APInv.DiscountAmount): the discount is never cost of the job,
//   while retention withheld from the vendor still is;
// - money paid is a payment with a check number (APINVPMT.CheckNo); a row
//   without one is a credit or an adjustment;
// - a payroll line's cost is its gross pay plus the employer costs the
//   company distributes: social security and medicare, federal and state
//   unemployment, workers' compensation and liability insurance, fringes,
//   other employer costs. Payroll is paid when it posts, so it counts as
//   distributed and as paid alike.
#include <set>
#include <string>

#include "calc/line_sources.h"
#include "calc/walk.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/pr.h"
#include "platform/data/view.h"
#include "frame/frame.h"

namespace vltjc {

using namespace vlt::tables;
namespace data = vlt::data;

namespace {

bool paidInRange(const CalcRange& range) {
  return APIP.CheckNo != 0 && range.contains(APIP.PaymentDate, APIP.FiscalPeriod);
}

// Invoices of the job charged to the line as a whole: a subcontract invoice
// through its own code, a distributed one through every line it has. The
// store picks the job's invoices of the line.
void postedInvoices(const JCCostRecord& line, const CalcRange& range, LineFigures& figures) {
  data::View invoices(APInv);
  invoices.order(APInv.KEYJOBID).range(&APInvRecord::JobID, line.JobID);
  invoices.where(data::eq(&APInvRecord::CostCode, line.EntryMask));
  if (StopIfUnreadable(invoices.set()) != 0) return;
  while (StopIfUnreadable(invoices.next()) == 0) {
    if (!range.contains(API.InvoiceDate, API.FiscalPeriod)) continue;
    if (API.InvoiceType == "S") {
      figures.distributed += API.Amount - API.DiscountAmount;
      figures.paid += invoicePayments(API.InvoiceID, range);
    } else if (API.InvoiceType == "R") {
      const std::uint32_t invoice = API.InvoiceID;
      APDETAIL.clear();
      APD.InvoiceID = invoice;
      walkFrom(
          APDETAIL, APDETAIL.KEYINVOICEID, [&] { return APD.InvoiceID == invoice; },
          [&] {
            figures.distributed += APD.Amount;
            figures.paid += detailPayments(APD.DetailID, range);
          });
    }
  }
}

// Distribution lines that name the job and the line, whatever their invoice
// (their invoice's date is not looked at); of an invoice of type "T" the
// payments of the line count as paid.
void distributionLines(const JCCostRecord& line, const CalcRange& range, LineFigures& figures) {
  APDETAIL.clear();
  APD.JobID = line.JobID;
  APD.CostCode = line.EntryMask;
  walkFrom(
      APDETAIL, APDETAIL.KEYJOBCODETYPE, [&] { return APD.JobID == line.JobID && APD.CostCode == line.EntryMask; },
      [&] {
        if (APD.DetailType != "Job") return;
        figures.distributed += APD.Amount;
        API.InvoiceID = APD.InvoiceID;
        if (APInv.fetch(APInv.KEYINVOICEID) == 0 && API.InvoiceType == "T")
          figures.paid += detailPayments(APD.DetailID, range);
      });
}

bool distributes(const vlt::Text<14>& setting) { return setting == "Distribute"; }

// The cost of the payroll line in the buffer: its gross pay and the employer
// costs the company distributes.
vlt::Decimal payrollLineCost(const SystemsRecord& settings) {
  Amount amount = PRDET.GrossAmount.value();
  if (distributes(settings.PRDistributeFICA)) amount += PRDET.FICAAmount + PRDET.MedicareAmount;
  if (distributes(settings.PRDistributeUnemployment)) amount += PRDET.FUTAAmount + PRDET.SUTAAmount;
  if (distributes(settings.PRDistributeInsurance)) amount += PRDET.WorkersCompAmount + PRDET.LiabilityAmount;
  if (distributes(settings.PRDistributeFringes)) amount += PRDET.FringeAmount;
  if (distributes(settings.PRDistributeOther)) amount += PRDET.OtherEmployerAmount;
  return amount;
}

// The payroll lines of the job (and, given, of one budget line at full
// width), posted and within the range, one by one in the buffer.
template <class Each>
void postedPayrollLines(const std::string& jobId, const std::string* fullCode, const CalcRange& range, Each each) {
  data::View details(PRDETAIL);
  details.order(PRDETAIL.KEYJOBID).range(&PRDETAILRecord::JobID, jobId);
  details.where(data::eq(&PRDETAILRecord::DetailType, "Job"));
  if (fullCode) details.where(data::eq(&PRDETAILRecord::CostCode, *fullCode));
  if (StopIfUnreadable(details.set()) != 0) return;
  while (StopIfUnreadable(details.next()) == 0) {
    PRTR.TransID = PRDET.TransID;
    if (PRTRANS.fetch(PRTRANS.KEYTRANSID) != 0 || PRTR.Posted == 0) continue;
    if (!range.contains(PRDET.Date, PRTR.FiscalPeriod)) continue;
    each();
  }
}

// The store picks the job's payroll lines charged to the line at full width
// (stored, as every text, without its trailing blanks).
void postedPayroll(const JCCostRecord& line, const CalcRange& range, const SystemsRecord& settings,
                   LineFigures& figures) {
  const std::string code = fullWidthCode(line);
  postedPayrollLines(line.JobID.str(), &code, range, [&] {
    const vlt::Decimal amount = payrollLineCost(settings);
    figures.distributed += amount;
    figures.paid += amount;
  });
}

}  // namespace

// What the payments of an invoice paid within the range; `withCheck`: only
// those with a check number.
vlt::Decimal invoicePayments(std::uint32_t invoice, const CalcRange& range, bool withCheck) {
  Amount paid;
  APINVPMT.clear();
  APIP.InvoiceID = invoice;
  walkFrom(
      APINVPMT, APINVPMT.KEYINVOICEID, [&] { return APIP.InvoiceID == invoice; },
      [&] {
        const bool counts = withCheck ? paidInRange(range) : range.contains(APIP.PaymentDate, APIP.FiscalPeriod);
        if (counts) paid += APIP.AmountPaid;
      });
  return paid;
}

// What payments within the range paid of one distribution line.
vlt::Decimal detailPayments(std::uint32_t detail, const CalcRange& range) {
  Amount paid;
  APDETPMT.clear();
  APDP.DetailID = detail;
  walkFrom(
      APDETPMT, APDETPMT.KEYDETAILID, [&] { return APDP.DetailID == detail; },
      [&] {
        APIP.RecordID = APDP.PaymentID;
        if (APINVPMT.fetch(APINVPMT.KEYRECORDID) == 0 && paidInRange(range)) paid += APDP.AmountPaid;
      });
  return paid;
}

void distributedCost(const JCCostRecord& line, const JCLimitsRecord& definition, const CalcRange& range,
                     const SystemsRecord& settings, LineFigures& figures) {
  figures.distributed = 0;
  figures.paid = 0;
  postedInvoices(line, range, figures);
  distributionLines(line, range, figures);
  if (definition.PRJOURNAL == 1) postedPayroll(line, range, settings, figures);
}

vlt::Decimal jobPaidOut(const std::string& jobId, const CalcRange& range, const SystemsRecord& settings) {
  Amount paid;
  // A distribution line both of the job's invoice and naming the job is
  // paid once.
  std::set<std::uint32_t> lines;
  data::View invoices(APInv);
  invoices.order(APInv.KEYJOBID).range(&APInvRecord::JobID, jobId);
  if (StopIfUnreadable(invoices.set()) != 0) return paid;
  while (StopIfUnreadable(invoices.next()) == 0) {
    const std::uint32_t invoice = API.InvoiceID;
    if (API.InvoiceType == "S") paid += invoicePayments(invoice, range, false);
    if (API.InvoiceType != "R") continue;
    APDETAIL.clear();
    APD.InvoiceID = invoice;
    walkFrom(
        APDETAIL, APDETAIL.KEYINVOICEID, [&] { return APD.InvoiceID == invoice; },
        [&] { lines.insert(APD.DetailID); });
  }
  APDETAIL.clear();
  APD.JobID = jobId;
  walkFrom(
      APDETAIL, APDETAIL.KEYJOBCODETYPE, [&] { return APD.JobID == jobId; },
      [&] {
        if (APD.DetailType == "Job") lines.insert(APD.DetailID);
      });
  for (const std::uint32_t line : lines) paid += detailPayments(line, range);
  postedPayrollLines(jobId, nullptr, range, [&] { paid += payrollLineCost(settings); });
  return paid;
}

}  // namespace vltjc
