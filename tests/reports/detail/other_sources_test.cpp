// Income, receipts, unposted costs, open purchase orders and the job totals.
#include <gtest/gtest.h>

#include "gather_fixture.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/po.h"
#include "platform/data/tables/pr.h"

namespace vltjc::detail_listing::testing {
namespace {

using namespace vlt::tables;
using namespace vlt::test;
using vlt::operator""_d;

// Builds a ledger line on the all-zero cost code, which the listing gathers under its own income
// category instead of a budget line's code. It returns the builder, so the caller still has to add
// a side and an amount and call insert().
LedgerLineBuilder income(const char* job) {
  return anIncomeLine(job).with(&GLTransRecord::CostCode, std::string("0000000000"));
}

// Each test starts from one job with 1000 billed, a 5000 contract and one labour budget line on
// key 100L. No ledger line is inserted here, so a test that needs the job row must add some
// activity of its own.
class OtherSources : public GatherTest {
 protected:
  OtherSources() {
    aJob("J1").named("Alpha").withBilled(1000_d).withContract(5000_d).insert();
    // The 300 of cost to date is the base of later checks: unposted pay is added to it, and the
    // gross profit of 700 is the 1000 billed less this 300.
    labour_.with(&JCCostRecord::Description, std::string("Framing labour"))
        .with(&JCCostRecord::CostToDate, vlt::Decimal(300))
        .with(&JCCostRecord::UnitName, std::string("HR"))
        .insert();
  }
  BudgetLineBuilder labour_ = aBudgetLine("J1", "100", "L");
};

TEST_F(OtherSources, AnIncomeOnlyJobGetsItsRowsAndTotals) {
  // Nothing is billed, so gross profit is 0 - 120 = -120 and the percentage has no billing to
  // divide by. The test expects a plain 0.0 there.
  aJob("J2").named("Beta").withBilled(0_d).insert();
  aBudgetLine("J2", "200", "M").with(&JCCostRecord::CostToDate, vlt::Decimal(120)).insert();
  income("J2").credit(500_d).with(&GLTransRecord::Description, std::string("Draw 1")).insert();
  gather(listingDefinition());
  const JobRow* j2 = job("J2");
  ASSERT_NE(j2, nullptr);
  // Income stays out of the job's amount: the 500 shows only on the category row, as -500 because
  // it is a credit.
  EXPECT_TRUE(j2->AMOUNT.value().isZero());
  EXPECT_EQ(j2->COST.value(), 120_d);
  EXPECT_EQ(j2->GROSSPROFIT.value(), -120_d);
  EXPECT_EQ(j2->GROSSPROFITPER, 0.0);
  const CodeRow* category = code("J2", "0000000000");
  ASSERT_NE(category, nullptr);
  // No budget line exists for the zero code, so the row carries this fixed description.
  EXPECT_EQ(category->DESCRIPTION.str(), "Income Cost Category");
  EXPECT_EQ(category->AMOUNT.value(), -500_d);
  ASSERT_EQ(lines("J2").size(), 1u);
  EXPECT_EQ(lines("J2")[0].DESCRIPTION.str(), "Draw 1");

  // Without "Income" the line is not gathered and the job has nothing.
  JCLimitsRecord d = listingDefinition();
  d.TYPEINCOME = 0;
  gather(d);
  EXPECT_EQ(job("J2"), nullptr);
}

TEST_F(OtherSources, EachReceiptIsListedOnce) {
  // The account type is what tells the two accounts apart: 1000 plays the cash account and 1200
  // the receivables account in the entries below.
  aRow(GLMaster).with(&GLMasterRecord::Account, std::string("1000")).with(&GLMasterRecord::AccountType, std::string("C")).insert();
  aRow(GLMaster).with(&GLMasterRecord::Account, std::string("1200")).with(&GLMasterRecord::AccountType, std::string("A")).insert();
  aLedgerLine(labour_).debit(10_d).insert();  // the job has a listed line
  // Inserts one line of a cash receipts entry and hands back the stored record, whose RecordID the
  // receipts and the final check need. No job is set on it.
  const auto entryLine = [](std::uint32_t entry, const char* account, const char* side, vlt::Decimal amount) {
    return aRow(GLTrans)
        .with(&GLTransRecord::JournalID, std::string("C/R"))
        .with(&GLTransRecord::JournalNo, entry)
        .with(&GLTransRecord::AccountNumber, std::string(account))
        .with(&GLTransRecord::CreditDebit, std::string(side))
        .with(&GLTransRecord::Amount, amount)
        .with(&GLTransRecord::TransDate, 80010)
        .insert();
  };
  // Ties a receipt to its ledger line through GLRecordID. The job is on the receipt itself, so a
  // receipt can belong to J1 even when its ledger line names no job.
  const auto receipt = [](const GLTransRecord& line, vlt::Decimal amount) {
    aRow(ARRCPT).with(&ARRCPTRecord::JobID, std::string("J1")).with(&ARRCPTRecord::Amount, amount)
        .with(&ARRCPTRecord::GLRecordID, line.RecordID).insert();
  };
  // Journal entry "C/R" 12: two receipts of 250 posted to the job's income
  // code, with their cash debits: listed from the job's lines, never again
  // from the cash lines.
  const GLTransRecord first = income("J1").inJournal("C/R").credit(250_d).on(80010)
                                  .with(&GLTransRecord::JournalNo, 12u).with(&GLTransRecord::CheckNo, std::string("881")).insert();
  // Same entry, date and amount as the first receipt. Only the RecordID separates the two, so
  // matching by amount alone would lose one of them.
  const GLTransRecord second = income("J1").inJournal("C/R").credit(250_d).on(80010)
                                   .with(&GLTransRecord::JournalNo, 12u).insert();
  entryLine(12, "1000", "D", 250_d);
  entryLine(12, "1000", "D", 250_d);
  receipt(first, 250_d);
  receipt(second, 250_d);
  // Entry 13: two receipts of 300 posted to receivables without a job, a
  // cash credit of the same amount (money paid out, no receipt's), two cash
  // debits and a debit on another account: each receipt is listed once,
  // from a cash debit of its own.
  entryLine(13, "1000", "C", 300_d);
  // Keeps the two cash debits in the order inserted, which is also the order the listing is
  // expected to give them.
  std::vector<GLTransRecord> cash;
  for (int i = 0; i < 2; ++i) {
    // The receipt points at the receivables credit, yet the row expected in the listing is the
    // cash debit inserted next, matched through the shared entry number and amount.
    receipt(entryLine(13, "1200", "C", 300_d), 300_d);
    cash.push_back(entryLine(13, "1000", "D", 300_d));
  }
  entryLine(13, "1200", "D", 300_d);

  JCLimitsRecord d = listingDefinition();
  // With income lines off, the receipts must still come through, both those on the job's income
  // code and those found through cash.
  d.TYPEINCOME = 0;
  // The receipt queues checked below are filled with this option set. No job name is checked here,
  // whatever the field is called.
  d.SUPPRESSJOBNAME = 1;
  gather(d);
  // 250 + 250 + 300 + 300.
  ASSERT_EQ(listing_.CRJQ.records(), 1u);
  EXPECT_EQ(listing_.CRJQ.rows().get(1)->AMOUNT.value(), 1100_d);
  EXPECT_EQ(listing_.CRCCQ.rows().get(1)->AMOUNT.value(), 1100_d);
  std::vector<std::uint32_t> listed;
  // Rows are numbered from 1, so the walk runs from 1 up to and including records().
  for (std::size_t at = 1; at <= listing_.CRGLQ.records(); ++at) listed.push_back(listing_.CRGLQ.rows().get(at)->RECORDID);
  // Entry 12 is represented by its two income lines and entry 13 by its two cash debits. The
  // debits of entry 12, the cash credit and the receivables lines must not appear.
  EXPECT_EQ(listed, (std::vector<std::uint32_t>{first.RecordID, second.RecordID, cash[0].RecordID, cash[1].RecordID}));
  EXPECT_EQ(listing_.CRGLQ.rows().get(1)->DESCRIPTION.str(), "CK#881-");
  // The cash debit was stored without a job, so J1 can only have come from the receipt.
  EXPECT_EQ(listing_.CRGLQ.rows().get(3)->JOBID.str(), "J1");
  EXPECT_EQ(listing_.CRGLQ.rows().get(3)->AMOUNT.value(), 300_d);
  // Receipts alone list no income line.
  EXPECT_EQ(lines("J1").size(), 1u);
}

TEST_F(OtherSources, UnpostedTimeSheetsByBatchKind) {
  aRow(PREmp).with(&PREmpRecord::EMPLOYEEID, std::uint16_t{12}).with(&PREmpRecord::LastName, std::string("Smith"))
      .with(&PREmpRecord::FirstName, std::string("John")).insert();
  // One ordinary and one repeating batch. The number serves as batch, time sheet and day offset,
  // which links header, detail and batch. The header stores its batch number as text.
  for (const auto& [batch, repeating] : {std::pair{1, 0}, std::pair{2, 1}}) {
    aRow(PRBATCH).with(&PRBATCHRecord::BatchID, static_cast<std::uint16_t>(batch))
        .with(&PRBATCHRecord::Repeating, static_cast<std::uint8_t>(repeating)).insert();
    aRow(PRTIMHD).with(&PRTIMHDRecord::TimesheetID, batch).with(&PRTIMHDRecord::EmployeeID, std::uint16_t{12})
        .with(&PRTIMHDRecord::BatchID, std::to_string(batch)).insert();
    // Each sheet holds 8 + 2 = 10 hours and 160 + 60 = 220 of pay, the figures the totals below
    // multiply by the number of sheets taken.
    aRow(PRTIMDET).with(&PRTIMDETRecord::TimesheetID, batch).with(&PRTIMDETRecord::DetailType, std::string("Job"))
        .with(&PRTIMDETRecord::JobID, std::string("J1")).with(&PRTIMDETRecord::CostCode, std::string("100L"))
        .with(&PRTIMDETRecord::RegHours, vlt::Decimal(8)).with(&PRTIMDETRecord::OTHours, vlt::Decimal(2))
        .with(&PRTIMDETRecord::RegPay, vlt::Decimal(160)).with(&PRTIMDETRecord::OTPay, vlt::Decimal(60))
        .with(&PRTIMDETRecord::Date, 80000 + batch).insert();
  }
  struct Case {
    // Goes into SELECTMANAGER: with 2 one of the two sheets is listed, with 1 both are.
    std::uint8_t option;
    bool separate;
    std::vector<std::pair<std::string, vlt::Decimal>> rows;  // unit, hours
  };
  for (const Case& c : {Case{2, false, {{"Hours", 10_d}}},
                        Case{1, false, {{"Hours", 10_d}, {"Hours", 10_d}}},
                        Case{2, true, {{"Reg Hrs", 8_d}, {"Ovt Hrs", 2_d}}}}) {
    JCLimitsRecord d = listingDefinition();
    d.SELECTMANAGER = c.option;
    // When set, a sheet is listed as a regular row and an overtime row, so 10 hours become 8 and
    // 2.
    d.CRJOURNAL = c.separate;
    gather(d);
    const std::vector<LineRow> listed = lines("J1");
    ASSERT_EQ(listed.size(), c.rows.size()) << int(c.option);
    for (std::size_t i = 0; i < listed.size(); ++i) {
      EXPECT_EQ(listed[i].SUBSIDIARYUNIT.str(), c.rows[i].first);
      EXPECT_EQ(listed[i].SUBSIDIARYQUANTITY.value(), c.rows[i].second);
      EXPECT_EQ(listed[i].DESCRIPTION.str(), "(12) Smith, J. - Unposted Timesheet");
      EXPECT_EQ(listed[i].EMPLOYEENUMBER, 12u);
      // Listed with a payroll marker, so the printers' privacy rule covers it.
      EXPECT_NE(listed[i].PRTRANSID, 0u);
    }
    // Counted from the option and not from the rows, because the split case lists two rows for a
    // single sheet.
    const vlt::Decimal sheets = c.option == 1 ? 2_d : 1_d;
    EXPECT_EQ(job("J1")->LABORAMOUNT.value(), 220_d * sheets);
    EXPECT_EQ(job("J1")->LABORQUANTITY.value(), 10_d * sheets);
    // The totals pass adds the unposted pay to the cost to date.
    EXPECT_EQ(job("J1")->COST.value(), 300_d + 220_d * sheets);
  }
}

TEST_F(OtherSources, UnpostedInvoicesAndOpenPurchaseOrders) {
  aRow(APVendor).with(&APVendorRecord::VendorID, 7u).with(&APVendorRecord::VendorName, std::string("Ace")).insert();
  // The batch has a numeric id while the invoice below names it as text, "4".
  aRow(APBATCH).with(&APBATCHRecord::BatchID, std::uint16_t{4}).insert();
  // A subcontract invoice on a key without a budget line joins its cost code.
  aRow(APINVB).with(&APINVBRecord::BatchNo, std::string("4")).with(&APINVBRecord::VendorID, 7u)
      .with(&APINVBRecord::InvoiceType, std::string("S")).with(&APINVBRecord::InvoiceNumber, std::string("S-1"))
      .with(&APINVBRecord::JobID, std::string("J1")).with(&APINVBRecord::CostCode, std::string("100S"))
      .with(&APINVBRecord::Amount, vlt::Decimal(900)).insert();
  aRow(POMaster).with(&POMasterRecord::POID, 3u).with(&POMasterRecord::VendorID, 7u)
      .with(&POMasterRecord::PONumber, std::string("PO-3")).with(&POMasterRecord::IssueDate, 80100).insert();
  // The three order lines differ only in quantities and status. They carry a unit cost but no
  // amount, so what is open is priced at 2.5 a unit.
  auto poLine = [](const char* ordered, const char* invoiced, std::uint8_t status) {
    aRow(PODetail).with(&PODetailRecord::POID, 3u).with(&PODetailRecord::JobID, std::string("J1"))
        .with(&PODetailRecord::CostCode, std::string("100L")).with(&PODetailRecord::QtyOrdered, *vlt::Decimal::parse(ordered))
        .with(&PODetailRecord::QtyInvoiced, *vlt::Decimal::parse(invoiced)).with(&PODetailRecord::UnitCost, 2.5)
        .with(&PODetailRecord::Status, status).insert();
  };
  // Fully invoiced but with status 1: it is still listed, with zero amount and quantity. The last
  // of the three has all 10 units open, yet its status 2 keeps it out.
  poLine("10", "10", 1);
  poLine("10", "4", 0);
  poLine("10", "0", 2);
  JCLimitsRecord d = listingDefinition();
  d.SELECTSUPERVISOR = 1;
  d.ACTIVITYSTATUS = "1";
  gather(d);
  const std::vector<LineRow> listed = lines("J1");
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0].DESCRIPTION.str(), "Unposted Sub Inv# S-1 - (7) Ace");
  EXPECT_EQ(listed[0].AMOUNT.value(), 900_d);
  EXPECT_EQ(listed[1].DESCRIPTION.str(), "Open Purchase Order# PO-3 - (7) Ace");
  EXPECT_TRUE(listed[1].AMOUNT.value().isZero());
  EXPECT_TRUE(listed[1].SUBSIDIARYQUANTITY.value().isZero());
  // 10 ordered less 4 invoiced leaves 6 open, and 6 x 2.5 = 15. The date checked below is the
  // order's issue date.
  EXPECT_EQ(listed[2].AMOUNT.value(), 15_d);
  EXPECT_EQ(listed[2].SUBSIDIARYQUANTITY.value(), 6_d);
  EXPECT_EQ(listed[2].TRANSDATE, 80100);
  const CodeRow* sub = code("J1", "100S");
  ASSERT_NE(sub, nullptr);
  // Key 100S has no budget line, so the description comes from 100L, the budget line on the same
  // cost code.
  EXPECT_EQ(sub->DESCRIPTION.str(), "Framing labour");
  // 900 for the invoice, 0 for the fully invoiced line and 15 for the open one.
  EXPECT_EQ(job("J1")->AMOUNT.value(), 915_d);
}

