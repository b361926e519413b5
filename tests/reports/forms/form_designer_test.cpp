/*
 * Drives the report designer window as a user would, on a copy of the starter change-order layout
 * in a temporary company folder. design() hands folder and file name over through REPORTBUILDER
 * and opens the form's procedure; the tests then type, pick and press, answer the messages that
 * come up, and read the saved file back. The response is set once the procedure ends, so it is
 * checked after wait(): completed if the layout was saved, cancelled if it was not.
 */
#include "reports/forms/form_designer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/data/tables/all.h"
#include "platform/kits/report_builder/layout_file.h"
#include "platform/runtime/file.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/driver.h"
#include "platform/ui/requests.h"
#include "jobs/procedures.h"
#include "reports/forms/form_procedures.h"
#include "support/driver.h"
#include "support/temp_company.h"

namespace vlt::forms {
namespace {

using report_builder::BandKind;
using report_builder::Item;
using report_builder::ItemKind;
using report_builder::Layout;
using report_builder::LayoutFile;
using vlt::testing::columnTexts;
using vlt::testing::must;

// Built from the source directory, so the tests find the layout whatever directory they are
// started from.
const std::filesystem::path kChangeOrdersStarter =
    std::filesystem::path(VLT_SOURCE_DIR) / "src/reports/forms/starter/change_orders.form";

// The row (from 1) of a list whose column shows `text`.
int designerRowOf(ui::Driver& driver, std::string_view list, std::size_t column, std::string_view text) {
  // Compares the shown text exactly, indentation included, and takes the first match. The index
  // counts from 0 and the row from 1: a match at index 0 gives row 1. A text that is not listed
  // records a test failure and gives -1.
  const std::vector<std::string> texts = columnTexts(must(driver.control(list)), column);
  for (std::size_t i = 0; i < texts.size(); ++i)
    if (texts[i] == text) return static_cast<int>(i) + 1;
  ADD_FAILURE() << text << " is not in " << list;
  return -1;
}

// A field of the change-order form's JCCOD table, as the dictionary offers it.
DictionaryEntry changeOrderLineField() {
  // Takes the first entry that is a field (icon 5) of JCCOD and has a picture, since the picture
  // goes into the expected item as well. Throwing stops the test when the form offers none, as
  // there is no entry to return.
  for (const DictionaryEntry& e : dictionaryEntries(*formMember("PrintChangeOrdersDW")))
    if (e.icon == 5 && e.name.starts_with("JCCOD:") && !e.picture.empty()) return e;
  throw std::logic_error("the change-order form offers no line field");
}

// Gives each test its own company folder, with the starter layout in it as co.form, and one
// session.
class ReportDesignerWindow : public ::testing::Test {
 protected:
  // company is already built when this body runs, so its folder exists. The tests edit the copy
  // and leave the starter in the source tree as it is.
  ReportDesignerWindow() { std::filesystem::copy_file(kChangeOrdersStarter, file()); }

  std::filesystem::path file() const { return company.folder() / "co.form"; }

  // Opens the change-order form's designer on `name` in the folder; the
  // answer lands in `response` when the procedure ends.
  void design(ui::Driver& on, const std::string& name, int& response) {
    // response is captured by reference and written after the procedure returns, so the caller's
    // variable has to outlive the session's run.
    must(on.start([this, name, &response] {
      suite::REPORTBUILDER().editAction = 1;
      // The folder is handed over with a trailing backslash, while the tests read the file back
      // through file(); both have to lead to the same co.form.
      suite::REPORTBUILDER().searchPath = company.folder().string() + "\\";
      suite::REPORTBUILDER().fileName = name;
      PrintChangeOrdersDW();
      response = ui::GLOBALRESPONSE();
    }));
  }

  std::string message() { return must(driver.control("?Text")).text; }

