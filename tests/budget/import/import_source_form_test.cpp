// The import source forms and the field form: a layout built, reordered and
// saved; fields the layout text could not hold refused; the reserved name;
// the billing-phase kind's own names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "budget/budget_fixture.h"
#include "budget/import/estimate_import_window.h"
#include "budget/import/import_source.h"
#include "budget/import/phase_import_window.h"
#include "frame/frame.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/warnings.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::testing::columnTexts;
using vlt::testing::must;
namespace ui = vlt::ui;

// Drives the source forms as a user would and then reads back the layout text they stored. A test
// may insert a source, opens a form on it in a driver session, edits the field list and closes the
// form; wait() lets the session finish before the stored record is examined. The forms share the
// JCL record, the ImportLayoutQ rows and the global request, so open() sets these before the form
// runs. In the layout text a field is one letter and a two-digit length, and list order is text
// order.
class ImportSourceForms : public BudgetCompany {
 protected:
  // The insert leaves the new LimitID in JCL. It is returned so that open() can fetch this source
  // later, even after a rename.
  static std::uint32_t addSource(std::string_view kind, const char* name, char format, const std::string& layout) {
    EXPECT_EQ(JCLimits.ensureOpen(), 0);
    JCLimits.clear();
    JCL.REPORT = kind;
    JCL.ReportTitle = name;
    importFileFormat(JCL) = static_cast<std::uint8_t>(format);
    importLayoutText(JCL) = layout;
    EXPECT_EQ(JCLimits.insert(), 0);
    return JCL.LimitID;
  }
  // Returns a copy, so later fetches into the shared JCL do not change what the test holds.
  static JCLimitsRecord storedSource(std::string_view kind, const char* name) {
    EXPECT_EQ(JCLimits.ensureOpen(), 0);
    JCLimits.clear();
    JCL.REPORT = kind;
    JCL.ReportTitle = name;
    EXPECT_EQ(JCLimits.fetch(JCLimitsFile::KEYREPORT), 0) << name;
    return JCL;
  }
  // A source of 0 stands for a new record, so nothing is fetched. Otherwise the source must be in
  // JCL before the form starts, because a change or a delete works on the record held there.
  void open(void (*form)(), int request, std::uint32_t source = 0) {
    must(driver_->start([form, request, source] {
      if (source != 0) {
        ASSERT_EQ(JCLimits.ensureOpen(), 0);
        JCLimits.clear();
        JCL.LimitID = source;
        ASSERT_EQ(JCLimits.fetch(JCLimitsFile::KEYLIMITID), 0);
      }
      // Rows left by an earlier form would otherwise still be in the shared list when this one
      // starts.
      importSourceSession().ImportLayoutQ.clear();
      ui::GLOBALREQUEST() = request;
      form();
    }));
  }
  // The length argument also says which format is in force: leaving it out expects the length
  // entry to be hidden, as for a comma file, and giving one expects it to be shown.
  void addField(const char* name, const char* length = nullptr) {
    must(driver_->press("&Insert"));
    EXPECT_EQ(driver_->top()->title, "Changing an Import Item");
    // Lengths are for fixed-position files.
    EXPECT_EQ(must(driver_->control("?FQLENGTH")).visible, length != nullptr);
    must(driver_->choose("?FQFIELD", name));
    if (length) must(driver_->type("?FQLENGTH", length));
    must(driver_->press("&OK"));
  }
  // Columns count from 1 here: 2 is the field name, 3 the length and 4 the starting position. The
  // control's own columns vector counts from 0, so columns[2] is the length column.
  std::vector<std::string> listed(std::size_t column) { return columnTexts(must(driver_->control("?List")), column); }
};

