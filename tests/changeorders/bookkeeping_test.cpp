// The change-order bookkeeping case by case: the contract and phase table,
// the status pairs, detail lines edited while the header form is open,
// Cancel, the finder of a detail line's budget line, the print revision, the
// change-order IDs, the draw lines and the memo marks.
#include "changeorders/bookkeeping.h"

#include <gtest/gtest.h>

#include "books_fixture.h"
#include "jobs/jobs_module.h"
#include "jobs/job_rows.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_phase.h"
#include "platform/data/tables/jc_schedule.h"
#include "platform/data/tables/sys.h"
#include "platform/data/transaction.h"
#include "platform/suite/data_globals.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::Decimal;
using vlt::operator""_d;
using vlt::testing::must;

class Bookkeeping : public ChangeOrderBooks {
 protected:
  // A completed order with its detail lines.
  std::uint32_t bookedOrder(const std::string& status, const Decimal& approved, std::uint32_t phase,
                            const std::vector<std::pair<std::string, Decimal>>& details) {
    // Detail lines are stored while the form is open and booked by ok(). Each brings one unit,
    // which is why a line with one of them shows 51 units below.
    HeaderForm form = openNew();
    for (const auto& [mask, budget] : details) addDetail(form.coid, mask, budget, 1_d);
    form.status = status;
    form.approved = approved;
    form.phase = phase;
    form.changeOrderID = "CO1";
    EXPECT_TRUE(ok(form));
    return form.coid;
  }
};

// The new contract is C0, less the old amount if the order was Approved, plus the new amount if it
// is Approved now: 100,000 - 5,000 + 6,000 = 101,000. If it is Approved neither before nor after,
// the buffer is not touched and keeps 123,456. The phases move by the same two steps, each on its
// own phase, so a moved order takes 5,000 from phase one and gives 6,000 to phase two.
TEST_F(Bookkeeping, TheContractAndPhasesFollowTheTableFromTheContractAtOpening) {
  struct Case {
    const char* name;
    bool adding;
    const char* before;
    Decimal a0;
    int p0;  // 0 none, 1 phase one, 2 phase two
    const char* after;
    Decimal a;
    int p;
    Decimal contract;
    Decimal phaseOne, phaseTwo;  // increments
  };
  // C0 is 100,000.00; the job buffer holds another figure so that only C0 can give these.
  const Case cases[] = {
      {"new approved", true, "", 0_d, 0, "Approved", 5000_d, 1, 105000_d, 5000_d, 0_d},
      {"new approved without phase", true, "", 0_d, 0, "Approved", 5000_d, 0, 105000_d, 0_d, 0_d},
      {"new pending", true, "", 0_d, 0, "Pending", 5000_d, 1, 123456_d, 0_d, 0_d},
      {"approved to approved, same phase", false, "Approved", 5000_d, 1, "Approved", 6000_d, 1, 101000_d, 1000_d, 0_d},
      {"approved to approved, moved", false, "Approved", 5000_d, 1, "Approved", 6000_d, 2, 101000_d, -5000_d, 6000_d},
      {"internal to approved", false, "Internal", 5000_d, 1, "Approved", 6000_d, 2, 106000_d, 0_d, 6000_d},
      {"approved to rejected", false, "Approved", 5000_d, 1, "Rejected", 6000_d, 2, 95000_d, -5000_d, 0_d},
      {"pending to internal", false, "Pending", 5000_d, 1, "Internal", 6000_d, 2, 123456_d, 0_d, 0_d},
  };
  const std::uint32_t ids[] = {0, phaseOne_, phaseTwo_};
  // Without tracking the contract must come out the same while both phases stand still.
  for (const bool tracks : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (tracks ? "" : ", not tracking"));
      // The phases are not reset between cases, so each case is measured from what the one before
      // left.
      const Phase one = storedPhase(phaseOne_), two = storedPhase(phaseTwo_);
      Decimal contract;
      bool stored = false;
      inSession([&] {
        ChangeOrderOpening opening;
        opening.adding = c.adding;
        opening.status = c.before;
        opening.approved = c.a0;
        opening.contract = 100000_d;
        opening.phase = ids[c.p0];
        JCH.CurrentContract = 123456_d;
        stored = ApplyContractChange(opening, {c.after, c.a, ids[c.p], tracks});
        contract = JCH.CurrentContract.value();
      });
      EXPECT_TRUE(stored);
      EXPECT_EQ(contract, c.contract);
      const Decimal d1 = tracks ? c.phaseOne : 0_d, d2 = tracks ? c.phaseTwo : 0_d;
      EXPECT_EQ(storedPhase(phaseOne_), (Phase{one.changes + d1, one.contract + d1}));
      EXPECT_EQ(storedPhase(phaseTwo_), (Phase{two.changes + d2, two.contract + d2}));
    }
  }
  EXPECT_EQ(rows(JCHeader), 1);  // the job record is the job form's to write
  EXPECT_EQ(storedJob("J1").CurrentContract.value(), 100000_d);
}