// An order line priced by dividing its amount by its quantity keeps a unit
// cost of many places: what is still open is that share of the line's own
// amount, to the cent.
TEST_F(OtherSources, AnOpenOrderLineIsItsShareOfTheLinesOwnAmount) {
  aRow(POMaster).with(&POMasterRecord::POID, 5u).with(&POMasterRecord::PONumber, std::string("5046")).insert();
  struct Case {
    const char* ordered;
    const char* invoiced;
    const char* amount;  // the line's stored amount
  };
  // With 12000 of 30000 invoiced, 18000 stay open: 200420.00 x 18000 / 30000 = 120252.00. The
  // third case must give back exactly 1000.00 although its unit cost does not end, and the last
  // gives -250 x 2 / 3 = -166.67.
  for (const Case c : {Case{"30000", "0", "200420.00"}, Case{"30000", "12000", "200420.00"},
                       Case{"7", "0", "1000.00"}, Case{"3", "1", "-250.00"}}) {
    const vlt::Decimal ordered = *vlt::Decimal::parse(c.ordered), invoiced = *vlt::Decimal::parse(c.invoiced);
    const vlt::Decimal amount = *vlt::Decimal::parse(c.amount);
    SCOPED_TRACE(std::string(c.amount) + " for " + c.ordered + ", " + c.invoiced + " invoiced");
    PODetail.clear();
    // The cases share one table, so the line of the case before is removed first. Otherwise two
    // lines would be listed and the size check would fail.
    ASSERT_EQ(PODetail.ensureOpen(), 0);
    while (PODetail.setFileOrder() == 0 && PODetail.next() == 0) ASSERT_EQ(PODetail.remove(), 0);
    aRow(PODetail).with(&PODetailRecord::POID, 5u).with(&PODetailRecord::JobID, std::string("J1"))
        .with(&PODetailRecord::CostCode, std::string("100L")).with(&PODetailRecord::QtyOrdered, ordered)
        .with(&PODetailRecord::QtyInvoiced, invoiced).with(&PODetailRecord::Amount, amount)
        .with(&PODetailRecord::UnitCost, amount.toDouble() / ordered.toDouble()).insert();
    JCLimitsRecord d = listingDefinition();
    d.SELECTSUPERVISOR = 1;
    d.ACTIVITYSTATUS = "1";
    gather(d);
    const std::vector<LineRow> listed = lines("J1");
    ASSERT_EQ(listed.size(), 1u);
    // Multiplies before dividing and rounds last, so the repeating digits of a unit cost never
    // enter the expected figure.
    EXPECT_EQ(listed[0].AMOUNT.value(), (amount * (ordered - invoiced) / ordered).round(2));
  }
}

