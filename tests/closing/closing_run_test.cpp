// Treating the tagged jobs: each whole in its own transaction, the held and
// failing jobs left as they were and tagged, the purchase-order
// reconciliation, the delete refused for open billings, and the marks.
#include "closing/closing_run.h"

#include "closing/posting_slot.h"
#include "closing_fixture.h"
#include "platform/runtime/datetime.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::operator""_d;
using vlt::test::aBudgetLine;
using vlt::test::aJob;
using vlt::test::aRow;
using vlt::testing::must;
namespace ui = vlt::ui;

// Each test puts the record ids of its jobs into tags_, calls run(), then reads the tables and the
// remaining tags back. The insert helpers share job A1 and cost code 100L, so an order line and
// the budget line it commits to meet without further setup.
class ClosingRunTest : public ClosingCompany {
 protected:
  // The session writes into the local result through a reference, so wait() has to come back
  // before the result is returned. The options are copied into the procedure instead.
  ClosingResult run(const ClosingRun& how) {
    ClosingResult result;
    inSession([&result, how] { result = closeTaggedJobs(how); });
    must(driver_->wait());
    return result;
  }
  // Sets only the period and the date. Reconciling, deleting, re-opening and the ledger path stay
  // at ClosingRun's defaults until a test switches them on.
  static ClosingRun closing(std::int32_t period = 7, std::int32_t date = vlt::date(6, 30, 2026)) {
    ClosingRun how;
    how.period = period;
    how.date = date;
    return how;
  }
  // Another user's session holding a record until released.
  struct OtherHolder {
    // readAndHold runs in Bob's session and returns 0 once the record is held. The message box
    // then keeps his procedure from ending, so the hold lasts while the test works.
    OtherHolder(const std::filesystem::path& company, const std::function<int()>& readAndHold)
        : driver(ui::SessionOptions{.userId = "BOB", .company = company}) {
      must(driver.start([readAndHold] {
        if (readAndHold() == 0) ui::Message("holding", "Bob");
      }));
      // With a nonzero return no box appears and the title is not "Bob", so a hold that was not
      // obtained shows up here and not as a puzzling result later.
      EXPECT_EQ(driver.top() ? driver.top()->title : "", "Bob");
    }
    // Answering the box lets Bob's procedure end. As the holder is a local of the test body, this
    // happens only after the test's last assertion.
    ~OtherHolder() {
      (void)driver.answer("OK");
      (void)driver.wait();
    }
    ui::Driver driver;
  };
  // The order starts with status "1" and with an alternative vendor and number filled in, so a
  // test can see closing change the one and blank the others. Returns the id that the insert
  // assigned.
  static std::uint32_t anOrder(const std::string& job, const std::string& number) {
    return aRow(POMaster)
        .with(&POMasterRecord::JobID, job)
        .with(&POMasterRecord::PONumber, number)
        .with(&POMasterRecord::Status, std::string("1"))
        .with(&POMasterRecord::AltVendorID, std::uint32_t{12})
        .with(&POMasterRecord::AltPONumber, std::string("X-9"))
        .insert()
        .POID;
  }
  // QtyClosedOut starts at 7, a value that none of the calculations here yields: a line still
  // showing 7 afterwards had no closed-out quantity written. Job A1 and code 100L match the budget
  // line that committed() reads.
  static PODetailRecord aLine(std::uint32_t order, const std::string& kind, const std::string& item,
                              const std::string& unit, vlt::Decimal ordered, vlt::Decimal invoiced,
                              std::uint8_t status = 0) {
    return aRow(PODetail)
        .with(&PODetailRecord::POID, order)
        .with(&PODetailRecord::DistributionType, kind)
        .with(&PODetailRecord::ItemID, item)
        .with(&PODetailRecord::Unit, unit)
        .with(&PODetailRecord::QtyOrdered, ordered)
        .with(&PODetailRecord::QtyInvoiced, invoiced)
        .with(&PODetailRecord::UnitCost, 2.5)
        .with(&PODetailRecord::JobID, std::string("A1"))
        .with(&PODetailRecord::CostCode, std::string("100L"))
        .with(&PODetailRecord::Status, status)
        .with(&PODetailRecord::QtyClosedOut, 7_d)
        .insert();
  }
  // The unit given is the item's stock unit. Quantities ordered in another unit need an INCNVRT
  // row before they can be taken off QtyOnOrder.
  static void anItem(const std::string& item, const std::string& unit, vlt::Decimal onOrder) {
    aRow(INMaster).with(&INMasterRecord::ItemID, item).with(&INMasterRecord::UnitName, unit)
        .with(&INMasterRecord::QtyOnOrder, onOrder).insert();
  }
  // Uses EXPECT because a GoogleTest ASSERT returns without a value and would not compile in a
  // function that returns one. After a failed fetch the failure is recorded and the caller still
  // gets whatever the buffer holds.
  static vlt::Decimal onOrder(const std::string& item) {
    INMaster.clear();
    INM.ItemID = item;
    EXPECT_EQ(INMaster.fetch(INMasterFile::KeyItemID), 0);
    return INM.QtyOnOrder.value();
  }
  // Returns a copy of the shared record buffer, so a later fetch of another line does not change
  // what the caller compares.
  static PODetailRecord storedLine(std::uint32_t detail) {
    PODetail.clear();
    POD.DetailID = detail;
    EXPECT_EQ(PODetail.fetch(PODetailFile::KEYDETAILID), 0);
    return POD;
  }
  static POMasterRecord storedOrder(std::uint32_t order) {
    POMaster.clear();
    POM.POID = order;
    EXPECT_EQ(POMaster.fetch(POMasterFile::KEYPOID), 0);
    return POM;
  }
  // EntryMask "100L" joins the code "100" and the type "L" that the tests pass separately to
  // aBudgetLine.
  static vlt::Decimal committed() {
    JCCost.clear();
    JCC.JobID = "A1";
    JCC.EntryMask = "100L";
    EXPECT_EQ(JCCost.fetch(JCCostFile::KEYJOBCODETYPE), 0);
    return JCC.CommittedCosts.value();
  }
};