TEST_F(Bookkeeping, AMissingPhaseIsSkipped) {
  bool stored = false;
  inSession([&] {
    ChangeOrderOpening opening;
    opening.adding = true;
    opening.contract = 100000_d;
    // Phase 9999 does not exist. The call still succeeds and the contract still grows by 700, and
    // no other phase takes the amount instead.
    stored = ApplyContractChange(opening, {"Approved", 700_d, 9999, true});
    EXPECT_EQ(JCH.CurrentContract.value(), 100700_d);
  });
  EXPECT_TRUE(stored);
  EXPECT_EQ(storedPhase(phaseOne_), (Phase{0_d, 40000_d}));
}

TEST_F(Bookkeeping, StatusPairsMoveBudgetLinesByWhatCounts) {
  // Internal counts for the budget lines but not for the contract: 40,000 + 400 on the line, while
  // the contract stays at 100,000.
  const std::uint32_t coid = bookedOrder("Internal", 5000_d, phaseOne_, {{"0100L", 400_d}, {"0200S", 300_d}});
  EXPECT_EQ(stored("0100L"), (Line{40400_d, 400_d, 1_d, 51_d}));
  EXPECT_EQ(stored("0200S"), (Line{25300_d, 300_d, 1_d, 51_d}));  // a subcontract's current contract
  EXPECT_EQ(jobContract_, 100000_d);

  // Internal to Approved: the lines keep their revisions, the contract and phase grow.
  HeaderForm form = openStored(coid);
  form.status = "Approved";
  ASSERT_TRUE(ok(form));
  EXPECT_EQ(stored("0100L"), (Line{40400_d, 400_d, 1_d, 51_d}));
  EXPECT_EQ(jobContract_, 105000_d);
  EXPECT_EQ(storedPhase(phaseOne_), (Phase{5000_d, 45000_d}));

  // Approved, a detail line deleted while the form is open: its revision leaves.
  form = openStored(coid);
  // With just the order's ID set, the scan lands on the order's first detail line, here the one
  // for "0100L"; the expectations below depend on that.
  Access_JCCOD.clear();
  JCCOD.COID = coid;
  ASSERT_EQ(Access_JCCOD.setFrom(JCCODFile::KEYCOID), 0);
  ASSERT_EQ(Access_JCCOD.next(), 0);
  deleteDetail(JCCOD.CODID);
  ASSERT_TRUE(ok(form));
  EXPECT_EQ(stored("0100L"), (Line{40000_d, 0_d, 0_d, 50_d}));
  EXPECT_EQ(stored("0200S"), (Line{25300_d, 300_d, 1_d, 51_d}));

  // Pending: detail lines edited meanwhile change no budget line.
  form = openStored(coid);
  // Pending counts for nothing, so the 300 still booked on "0200S" leaves again and the line is
  // back at 25,000 with 50 units.
  form.status = "Pending";
  ASSERT_TRUE(ok(form));
  EXPECT_EQ(stored("0200S"), (Line{25000_d, 0_d, 0_d, 50_d}));
  form = openStored(coid);
  // The order is Pending both at opening and at OK, so the 800 is stored as a detail line but
  // "0300M" stays at 500.
  addDetail(coid, "0300M", 800_d, 4_d);
  ASSERT_TRUE(ok(form));
  EXPECT_EQ(stored("0300M"), (Line{500_d, 0_d, 0_d, 50_d}));
  expectBooksAgree();
}

