// The 38 standard warnings: their texts, boxes and halts.
#include <gtest/gtest.h>

#include "frame/frame.h"
#include "frame_support.h"
#include "platform/runtime/error.h"
#include "support/driver.h"

namespace vltjc {
namespace {

using vlt::testing::must;
using vlt::ui::Icon;
namespace button = vlt::ui::button;

// Checks the numbered warnings in two ways: as plain data and as boxes on a driven session. The
// table test sets a last error, asks standardWarning for a number and compares what comes back
// with a Row, with no box shown. The WarningBox tests start a body that shows the warning, inspect
// and answer the box, then look at the returned button or at the halt message. The last error is
// the state both ways share: the texts quote it, so it has to be set before a warning is built.
// The button constants are bits, so a row joins them with | to say which buttons the box has.
constexpr int OK = button::OK, YES = button::Yes, NO = button::No, RETRY = button::Retry, CANCEL = button::Cancel;
constexpr Icon EXCL = Icon::Exclamation, QUES = Icon::Question;

// Every row is read with the last error "Record Not Found" (35) on JCCost,
// so E is "Record Not Found (35)", unless the row sets code 89 or 0.
struct Row {
  int number;
  // The two texts passed to standardWarning. A row leaves unused ones empty, and what they mean
  // depends on the number: for 8 they are a field and its limit, for 31 an operation and a file.
  std::string t1, t2;
  std::string caption, text;
  Icon icon;
  // buttons is a set of bits, such as YES | NO, while defaultButton is a single one of them.
  int buttons, defaultButton;
  // The message the program ends with. Empty means the warning doesn't end the program, as in the
  // rows for plain questions and notices.
  std::string halt;
  // Kept last with a default, so that a row can leave it out; the two rows that need another code
  // for warning 15 add it after halt.
  int lastError = 35;
};

// Holds no state of its own; each Row of the table becomes a separate test, so one wrong text
// doesn't hide the results of the rows after it.
class WarningTable : public ::testing::TestWithParam<Row> {};

// Compares every part of the warning with EXPECT, so a failing row reports all its differences at
// once and not just the first.
TEST_P(WarningTable, GivesCaptionTextIconButtonsDefaultAndHalt) {
  const Row& row = GetParam();
  // Has to come before standardWarning, which takes the error text and, for warning 15, the choice
  // of text from the last error.
  vlt::setError(row.lastError, "JCCost");
  const std::optional<StandardWarning> w = standardWarning(row.number, row.t1, row.t2);
  // An ASSERT, since the lines below dereference the optional and that is undefined when it is
  // empty.
  ASSERT_TRUE(w.has_value());
  EXPECT_EQ(w->caption, row.caption);
  EXPECT_EQ(w->text, row.text);
  EXPECT_EQ(w->icon, row.icon);
  EXPECT_EQ(w->buttons, row.buttons);
  EXPECT_EQ(w->defaultButton, row.defaultButton);
  EXPECT_EQ(w->halt, row.halt);
}

// The texts of the callers carry trailing blanks, which every text drops.
const std::string T1 = "JCCost   ";
const std::string T2 = "Jobs  ";

// Numbers 15, 29 and 31 have several rows because their text depends on more than the number.
// Warning 15 gives a probable cause for code 35 but speaks of another station for 89 and 0.
// Warning 29 reports the end of the file just for "Down", with trailing blanks dropped; "Up" and
// the lower-case "down" both report the beginning, so the comparison minds case. Warning 31 words
// its caption and text by "Put" or "Delete". Warning 34 repeats its first text in lower case
// inside the sentence. Blanks and punctuation count, as the texts are compared whole.
INSTANTIATE_TEST_SUITE_P(
    AllThirtyEight, WarningTable,
    ::testing::Values(
        Row{1, T1, "", "Invalid File", "Error: (Record Not Found (35)) accessing JCCost.  Press OK to end this application.",
            EXCL, OK, OK, "Invalid File!"},
        Row{2, T1, "", "Invalid Key", "JCCost key file is invalid.  Do you want to rebuild the key?", QUES, YES | NO, YES,
            "Invalid Key!"},
        Row{3, T1, "", "Key Rebuild Error",
            "Error: (Record Not Found (35)) repairing key for JCCost.  Press OK to end this application.", EXCL, OK, OK,
            "Error Rebuilding Key!"},
        Row{4, T1, "", "File Creation Error", "Error: (Record Not Found (35)) creating JCCost.  Press OK to end this application.",
            EXCL, OK, OK, "File Creation Error!"},
        Row{5, T1, "", "File Creation Error",
            "Error: (Record Not Found (35)) opening created file:JCCost.  Press OK to end this application.", EXCL, OK, OK,
            "File Creation Error!"},
        Row{6, "PrintJCSpecial ", "", "Procedure not defined", "The Procedure PrintJCSpecial has not been defined.", EXCL,
            OK, OK, ""},
        Row{7, "", "", "", "Unable to read keyed record.  Error: Record Not Found (35).  Insert Aborted", EXCL, OK, OK, ""},
        Row{8, "Retention ", "100 ", "Range Error", "The value of Retention must be lower than 100.", EXCL, OK, OK, ""},
        Row{9, "Retention", "0", "Range Error", "The value of Retention must be higher than 0.", EXCL, OK, OK, ""},
        Row{10, "Retention", "0 and 100", "Range Error", "The value of Retention must be between 0 and 100.", EXCL, OK, OK, ""},
        Row{11, "Job", T2, "Field Contents Error", "The value for Job must be found in the Jobs file.", EXCL, OK, OK, ""},
        Row{12, T1, "", "Referential Integrity Update Error",
            "This record is referenced from the file JCCost.  Linking field(s) have been restricted from change and "
            "have been reset to original values.",
            EXCL, OK, OK, ""},
        Row{13, T1, "", "Referential Integrity Delete Error",
            "This record is referenced from the file JCCost.  This record cannot be deleted while these references exist.",
            EXCL, OK, OK, ""},
        Row{14, "", "", "Record Insert Error", "An error was experienced during the update of record.  Error: Record Not Found (35).",
            EXCL, OK, OK, ""},
        Row{15, "Record locked ", "", "Update Operation Error",
            "An error (Record Not Found (35)) was experienced when attempting to update a record from the file.  "
            "Probable Cause: Record locked.",
            EXCL, OK, OK, ""},
        Row{15, "Record locked", "", "Update Operation Error", "This record was changed by another station.", EXCL, OK,
            OK, "", 89},
        Row{15, "Record locked", "", "Update Operation Error", "This record was changed by another station.", EXCL, OK,
            OK, "", 0},
        Row{16, "", "", "Record Update Error",
            "An error was experienced changing this record.  Do you want to try to save again?", EXCL, YES | NO | CANCEL,
            CANCEL, ""},
        Row{17, T1, "", "Delete Operation Error",
            "An error (Record Not Found (35)) was experienced when attempting to delete a record from the file JCCost.",
            EXCL, OK, OK, ""},
        Row{18, "", "", "Record Update Error",
            "An error was experienced deleting this record.  Do you want to try to save again?", EXCL, YES | NO | CANCEL,
            CANCEL, ""},
        Row{19, "", "", "Invalid Request",
            "This procedure was called to insert a record, however inserts are not allowed for this procedure.  "
            "Press OK to return to the calling procedure",
            EXCL, OK, OK, ""},
        Row{20, "", "", "Invalid Request",
            "This procedure was called to change a record, however changes are not allowed for this procedure.  "
            "Press OK to return to the calling procedure",
            EXCL, OK, OK, ""},
        Row{21, "", "", "Invalid Request",
            "This procedure was called to delete a record, however deletions are not allowed for this procedure.  "
            "Press OK to return to the calling procedure",
            EXCL, OK, OK, ""},
        Row{22, T1, "", "File Creation Not Allowed",
            "The File JCCostwas not found, and creation of the file is not allowed.  Press OK to end this application.",
            EXCL, OK, OK, "File Creation Error!"},
        Row{23, "", "", "Update Cancelled", "Are you sure you want to cancel?", QUES, YES | NO, NO, ""},
        Row{24, "JCC:RecordID ", "", "Duplicate Key Error", "Adding this record creates a duplicate entry for the key:JCC:RecordID",
            EXCL, OK, OK, ""},
        Row{25, "", "", "Auto Increment Error",
            "Attempts to automatically number this record have failed.  Error: Record Not Found (35).", EXCL,
            RETRY | CANCEL, CANCEL, ""},
        Row{26, "Import.txt ", "", "File Load Error", "Import.txt File Load Error.  Error: Record Not Found (35).", EXCL, OK,
            OK, ""},
        Row{27, "Import.txt", "", "Cancel Request", "Are you certain you want to stop loading Import.txt?", QUES,
            OK | CANCEL, CANCEL, ""},
        Row{28, "Import.txt", "", "File Load Error",
            "Import.txt File Load Error.  The file you've requested contains no text.", EXCL, OK, OK, ""},
        Row{29, "Down  ", "", "End of File Error",
            "The end of the viewed file was encountered.  Do you want to start again from the beginning?", QUES, YES | NO,
            YES, ""},
        Row{29, "Up", "", "Beginning of File Error",
            "The beginning of the viewed file was encountered.  Do you want to start again from the end of the file?",
            QUES, YES | NO, YES, ""},
        Row{29, "down", "", "Beginning of File Error",
            "The beginning of the viewed file was encountered.  Do you want to start again from the end of the file?",
            QUES, YES | NO, YES, ""},
        Row{30, T1, "", "File Access Error", "File (JCCost) could not be opened.  Error: Record Not Found (35).", EXCL, OK,
            OK, ""},
        Row{31, "Put ", T2, "Process PUT Error",
            "An error was experienced when making changes to the Jobs file.  Error: Record Not Found (35)", EXCL, OK, OK, ""},
        Row{31, "Delete", T2, "Process DELETE Error",
            "An error was experienced when deleting a record from the Jobs file.  Error: Record Not Found (35)", EXCL, OK,
            OK, ""},
        Row{32, "", "", "Confirm Delete",
            "You've selected to delete the highlighted record.  Press OK to confirm deletion of this record.", QUES,
            OK | CANCEL, CANCEL, ""},
        Row{33, "", "", "Update Cancelled", "Do you want to save the changes to this record?", QUES, YES | NO | CANCEL, NO,
            ""},
        Row{34, "Duplicate ", "JCCost ", "Transaction Framing Error",
            "Error: (Record Not Found (35)) attempting to frame the duplicate transaction on JCCost.  Duplicate "
            "transaction cancelled.",
            EXCL, OK, OK, ""},
        Row{35, "JCLimits", "", "Record Retrieval Error",
            "Error: (Record Not Found (35)) attempting to access a record from the JCLimits file.  Returning to previous "
            "window.",
            EXCL, OK, OK, ""},
        Row{36, "", "", "View Open Error",
            "Error: (Record Not Found (35)) attempting to open the current VIEW. Filter and Range Limits ignored.", EXCL, OK,
            OK, ""},
        Row{37, "", "", "Record Added", "This record has been added to the file. Do you want to add another record?", QUES,
            YES | NO, YES, ""},
        Row{38, "", "", "Record Was Not Updated",
            "This record was changed by another station. Those changes will now be displayed. Use the Ditto Button or "
            "Ctrl+' to recall your changes.",
            EXCL, OK, OK, ""}));

// The three steps follow each other on purpose: each new error must replace the one before, so the
// runtime's code 40 may not show the driver's text left from the first step.
TEST(StandardErrorText, QuotesTheDriversMessageAndCodeForADriverFailure) {
  // Both the code and the message carry trailing blanks, which must be gone before they are joined
  // as message, blank, code in brackets.
  vlt::setFileError("SQLITE_BUSY  ", "database is locked   ", "JCCost");
  EXPECT_EQ(standardErrorText(), "database is locked (SQLITE_BUSY)");
  vlt::setError(40, "JCCost");
  EXPECT_EQ(standardErrorText(), "Creates Duplicate Key (40)");
  // The message alone is 200 long and " (7)" would make it 204. The result is cut to 150, so the
  // code at the end is lost and just the x's remain.
  vlt::setFileError("7", std::string(200, 'x'), "JCCost");
  EXPECT_EQ(standardErrorText(), std::string(150, 'x'));
  // The last error outlives the test body, so it is cleared here to keep the long driver message
  // from reaching a later test.
  vlt::clearError();
}

// Takes the numbers just outside both ends of the range, 0 and 39. The show function answers 0 for
// such a number, which its caller can tell from the button constants.
TEST(StandardWarning, NumbersOutsideOneToThirtyEightAreNoWarning) {
  EXPECT_FALSE(standardWarning(0).has_value());
  EXPECT_FALSE(standardWarning(39).has_value());
  EXPECT_EQ(ShowStandardWarning(39, "x", "y"), 0);  // shows nothing, so needs no window
}

// Runs a warning inside a driven session, so that the test can look at the open box and answer it.
// The two result members are written by the started body and read by the test once the box has
// been dealt with.
class WarningBox : public test::FrameTest {
 protected:
  vlt::ui::Driver driver_;
  // Starts at -1, a value no test expects as an answer, so a body that never got past the box
  // can't pass for one that returned a button.
  int answer_ = -1;
  // Turns true just when the call that shows the warning returns; it staying false is how the
  // tests see that the program ended inside that call.
  bool after_ = false;

