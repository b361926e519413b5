// Billing phases keep their order per job: moves and renumbering rewrite
// only their job's phases (numbers with their cost-code links), and a
// removed phase takes its links, each in one transaction.
#include "jobs/phase_order.h"

#include <gtest/gtest.h>

#include <vector>

#include "jobs_fixture.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::testing::must;

// Phases with chosen numbers and sort positions, and the links that belong to them. The helpers
// read the files back after a call, so order and links are checked as stored.
class PhaseOrder : public JobsCompany {
 protected:
  PhaseOrder() {
    EXPECT_EQ(JCPhase.ensureOpen(), 0);
    EXPECT_EQ(JCBillCode.ensureOpen(), 0);
  }
  static std::uint32_t addPhase(const char* job, std::uint32_t number, std::uint16_t sort) {
    JCPhase.clear();
    JCP.JobID = job;
    JCP.PhaseNumber = number;
    JCP.SortID = sort;
    EXPECT_EQ(JCPhase.insert(), 0);
    return JCP.RecordID;
  }
  static void addLink(const char* job, std::uint32_t phase, std::int16_t number, const char* code) {
    JCBillCode.clear();
    JCB.JobID = job;
    JCB.JCPRecordID = phase;
    JCB.Phase = number;
    JCB.CostCode = code;
    EXPECT_EQ(JCBillCode.insert(), 0);
  }
  // Returns a copy, so that a later fetch into JCP cannot change it.
  static JCPhaseRecord phase(std::uint32_t id) {
    JCPhase.clear();
    JCP.RecordID = id;
    EXPECT_EQ(JCPhase.fetch(JCPhaseFile::KEYRECORDID), 0);
    return JCP;
  }
  // The record numbers of the job's phases in list order.
  static std::vector<std::uint32_t> listOrder(const char* job) {
    std::vector<std::uint32_t> ids;
    JCPhase.clear();
    JCP.JobID = job;
    // Only the job is filled in, so reading starts at its first phase. The position sets no end,
    // so the loop has to stop itself when the next job begins.
    EXPECT_EQ(JCPhase.setFrom(JCPhaseFile::KEYJOBID), 0);
    while (JCPhase.next() == 0 && vlt::clip(JCP.JobID.str()) == job) ids.push_back(JCP.RecordID);
    return ids;
  }
  // (phase record, number) of every link, by link record number.
  static std::vector<std::pair<std::uint32_t, int>> links() {
    std::vector<std::pair<std::uint32_t, int>> all;
    JCBillCode.clear();
    // A cleared record number is 0, so this starts at the oldest link and covers every job.
    EXPECT_EQ(JCBillCode.setFrom(JCBillCodeFile::KEYRECORDID), 0);
    while (JCBillCode.next() == 0) all.emplace_back(JCB.JCPRecordID, JCB.Phase);
    return all;
  }
};

