// The job cost sheet of payables costs over job J4 "Delta Works" (contract
// 60,000.00, 1,000 gross and 800 rentable square feet, billed 20,000.00),
// added to the small company of analysis_fixture.h:
//   100 L    revised 2,000.00: employee 45 on March 1 500.00 and 300.00 and
//            a credit of 100.00, on March 2 200.00; employee 46 on March 1
//            250.00; 150.00 waits on a time sheet;
//   200 S    revised 20,000.00: an "S" invoice of vendor 70000 for 16,000.00
//            (discount 100.00) paid 10,000.00 by check and 500.00 by a
//            credit; one of vendor 4464 for 1,000.00; a "T" invoice of
//            vendor 4464 with two lines, 2,000.00 and 1,000.00, the first
//            paid 1,500.00; an "R" invoice of vendor 4464 whose header names
//            the line but which has no lines; 600.00 waits in a batch
//            invoice of vendor 4464;
//   300 M A  revised 1,000.00, invoiced 1,100.00; 300 E B revised 500.00,
//            invoiced 200.00.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "cost_sheet_fixture.h"
#include "platform/data/tables/all.h"
#include "platform/runtime/datetime.h"
#include "reports/analysis/cost_sheet_payables.h"
#include "support/builders.h"
#include "support/page_rows.h"