TEST_F(Bookkeeping, CompletionBringsEveryDetailLineToTheOrdersNumber) {
  const std::uint32_t coid = bookedOrder("Pending", 0_d, 0, {{"0100L", 1_d}, {"0300M", 2_d}});
  HeaderForm form = openStored(coid);
  form.changeOrderID = "CO-7";
  ASSERT_TRUE(ok(form));
  // The two detail lines made above are the first of this test's tables and so have the IDs 1 and
  // 2. Each holds its own copy of the order's ID, which completion must rewrite.
  for (const std::uint32_t codid : {1u, 2u}) {
    Access_JCCOD.clear();
    JCCOD.CODID = codid;
    ASSERT_EQ(Access_JCCOD.fetch(JCCODFile::KEYCODID), 0);
    EXPECT_EQ(JCCOD.ChangeOrderID.str(), "CO-7");
  }
}

TEST_F(Bookkeeping, ADetailLineWhoseBudgetLineIsGoneIsSkippedWithoutAMessage) {
  addLine("0400", "E", "", 900_d, 0_d);
  const std::uint32_t coid = bookedOrder("Approved", 100_d, 0, {{"0400E", 250_d}, {"0100L", 50_d}});
  EXPECT_EQ(stored("0400E"), (Line{1150_d, 250_d, 1_d, 51_d}));
  // The budget line is removed directly, behind the order's back, so the detail line for "0400E"
  // still names it with 250 booked.
  JCCost.clear();
  JCC.JobID = "J1";
  JCC.EntryMask = "0400E";
  ASSERT_EQ(JCCost.fetch(JCCostFile::KEYJOBCODETYPE), 0);
  ASSERT_EQ(JCCost.remove(), 0);
  HeaderForm form = openStored(coid);
  // Rejecting has to take both revisions off. The missing line must not stop the save, nor keep
  // the 50 on "0100L" from being taken off.
  form.status = "Rejected";
  EXPECT_TRUE(ok(form));
  EXPECT_EQ(stored("0100L"), (Line{40000_d, 0_d, 0_d, 50_d}));
  EXPECT_TRUE(warnings_.numbers().empty());
}

TEST_F(Bookkeeping, CancelOnACountedOrderBooksTheDetailLinesWrittenMeanwhile) {
  const std::uint32_t coid = bookedOrder("Approved", 1000_d, phaseOne_, {{"0100L", 400_d}});
  HeaderForm form = openStored(coid);
  addDetail(coid, "0300M", 120_d, 3_d);
  form.status = "Rejected";  // not completed: the stored status counts
  ASSERT_TRUE(cancel(form));
  // 500 + 120 and 50 + 3 units: the new detail line is booked although the form is cancelled,
  // because the row is already stored and the order still counts as Approved.
  EXPECT_EQ(stored("0300M"), (Line{620_d, 120_d, 3_d, 53_d}));
  EXPECT_EQ(stored("0100L"), (Line{40400_d, 400_d, 1_d, 51_d}));
  EXPECT_EQ(jobContract_, 101000_d);
  expectBooksAgree();
  // The next opening takes off what is booked, once.
  form = openStored(coid);
  form.status = "Pending";
  ASSERT_TRUE(ok(form));
  // 620 - 120 = 500. Had the cancel left the line unbooked, taking it off here would give 380.
  EXPECT_EQ(stored("0300M"), (Line{500_d, 0_d, 0_d, 50_d}));
  expectBooksAgree();
}