  test::TempCompany company{vlt::tables::allTables()};  // a company has all its tables
  ui::Driver driver;
  int response = 0;
};

// Preview runs the print step on the layout as edited, before it is saved:
// here over a company without change orders, under the name just typed.
TEST_F(ReportDesignerWindow, PreviewPrintsTheLayoutBeingEdited) {
  // Preview reads records, so this session is opened on the company's folder; the fixture's own
  // driver has no company set.
  ui::Driver bound{ui::SessionOptions{.userId = "ADM", .company = company.folder()}};
  design(bound, "co.form", response);
  must(bound.type("?ReportName", "Edited Orders"));
  must(bound.press("?Preview"));
  ASSERT_EQ(bound.top()->kind, "message");
  // The heading is the name just typed. The file still says Change Orders at this point, so the
  // text can only come from the layout in memory.
  EXPECT_EQ(must(bound.control("?Text")).text, "Edited Orders\n\nNo records found!");
  must(bound.answer("OK"));
  // Two messages follow one another, the print's and the preview's; both need an answer before the
  // designer is on top again.
  EXPECT_EQ(must(bound.control("?Text")).text, "Nothing to Preview.");
  must(bound.answer("OK"));
  EXPECT_EQ(bound.top()->title, "Report Designer - Edited Orders");
  must(bound.press("?Save"));
  must(bound.press("?Close"));
  must(bound.wait());
  EXPECT_EQ(response, ui::RequestCompleted);
}

TEST_F(ReportDesignerWindow, AddsAFieldRefusesABadFilterAndSavesWhatReadsBack) {
  // Read before the designer opens, as the base from which the expected layout is built below.
  const Layout starter = LayoutFile::open(file())->layout();
  design(driver, "co.form", response);
  EXPECT_EQ(driver.top()->title, "Report Designer - Change Orders");

  // The dictionary as an indented list: groups flush left, a joined table's
  // fields under it.
  const std::vector<std::string> captions = columnTexts(must(driver.control("?Dictionary")), 1);
  ASSERT_EQ(captions.size(), 199u);
  EXPECT_EQ(captions.front(), "@ProcessedFiles");
  EXPECT_EQ(captions.back(), "@Others");
  EXPECT_EQ(captions[1], "'JCCOH'");
  EXPECT_EQ(captions[2].find_first_not_of(' '), 2u);

  const DictionaryEntry line = changeOrderLineField();
  // The Detail band is selected first, because the new field goes into the band chosen in the
  // layout list.
  must(driver.pick("?Layout", designerRowOf(driver, "?Layout", 1, "Detail")));
  must(driver.pick("?Dictionary", designerRowOf(driver, "?Dictionary", 2, line.name)));
  must(driver.press("?AddField"));

  must(driver.type("?Filter", "JCCOH:Nothing = 1"));
  ASSERT_EQ(driver.top()->kind, "message");
  EXPECT_EQ(message(), "Filter: unknown name \"JCCOH:Nothing\" at character 1");
  must(driver.answer("OK"));
  // The refused filter is not kept: the field returns to its earlier, empty value.
  EXPECT_EQ(must(driver.control("?Filter")).value, "");
  must(driver.type("?Filter", "JCCOH:JobID = 'J1'"));
  must(driver.type("?ReportName", "Open Orders"));
  EXPECT_EQ(driver.top()->title, "Report Designer - Open Orders");
  must(driver.press("?Save"));
  must(driver.press("?Close"));  // nothing unsaved: no question
  must(driver.wait());
  EXPECT_EQ(response, ui::RequestCompleted);

  // The expected layout is the starter with just the three edits made above, so comparing whole
  // layouts also shows that saving and reading back changed nothing else.
  Layout expected = starter;
  expected.name = "Open Orders";
  expected.filter = "JCCOH:JobID = 'J1'";
  for (report_builder::Band& band : expected.bands) {
    if (band.kind != BandKind::Detail) continue;
    Item added{.kind = ItemKind::Field, .name = line.name, .picture = line.picture};
    // The added field starts at the right edge of the band's rightmost item. With items at x 0,
    // width 10, and x 12, width 8, the edges are 10 and 20, and x becomes 20.
    for (const Item& other : band.items) added.x = std::max(added.x, other.x + other.width);
    band.items.push_back(added);
  }
  EXPECT_EQ(LayoutFile::open(file())->layout(), expected);
}

TEST_F(ReportDesignerWindow, OfTwoUsersSavingOneFileTheLaterSaveIsRefused) {
  ui::Driver other;
  int otherResponse = 0;
  design(driver, "co.form", response);
  // Both sessions have the file open before either saves, so the second one holds a layout read
  // before the first save.
  design(other, "co.form", otherResponse);  // each user session has its own designer

  must(driver.type("?Filter", "JCCOH:COID = 1"));
  must(other.type("?Order", "-JCCOH:COID"));
  must(driver.press("?Save"));
  // Taken between the two saves, to show below that the refused save left the first user's bytes
  // in place.
  const std::string first = **readBytes(file());
  must(other.press("?Save"));
  ASSERT_EQ(other.top()->kind, "message");
  EXPECT_NE(must(other.control("?Text")).text.find("was changed by someone else"), std::string::npos);
  must(other.answer("OK"));
  must(other.press("?Close"));
  // A refused save leaves the edits unsaved, so Close still asks.
  EXPECT_EQ(must(other.control("?Text")).text, "Save the changes to Change Orders?");
  must(other.answer("No"));
  must(other.wait());
  EXPECT_EQ(otherResponse, ui::RequestCancelled);
  EXPECT_EQ(**readBytes(file()), first);
  must(driver.press("?Close"));
  must(driver.wait());
  EXPECT_EQ(response, ui::RequestCompleted);
  EXPECT_EQ(LayoutFile::open(file())->layout().filter, "JCCOH:COID = 1");
}

TEST_F(ReportDesignerWindow, ANewReportIsSavedUnderTheNameTheUserGivesWhenClosing) {
  design(driver, "", response);
  EXPECT_EQ(driver.top()->title, "Report Designer - New report");
  must(driver.press("?AddBand"));
  must(driver.pickMenu("Detail"));
  const DictionaryEntry line = changeOrderLineField();
  // A new report has no bands, so the Detail band added above is what receives the field.
  must(driver.activate("?Dictionary", designerRowOf(driver, "?Dictionary", 2, line.name)));  // double click adds

  must(driver.press("?Close"));
  EXPECT_EQ(message(), "Save the changes to New report?");
  must(driver.answer("Cancel"));
  EXPECT_EQ(driver.top()->title, "Report Designer - New report");
  must(driver.press("?Close"));
  must(driver.answer("Yes"));
  // The report was opened without a file name, so Yes leads to the file dialog before anything can
  // be written.
  ASSERT_EQ(driver.top()->kind, "file");
  must(driver.type("?FileName", "mine.form"));
  must(driver.press("Save"));
  must(driver.wait());
  EXPECT_EQ(response, ui::RequestCompleted);

  const Result<LayoutFile> saved = LayoutFile::open(company.folder() / "mine.form");
  ASSERT_TRUE(saved) << saved.error().message;
  // The type comes from the procedure that opened the designer; the user typed only the file name.
  EXPECT_EQ(saved->layout().type, "PrintChangeOrdersDW");
  EXPECT_EQ(saved->layout().name, "New report");
  ASSERT_EQ(saved->layout().bands.size(), 1u);
  ASSERT_EQ(saved->layout().bands[0].items.size(), 1u);
  EXPECT_EQ(saved->layout().bands[0].items[0].name, line.name);
}

TEST_F(ReportDesignerWindow, TheItemFormRefusesWhatTheLayoutCannotKeepAndClosingWithoutSavingAnswersTwo) {
  const std::string before = **readBytes(file());
  design(driver, "co.form", response);
  must(driver.pick("?Layout", designerRowOf(driver, "?Layout", 1, "Detail")));
  must(driver.press("?AddExpression"));
  ASSERT_EQ(driver.top()->title, "Report Item");
  must(driver.type("?Expression", "UPPER(JCCOH:Nope)"));
  must(driver.press("OK"));
  // The position counts characters from 1: UPPER( takes the first six, so the name begins at 7.
  EXPECT_EQ(message(), "detail, item 1: unknown name \"JCCOH:Nope\" at character 7");
  must(driver.answer("OK"));
  must(driver.type("?Expression", "UPPER(JCCOH:JobID)"));
  must(driver.choose("?Total", "Sum"));
  must(driver.press("OK"));
  // The expression is valid by now; it is the total that a detail band does not accept. The item
  // form stays open after both refusals, so the next entries correct the same item.
  EXPECT_NE(message().find("belongs in a group footer or the summary"), std::string::npos);
  must(driver.answer("OK"));
  must(driver.choose("?Total", "None"));
  must(driver.press("OK"));
  EXPECT_EQ(driver.top()->title, "Report Designer - Change Orders");
  const std::vector<std::string> lines = columnTexts(must(driver.control("?Layout")), 1);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "    Expression UPPER(JCCOH:JobID)"), lines.end());