namespace vltjc::testing {
namespace {

using namespace vlt::tables;
using namespace vlt::test;
using ::testing::Contains;
using ::testing::ElementsAreArray;
using vlt::operator""_d;

// The sheet's own page header (1,020) below the top margin; its one-row
// footer (160) above the bottom one.
constexpr SheetPage kPayablesPage{1420, 560};

std::int32_t march(int day) { return vlt::date(3, day, 2024); }

// Adds job J4 with its budget lines, labour, invoices and unposted batches to the company of
// AnalysisTest, then prints it through the payables sheet. The tests share these rows, so an
// amount changed in the constructor moves the figures in kDeltaSheet and in the tests' own
// expected rows.
class CostSheetPayablesTest : public CostSheetTest {
 protected:
  CostSheetPayablesTest() {
    // The two areas are the divisors of the cost per square foot rows: 23,500.00 over 1,000 gives
    // 23.50, and over 800 gives 29.375, printed as 29.38.
    aJob("J4")
        .named("Delta Works")
        .withContract(60000_d)
        .withBilled(20000_d)
        .with(&JCHeaderRecord::SquareFootage1, 1000_d)
        .with(&JCHeaderRecord::SquareFootage2, 800_d)
        .with(&JCHeaderRecord::Active, std::uint8_t{1})
        .insert();
    for (const auto& [id, name] : {std::pair{45, "Pat Smith"}, std::pair{46, "Lee Jones"}})
      aRow(PREmp).with(&PREmpRecord::EMPLOYEEID, static_cast<std::uint16_t>(id)).with(&PREmpRecord::FULLNAME, std::string(name)).insert();
    for (const auto& [id, name] : {std::pair{70000u, "Big Steel"}, std::pair{4464u, "Small Tools"}})
      aRow(APVendor).with(&APVendorRecord::VendorID, id).with(&APVendorRecord::VendorName, std::string(name)).insert();

    line("100", "L", "", 2000_d);
    const BudgetLineBuilder labour = aBudgetLine("J4", "100", "L", "");
    // Books one ledger line on 100 L for an employee and a day; credit turns the amount into a
    // reduction. Employee 45's lines of March 1 give 500.00 + 300.00 - 100.00 = 700.00, the one
    // row expected for that day.
    const auto worked = [&](std::uint32_t employee, std::int32_t day, vlt::Decimal amount, bool credit = false) {
      LedgerLineBuilder entry = aLedgerLine(labour).on(day).with(&GLTransRecord::EmployeeID, employee);
      (credit ? entry.credit(amount) : entry.debit(amount)).insert();
    };
    worked(45, march(1), 500_d);
    worked(45, march(1), 300_d);
    worked(45, march(1), 100_d, true);
    worked(45, march(2), 200_d);
    worked(46, march(1), 250_d);
    // The unposted labour hangs on a chain of keys: batch 1, time sheet 11 in that batch, then the
    // pay line on time sheet 11. The batch record also holds the Repeating flag that a later test
    // changes.
    aRow(PRBATCH).with(&PRBATCHRecord::BatchID, 1).insert();
    aRow(PRTIMHD).with(&PRTIMHDRecord::BatchID, "1").with(&PRTIMHDRecord::TimesheetID, 11).insert();
    aTimeSheetLine(11, labour).pay(150_d).insert();

    line("200", "S", "", 20000_d);
    const BudgetLineBuilder subcontract = aBudgetLine("J4", "200", "S", "");
    // Returns the InvoiceID of the inserted row, which payments and detail lines need to refer to
    // the invoice. The amount is gross: the discount is passed beside it, and the sheet takes it
    // off, so 16,000.00 with 100.00 prints as 15,900.00.
    const auto invoice = [&](const char* type, std::uint32_t vendor, const char* number, vlt::Decimal amount,
                             vlt::Decimal discount = vlt::Decimal()) {
      return anAPInvoice(type, subcontract)
          .amount(amount, discount)
          .dated(march(5))
          .with(&APInvRecord::VendorID, vendor)
          .with(&APInvRecord::InvoiceNumber, std::string(number))
          .insert()
          .InvoiceID;
    };
    const std::uint32_t big = invoice("S", 70000, "B-1", 16000_d, 100_d);
    anAPPayment(big).paid(10000_d).check(501).insert();
    // check(0) makes this payment the credit: the sheet shows 10,000.00 paid on B-1, not
    // 10,500.00.
    anAPPayment(big).paid(500_d).check(0).insert();
    invoice("S", 4464, "S-2", 1000_d);
    const std::uint32_t lines = invoice("T", 4464, "S-1", 3000_d);
    const std::uint32_t paidLine = anAPDetail(lines, subcontract).amount(2000_d).insert().DetailID;
    anAPDetail(lines, subcontract).amount(1000_d).insert();
    const std::uint32_t payment = anAPPayment(lines).paid(1500_d).check(502).insert().RecordID;
    // Ties the payment to the first of the two lines. The paid figure of this "T" invoice comes
    // from here, so S-1 shows 1,500.00 paid of 3,000.00.
    aRow(APDETPMT).with(&APDETPMTRecord::DetailID, paidLine).with(&APDETPMTRecord::PaymentID, payment)
        .with(&APDETPMTRecord::AmountPaid, 1500_d).insert();
    // Its 900.00 has to stay out of the sums: 200S costs 3,000.00 + 1,000.00 + 600.00 + 15,900.00
    // = 20,500.00 without it.
    invoice("R", 4464, "R-9", 900_d);
    aRow(APBATCH).with(&APBATCHRecord::BatchID, 1).insert();
    // An invoice still in batch 1: its BatchNo is text and has to name the number of the APBATCH
    // row above. It counts as 600.00 of cost with nothing paid.
    aRow(APINVB)
        .with(&APINVBRecord::BatchNo, std::string("1"))
        .with(&APINVBRecord::InvoiceType, std::string("S"))
        .with(&APINVBRecord::VendorID, 4464u)
        .with(&APINVBRecord::InvoiceNumber, std::string("U-1"))
        .with(&APINVBRecord::InvoiceDate, march(9))
        .with(&APINVBRecord::JobID, std::string("J4"))
        .with(&APINVBRecord::CostCode, subcontract.entryMask())
        .with(&APINVBRecord::Amount, 600_d)
        .insert();

    line("300", "M", "A", 1000_d);
    line("300", "E", "B", 500_d);
    anAPInvoice("S", aBudgetLine("J4", "300", "M", "A")).amount(1100_d).with(&APInvRecord::VendorID, 4464u).insert();
    anAPInvoice("S", aBudgetLine("J4", "300", "E", "B")).amount(200_d).with(&APInvRecord::VendorID, 4464u).insert();
  }

