// The cost codes of a billing phase: lines of other phases are not offered,
// orphaned links are dropped, moves by button, double click and drop write
// or remove links at once, and links are found by the phase's record number.
#include "jobs/phase_codes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jobs_fixture.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::testing::must;
namespace ui = vlt::ui;

// Seeds four cost lines for job J10001, two phases, one link owned by the second phase and one
// link to a phase record that does not exist. The first phase should therefore be offered 01000L,
// 02000L and 04000L, but not 03000S.
class PhaseCodes : public JobsCompany {
 protected:
  PhaseCodes() {
    EXPECT_EQ(JCCost.ensureOpen(), 0);
    EXPECT_EQ(JCPhase.ensureOpen(), 0);
    EXPECT_EQ(JCBillCode.ensureOpen(), 0);
    // The masks go in out of code order, so a sorted list in the tests cannot come from insertion
    // order.
    for (const char* mask : {"04000L", "01000L", "03000S", "02000L"}) {
      JCCost.clear();
      JCC.JobID = "J10001";
      JCC.EntryMask = mask;
      // The record key is the job padded to ten characters, then the mask: "J10001" plus four
      // blanks plus "04000L".
      JCC.RecordID = std::string("J10001    ") + mask;
      JCC.Description = std::string("Line ") + mask;
      EXPECT_EQ(JCCost.insert(), 0);
    }
    first_ = addPhase("J10001", 1);
    second_ = addPhase("J10001", 2);
    addLink(second_, 2, "03000S");
    // 04000L must still be offered as available, so this link may not count as an assignment.
    addLink(999, 3, "04000L");  // its phase is gone
  }
  // Returns the record number the insert left in JCP. Links refer to this number, which stays the
  // same when the phase number changes.
  static std::uint32_t addPhase(const char* job, std::uint32_t number) {
    JCPhase.clear();
    JCP.JobID = job;
    JCP.PhaseNumber = number;
    JCP.Description = "Phase " + std::to_string(number);
    EXPECT_EQ(JCPhase.insert(), 0);
    return JCP.RecordID;
  }
  static void addLink(std::uint32_t phase, std::int16_t number, const char* code) {
    JCBillCode.clear();
    JCB.JobID = "J10001";
    JCB.JCPRecordID = phase;
    JCB.Phase = number;
    JCB.CostCode = code;
    EXPECT_EQ(JCBillCode.insert(), 0);
  }
  // The form takes no arguments, so the job and phase are set up in the JCH and JCP buffers first.
  // The window is still open when this returns: a test has to press ?Close and wait before it
  // ends.
  void openOn(std::uint32_t phase) {
    must(driver_->start([phase] {
      JCHeader.clear();
      JCH.JobID = "J10001";
      ASSERT_EQ(JCPhase.ensureOpen(), 0);
      JCPhase.clear();
      JCP.RecordID = phase;
      ASSERT_EQ(JCPhase.fetch(JCPhaseFile::KEYRECORDID), 0);
      UpdateJCPhaseCodes();
    }));
  }
  std::vector<std::string> codes(const char* list) {
    return vlt::testing::columnTexts(must(driver_->control(list)), 1);
  }
  // (code, phase record, number) of every link, by code.
  static std::vector<std::string> links() {
    // Walks the whole link file whatever the job or phase, so an orphan that survived would show
    // up here. An entry reads code@record#number.
    std::vector<std::string> all;
    JCBillCode.clear();
    EXPECT_EQ(JCBillCode.setFrom(JCBillCodeFile::KEYCOSTCODE), 0);
    while (JCBillCode.next() == 0)
      all.push_back(vlt::clip(JCB.CostCode.str()) + "@" + std::to_string(JCB.JCPRecordID) + "#" +
                    std::to_string(JCB.Phase));
    return all;
  }

  std::uint32_t first_ = 0, second_ = 0;
};

TEST_F(PhaseCodes, MovesWriteLinksAtOnceAndOtherPhasesLinesStayAway) {
  openOn(first_);
  EXPECT_EQ(codes("?AvailableList"), (std::vector<std::string>{"01000L", "02000L", "04000L"}));
  EXPECT_TRUE(codes("?AssignedList").empty());
  const std::string mine = "@" + std::to_string(first_) + "#1";

  // Row 2 is 02000L, which leaves 01000L as row 1 for the button. The assigned list then shows
  // them by code, not in the order they were moved.
  must(driver_->activate("?AvailableList", 2));  // a double click
  must(driver_->pick("?AvailableList", 1));
  must(driver_->press("?MoveIn"));
  EXPECT_EQ(codes("?AssignedList"), (std::vector<std::string>{"01000L", "02000L"}));
  EXPECT_EQ(codes("?AvailableList"), (std::vector<std::string>{"04000L"}));
  // columnTexts counts columns from 1 but rows is indexed from 0, so [0][1] is the description
  // beside the first code.
  EXPECT_EQ(must(driver_->control("?AssignedList")).rows[0][1].text, "Line 01000L");
  // Read while the window is still open, which proves that the moves wrote the links without
  // waiting for a close. The orphan on record 999 is gone as well.
  EXPECT_EQ(links(), (std::vector<std::string>{"01000L" + mine, "02000L" + mine,
                                               "03000S@" + std::to_string(second_) + "#2"}));

  // Dropped back, the line returns in its place.
  must(driver_->pick("?AssignedList", 1));
  must(driver_->drop("?AvailableList", "FromList", "01000L"));
  EXPECT_EQ(codes("?AvailableList"), (std::vector<std::string>{"01000L", "04000L"}));
  // 02000L is still assigned, so row 2 of the available list is now 04000L.
  must(driver_->pick("?AvailableList", 2));
  must(driver_->drop("?AssignedList", "FromList2", "04000L"));
  EXPECT_EQ(codes("?AssignedList"), (std::vector<std::string>{"02000L", "04000L"}));

  must(driver_->press("?RemoveAll"));
  EXPECT_TRUE(codes("?AssignedList").empty());
  EXPECT_EQ(codes("?AvailableList"), (std::vector<std::string>{"01000L", "02000L", "04000L"}));
  must(driver_->press("?MoveAllIn"));
  EXPECT_TRUE(codes("?AvailableList").empty());
  must(driver_->press("?Close"));
  must(driver_->wait());
  // Three links of the first phase plus the second phase's 03000S. A surviving orphan would make
  // five.
  EXPECT_EQ(links().size(), 4u);
}

TEST_F(PhaseCodes, ARenumberedPhaseStillFindsItsLinks) {
  addLink(first_, 1, "01000L");
  JCPhase.clear();
  JCP.RecordID = first_;
  ASSERT_EQ(JCPhase.fetch(JCPhaseFile::KEYRECORDID), 0);
  // Changes the phase alone, so its link still carries number 1. A lookup by number 5 would find
  // nothing; the match has to go through the record number.
  JCP.PhaseNumber = 5;
  ASSERT_EQ(JCPhase.update(), 0);
  openOn(first_);
  EXPECT_EQ(codes("?AssignedList"), (std::vector<std::string>{"01000L"}));
  must(driver_->pick("?AssignedList", 1));
  must(driver_->press("?MoveOut"));
  EXPECT_TRUE(codes("?AssignedList").empty());
  EXPECT_EQ(codes("?AvailableList"), (std::vector<std::string>{"01000L", "02000L", "04000L"}));
  must(driver_->press("?Close"));
  must(driver_->wait());
  EXPECT_EQ(links(), (std::vector<std::string>{"03000S@" + std::to_string(second_) + "#2"}));
}

}  // namespace
}  // namespace vltjc::test
