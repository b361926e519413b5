// The entry of the engine: modes, the failure convention, JCERROR's
// message, the tables it opens and the buffers it leaves behind.
#include <algorithm>
#include <thread>
#include <vector>

#include "calc_fixture.h"
#include "platform/data/company.h"
#include "platform/runtime/halt.h"

namespace vltjc::testing {
namespace {

using namespace vlt::test;
using namespace vlt::tables;

using EntryTest = CalcTest;

// An unknown mode is no failure in the sense of the return value: the call answers true, shows one
// box and writes no slot, so a caller that checks the result alone cannot tell that nothing was
// computed.
TEST_F(EntryTest, AnUnknownModeShowsItsMessageAndLeavesTheSlots) {
  const auto line = aBudgetLine("J1", "100", "L").withBudget(1000_d).withCostToDate(400_d);
  line.insert();
  // Upper and lower case differ and a leading blank counts, so "d" and " D" are as unknown as "X"
  // or the empty mode.
  for (const char* mode : {"d", "h", "X", " D", ""}) {
    // Cleared on each pass, so that the count of one below is the box of this mode and not a sum
    // over the earlier ones.
    boxes_.clear();
    CalcResults slots = untouchedSlots();
    EXPECT_TRUE(JCCALC(mode, line.recordId(), slots)) << mode;
    EXPECT_EQ(slots, untouchedSlots()) << mode;
    ASSERT_EQ(boxes_.shown().size(), 1u) << mode;
    EXPECT_EQ(boxes_.shown()[0].text, "If you can read this contact Korrind Veltrane for support.");
    EXPECT_EQ(boxes_.shown()[0].caption, "Error");
    EXPECT_EQ(boxes_.shown()[0].icon, vlt::ui::Icon::Exclamation);
  }
}

TEST_F(EntryTest, TrailingBlanksOfTheModeDoNotCount) {
  const auto line = aBudgetLine("J1", "100", "L").withBudget(1000_d).withCostToDate(400_d);
  line.insert();
  aJob("J1").withBilled(700_d).insert();
  CalcResults slots = untouchedSlots();
  EXPECT_TRUE(JCCALC("D  ", line.recordId(), slots));
  EXPECT_EQ(slots[line_slot::Cost], 400);
  EXPECT_TRUE(JCCALC("H ", "J1", slots));
  EXPECT_EQ(slots[job_slot::Billed], 700);
  EXPECT_TRUE(boxes_.shown().empty());
}

// One read that must fail. mode and knownKey choose the key, withMissingDefinition adds a limit ID
// without a row, and table is the file number expected in the first slot.
struct FailureCase {
  const char* name;
  char mode;
  bool knownKey;
  bool withMissingDefinition;
  double table;
};
// GoogleTest finds this overload by the argument's namespace and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class FailureTest : public CalcTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTest, WritesOnlyTheTableAndTheErrorCode) {
  const FailureCase& c = GetParam();
  aJob("J1").withBilled(700_d).insert();
  const auto line = aBudgetLine("J1", "100", "L").withBudget(1000_d);
  line.insert();
  // An unknown line key has the form of a real one: the builder makes the record ID for code 999,
  // but that line is not inserted.
  const std::string key = c.mode == 'D' ? (c.knownKey ? line.recordId() : aBudgetLine("J1", "999", "L").recordId())
                                        : (c.knownKey ? "J1" : "NOSUCHJOB");
  CalcResults slots = untouchedSlots();
  // No definition is inserted in this test, so 4711 names none; nullopt asks for no definition at
  // all.
  const std::optional<std::uint32_t> limit =
      c.withMissingDefinition ? std::optional<std::uint32_t>(4711) : std::nullopt;
  EXPECT_FALSE(JCCALC(std::string(1, c.mode), key, slots, std::nullopt, limit));
  EXPECT_EQ(slots[failure_slot::Table], c.table);
  EXPECT_EQ(slots[failure_slot::ErrorCode], 35);
  // The failure convention uses the first two slots, table and error code, so the check starts at
  // the third. A figure written before the failing read would show up here.
  EXPECT_TRUE(std::all_of(slots.begin() + 2, slots.end(), [](double slot) { return slot == kUntouched; }));
  // JCCALC stays silent on a failed read; showing the failure is left to the caller, through
  // JCERROR.
  EXPECT_TRUE(boxes_.shown().empty());
}

// The tables are numbered 1 for the job, 2 for the budget line and 3 for the definition. When both
// the line and the definition are missing the answer is 2, so the line has to be read first. The
// names become part of the test names and must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(Reads, FailureTest,
                         ::testing::Values(FailureCase{"missing_line", 'D', false, false, 2},
                                           FailureCase{"missing_line_before_definition", 'D', false, true, 2},
                                           FailureCase{"line_with_missing_definition", 'D', true, true, 3},
                                           FailureCase{"missing_job", 'H', false, false, 1},
                                           FailureCase{"job_with_missing_definition", 'H', true, true, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryTest, AFailedCallHandedToJCERRORNamesTheRead) {
  CalcResults slots = untouchedSlots();
  ASSERT_FALSE(JCCALC("D", aBudgetLine("J1", "100", "L").recordId(), slots));
  // The two failure slots fit JCERROR's parameters as they are: here 2 and 35, which give the
  // table and the reason in the text.
  JCERROR(slots[0], slots[1]);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, "Record Not Found Getting JCCost Record");
}

// Both numbers are doubles because JCERROR takes them straight from result slots, so fractions are
// possible input and have cases of their own.
struct ErrorCase {
  double fileNumber;
  double errorCode;
  const char* text;  // nullptr: no box
};
void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.fileNumber << ", " << c.errorCode; }