TEST_F(Bookkeeping, ACancelledNewOrderTakesItsDetailLinesDelaysNotesAndAttachments) {
  // It books 5 on the same budget line the cancelled order names, so the check at the end shows
  // that the cancel removes one order's rows and leaves the other's.
  bookedOrder("Approved", 10_d, 0, {{"0100L", 5_d}});  // another order, which stays
  HeaderForm form = openNew();
  const std::uint32_t codid = addDetail(form.coid, "0100L", 700_d, 0_d);
  ASSERT_EQ(JCActCO.ensureOpen(), 0);
  JCActCO.clear();
  // The three dependent records are tied to the order in different ways: the delay by the detail
  // line's ID, the note by table name and a text ID, the attachment by table name and the order's
  // number.
  JCAC.CODID = codid;
  JCAC.ActivityID = 3;
  JCAC.Delay = 2;
  ASSERT_EQ(JCActCO.insert(), 0);
  ASSERT_EQ(Notes.ensureOpen(), 0);
  Notes.clear();
  NOTE.EntityTable = "JCCOH";
  NOTE.EntityID = changeOrderNoteID(form.coid);
  ASSERT_EQ(Notes.insert(), 0);
  ASSERT_EQ(Images.ensureOpen(), 0);
  Images.clear();
  IMG.Type = "JCCOH";
  IMG.NumericID = form.coid;
  IMG.Caption = "Drawing";
  ASSERT_EQ(Images.insert(), 0);
  ASSERT_TRUE(cancel(form));
  EXPECT_EQ(rows(Access_JCCOD), 1);  // the kept order's line
  EXPECT_EQ(rows(JCActCO), 0);
  EXPECT_EQ(rows(Notes), 0);
  EXPECT_EQ(rows(Images), 0);
  EXPECT_EQ(rows(Access_JCCOH), 1);
  // 40,000 + 5 from the kept order; the 700 of the cancelled one does not reach the line.
  EXPECT_EQ(stored("0100L"), (Line{40005_d, 5_d, 1_d, 51_d}));
}

TEST_F(Bookkeeping, AFailedSaveRollsBackAndTheNextOKBooksOnce) {
  HeaderForm form = openNew();
  addDetail(form.coid, "0100L", 400_d, 2_d);
  // The status stays as openNew() gave it. The 103,000 expected below needs it to be one that
  // counts for the contract.
  form.approved = 3000_d;
  form.phase = phaseTwo_;
  ASSERT_FALSE(ok(form, true));
  EXPECT_EQ(stored("0100L"), (Line{40000_d, 0_d, 0_d, 50_d}));
  EXPECT_EQ(storedPhase(phaseTwo_), (Phase{0_d, 60000_d}));
  EXPECT_EQ(jobContract_, 100000_d);
  ASSERT_TRUE(ok(form));
  EXPECT_EQ(stored("0100L"), (Line{40400_d, 400_d, 2_d, 52_d}));
  EXPECT_EQ(storedPhase(phaseTwo_), (Phase{3000_d, 63000_d}));
  EXPECT_EQ(jobContract_, 103000_d);
  // The form stays open on the order as saved: OK again changes nothing.
  ASSERT_TRUE(ok(form));
  EXPECT_EQ(stored("0100L"), (Line{40400_d, 400_d, 2_d, 52_d}));
  EXPECT_EQ(jobContract_, 103000_d);
  expectBooksAgree();
}

TEST_F(Bookkeeping, OKWithoutATransactionWithinFiveSecondsIsRefused) {
  const std::uint32_t coid = bookedOrder("Approved", 1000_d, 0, {{"0100L", 400_d}});
  HeaderForm form = openStored(coid);
  {
    // Another writer holds the tables meanwhile.
    vlt::data::Transaction other(std::chrono::seconds(5), {&JCCost});
    // JCCost is held from here until the commit below, so the completion cannot start its own
    // transaction while the message is up.
    ASSERT_EQ(other.begin(), 0);
    // Starts as true so that the false expected below can come only from CompleteChangeOrder.
    bool done = true;
    must(driver_->start([&] {
      JCH.CurrentContract = jobContract_;
      Access_JCCOH.clear();
      JCCOH.COID = coid;
      ASSERT_EQ(Access_JCCOH.fetch(JCCOHFile::KEYCOID), 0);
      JCCOH.ApprovedAmt = 2000_d;
      done = CompleteChangeOrder(form.opening, [] { return Access_JCCOH.update() == 0; });
      // Still the contract set above; had the new amount been applied it would be 102,000.
      EXPECT_EQ(JCH.CurrentContract.value(), 101000_d);
    }));
    // The completion runs under the driver and stays in its message until answered, so the text is
    // read first, then answered, then the run awaited.
    EXPECT_NE(must(driver_->control("?Text")).text.find("transaction cancelled"), std::string::npos);
    must(driver_->answer("OK"));
    must(driver_->wait());
    EXPECT_FALSE(done);
    ASSERT_EQ(other.commit(), 0);
  }
  EXPECT_EQ(storedJob("J1").CurrentContract.value(), 100000_d);
  // The same form is used again, and its opening still holds the 1,000 that is booked: 101,000 -
  // 1,000 + 2,000 = 102,000.
  form.approved = 2000_d;
  ASSERT_TRUE(ok(form));
  EXPECT_EQ(jobContract_, 102000_d);
  expectBooksAgree();
}