  // Stores the revised amount as the original contract too, which is why the first two amounts
  // agree in the expected totals and the revisions stand at 0.00.
  static void line(const char* code, const char* type, const char* group, vlt::Decimal revised) {
    aBudgetLine("J4", code, type, group)
        .withBudget(revised)
        .with(&JCCostRecord::OriginalContract, revised)
        .with(&JCCostRecord::Description, std::string("Work ") + code + type)
        .insert();
  }

  // Prints J4 alone: SELECTEDJOBS 2 goes with the job list passed in the options. change runs
  // after that setting, so a test can add to it or override it.
  Printed printDelta(const std::function<void(JCLimitsRecord&)>& change = {}) {
    return printSheet(costSheetPayablesBody, kPayablesPage,
                      savedAnalysis('N',
                                    [&](JCLimitsRecord& d) {
                                      d.SELECTEDJOBS = 2;
                                      if (change) change(d);
                                    }),
                      {.jobList = {"J4"}});
  }
};

const std::vector<std::string> kDeltaSheet{
    "[100] Work 100L",
    // One row per employee and day, a credit lowering it; a name shows once
    // for a run of its rows.
    "(45) Pat Smith 3/01/24 L 700.00 700.00",
    "3/02/24 L 200.00 200.00",
    "(46) Lee Jones 3/01/24 L 250.00 250.00",
    // The unposted time sheet's 150.00 is cost, unpaid, without a row.
    "100L Totals: 2 000.00 2 000.00 0.00 2 000.00 1 300.00 700.00 1 150.00 150.00",
    "100 Totals: 2 000.00 2 000.00 0.00 2 000.00 1 300.00 700.00 1 150.00 150.00",
    "[200] Work 200S",
    // Vendor 4464 before 70000, each named; the "T" invoice's lines in one
    // row, paid by the payment applied to its line; the batch invoice paid
    // nothing; the "R" invoice without lines charges nothing.
    "(4464) Small Tools S-1 3/05/24 S 3 000.00 1 500.00",
    "S-2 3/05/24 S 1 000.00 0.00",
    "U-1 3/09/24 S 600.00 0.00",
    // Less its discount; the credit pays nothing.
    "(70000) Big Steel B-1 3/05/24 S 15 900.00 10 000.00",
    "200S Totals: Overpaid 20 000.00 20 000.00 0.00 20 000.00 20 500.00 11 500.00 9 000.00",
    "200 Subcontract Totals: Overpaid 20 000.00 20 000.00 0.00 20 000.00 20 500.00 11 500.00 9 000.00",
    "200 Totals: Overpaid 20 000.00 20 000.00 0.00 20 000.00 20 500.00 11 500.00 9 000.00",
    "[300] Work 300M",
    "(4464) Small Tools M 1 100.00 0.00",
    "300MA Totals: Overpaid 1 000.00 1 000.00 0.00 1 000.00 1 100.00 0.00 1 100.00",
    "(4464) Small Tools E 200.00 0.00",
    "300EB Totals: 500.00 500.00 0.00 500.00 200.00 300.00 0.00 200.00",
    // -100 and +300: the code projects 200 from its sums, the job adds 0 and
    // 300.
    "300 Totals: 1 500.00 1 500.00 0.00 1 500.00 1 300.00 200.00 0.00 1 300.00",
    "Job J4 Totals Total Costs: 23 500.00 23 500.00 0.00 23 500.00 23 100.00 1 000.00 12 650.00 10 450.00",
    "Cost/GSF: 23.50 23.50 23.10 1.00",
    "Cost/RSF: 29.38 29.38 28.88 1.25",
    "Contract: 60 000.00 0.00 60 000.00 20 000.00 0.00",
    "Receipts: 0.00",
    "Projected Profit",
    // No change orders: a revisions percentage of 0.
    "Profit: 36 500.00 0.00 36 500.00 -3 100.00 35 900.00",
    "Profit %: 60.83% 0.00% 60.83% -15.50% 59.83%"};

void withUnposted(JCLimitsRecord& d) {
  d.UDJOURNAL1 = 1;
  d.UDJOURNAL2 = 1;
}

TEST_F(CostSheetPayablesTest, ListsWhatEachLineWasChargedAndPaidByThePayablesPaths) {
  const Printed printed = printDelta(withUnposted);
  EXPECT_TRUE(printed.completed);
  EXPECT_THAT(printed.body(), ElementsAreArray(kDeltaSheet));
}

// Export amounts have commas for thousands where the page rows have spaces. The heading names
// twelve columns, hence eleven tabs between them, and the trailing one makes up the twelve counted
// on the totals rows below.
TEST_F(CostSheetPayablesTest, ExportsTwelveColumnsBandForBand) {
  const Printed printed = printDelta(withUnposted);
  const std::vector<std::string> start(printed.rows.begin(), printed.rows.begin() + 7);
  EXPECT_THAT(start, ElementsAreArray({
                         "Test Company", "Job Cost Sheet", "",
                         "\t\t\t\tOriginal\tOriginal\tApproved\tRevised\tActual Cost\tProjected Costs\tPaid\tBalance",
                         "Cost Code\tVendor\tInvoice #\tDate\tEstimate\tContract\tRevisions\tContract\tto Date\tto "
                         "Complete\tto Date\tto Pay",
                         "Job ID:\tJ4\t\t\tCustomer:\t\t\t\tProject Manager:\t",
                         "Job Name:\tDelta Works\t\t\tGross SF:\t1000.00\t\t\tSite Manager:\t",
                     }));
  EXPECT_THAT(printed.rows, Contains("\t(4464) Small Tools\tS-1\t3/05/24 S\t\t\t\t\t3,000.00\t\t1,500.00\t"));
  // The vendor column stays empty here because the name was given on the row of S-1 before it.
  EXPECT_THAT(printed.rows, Contains("\t\tS-2\t3/05/24 S\t\t\t\t\t1,000.00\t\t0.00\t"));
  EXPECT_THAT(printed.rows, Contains("\t300 Totals:\t\t\t1,500.00\t1,500.00\t0.00\t1,500.00\t1,300.00\t200.00\t0.00\t"
                                     "1,300.00\t"));
  EXPECT_THAT(printed.rows, Contains("\t\t\tCost/RSF:\t29.38\t\t\t29.38\t28.88\t1.25"));
  // The percentages are exported without the sign that the page shows.
  EXPECT_THAT(printed.rows, Contains("\t\t\tProfit %:\t\t60.83\t0.00\t60.83\t-15.50\t\t59.83\t"));
  // Every amount row keeps the heading's columns (a trailing tab after the
  // last figure).
  for (const std::string& row : printed.rows)
    if (row.find("Totals:") != std::string::npos) { EXPECT_EQ(std::count(row.begin(), row.end(), '\t'), 12) << row; }
}

TEST_F(CostSheetPayablesTest, UnpostedCostsOnlyWhenAskedAndNotFromRepeatingBatchesWithTwo) {
  struct Case {
    const char* name;
    int option;
    bool repeating;
    const char* labour;
    bool batchInvoice;
  };
  // The time sheet's 150.00 and the 600.00 batch invoice come and go together: 1,150.00 is the
  // posted labour alone, 1,300.00 has the time sheet in it. Both batch headers get the same flag
  // within a case.
  for (const Case& c : {Case{"none", 0, false, "1 150.00", false}, Case{"every batch", 1, true, "1 300.00", true},
                        Case{"non-repeating, batches posted once", 2, false, "1 300.00", true},
                        Case{"non-repeating, batches that repeat", 2, true, "1 150.00", false}}) {
    // The company is set up once for the four cases, so both headers are read back and rewritten
    // at the start of a case; otherwise the Repeating value of the case before would remain.
    PRBATCH.clear();
    PRB.BatchID = 1;
    ASSERT_EQ(PRBATCH.fetch(PRBATCH.KEYBATCHID), 0);
    PRB.Repeating = c.repeating ? 1 : 0;
    ASSERT_EQ(PRBATCH.update(), 0);
    APBATCH.clear();
    APB.BatchID = 1;
    ASSERT_EQ(APBATCH.fetch(APBATCH.KEYBATCHID), 0);
    APB.Repeating = c.repeating ? 1 : 0;
    ASSERT_EQ(APBATCH.update(), 0);
    const Printed printed = printDelta([&](JCLimitsRecord& d) {
      d.UDJOURNAL1 = static_cast<std::uint8_t>(c.option);
      d.UDJOURNAL2 = static_cast<std::uint8_t>(c.option);
    });
    const std::vector<std::string> body = printed.body();
    // The revised contract followed by the cost to date, as in the 100L totals row, pins the
    // labour cost without the rest of that row.
    EXPECT_THAT(body, Contains(::testing::HasSubstr(std::string("2 000.00 ") + c.labour))) << c.name;
    EXPECT_EQ(std::find(body.begin(), body.end(), "U-1 3/09/24 S 600.00 0.00") != body.end(), c.batchInvoice) << c.name;
  }
}

// A dropped line takes its vendor rows and its totals with it and adds nothing higher up, but the
// heading and totals of its code still print, with zeros. The profit therefore rests on 300EB
// alone: 60,000.00 - 500.00 = 59,500.00, and 20,000.00 billed - 200.00 = 19,800.00.
TEST_F(CostSheetPayablesTest, UnfinishedKeepsALineOnlyWhileItsCostIsBelowWhatIsProjected) {
  // 100L: cost 1,300 against 700 projected; 200S and 300MA overspent (0
  // projected); 300EB: cost 200 against 300 projected stays.
  const Printed printed = printDelta([](JCLimitsRecord& d) {
    withUnposted(d);
    d.UNFINISHED = 1;
  });
  EXPECT_THAT(printed.body(),
              ElementsAreArray({
                  "[100] Work 100L",
                  "100 Totals: 0.00 0.00 0.00 0.00 0.00 0.00 0.00",
                  "[200] Work 200S",
                  "200 Totals: 0.00 0.00 0.00 0.00 0.00 0.00 0.00",
                  "[300] Work 300M",
                  "(4464) Small Tools E 200.00 0.00",
                  "300EB Totals: 500.00 500.00 0.00 500.00 200.00 300.00 0.00 200.00",
                  "300 Totals: 500.00 500.00 0.00 500.00 200.00 300.00 0.00 200.00",
                  "Job J4 Totals Total Costs: 500.00 500.00 0.00 500.00 200.00 300.00 0.00 200.00",
                  "Cost/GSF: 0.50 0.50 0.20 0.30",
                  "Cost/RSF: 0.63 0.63 0.25 0.38",
                  "Contract: 60 000.00 0.00 60 000.00 20 000.00 0.00",
                  "Receipts: 0.00",
                  "Projected Profit",
                  "Profit: 59 500.00 0.00 59 500.00 19 800.00 59 500.00",
                  "Profit %: 99.17% 0.00% 99.17% 99.00% 99.17%",
              }));
}

TEST_F(CostSheetPayablesTest, EachJobOnItsOwnPagesUnderItsOwnHeader) {
  const Printed printed = printSheet(costSheetPayablesBody, kPayablesPage, savedAnalysis('N'), {});
  ASSERT_EQ(printed.pages.size(), 3u) << "J1, J2 and J4 (J3 is closed)";
  // Reads the strip above the body, from 0 to 1,420, and joins its rows with line ends so that a
  // substring match cannot run across two rows.
  const auto header = [&](std::size_t page) {
    const std::vector<std::string> rows = pageRows(printed.pages[page], 0, kPayablesPage.bodyTop);
    std::string all;
    for (const std::string& row : rows) all += row + "\n";
    return all;
  };
  EXPECT_THAT(header(0), ::testing::HasSubstr("Job ID: J1"));
  EXPECT_THAT(header(0), ::testing::HasSubstr("Job Name: Alpha Tower"));
  EXPECT_THAT(header(2), ::testing::HasSubstr("Job ID: J4"));
  EXPECT_THAT(header(2), ::testing::HasSubstr("Gross SF: 1 000.00"));
  EXPECT_THAT(header(2), ::testing::HasSubstr("Vendor / Employee"));
}

}  // namespace
}  // namespace vltjc::testing