class JCERRORTest : public CalcTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(JCERRORTest, BuildsItsMessage) {
  const ErrorCase& c = GetParam();
  JCERROR(c.fileNumber, c.errorCode);
  if (!c.text) {
    EXPECT_TRUE(boxes_.shown().empty());
    return;
  }
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, c.text);
  EXPECT_EQ(boxes_.shown()[0].caption, "Job Cost Calculation");
  EXPECT_EQ(boxes_.shown()[0].icon, vlt::ui::Icon::Exclamation);
}

INSTANTIATE_TEST_SUITE_P(Cases, JCERRORTest,
                         ::testing::Values(ErrorCase{2, 35, "Record Not Found Getting JCCost Record"},
                                           ErrorCase{1, 37, "File Not Open Getting JCHeader Record"},
                                           ErrorCase{3, 43, "Record Is Already Held Getting JCLimits Record"},
                                           ErrorCase{2.7, 8, "Insufficient Memory Getting JCCost Record"},
                                           ErrorCase{1.2, 30, "Entry Not Found Getting JCHeader Record"},
                                           ErrorCase{3, 75, "Invalid Field Type Descriptor Getting JCLimits Record"},
                                           ErrorCase{2, 99, " Getting JCCost Record"},
                                           ErrorCase{2, 2, " Getting JCCost Record"},
                                           ErrorCase{2, 35.5, " Getting JCCost Record"}, ErrorCase{0, 35, nullptr},
                                           ErrorCase{-2, 35, nullptr}));

// Inside a CalcRun a message is held back by its text, not by the key that caused it, so a report
// over many lines does not repeat the same box.
TEST_F(EntryTest, WithinARunJCERRORShowsEachMessageOnce) {
  const auto failAndReport = [](const std::string& key) {
    CalcResults slots = untouchedSlots();
    if (!JCCALC("D", key, slots)) JCERROR(slots[0], slots[1]);
  };
  {
    // The surrounding block ends the run before the checks; the calls further down need it gone,
    // or their repeated message would be held back too.
    CalcRun run;
    // Three different missing lines give the same text, hence one box; the JCLimits message after
    // them differs and gets its own.
    for (const char* code : {"100", "200", "300"}) failAndReport(aBudgetLine("J1", code, "L").recordId());
    JCERROR(3, 35);
  }
  ASSERT_EQ(boxes_.shown().size(), 2u);
  EXPECT_EQ(boxes_.shown()[0].text, "Record Not Found Getting JCCost Record");
  EXPECT_EQ(boxes_.shown()[1].text, "Record Not Found Getting JCLimits Record");

  boxes_.clear();  // outside a run every call stands alone
  failAndReport(aBudgetLine("J1", "100", "L").recordId());
  failAndReport(aBudgetLine("J1", "100", "L").recordId());
  EXPECT_EQ(boxes_.shown().size(), 2u);
}

// 4 and 17 lie above the three known tables. 0.5 halts as well although 0 is silent, so dropping
// the fraction before testing for zero would change the result.
TEST_F(EntryTest, JCERRORHaltsOnAFileNumberItDoesNotKnow) {
  for (double fileNumber : {4.0, 0.5, 17.0}) {
    try {
      JCERROR(fileNumber, 35);
      // Reached only when JCERROR returns, which would otherwise let the test pass without a halt.
      ADD_FAILURE() << "no halt for " << fileNumber;
    } catch (const vlt::Halt& halt) {
      EXPECT_EQ(halt.message(),
                "An unknown file error occurred during Job Cost Calculation.  Please contact your dealer for support.");
    }
  }
  EXPECT_TRUE(boxes_.shown().empty());
}