TEST_F(Bookkeeping, ACodeShorterThanTheCompanysLengthIsBooked) {
  // The code "01" has two characters where the company's length is six, so cutting the mask "01L"
  // at the sixth character would not find the type.
  codeLength_ = 6;
  addLine("01", "L", "", 100_d, 0_d);
  bookedOrder("Approved", 0_d, 0, {{"01L", 75_d}});
  EXPECT_EQ(stored("01L"), (Line{175_d, 75_d, 1_d, 51_d}));
  expectBooksAgree();
}

TEST_F(Bookkeeping, WhereTwoLinesShareAnEntryMaskTheFinderTakesTheOneOfTheDetailLinesIdentity) {
  // "01" type M group "5L" and "01M5" type L both have the mask "01M5L".
  addLine("01", "M", "5L", 100_d, 0_d);
  addLine("01M5", "L", "", 200_d, 0_d);
  std::string found;
  inSession([&] {
    // With a code length of 4 the mask "01M5L" reads as code "01M5" and type "L", which is the
    // second line, although the first has the same mask.
    vlt::suite::COSTCODELEN() = 4;
    ASSERT_EQ(FetchBudgetLineOf("J1", "01M5L"), 0);
    found = JCC.RecordID.str();
    // A mask that no budget line has gives a nonzero code, not a neighbouring line.
    EXPECT_EQ(FetchBudgetLineOf("J1", "0999L"), 35);
  });
  // The record ID is built from job, code and type as separate parts, so it tells apart two lines
  // whose masks are equal.
  EXPECT_EQ(found, vlt::left("J1", 10) + vlt::left("01M5", 10) + "L");
}

TEST_F(Bookkeeping, APrintedRevisionIsOnlyWhatTheBooksDoNotHoldYetAndNothingIsWritten) {
  const std::uint32_t coid = bookedOrder("Approved", 0_d, 0, {{"0200S", 100_d}, {"0200S", 30_d}});
  HeaderForm form = openStored(coid);
  changeDetail(1, "0200S", 150_d, 1_d);
  const std::uint32_t added = addDetail(coid, "0200S", 20_d, 0_d);
  std::vector<Decimal> totals;
  Decimal kept;
  inSession([&] {
    ASSERT_EQ(Access_JCCOD.ensureOpen(), 0);
    for (const std::uint32_t codid : {1u, 2u, added}) {
      Access_JCCOD.clear();
      JCCOD.CODID = codid;
      ASSERT_EQ(Access_JCCOD.fetch(JCCODFile::KEYCODID), 0);
      const std::optional<Decimal> total = RevisedSubcontractTotal(JCCOD);
      ASSERT_TRUE(total);
      totals.push_back(*total);
    }
    // The module's figure is that of the last call, for the added line: 25,130 + 20.
    kept = jobsModule().CurrentBudget.value();
  });
  // Booked: 25,000.00 + 130.00; the first line's change is 50.00, the second's
  // none, the new line's all of it.
  EXPECT_EQ(totals, (std::vector<Decimal>{25180_d, 25130_d, 25150_d}));
  EXPECT_EQ(kept, 25150_d);
  // Still the booked amounts and units: neither the edits nor the three calls have written to the
  // budget line.
  EXPECT_EQ(stored("0200S"), (Line{25130_d, 130_d, 2_d, 52_d}));
  ASSERT_TRUE(cancel(form));
}