TEST_F(ImportSourceForms, ANewEstimateSourceSavesItsLayoutInListOrder) {
  open(UpdateBudgetImport, ui::InsertRecord);
  EXPECT_EQ(driver_->top()->title, "Adding a Budget Import Source  (New)");
  EXPECT_EQ(must(driver_->control("?JCL:PRINTORDER")).selection, 1);  // comma
  must(driver_->type("?JCL:ReportTitle", "Estimator CSV"));
  addField("Cost Code");
  addField("Type");
  addField("Budget Amount");
  EXPECT_EQ(listed(2), (std::vector<std::string>{"Cost Code", "Type", "Budget Amount"}));
  // Width 0 is how the length column is hidden for a comma file.
  EXPECT_EQ(must(driver_->control("?List")).columns[2].width, 0);

  must(driver_->pickRadio("Fixed Position "));
  EXPECT_GT(must(driver_->control("?List")).columns[2].width, 0);
  must(driver_->pick("?List", 1));
  must(driver_->press("&Change"));
  EXPECT_EQ(must(driver_->control("?FQFIELD")).text, "Cost Code");
  must(driver_->type("?FQLENGTH", "10"));
  must(driver_->press("&OK"));
  must(driver_->pick("?List", 3));
  must(driver_->press("&Change"));
  must(driver_->type("?FQLENGTH", "12"));
  must(driver_->press("&Cancel"));  // writes nothing
  EXPECT_EQ(listed(3), (std::vector<std::string>{"10", "0", "0"}));
  // A start is the previous start plus the previous length: Cost Code takes 1 to 10, so Type
  // starts at 11. Type still has length 0, so Budget Amount starts at 11 as well.
  EXPECT_EQ(listed(4), (std::vector<std::string>{"1", "11", "11"}));

  must(driver_->pick("?List", 3));
  must(driver_->press("?MoveTop"));
  EXPECT_EQ(listed(2), (std::vector<std::string>{"Budget Amount", "Cost Code", "Type"}));
  EXPECT_EQ(must(driver_->control("?List")).selection, 1);
  // The moved row stays selected, so this moves Budget Amount from first to second. That leaves
  // Type third, and it is the row deleted next.
  must(driver_->press("?MoveDown"));
  must(driver_->pick("?List", 3));
  must(driver_->press("&Delete"));
  EXPECT_EQ(listed(2), (std::vector<std::string>{"Cost Code", "Budget Amount"}));
  must(driver_->check("?JCL:TYPEB", true));
  must(driver_->type("?JCL:NAMEFROM", "estimates/job.csv"));
  must(driver_->press("OK"));
  must(driver_->wait());

  const JCLimitsRecord saved = storedSource(kBudgetImportKind, "Estimator CSV");
  // B00 shows that the cancelled length of 12 was not kept, and T is gone with its deleted row.
  EXPECT_EQ(importLayoutText(saved).str(), "C10B00");
  EXPECT_EQ(importFileFormat(saved), 'F');
  EXPECT_EQ(fileHasHeaderRecord(saved), 1);
  EXPECT_EQ(missingCodeOption(saved), 0);
  // A relative file name is resolved against the session's data path, so the comparison runs
  // inside a session.
  inSession([&] { EXPECT_EQ(importFilePath(saved), vlt::suite::DATAPATH() / "estimates/job.csv"); });
}

TEST_F(ImportSourceForms, AChangeLoadsTheLayoutAndCancelKeepsTheStoredOne) {
  const std::uint32_t source = addSource(kBudgetImportKind, "Fixed", 'F', "C10T01Q03");
  open(UpdateBudgetImport, ui::ChangeRecord, source);
  EXPECT_EQ(driver_->top()->title, "Changing a Budget Import Source  (Fixed)");
  EXPECT_EQ(listed(4), (std::vector<std::string>{"1", "11", "12"}));
  must(driver_->pick("?List", 3));
  must(driver_->press("?MoveTop"));
  // Moving a row recomputes the starts: Quantity takes 1 to 3, Cost Code 4 to 13 and Type 14.
  EXPECT_EQ(listed(4), (std::vector<std::string>{"1", "4", "14"}));
  must(driver_->pick("?List", 1));
  must(driver_->press("?MoveUp"));  // the first row stays
  EXPECT_EQ(listed(2), (std::vector<std::string>{"Quantity", "Cost Code", "Type"}));
  // Comma files show no lengths but keep them.
  must(driver_->pickRadio("Comma Delimited "));
  EXPECT_EQ(must(driver_->control("?List")).columns[2].width, 0);
  must(driver_->pickRadio("Fixed Position "));
  // The lengths come back unchanged after the switch to comma and back, so hiding the column does
  // not clear them.
  EXPECT_EQ(listed(3), (std::vector<std::string>{"3", "10", "1"}));
  must(driver_->press("OK"));
  must(driver_->wait());
  EXPECT_EQ(importLayoutText(storedSource(kBudgetImportKind, "Fixed")).str(), "Q03C10T01");

  open(UpdateBudgetImport, ui::ChangeRecord, source);
  must(driver_->press("&Delete"));
  // The answer to warning 23 is set before Cancel is pressed. The row was deleted from the form's
  // list alone, so the stored text checked below is still the one saved earlier.
  warnings_.answer(23, ui::button::Yes);
  must(driver_->press("Cancel"));
  must(driver_->wait());
  EXPECT_EQ(importLayoutText(storedSource(kBudgetImportKind, "Fixed")).str(), "Q03C10T01");
}