TEST_F(ClosingRunTest, ReconcilesEveryOpenLineByItsKind) {
  tags_ = {addJob("A1")};
  aBudgetLine("A1", "100", "L").withCommitted(100_d).insert();
  anItem("PIPE", "FT", 500_d);
  anItem("BOLT", "EA", 80_d);
  anItem("WIRE", "FT", 60_d);
  // One RL of PIPE is 20 FT. WIRE gets no such row, which makes its line in RL impossible to
  // convert.
  aRow(INCNVRT).with(&INCNVRTRecord::ItemID, std::string("PIPE")).with(&INCNVRTRecord::Unit, std::string("RL"))
      .with(&INCNVRTRecord::Factor, 20.0).insert();
  const std::uint32_t order = anOrder("A1", "1001");
  struct Case {
    const char* what;
    PODetailRecord line;
    vlt::Decimal closedOut;
  };
  // Building the array also inserts the lines. Open quantities: 30 - 10 = 20 in the stock unit; (3
  // - 1) * 20 = 40 converted; 10 - 12 is held at 0. The other three keep the 7 from aLine: no
  // conversion exists, the line is of kind "Job", or its status is already 2.
  const Case cases[] = {
      {"stock unit", aLine(order, "Inventory", "PIPE", "FT", 30_d, 10_d), 20_d},
      {"other unit", aLine(order, "Inventory", "PIPE", "RL", 3_d, 1_d), 40_d},
      {"no conversion", aLine(order, "Inventory", "WIRE", "RL", 5_d, 0_d), 7_d},
      {"over-invoiced", aLine(order, "Inventory", "BOLT", "EA", 10_d, 12_d), 0_d},
      {"committed cost", aLine(order, "Job", "", "EA", 8_d, 2_d), 7_d},
      {"reconciled before", aLine(order, "Inventory", "BOLT", "EA", 50_d, 0_d, 2), 7_d},
  };
  // The only line of this order has status 2 before the run, so there is nothing to reconcile, yet
  // the order itself must still be closed.
  const std::uint32_t emptyOrder = anOrder("A1", "1002");
  aLine(emptyOrder, "Job", "", "EA", 4_d, 0_d, 2);

  ClosingRun how = closing();
  how.reconcileOrders = true;
  const ClosingResult result = run(how);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PODetailRecord line = storedLine(c.line.DetailID);
    // The line without a conversion ends at status 2 as well: it is reported in the result but
    // does not stay open.
    EXPECT_EQ(line.Status, 2);
    EXPECT_EQ(line.QtyClosedOut.value(), c.closedOut);
  }
  EXPECT_EQ(onOrder("PIPE"), 500_d - 20_d - 40_d);
  EXPECT_EQ(onOrder("WIRE"), 60_d);  // left alone without a conversion row
  EXPECT_EQ(onOrder("BOLT"), 80_d);  // nothing left of an over-invoiced line; a reconciled line not again
  // Only the "Job" line releases committed cost: (8 - 2) * 2.5 = 15, leaving 85.
  EXPECT_EQ(committed(), 100_d - 6_d * 2.5_d);
  for (const std::uint32_t id : {order, emptyOrder}) {
    const POMasterRecord stored = storedOrder(id);
    EXPECT_EQ(stored.Status.str(), "2");
    EXPECT_EQ(stored.Closed, 1);
    EXPECT_EQ(stored.AltVendorID, 0u);
    EXPECT_EQ(vlt::clip(stored.AltPONumber.str()), "");
  }
  EXPECT_EQ(result.unconverted, (std::vector<std::string>{"A1, order 1001, item WIRE: no conversion of RL"}));
  EXPECT_EQ(result.treated, 1);
  EXPECT_EQ(storedJob("A1").Closed, 1);
}