TEST_F(Bookkeeping, AnOrdersIDIsRememberedOncePerPair) {
  std::vector<std::string> pairs;
  inSession([&] {
    // The list belongs to the module and may hold pairs from before, which would upset the exact
    // comparison below.
    jobsModule().ChangeOrderIDQ.free();
    RememberChangeOrderID(5, "CO1");
    RememberChangeOrderID(5, "CO1");
    // The same order with another ID and another order with the same ID are both new pairs; just
    // the exact repeat is dropped.
    RememberChangeOrderID(5, "CO2");
    RememberChangeOrderID(6, "CO1");
    for (const ChangeOrderSnapshot& pair : jobsModule().ChangeOrderIDQ)
      pairs.push_back(std::to_string(pair.COID) + pair.ChangeOrderID.str());
  });
  EXPECT_EQ(pairs, (std::vector<std::string>{"5CO1", "5CO2", "6CO1"}));
}

TEST_F(Bookkeeping, TheOrdersDrawLineTakesAChangedApprovedAmountWhenTheUserSaysYes) {
  const std::uint32_t coid = bookedOrder("Approved", 1000_d, 0, {});
  // A phase tied to the order by its ID, starting at the order's own approved amount.
  const std::uint32_t draw = addPhase(1000_d, coid);
  // The rounds build on each other. "No" leaves the draw line at 1,000 while the order goes to
  // 1,500. "Yes" then sets the whole new amount, 2,500; adding the change of 1,000 would give
  // 2,000.
  for (const auto& [answer, amount, expected] :
       {std::tuple{"&No", 1500_d, 1000_d}, std::tuple{"&Yes", 2500_d, 2500_d}}) {
    HeaderForm form = openStored(coid);
    form.approved = amount;
    // The call is started under the driver because its question must be answered before it can
    // return. The contract goes into JCH first and is copied back at the end, so the next round
    // opens on the right figure.
    must(driver_->start([&] {
      JCH.CurrentContract = jobContract_;
      JCH.ChangeOrdersInPhase = 1;
      Access_JCCOH.clear();
      JCCOH.COID = coid;
      ASSERT_EQ(Access_JCCOH.fetch(JCCOHFile::KEYCOID), 0);
      JCCOH.ApprovedAmt = form.approved;
      ASSERT_TRUE(CompleteChangeOrder(form.opening, [] { return Access_JCCOH.update() == 0; }));
      jobContract_ = JCH.CurrentContract.value();
    }));
    // The character after the ampersand tells the rounds apart: 'Y' belongs to 2,500.00, 'N' to
    // 1,500.00.
    EXPECT_EQ(must(driver_->control("?Text")).text,
              "This change order has already been added to the \nDraw Request for this job. Do you wish to update "
              "\nthe Change Order Amount in the Draw to $" +
                  std::string(answer[1] == 'Y' ? "2,500.00" : "1,500.00") + "?");
    must(driver_->answer(answer));
    must(driver_->wait());
    EXPECT_EQ(storedPhase(draw).contract, expected);
  }
  // An unchanged amount asks nothing.
  HeaderForm form = openStored(coid);
  ASSERT_TRUE(ok(form));
  expectBooksAgree();
}

// A mark goes where one line break directly follows another, so "\r\n\r\n" gets a single mark,
// with none before its first break or after its last. Trailing spaces are dropped.
TEST(MarkEmptyMemoLines, EveryEmptyLineHoldsOneMarkAndTheTextKeepsItsWidth) {
  const std::string nb = "\u00a0";
  // In the case of width 6, "abc" and its line break take five places and the mark the sixth, so
  // the rest of the text is cut off.
  const struct {
    const char* text;
    std::size_t width;
    std::string marked;
  } cases[] = {
      {"a\r\n\r\n\r\nb", 2000, "a\r\n" + nb + "\r\n" + nb + "\r\nb"},
      {"a\r\n\r\nb", 2000, "a\r\n" + nb + "\r\nb"},
      {"a\r\nb", 2000, "a\r\nb"},
      {"\r\n\r\n", 2000, "\r\n" + nb + "\r\n"},
      {"", 2000, ""},
      {"abc\r\n\r\nd", 6, "abc\r\n" + nb},
      {"a\r\n\r\nb  ", 2000, "a\r\n" + nb + "\r\nb"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MarkEmptyMemoLines(c.text, c.width), c.marked) << c.text;
    // Marking again changes nothing: a memo saved twice stays the same.
    EXPECT_EQ(MarkEmptyMemoLines(c.marked, c.width), c.marked);
  }
}

}  // namespace
}  // namespace vltjc::test