TEST_F(ImportSourceForms, TheFieldFormRefusesWhatTheLayoutTextCannotHold) {
  std::string full;
  // Fills the layout to its limit with three-character fields, so that one more field cannot be
  // added.
  for (std::size_t i = 0; i < kMaxImportFields; ++i) full += "D01";
  const std::uint32_t source = addSource(kBudgetImportKind, "Wide", 'F', full);
  open(UpdateBudgetImport, ui::ChangeRecord, source);
  must(driver_->pick("?List", 1));
  must(driver_->press("&Change"));
  // The layout text has two digits for a length, so 100 does not fit and 99 is the largest that
  // does. The refusal leaves the field form open for another try.
  must(driver_->type("?FQLENGTH", "100"));
  must(driver_->press("&OK"));
  EXPECT_EQ(driver_->top()->kind, "message");
  must(driver_->answer("OK"));
  EXPECT_EQ(driver_->top()->title, "Changing an Import Item");
  must(driver_->type("?FQLENGTH", "99"));
  must(driver_->press("&OK"));
  EXPECT_EQ(listed(3).front(), "99");

  must(driver_->press("&Insert"));
  // The limit is checked when the field form is accepted, not when it opens, so the form has to be
  // cancelled afterwards to get back to the list.
  must(driver_->press("&OK"));  // a 167th field
  EXPECT_EQ(driver_->top()->kind, "message");
  must(driver_->answer("OK"));
  must(driver_->press("&Cancel"));
  EXPECT_EQ(listed(1).size(), kMaxImportFields);
  must(driver_->press("OK"));
  must(driver_->wait());
  // Just the first field differs from the text stored at the start; the refused field left no
  // trace.
  EXPECT_EQ(importLayoutText(storedSource(kBudgetImportKind, "Wide")).str(), "D99" + full.substr(3));
}

TEST_F(ImportSourceForms, TheReservedNameIsRefusedForNewSourcesOnly) {
  open(UpdateBudgetImport, ui::InsertRecord);
  must(driver_->type("?JCL:ReportTitle", "ProEst"));
  must(driver_->press("OK"));
  EXPECT_EQ(driver_->top()->title, "Duplicate Name");
  must(driver_->answer("OK"));
  // The refusal empties the name and puts the cursor back in it, so a new name can be typed at
  // once.
  EXPECT_EQ(must(driver_->control("?JCL:ReportTitle")).text, "");
  EXPECT_TRUE(must(driver_->control("?JCL:ReportTitle")).focused);
  must(driver_->type("?JCL:ReportTitle", "Mine"));
  must(driver_->press("OK"));
  must(driver_->wait());

  // The number is kept rather than the name, because the next step changes the name.
  const std::uint32_t mine = storedSource(kBudgetImportKind, "Mine").LimitID;
  open(UpdateBudgetImport, ui::ChangeRecord, mine);
  must(driver_->type("?JCL:ReportTitle", "ProEst"));  // a rename is accepted
  must(driver_->press("OK"));
  must(driver_->wait());
  const std::uint32_t reserved = storedSource(kBudgetImportKind, "ProEst").LimitID;

  // The reserved source's name, format and fields are not this form's.
  open(UpdateBudgetImport, ui::ChangeRecord, reserved);
  for (const char* fixed : {"?JCL:ReportTitle", "?JCL:PRINTORDER", "?List", "?Insert", "?Change", "?Delete"})
    EXPECT_FALSE(must(driver_->control(fixed)).enabled) << fixed;
  // The lock covers the name, the format and the layout; other settings of the reserved source can
  // still be changed.
  EXPECT_TRUE(must(driver_->control("?JCL:SKIP")).enabled);
  must(driver_->press("Cancel"));
  must(driver_->wait());
}

