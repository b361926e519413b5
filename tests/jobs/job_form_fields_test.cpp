// The job form's own fields: the site, architect and lender entries, the
// Send To items of the lists' popup menus, the budget list's locator, and
// what no window edits (the reserved stretches and the report forms' fields)
// kept through a save and a duplication.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "jobs/job_form.h"
#include "jobs_fixture.h"
#include "platform/ui/requests.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::operator""_d;
using vlt::testing::must;
namespace ui = vlt::ui;

// What the suite's report forms and the record's reserved stretches hold.
void fillUnedited(JCHeaderRecord& j, const std::string& mark) {
  // The mark makes each job's values recognizable, as "r1086-T" against "r1086-S", so a value that
  // strays from one job to the other is noticed.
  j.Reserved1086 = "r1086-" + mark;
  j.Reserved2671 = mark.substr(0, 1);
  j.Reserved3399 = "r3399-" + mark;
  j.Reserved3455 = "r3455-" + mark;
  j.Reserved4467 = "r4467-" + mark;
  j.Reserved4739 = "r4739-" + mark;
  j.Estimator = "Estimator " + mark;
  // Any mark other than "T" gets the second amount, so tests that compare two jobs need "T" for
  // one of them.
  j.OriginalContract2 = mark == "T" ? 11_d : 99_d;
  j.CurrentContract2 = mark == "T" ? 12_d : 98_d;
  j.TempCompStatus = mark.substr(0, 1);
  j.RoundCertFigures = mark == "T" ? 1 : 0;
  j.UnitForQuantityCalc = "u-" + mark;
}

// Fills a blank record the same way and compares field by field, so whatever the record's fields
// do to a text happens on both sides, and a failure names the field. A field added to fillUnedited
// must be added here too, or it goes unchecked.
void expectUnedited(const JCHeaderRecord& j, const std::string& mark) {
  JCHeaderRecord expected{};
  fillUnedited(expected, mark);
  EXPECT_EQ(j.Reserved1086.str(), expected.Reserved1086.str());
  EXPECT_EQ(j.Reserved2671.str(), expected.Reserved2671.str());
  EXPECT_EQ(j.Reserved3399.str(), expected.Reserved3399.str());
  EXPECT_EQ(j.Reserved3455.str(), expected.Reserved3455.str());
  EXPECT_EQ(j.Reserved4467.str(), expected.Reserved4467.str());
  EXPECT_EQ(j.Reserved4739.str(), expected.Reserved4739.str());
  EXPECT_EQ(j.Estimator.str(), expected.Estimator.str());
  EXPECT_EQ(j.OriginalContract2.value(), expected.OriginalContract2.value());
  EXPECT_EQ(j.CurrentContract2.value(), expected.CurrentContract2.value());
  EXPECT_EQ(j.TempCompStatus.str(), expected.TempCompStatus.str());
  EXPECT_EQ(j.RoundCertFigures, expected.RoundCertFigures);
  EXPECT_EQ(j.UnitForQuantityCalc.str(), expected.UnitForQuantityCalc.str());
}

// Holds a target and a source job whose unedited fields carry different marks, and opens the job
// form on either of them.
class JobFormFields : public JobsCompany {
 protected:
  JobFormFields() {
    addJob([](JCHeaderRecord& j) {
      j.JobID = "T1";
      j.JobName = "Target";
      j.BillingType = "B";
      j.Active = 1;
      fillUnedited(j, "T");
    });
    addJob([](JCHeaderRecord& j) {
      j.JobID = "S1";
      j.JobName = "Source";
      j.City = "Denver";
      j.ArchitectName = "Archi";
      j.BankName = "First Bank";
      j.SquareFootage1 = 1200_d;
      fillUnedited(j, "S");
    });
  }
  // Loads the job and asks for a change before calling the form, which works from the buffer and
  // the request. The job ID is captured by value because the session may still be running the
  // lambda after this helper has returned.
  void open(const std::string& job) {
    must(driver_->start([job] {
      ASSERT_EQ(JCHeader.ensureOpen(), 0);
      JCHeader.clear();
      JCH.JobID = job;
      ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
      ui::GLOBALREQUEST() = ui::ChangeRecord;
      UpdateJCHeader();
    }));
  }
};

TEST_F(JobFormFields, SquareFootagesAndTheArchitectsAndLendersProvinceAndCountryAreSavedWithTheRestKept) {
  open("T1");
  // Each entry names its tab, which is picked before the field on it is typed into.
  const struct {
    const char* tab;
    const char* field;
    const char* value;
  } typed[] = {{"?Tab4", "?JCH:SquareFootage1", "2500.5"},     {"?Tab4", "?JCH:SquareFootage2", "300"},
               {"?Tab4", "?JCH:SquareFootage3", "45.25"},      {"?Tab6", "?JCH:ArchitectProvince", "Ontario"},
               {"?Tab6", "?JCH:ArchitectCountry", "Canada"},   {"?Tab7", "?JCH:BankProvince", "Quebec"},
               {"?Tab7", "?JCH:BankCountry", "Canada"}};
  for (const auto& t : typed) {
    must(driver_->pickTab(t.tab));
    must(driver_->type(t.field, t.value));
  }
  EXPECT_EQ(text("?JCH:BankCountry"), "Canada");
  must(driver_->pickTab("?Tab4"));
  // The entry 2500.5 is shown with two decimals once it has been accepted.
  EXPECT_EQ(text("?JCH:SquareFootage1"), "2500.50");
  finish("?OK");
  const JCHeaderRecord saved = storedJob("T1");
  EXPECT_EQ(saved.SquareFootage1.value(), 2500.50_d);
  EXPECT_EQ(saved.SquareFootage2.value(), 300_d);
  EXPECT_EQ(saved.SquareFootage3.value(), 45.25_d);
  EXPECT_EQ(saved.ArchitectProvince.str(), "Ontario");
  EXPECT_EQ(saved.ArchitectCountry.str(), "Canada");
  EXPECT_EQ(saved.BankProvince.str(), "Quebec");
  EXPECT_EQ(saved.BankCountry.str(), "Canada");
  // The save must write back the fields that have no control on the form as they were read.
  expectUnedited(saved, "T");
}

