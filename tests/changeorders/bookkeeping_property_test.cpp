// Random work on change orders through the header form's bookkeeping: after
// every OK and every Cancel each budget line, the job's contract and the
// phases equal what Recalc Change Orders computes from the stored orders; a
// save that fails leaves every table and the job buffer as they were.
#include <gtest/gtest.h>

#include <random>

#include "books_fixture.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_phase.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::Decimal;

// The parameter is the seed of the random work, so a failing sequence can be run again by choosing
// its instance of the suite.
class BookkeepingProperty : public ChangeOrderBooks, public ::testing::WithParamInterface<unsigned> {
 protected:
  // What a failed save must leave as it was, copied out of the record buffers so that two moments
  // can be compared by value. Detail lines are not part of it.
  struct Tables {
    std::vector<Line> lines;
    std::vector<Phase> phases;
    std::vector<std::string> orders;
    friend bool operator==(const Tables&, const Tables&) = default;
  };
  // Reading the orders clears and moves the JCCOH buffer, so a caller cannot count on the order it
  // held before.
  Tables snapshot() {
    Tables t;
    for (const char* mask : {"0100L", "0200S", "0300M"}) t.lines.push_back(stored(mask));
    for (const std::uint32_t phase : {phaseOne_, phaseTwo_}) t.phases.push_back(storedPhase(phase));
    EXPECT_EQ(Access_JCCOH.ensureOpen(), 0);
    Access_JCCOH.clear();
    JCCOH.JobID = "J1";
    // The scan starts at the job's first order and stops at the first row of another job, which
    // relies on the key keeping a job's orders together.
    if (Access_JCCOH.setFrom(JCCOHFile::KEYJOBID) == 0)
      while (Access_JCCOH.next() == 0 && JCCOH.JobID.str() == "J1")
        t.orders.push_back(std::to_string(JCCOH.COID) + " " + JCCOH.ChangeOrderID.str() + " " +
                           JCCOH.Status.str() + " " + JCCOH.ApprovedAmt.value().toString() + " " +
                           std::to_string(JCCOH.PhaseID));
    return t;
  }
  // Collects the IDs before anything is done with them, so that a caller can change or delete a
  // line without disturbing the scan.
  static std::vector<std::uint32_t> detailsOf(std::uint32_t coid) {
    std::vector<std::uint32_t> found;
    EXPECT_EQ(Access_JCCOD.ensureOpen(), 0);
    Access_JCCOD.clear();
    JCCOD.COID = coid;
    if (Access_JCCOD.setFrom(JCCODFile::KEYCOID) == 0)
      while (Access_JCCOD.next() == 0 && JCCOD.COID == coid) found.push_back(JCCOD.CODID);
    return found;
  }
};

TEST_P(BookkeepingProperty, EveryOKAndCancelKeepsTheBooksEqualToRecalc) {
  // Plain remainders of the generator's output give the same numbers for a seed with every
  // standard library, which the library's distributions do not promise.
  std::mt19937 random(GetParam());
  const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // Whole amounts from -most to most: for 900, pick gives 0 to 1800 and the result runs from -900
  // to 900, zero included.
  const auto amount = [&](int most) { return Decimal(static_cast<std::int64_t>(pick(2 * most + 1) - most)); };
  // A detail line may also name a line the job does not have.
  const std::vector<std::string> masks = {"0100L", "0200S", "0300M", "0900L"};
  const std::vector<std::string> statuses = {"Approved", "Internal", "Pending", "Rejected"};
  const std::vector<std::uint32_t> phases = {0, phaseOne_, phaseTwo_};

  // The stored orders, the newest last. One form is open at a time, so while a new order is being
  // added its ID is the last one here.
  std::vector<std::uint32_t> orders;
  std::optional<HeaderForm> form;
  int completions = 0, cancels = 0, failures = 0;
  for (int step = 0; step < 150; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    if (!form) {
      // The first step has to add an order, as there is none to open; later about one opening in
      // three adds another.
      if (orders.empty() || pick(3) == 0) {
        form = openNew();
        orders.push_back(form->coid);
      } else {
        form = openStored(orders[static_cast<std::size_t>(pick(static_cast<int>(orders.size())))]);
      }
      continue;
    }
    const std::vector<std::uint32_t> details = detailsOf(form->coid);
    // Of ten draws two add a detail line, one changes and one deletes one, one edits the header,
    // two fail a save, two complete and one cancels.
    switch (pick(10)) {
      case 0:
      case 1:
        addDetail(form->coid, masks[static_cast<std::size_t>(pick(4))], amount(900), amount(20));
        break;
      case 2:
        if (!details.empty())
          changeDetail(details[static_cast<std::size_t>(pick(static_cast<int>(details.size())))],
                       masks[static_cast<std::size_t>(pick(4))], amount(900), amount(20));
        break;
      case 3:
        if (!details.empty()) deleteDetail(details[static_cast<std::size_t>(pick(static_cast<int>(details.size())))]);
        break;
      case 4:
        form->status = statuses[static_cast<std::size_t>(pick(4))];
        form->approved = amount(9000);
        form->phase = phases[static_cast<std::size_t>(pick(3))];
        // Five possible IDs for many orders, so several orders may carry the same one.
        form->changeOrderID = "CO" + std::to_string(pick(5));
        break;
      case 5:
      case 6: {
        // Taken right before the save, because earlier steps with this form open may already have
        // changed the tables. The contract is compared apart, as it is held outside them.
        const Tables before = snapshot();
        const Decimal contract = jobContract_;
        ASSERT_FALSE(ok(*form, true));
        ++failures;
        ASSERT_EQ(snapshot(), before) << "a failed save rolls everything back";
        ASSERT_EQ(jobContract_, contract);
        break;  // the form stays open
      }
      case 7:
      case 8:
        ASSERT_TRUE(ok(*form));
        ++completions;
        form.reset();
        // The books are compared once the form is closed: while it is open, detail lines may be
        // stored that no budget line holds yet.
        expectBooksAgree();
        break;
      default: {
        // Both are copied while the form is still as it was opened; the checks after the cancel
        // need them.
        const bool adding = form->opening.adding;
        const std::uint32_t coid = form->coid;
        ASSERT_TRUE(cancel(*form));
        ++cancels;
        if (adding) {
          orders.pop_back();
          EXPECT_TRUE(detailsOf(coid).empty()) << "a cancelled new order takes its detail lines";
        }
        form.reset();
        expectBooksAgree();
        break;
      }
    }
    // A failed EXPECT does not stop the test by itself. Later steps would build on wrong books and
    // bury the first fault, so the run ends here.
    if (HasFatalFailure() || HasFailure()) return;
  }
  // Without these a seed that never reached one of the three outcomes would pass without having
  // tested it.
  EXPECT_GT(completions, 0);
  EXPECT_GT(cancels, 0);
  EXPECT_GT(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BookkeepingProperty, ::testing::Values(1u, 7u, 42u, 2024u));

}  // namespace
}  // namespace vltjc::test