  // Returns while the box is still open, which is why the tests can inspect it afterwards. The
  // body therefore holds number and text1 by value: a reference to these parameters would dangle
  // once show is left.
  void show(int number, std::string text1) {
    must(driver_.start([this, number, text1] {
      // Set within the body, right before the warning is built. The code differs from the table's
      // 35, so the box text must come from this error: 46 reads "Keys Need Rebuilding (46)".
      vlt::setError(46, "JCCost");
      answer_ = ShowWarningText(number, text1);
      after_ = true;
    }));
  }
};

// Warning 2 has a halt message in the table, yet Yes must hand the button back and leave the halt
// message empty. The halt belongs to the answer No alone.
TEST_F(WarningBox, InvalidKeyAnsweredYesReturnsYes) {
  show(2, "JCCost");
  const test::Box box = test::shownBox(driver_);
  EXPECT_EQ(box.title, "Invalid Key");
  EXPECT_EQ(box.icon, "question");
  EXPECT_EQ(box.buttons, (std::vector<std::string>{"Yes", "No"}));
  EXPECT_EQ(box.defaultButton, "Yes");
  must(driver_.answer("Yes"));
  EXPECT_EQ(answer_, button::Yes);
  EXPECT_EQ(test::haltMessage(driver_), "");
}

// The same box as in the test above, with the other answer: the halt message is now the table's,
// and after_ shows that the caller never got control back.
TEST_F(WarningBox, InvalidKeyAnsweredNoEndsTheProgramAfterTheBox) {
  show(2, "JCCost");
  (void)driver_.answer("No");
  EXPECT_EQ(test::haltMessage(driver_), "Invalid Key!");
  EXPECT_FALSE(after_);
}

// Warning 1 offers just OK, and here the box is closed without pressing it. The halt must not hang
// on the returned button, or closing the window would let the program go on with an invalid file.
TEST_F(WarningBox, AFatalWarningEndsTheProgramHoweverTheBoxIsClosed) {
  show(1, "JCCost");
  const test::Box box = test::shownBox(driver_);
  EXPECT_EQ(box.text, "Error: (Keys Need Rebuilding (46)) accessing JCCost.  Press OK to end this application.");
  EXPECT_EQ(box.icon, "exclamation");
  (void)driver_.close();
  EXPECT_EQ(test::haltMessage(driver_), "Invalid File!");
  EXPECT_FALSE(after_);
}

// Enter presses the default button, which for warning 33 is No and not the first one, Yes. The
// expected answer thus also shows that the default reached the real box.
TEST_F(WarningBox, AQuestionReturnsTheButtonEnterPresses) {
  must(driver_.start([this] { answer_ = ShowWarning(33); }));
  EXPECT_EQ(test::shownBox(driver_).buttons, (std::vector<std::string>{"Yes", "No", "Cancel"}));
  must(driver_.key("Enter"));
  EXPECT_EQ(answer_, button::No);
}

// Without a caption of its own the box takes the title of what it is shown
// over: here no window, so the program's.
TEST_F(WarningBox, WarningSevenHasNoCaptionOfItsOwn) {
  // Warning 7 uses no text, so an empty one is passed. It has no halt either, so the call returns
  // and answer_ gets the button.
  show(7, "");
  EXPECT_EQ(test::shownBox(driver_).title, "Job Cost");
  must(driver_.answer("OK"));
  EXPECT_EQ(answer_, button::OK);
}

}  // namespace
}  // namespace vltjc