TEST_F(ImportSourceForms, BillingPhaseSourcesUseTheirOwnLetters) {
  const std::uint32_t source = addSource(kBillingPhaseImportKind, "ProEst", 'F', "P05D30X04");
  open(UpdateBillingPhaseImport, ui::ChangeRecord, source);
  EXPECT_EQ(driver_->top()->title, "Changing a Billing Phase Import Source  (ProEst)");
  EXPECT_TRUE(must(driver_->control("?Insert")).enabled);  // only the estimate kind reserves it
  // This form has no such control at all, unlike the estimate form, where it is present.
  EXPECT_FALSE(driver_->top()->find("?JCL:SKIP").ok());
  EXPECT_EQ(listed(2), (std::vector<std::string>{"Phase Number", "Description", "Not Used"}));
  EXPECT_EQ(listed(4), (std::vector<std::string>{"1", "6", "36"}));
  must(driver_->press("?Help"));
  EXPECT_EQ(driver_->helpTopics(), std::vector<std::string>{"html/JC_Import_From_Estimating.htm"});
  must(driver_->press("&Insert"));
  EXPECT_EQ(must(driver_->control("?FQFIELD")).choices,
            (std::vector<std::string>{"Phase Number", "Description", "Contract Amount", "Quantity", "Unit Name",
                                      "Unit Price", "GL Account", "Retainage Percent", "Not Used"}));
  must(driver_->choose("?FQFIELD", "Unit Price"));
  must(driver_->type("?FQLENGTH", "8"));
  must(driver_->press("&OK"));
  must(driver_->press("OK"));
  must(driver_->wait());
  // Not Used is read from X but written back as N. Letters are case sensitive: P is Phase Number
  // and p is Unit Price. The inserted field went to the end of the list.
  EXPECT_EQ(importLayoutText(storedSource(kBillingPhaseImportKind, "ProEst")).str(), "P05D30N04p08");
}

// A delete from either import window opens the source's form read-only
// under its name and asks there, with the library's own warning: Cancel
// keeps the source, OK removes it.
TEST_F(ImportSourceForms, ADeleteShowsTheSourceUnderItsNameAndAsksOverIt) {
  struct Case {
    std::string_view kind;
    void (*window)();
  };
  // Replaces the fixture's warning handler, so that the question appears as a real window which
  // the driver can see and answer.
  vlt::ui::setWarningHandler(
      [](int number, std::string_view text1, std::string_view text2) { return ShowStandardWarning(number, text1, text2); });
  addJob("J900", "");
  for (const Case& c : {Case{kBudgetImportKind, ImportFromEstimating}, Case{kBillingPhaseImportKind, ImportBillingPhases}}) {
    SCOPED_TRACE(c.kind);
    addSource(c.kind, "Old Estimates", 'F', "D30N02");
    must(driver_->start([window = c.window] {
      ASSERT_EQ(JCHeader.ensureOpen(), 0);
      JCHeader.clear();
      JCH.JobID = "J900";
      ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
      window();
    }));
    // Cancel has to come first, since OK removes the source that both rounds need.
    for (const char* answer : {"Cancel", "OK"}) {
      must(driver_->pick("?SourceList", 1));
      must(driver_->press("?Delete"));
      // The snapshots run from the bottom window to the top one, so the question is last and the
      // form is just under it. The size check above the indexing keeps size() - 2 in range.
      const std::vector<ui::WindowSnapshot> stack = driver_->windows();
      ASSERT_GE(stack.size(), 2u);
      EXPECT_EQ(stack.back().title, "Confirm Delete");
      const ui::WindowSnapshot& form = stack[stack.size() - 2];
      EXPECT_EQ(form.title, "  (Old Estimates)");
      for (const char* field : {"?JCL:ReportTitle", "?JCL:PRINTORDER", "?JCL:NAMEFROM"})
        EXPECT_TRUE(must(form.find(field))->readOnly) << field;
      EXPECT_EQ(columnTexts(*must(form.find("?List")), 2), (std::vector<std::string>{"Description", "Not Used"}));
      must(driver_->answer(answer));
      EXPECT_EQ(driver_->windows().size(), 1u);  // back in the list
      EXPECT_EQ(columnTexts(must(driver_->control("?SourceList")), 1),
                std::string(answer) == "OK" ? std::vector<std::string>{} : std::vector<std::string>{"Old Estimates"});
    }
    must(driver_->press("?Close"));
    must(driver_->wait());
    JCLimits.clear();
    JCL.REPORT = c.kind;
    JCL.ReportTitle = "Old Estimates";
    // A fetch that does not return 0 means the record is gone from the file, not just from the
    // list on screen.
    EXPECT_NE(JCLimits.fetch(JCLimitsFile::KEYREPORT), 0);
  }
}

}  // namespace
}  // namespace vltjc::test