TEST_F(OtherSources, ContractLessLateChangeOrders) {
  // Gives the job something to list. Without activity job("J1") would be null and the checks below
  // dereference it.
  aLedgerLine(labour_).debit(10_d).insert();
  // One order approved before the end date used below, one approved after it, and one still
  // pending after it. Only the second may change the contract.
  for (const auto& [status, date, amount] : {std::tuple{"Approved", 80050, 700}, std::tuple{"Approved", 80200, 400},
                                             std::tuple{"Pending", 80200, 90}}) {
    Access_JCCOH.clear();
    JCCOH.JobID = "J1";
    JCCOH.Status = status;
    JCCOH.OriginationDate = date;
    JCCOH.ApprovedAmt = vlt::Decimal(amount);
    ensureOpen(Access_JCCOH);
    ASSERT_EQ(Access_JCCOH.insert(), 0);
  }
  JCLimitsRecord d = listingDefinition();
  gather(d);
  EXPECT_EQ(job("J1")->CONTRACT.value(), 5000_d);
  d.SELECTEDDATES = 1;
  d.DATEFROM = 0;
  d.DATETO = 80100;
  gather(d);
  // The 400 approved on 80200 falls after 80100 and comes off: 5000 - 400 = 4600. The 700 of 80050
  // stays in, and the pending 90 is not deducted.
  EXPECT_EQ(job("J1")->CONTRACT.value(), 4600_d);
  EXPECT_EQ(job("J1")->GROSSPROFIT.value(), 700_d);
  // 700 of profit on 1000 billed is 70 percent, given as 70.0 and not as 0.7.
  EXPECT_DOUBLE_EQ(job("J1")->GROSSPROFITPER, 70.0);
}

}  // namespace
}  // namespace vltjc::detail_listing::testing