TEST_F(JobFormFields, TheJobSiteTabExplainsLastDateWorkedAndWhatTheProjectDescriptionPrintsAs) {
  open("T1");
  must(driver_->pickTab("?Tab4"));
  std::vector<std::string> texts;
  // The snapshot is kept in a variable because the loop below walks through its controls.
  const std::optional<ui::WindowSnapshot> form = driver_->top();
  ASSERT_TRUE(form.has_value());
  for (const ui::ControlSnapshot& c : form->controls)
    if (c.kind == ui::ControlKind::String && c.visible) texts.push_back(c.text);
  // The wording is spread over separate text controls, so each piece is looked for by itself and
  // must match whole.
  for (const char* note : {"This date is changed by the system", "automatically every time payroll",
                           "timesheets are posted to this job.", "('Contract' on Draw Cover Sheet)"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), note), texts.end()) << note;
  finish("?Cancel");
}

// Duplicating from another job fills only the groups asked for: what no
// window edits stays the target's own, and the form saves it so.
TEST_F(JobFormFields, ADuplicationIntoTheFormKeepsTheTargetsReservedAndReportFormFields) {
  open("T1");
  must(driver_->pickTab("?Tab2"));
  must(driver_->press("?DUPLICATEBUTTON"));
  // The button first asks where to copy from, and this answer leads to the duplication window.
  must(driver_->answer("Different Job"));
  ASSERT_EQ(title(), "Duplicate an Existing Job");
  for (const char* group : {"?Misc", "?Contract", "?Customer", "?Bank", "?Architect", "?Bonding"})
    must(driver_->check(group, true));
  must(driver_->type("?SourceJob", "S1"));
  must(driver_->press("?Proceed"));
  // Answers the message shown after the copying, which returns to the form still open on T1.
  must(driver_->answer("OK"));
  ASSERT_EQ(title(), "Changing a Job  (T1 - Target)");
  // The copied groups are so far only in the form's buffer, and OK is what stores them.
  finish("?OK");
  const JCHeaderRecord saved = storedJob("T1");
  EXPECT_EQ(saved.City.str(), "Denver");  // the groups were copied
  EXPECT_EQ(saved.BankName.str(), "First Bank");
  EXPECT_EQ(saved.SquareFootage1.value(), 1200_d);
  expectUnedited(saved, "T");
  // The source must come through unchanged as well, with its own mark in every one of these
  // fields.
  expectUnedited(storedJob("S1"), "S");
}

// Every list with a Send To button offers it in its popup menu too; the
// manager list, which has none, does not.
TEST_F(JobFormFields, ListsWithASendToButtonOfferItOnTheirPopupMenu) {
  // Gives the lists rows, since the right click below needs one to land on.
  addJobRows("T1");
  open("T1");
  // One list for each tab, with whether its menu should hold the item; only the first should not.
  const struct {
    const char* tab;
    const char* list;
    bool offered;
  } lists[] = {{"?Tab1", "?LIST:5", false}, {"?Tab2", "?BROWSE:2", true}, {"?Tab3", "?LIST", true},
               {"?Tab5", "?LIST:4", true},  {"?Tab8", "?PHASELISTAJB", true}, {"?Tab9", "?LIST:3", true}};
  for (const auto& l : lists) {
    must(driver_->pickTab(l.tab));
    ASSERT_GT(control(l.list).rows.size(), 0u) << l.list;
    must(driver_->click(l.list, 1, 2, "MouseRight"));
    // The popup menu counts as a window of its own and is on top after the click.
    const std::optional<ui::WindowSnapshot> menu = driver_->top();
    ASSERT_TRUE(menu && menu->kind == "menu") << l.list;
    const bool hasSendTo = std::any_of(menu->controls.begin(), menu->controls.end(),
                                       [](const ui::ControlSnapshot& item) { return item.text == "SendTo"; });
    EXPECT_EQ(hasSendTo, l.offered) << l.list;
    if (!l.offered) {
      // The menu has to be closed before the next tab can be picked.
      must(driver_->close());
      continue;
    }
    must(driver_->pickMenu("SendTo"));
    EXPECT_EQ(title(), "Export Report") << l.list;
    // Leaving the export by Cancel must bring back the job form, ready for the next list.
    must(driver_->press("Cancel"));
    EXPECT_EQ(title(), "Changing a Job  (T1 - Target)");
  }
  finish("?Cancel");
}

}  // namespace
}  // namespace vltjc::test