  must(driver.close());  // the close box asks as Close does
  EXPECT_EQ(message(), "Save the changes to Change Orders?");
  must(driver.answer("No"));
  must(driver.wait());
  EXPECT_EQ(response, ui::RequestCancelled);
  // The item was accepted into the layout in memory only, and No discards it.
  EXPECT_EQ(**readBytes(file()), before);
}

TEST_F(ReportDesignerWindow, TheKeyedFormsAreTheProceduresTheirCallersOpenByName) {
  for (const char* name : {"PrintOwnerChangeOrderDW", "PrintSubChangeOrderDW", "PrintSubcontractDW"}) {
    must(driver.start([this, name] {
      suite::REPORTBUILDER().editAction = 1;
      suite::REPORTBUILDER().searchPath = company.folder().string();
      suite::REPORTBUILDER().fileName = "";
      vltjc::openProcedure(name);
      response = ui::GLOBALRESPONSE();
    }));
    EXPECT_EQ(driver.top()->title, "Report Designer - New report") << name;
    // The dictionary is the named form's own.
    const std::vector<std::string> names = columnTexts(must(driver.control("?Dictionary")), 2);
    std::vector<std::string> expected;
    // Entries that are not fields show a blank in this column, so the expected list keeps an empty
    // text in their place and the rows still line up.
    for (const DictionaryEntry& e : dictionaryEntries(*formMember(name))) expected.push_back(e.icon == 5 ? e.name : "");
    EXPECT_EQ(names, expected) << name;
    must(driver.press("?Close"));
    must(driver.wait());
    // Nothing was edited, so Close asks no question, and the answer is cancelled because nothing
    // was saved.
    EXPECT_EQ(response, ui::RequestCancelled) << name;
  }
}

}  // namespace
}  // namespace vlt::forms