// Mode "H" fills four slots. Callers may keep values of their own in the others, so clearing the
// whole array on entry would break them.
TEST_F(EntryTest, ModeHLeavesSlotsFourToElevenAsTheCallerLeftThem) {
  aJob("J1").withBilled(700_d).withReceived(500_d).withRetained(70_d).withRetentionReleased(20_d).insert();
  const CalcCall call = calcJob("J1");
  ASSERT_TRUE(call.ok);
  EXPECT_EQ(call.slots[0], 700);
  EXPECT_EQ(call.slots[1], 500);
  EXPECT_EQ(call.slots[2], 70);
  EXPECT_EQ(call.slots[3], 20);
  EXPECT_TRUE(std::all_of(call.slots.begin() + 4, call.slots.end(), [](double slot) { return slot == kUntouched; }));
}

TEST_F(EntryTest, ADefinitionNamedIsReadIntoTheThreadsBuffer) {
  const auto line = aBudgetLine("J1", "100", "L").withBudget(1000_d).withCostToDate(400_d);
  line.insert();
  const JCLimitsRecord named = aDefinition().with(&JCLimitsRecord::ReportTitle, "Named").insert();
  aDefinition().with(&JCLimitsRecord::ReportTitle, "Caller's").insert();  // now in the buffer

  ASSERT_TRUE(calcLine(line.recordId()).ok);
  EXPECT_EQ(JCL.ReportTitle, "Caller's");  // no limit ID: the caller's definition stays
  // Naming a limit ID has an effect beyond the call: the definition read replaces the one in the
  // thread's buffer, and a caller that still needs its own must read it again.
  ASSERT_TRUE(calcLine(line.recordId(), named.LimitID).ok);
  EXPECT_EQ(JCL.ReportTitle, "Named");
  EXPECT_EQ(JCC.RecordID, line.record().RecordID);  // the line stays in the buffer
}

// All tables but two; a fresh thread, so that nothing it reported before counts.
std::vector<const vlt::data::TableDef*> allButTwo() {
  std::vector<const vlt::data::TableDef*> tables;
  // Tables are told apart by the address of their definition, so allTables() has to list the same
  // objects that def() returns.
  for (const vlt::data::TableDef* table : allTables())
    if (table != &PRBATCHTable::def() && table != &APINVBTable::def()) tables.push_back(table);
  return tables;
}

// Not derived from CalcTest, whose company has every table and would leave nothing to miss.
class MissingTablesTest : public ::testing::Test {
 protected:
  TempCompany company_{allButTwo()};
  CalcMessageWatch boxes_;
};

TEST_F(MissingTablesTest, ATableThatCannotBeOpenedIsReportedOncePerRun) {
  const auto line = aBudgetLine("J1", "100", "L").withBudget(1000_d).withCostToDate(400_d);
  line.insert();
  const std::uint32_t limit =
      aDefinition().with(&JCLimitsRecord::UDJOURNAL1, 1).with(&JCLimitsRecord::UDJOURNAL2, 1).insert().LimitID;
  for (int run = 0; run < 2; ++run) {
    boxes_.clear();
    // A new run on each pass forgets what was reported, so the second pass must show its boxes
    // again.
    CalcRun reportRun;
    for (int call = 0; call < 3; ++call) {
      const CalcCall result = calcLine(line.recordId(), limit);
      ASSERT_TRUE(result.ok);  // the calculation goes on without them
      EXPECT_EQ(result.slots[line_slot::Cost], 400);
    }
    // Three calls with two missing tables give two boxes, not six. Both have the same text, so
    // what counts here is the table and not the message, unlike JCERROR within a run.
    ASSERT_EQ(boxes_.shown().size(), 2u) << "run " << run;
    for (const CalcMessage& box : boxes_.shown()) {
      EXPECT_EQ(box.text, "File Not Found");
      EXPECT_EQ(box.caption, "");
    }
  }
}

TEST_F(MissingTablesTest, WithoutARunATableIsReportedOncePerThread) {
  const vlt::data::Company company = company_.company();
  // The line is not inserted, so the calls find no record; the missing tables are reported all the
  // same, and the results are not looked at.
  const std::string key = aBudgetLine("J1", "100", "L").recordId();
  std::size_t shown = 0;
  // The company binding and the message watch are set up inside the worker, because both must be
  // in place on the thread that makes the calls.
  std::thread worker([&] {
    vlt::data::ThreadCompany binding(company);
    CalcMessageWatch watch;
    for (int call = 0; call < 4; ++call) calcLine(key);
    shown = watch.shown().size();
  });
  // The join comes before shown is read: it ends the worker's write to the variable and makes it
  // visible here.
  worker.join();
  EXPECT_EQ(shown, 2u);
}

}  // namespace
}  // namespace vltjc::testing