TEST_F(PhaseOrder, AMoveReordersOnlyItsJob) {
  struct Case {
    int moved;  // index into a, b, c
    PhaseMove move;
    std::vector<int> order;
  };
  // Read as: c moves up one, giving a, c, b. The last case moves the middle phase to the top,
  // giving b, a, c.
  const Case cases[] = {{2, PhaseMove::Up, {0, 2, 1}},
                        {0, PhaseMove::Down, {1, 0, 2}},
                        {2, PhaseMove::ToTop, {2, 0, 1}},
                        {0, PhaseMove::ToBottom, {1, 2, 0}},
                        {1, PhaseMove::ToTop, {1, 0, 2}}};
  for (const Case& c : cases) {
    // Labels a failure with the phase index times ten plus the move's enum value.
    SCOPED_TRACE(c.moved * 10 + static_cast<int>(c.move));
    // Cases share one file, so the phases of the previous case go first. The position is set again
    // after each removal.
    JCPhase.clear();
    while (JCPhase.setFrom(JCPhaseFile::KEYRECORDID) == 0 && JCPhase.next() == 0) ASSERT_EQ(JCPhase.remove(), 0);
    // The sort positions 3, 5 and 8 have gaps, yet 1, 2, 3 is expected afterwards: a move rewrites
    // the whole job's order, not just two neighbours.
    const std::uint32_t a[] = {addPhase("A00001", 1, 3), addPhase("A00001", 2, 5), addPhase("A00001", 3, 8)};
    // Position 6 falls between 5 and 8, so a move that ignored the job would disturb it.
    const std::uint32_t other = addPhase("B00001", 1, 6);
    PhaseWrite result = PhaseWrite::Failed;
    std::uint32_t inBuffer = 0;
    inSession([&] {
      result = movePhase(a[c.moved], c.move);
      // Read inside the session, straight after the call: the moved phase must be the one left in
      // JCP, not the last one rewritten.
      inBuffer = JCP.RecordID;
    });
    EXPECT_EQ(result, PhaseWrite::Stored);
    EXPECT_EQ(inBuffer, a[c.moved]);
    EXPECT_EQ(listOrder("A00001"), (std::vector<std::uint32_t>{a[c.order[0]], a[c.order[1]], a[c.order[2]]}));
    std::vector<int> sorts;
    for (int i : c.order) sorts.push_back(phase(a[i]).SortID);
    EXPECT_EQ(sorts, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(phase(other).SortID, 6);
  }
}

TEST_F(PhaseOrder, TheFirstUpAndTheLastDownWriteNothing) {
  const std::uint32_t first = addPhase("A00001", 1, 3);
  const std::uint32_t last = addPhase("A00001", 2, 5);
  PhaseWrite up = PhaseWrite::Failed, down = PhaseWrite::Failed;
  // Positions 3 and 5 must survive. A move with nowhere to go may not close the gaps to 1 and 2.
  inSession([&] {
    up = movePhase(first, PhaseMove::Up);
    down = movePhase(last, PhaseMove::ToBottom);
  });
  EXPECT_EQ(up, PhaseWrite::Unchanged);
  EXPECT_EQ(down, PhaseWrite::Unchanged);
  EXPECT_EQ(phase(first).SortID, 3);
  EXPECT_EQ(phase(last).SortID, 5);
}

TEST_F(PhaseOrder, RenumberingCarriesTheLinksAlong) {
  // List order is 5, 9, 2 and becomes 1, 2, 3, so the sort position decides and not the old
  // number. Number 2 passes from p2 to p9, which is why links cannot be told apart by number
  // alone.
  const std::uint32_t p5 = addPhase("A00001", 5, 1);
  const std::uint32_t p9 = addPhase("A00001", 9, 2);
  const std::uint32_t p2 = addPhase("A00001", 2, 3);
  const std::uint32_t other = addPhase("B00001", 9, 1);
  addLink("A00001", p5, 5, "01000L");
  addLink("A00001", p2, 2, "02000L");
  addLink("A00001", p2, 2, "03000L");
  addLink("B00001", other, 9, "01000L");
  PhaseWrite result = PhaseWrite::Failed;
  inSession([&] { result = renumberPhases("A00001"); });
  EXPECT_EQ(result, PhaseWrite::Stored);
  EXPECT_EQ(phase(p5).PhaseNumber, 1u);
  EXPECT_EQ(phase(p9).PhaseNumber, 2u);
  EXPECT_EQ(phase(p2).PhaseNumber, 3u);
  EXPECT_EQ(phase(p2).Phase, 3);
  EXPECT_EQ(phase(other).PhaseNumber, 9u);
  // p5's link goes from 5 to 1 and both of p2's from 2 to 3. The other job's link keeps its 9,
  // although p9 had that number too.
  EXPECT_EQ(links(), (std::vector<std::pair<std::uint32_t, int>>{{p5, 1}, {p2, 3}, {p2, 3}, {other, 9}}));
}

TEST_F(PhaseOrder, ARemovedPhaseTakesItsLinksOrNothingGoes) {
  const std::uint32_t kept = addPhase("A00001", 1, 1);
  const std::uint32_t removed = addPhase("A00001", 2, 2);
  addLink("A00001", kept, 1, "01000L");
  addLink("A00001", removed, 2, "02000L");
  addLink("A00001", removed, 2, "03000L");

  // The phase cannot be removed: its links, removed first, come back.
  PhaseWrite result = PhaseWrite::Stored;
  must(driver_->start([&] {
    ASSERT_EQ(JCPhase.close(), 0);
    // Only the phase file is read-only, so the links can be deleted before the phase fails. All
    // three links must be back afterwards.
    ASSERT_EQ(JCPhase.open(vlt::data::kReadOnly), 0);
    result = removePhase(removed);
    ASSERT_EQ(JCPhase.close(), 0);
  }));
  ASSERT_EQ(driver_->top()->kind, "message");
  EXPECT_TRUE(must(driver_->control("?Text")).text.ends_with(" Deleting JCPhase"));
  must(driver_->answer("OK"));
  must(driver_->wait());
  EXPECT_EQ(result, PhaseWrite::Failed);
  EXPECT_EQ(links().size(), 3u);
  EXPECT_EQ(listOrder("A00001"), (std::vector<std::uint32_t>{kept, removed}));

  inSession([&] { result = removePhase(removed); });
  EXPECT_EQ(result, PhaseWrite::Stored);
  EXPECT_EQ(listOrder("A00001"), (std::vector<std::uint32_t>{kept}));
  EXPECT_EQ(links(), (std::vector<std::pair<std::uint32_t, int>>{{kept, 1}}));
}

TEST_F(PhaseOrder, ANewPhaseIsOfferedTheNumberAboveTheHighest) {
  std::uint32_t none = 0, next = 0;
  addPhase("A00001", 1, 1);
  addPhase("A00001", 2, 2);
  // Leaves a gap after 2, yet the offer is 7 + 1 = 8: gaps are not filled. The other job's 40 has
  // no influence, and a job without phases starts at 1.
  addPhase("A00001", 7, 3);
  addPhase("B00001", 40, 1);
  inSession([&] {
    none = nextPhaseNumber("C00001");
    next = nextPhaseNumber("A00001");
  });
  EXPECT_EQ(none, 1u);
  EXPECT_EQ(next, 8u);
}

}  // namespace
}  // namespace vltjc::test