// A unit cost of many places (the line's amount over its quantity): the
// release takes the open share of the line's own amount, to the cent.
TEST_F(ClosingRunTest, ReleasesTheOpenShareOfTheOrderLinesOwnAmount) {
  tags_ = {addJob("A1")};
  aBudgetLine("A1", "100", "L").withCommitted(200420_d).insert();
  const std::uint32_t order = anOrder("A1", "5046");
  // 18000 of 30000 remain open, so 200420 * 18000 / 30000 = 120252 is released and 80168 stays
  // committed. A unit cost rounded to 6.6807 would release 120252.60 instead.
  const vlt::Decimal amount = 200420_d, ordered = 30000_d, invoiced = 12000_d;
  // Built without aLine because this line needs an Amount of its own and a unit cost other than
  // 2.5.
  aRow(PODetail).with(&PODetailRecord::POID, order).with(&PODetailRecord::DistributionType, std::string("Job"))
      .with(&PODetailRecord::JobID, std::string("A1")).with(&PODetailRecord::CostCode, std::string("100L"))
      .with(&PODetailRecord::QtyOrdered, ordered).with(&PODetailRecord::QtyInvoiced, invoiced)
      .with(&PODetailRecord::Amount, amount).with(&PODetailRecord::UnitCost, 200420.0 / 30000.0).insert();
  ClosingRun how = closing();
  how.reconcileOrders = true;
  (void)run(how);
  EXPECT_EQ(committed(), 200420_d - amount * (ordered - invoiced) / ordered);
}

TEST_F(ClosingRunTest, AJobAnotherSessionHoldsIsSkippedAndStaysTagged) {
  tags_ = {addJob("A1"), addJob("B1")};
  // B1 is left free, so the run has one job it must skip and one it must still close.
  OtherHolder bob(company_.folder(), [] {
    if (JCHeader.ensureOpen() != 0) return -1;
    JCHeader.clear();
    JCH.JobID = "A1";
    return JCHeader.fetch(JCHeaderFile::KEYJOBID) == 0 ? JCHeader.hold() : -1;
  });
  const ClosingResult result = run(closing());
  EXPECT_EQ(result.held, (std::vector<std::string>{"A1"}));
  EXPECT_EQ(storedJob("A1").Closed, 0);
  EXPECT_EQ(storedJob("B1").Closed, 1);
  // Only the closed job loses its tag. A1 keeps its own, so a later run can take it up again.
  EXPECT_EQ(tagsAfter(), (std::vector<std::int64_t>{tags_[0]}));
  EXPECT_NE(closingProblemsText(result).find("|    A1"), std::string::npos);
}

TEST_F(ClosingRunTest, AFailedWriteLeavesItsJobAsItWas) {
  tags_ = {addJob("A1"), addJob("B1")};
  aBudgetLine("A1", "100", "L").withCommitted(100_d).insert();
  anItem("PIPE", "FT", 500_d);
  const std::uint32_t order = anOrder("A1", "1001");
  // Inserted before the inventory line so that there is finished work to undo when the item's
  // write fails.
  const PODetailRecord jobLine = aLine(order, "Job", "", "EA", 8_d, 0_d);
  aLine(order, "Inventory", "PIPE", "FT", 30_d, 0_d);
  // The item is held elsewhere: its write fails after the job line was written.
  OtherHolder bob(company_.folder(), [] {
    if (INMaster.ensureOpen() != 0) return -1;
    INMaster.clear();
    INM.ItemID = "PIPE";
    return INMaster.fetch(INMasterFile::KeyItemID) == 0 ? INMaster.hold() : -1;
  });
  ClosingRun how = closing();
  how.reconcileOrders = true;
  const ClosingResult result = run(how);
  // An ASSERT, since the next lines index the first entry and must not run on an empty list.
  ASSERT_EQ(result.failed.size(), 1u);
  // rfind with position 0 can match only at the start, so this checks that the message begins with
  // the job.
  EXPECT_EQ(result.failed[0].rfind("A1: ", 0), 0u);
  EXPECT_NE(result.failed[0].find(" Saving INMaster"), std::string::npos);
  // The job line alone would have released 8 * 2.5 = 20. Finding the full 100 shows that its write
  // was rolled back with the rest of A1.
  EXPECT_EQ(committed(), 100_d);
  EXPECT_EQ(storedLine(jobLine.DetailID).Status, 0);
  EXPECT_EQ(storedOrder(order).Status.str(), "1");
  EXPECT_EQ(onOrder("PIPE"), 500_d);
  EXPECT_EQ(storedJob("A1").Closed, 0);
  // B1 has its own transaction, so the rollback of A1 does not reach it.
  EXPECT_EQ(storedJob("B1").Closed, 1);
  EXPECT_EQ(tagsAfter(), (std::vector<std::int64_t>{tags_[0]}));
}

TEST_F(ClosingRunTest, OpenBillingsKeepAJobFromTheDeleteButNotFromTheClosing) {
  tags_ = {addJob("A1"), addJob("B1")};
  // 1000 - 400 leaves 600 open, which is enough to refuse the delete.
  aRow(ARInv).with(&ARInvRecord::JobID, std::string("A1")).with(&ARInvRecord::InvoiceNo, std::string("INV-7"))
      .with(&ARInvRecord::InvoiceAmount, 1000_d).with(&ARInvRecord::AmountPaid, 400_d).insert();
  aRow(ARInv).with(&ARInvRecord::JobID, std::string("B1")).with(&ARInvRecord::InvoiceAmount, 500_d)
      .with(&ARInvRecord::AmountPaid, 500_d).insert();  // settled
  ClosingRun how = closing();
  how.deleteJobs = true;
  const ClosingResult result = run(how);
  EXPECT_FALSE(jobExists("B1"));
  ASSERT_EQ(result.notDeleted.size(), 1u);
  EXPECT_EQ(result.notDeleted[0].jobId, "A1");
  ASSERT_EQ(result.notDeleted[0].billings.size(), 1u);
  EXPECT_EQ(result.notDeleted[0].billings[0].OBQOpenAmount.value(), 600_d);
  // The refused delete does not undo the closing: A1 is marked closed, but its tag stays because
  // the deletion asked for was not done.
  EXPECT_EQ(storedJob("A1").Closed, 1);
  EXPECT_EQ(tagsAfter(), (std::vector<std::int64_t>{tags_[0]}));
}

TEST_F(ClosingRunTest, ReopeningClearsTheMarksWhateverTheyWere) {
  const std::uint32_t id = aJob("A1")
                               .with(&JCHeaderRecord::Closed, std::uint8_t{1})
                               .with(&JCHeaderRecord::ClosedPeriod, std::int16_t{5})
                               .with(&JCHeaderRecord::DateClosed, vlt::data::DATE(vlt::date(1, 5, 2026)))
                               .insert()
                               .RecordID;
  tags_ = {id};
  // No period or date is given, because re-opening sets both marks to zero.
  ClosingRun how;
  how.reopen = true;
  how.deleteJobs = true;  // never when re-opening
  run(how);
  const JCHeaderRecord job = storedJob("A1");
  EXPECT_EQ(job.Closed, 0);
  EXPECT_EQ(job.Active, 1);
  EXPECT_EQ(job.PrintBonding, 1);
  EXPECT_EQ(job.ClosedPeriod, 0);
  EXPECT_EQ(static_cast<std::int32_t>(job.DateClosed), 0);
  EXPECT_TRUE(tagsAfter().empty());
}

TEST_F(ClosingRunTest, TheLedgerPathKeepsAStoredDateAndTheRunsPeriodTakesItsLow16Bits) {
  const std::uint32_t id = aJob("A1")
                               .with(&JCHeaderRecord::DateClosed, vlt::data::DATE(vlt::date(1, 5, 2026)))
                               .insert()
                               .RecordID;
  tags_ = {id, 99999};  // a tag whose job is gone is dropped
  // 65548 does not fit the 16-bit ClosedPeriod; its low 16 bits are 65548 - 65536 = 12.
  ClosingRun how = closing(65536 + 12);
  how.ledgerDates = true;
  run(how);
  // The run's own date is 30 June 2026, so finding 5 January shows that the stored date was not
  // overwritten.
  EXPECT_EQ(static_cast<std::int32_t>(storedJob("A1").DateClosed), vlt::date(1, 5, 2026));
  EXPECT_EQ(storedJob("A1").ClosedPeriod, 12);
  EXPECT_TRUE(tagsAfter().empty());
}

}  // namespace
}  // namespace vltjc::test
