/*
 * Checks how a report form call is routed: to the designer on a design request, to printing
 * otherwise. FormEntry's run() fills REPORTBUILDER, calls runReportForm in the session and keeps
 * what the call left behind, while RecordingDesigner stands in for the window and notes what it
 * was given. The other tests cover the joining of folder and file name and the slot that admits
 * one designer at a time. A run that stops at a message has to be answered and waited for before
 * its results are read.
 */
#include "reports/forms/form_entry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>
#include <string>

#include "platform/data/tables/all.h"
#include "platform/kits/report_builder/runtime_session.h"
#include "platform/runtime/file.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/driver.h"
#include "support/driver.h"
#include "support/temp_company.h"

namespace vlt::forms {
namespace {

using report_builder::Layout;
using report_builder::LayoutFile;
using report_builder::reportFileName;
using report_builder::runtimeSession;
using vlt::testing::must;

TEST(ReportFileNames, JoinFolderAndNameWithoutEverCutting) {
  const struct {
    const char* folder;
    const char* name;
    std::string joined;
  } cases[] = {
      {"C:\\Forms", "co.frm", "C:\\Forms/co.frm"}, {"C:\\Forms\\", "co.frm", "C:\\Forms/co.frm"},
      {"/srv/forms/", "co.form", "/srv/forms/co.form"}, {"", "co.frm", "co.frm"}, {"   ", "co.frm", "co.frm"},
      {"C:\\Forms", "", ""}, {"C:\\Forms", "   ", ""},
      {"/srv/forms", "co.form   ", "/srv/forms/co.form"},
  };
  for (const auto& c : cases) EXPECT_EQ(reportFileName(c.folder, c.name).string(), c.joined) << c.folder << "+" << c.name;
  // The folder has 5 + 130 characters, the name 75 + 5, and the separator adds one.
  const std::string longFolder = "/srv/" + std::string(130, 'f');
  const std::string longName = std::string(75, 'n') + ".form";
  EXPECT_EQ(reportFileName(longFolder, longName).string(), longFolder + "/" + longName);  // 216 characters, whole
}

// Records what a design run handed over; saves when asked to.
class RecordingDesigner : public FormDesigner {
 public:
  // Notes everything before it fails or saves, so a run that throws is counted too. Answers 1
  // after a successful save, and 2 when the save fails or none was asked for.
  int design(LayoutFile& file, const FormMember& member, const report_builder::BindScope& names) override {
    ++runs;
    // Read during the run, because the slot is free again once the design call is over.
    designing = runtimeSession().designerOpen();
    type = file.layout().type;
    name = file.layout().name;
    path = file.path();
    memberType = member.type;
    bound = names.size();
    if (fail) throw std::runtime_error("designer failed");
    if (!saveAs.empty()) {
      file.layout().name = "Saved";
      return file.saveAs(saveAs, false) ? 1 : 2;
    }
    return 2;
  }
  int runs = 0;
  bool designing = false;
  bool fail = false;
  std::string type, name, memberType;
  std::filesystem::path path, saveAs;
  std::size_t bound = 0;
};

class FormEntry : public ::testing::Test {
 protected:
  int run(const char* type, int editAction, const std::string& folder, const std::string& file) {
    int response = 0;
    must(driver.start([&] {
      suite::REPORTBUILDER().editAction = editAction;
      suite::REPORTBUILDER().searchPath = folder;
      suite::REPORTBUILDER().fileName = file;
      response = runReportForm(*formMember(type), designer);
      // Read after the call, to show whether the design request was used up.
      afterAction = suite::REPORTBUILDER().editAction;
      globalResponse = ui::thisSession().requests().response;
    }));
    return response;
  }
  test::TempCompany company{vlt::tables::allTables()};  // a company has all its tables
  // Takes the folder of company, which therefore has to be declared above it.
  ui::Driver driver{ui::SessionOptions{.userId = "ADM", .company = company.folder()}};
  RecordingDesigner designer;
  int afterAction = -1;
  int globalResponse = 0;
};

TEST_F(FormEntry, ADesignRequestHoldsForOneCallAndABlankNameStartsANewReport) {
  designer.saveAs = company.folder() / "new.form";
  EXPECT_EQ(run("PrintJCSummaryDW", 1, company.folder().string(), ""), 1);
  must(driver.wait());
  EXPECT_EQ(designer.runs, 1);
  EXPECT_TRUE(designer.designing);
  EXPECT_EQ(designer.type, "PrintJCSummaryDW");
  EXPECT_EQ(designer.name, "New report");
  EXPECT_EQ(designer.bound, 45u);
  EXPECT_EQ(afterAction, 0);
  EXPECT_EQ(globalResponse, 1);
  EXPECT_EQ(LayoutFile::open(designer.saveAs)->layout().type, "PrintJCSummaryDW");

  // The next call, without a new request, is a print request: the saved
  // layout runs over the company's (empty) ledger.
  run("PrintJCSummaryDW", afterAction, company.folder().string(), "new.form");  // waits on the message
  ASSERT_EQ(driver.top()->kind, "message");
  EXPECT_EQ(must(driver.control("?Text")).text, "Saved\n\nNo records found!");
  must(driver.answer("OK"));
  EXPECT_EQ(must(driver.control("?Text")).text, "Nothing to Preview.");
  must(driver.answer("OK"));
  must(driver.wait());
  // Still 1 from the first call: printing did not go through the designer.
  EXPECT_EQ(designer.runs, 1);
  EXPECT_EQ(globalResponse, 1);
}

TEST_F(FormEntry, AFileOfAnotherTypeOpensInTheDesignerUnchanged) {
  Layout foreign;
  foreign.type = "PrintJobListDW";
  foreign.name = "Jobs";
  ASSERT_TRUE(LayoutFile::fresh(foreign).saveAs(company.folder() / "jobs.form", false));
  const std::string before = **readBytes(company.folder() / "jobs.form");
  EXPECT_EQ(run("PrintChangeOrdersDW", 1, company.folder().string() + "\\", "jobs.form"), 2);
  must(driver.wait());
  // The layout keeps the type stored in its file, while the form is the one that was called; the
  // two may differ.
  EXPECT_EQ(designer.type, "PrintJobListDW");
  EXPECT_EQ(designer.memberType, "PrintChangeOrdersDW");
  EXPECT_EQ(designer.name, "Jobs");
  EXPECT_EQ(designer.path, company.folder() / "jobs.form");
  EXPECT_EQ(**readBytes(company.folder() / "jobs.form"), before);
}

TEST_F(FormEntry, WhileTheDesignerSlotIsHeldADesignRequestAnswersTwo) {
  // Claimed inside the driver's session, where run() also calls runReportForm, so that both see
  // the same slot.
  must(driver.start([&] { ASSERT_TRUE(runtimeSession().claimDesigner()); }));
  must(driver.wait());
  EXPECT_EQ(run("PrintCodeListDW", 1, "", ""), 2);
  must(driver.wait());
  // The 2 came from the held slot and not from the designer, which was not reached.
  EXPECT_EQ(designer.runs, 0);
  EXPECT_EQ(afterAction, 0);
  EXPECT_EQ(globalResponse, 2);
  must(driver.start([&] { runtimeSession().releaseDesigner(); }));
  must(driver.wait());
  EXPECT_EQ(run("PrintCodeListDW", 1, "", ""), 2);
  must(driver.wait());
  // The answer is 2 again, this time from the designer itself, as no save was asked for; the count
  // tells the two cases apart.
  EXPECT_EQ(designer.runs, 1);
}

TEST_F(FormEntry, TheSlotIsFreedWhenTheDesignerFailsAndAMissingFileIsNamed) {
  designer.fail = true;
  must(driver.start([&] {
    suite::REPORTBUILDER().editAction = 1;
    // The exception is caught inside the procedure, so the slot can be checked in the same session
    // straight afterwards.
    EXPECT_THROW(runReportForm(*formMember("PrintCodeListDW"), designer), std::runtime_error);
    EXPECT_FALSE(runtimeSession().designerOpen());
  }));
  must(driver.wait());
  designer.fail = false;
  run("PrintCodeListDW", 1, company.folder().string(), "missing.form");  // waits on the message
  ASSERT_EQ(driver.top()->kind, "message");
  EXPECT_EQ(must(driver.control("?Text")).text,
            "the form file " + (company.folder() / "missing.form").string() + " does not exist");
  must(driver.answer("OK"));
  must(driver.wait());
  EXPECT_EQ(globalResponse, 2);
  // The one run counted is the failed one; the missing file was reported before the designer was
  // called.
  EXPECT_EQ(designer.runs, 1);
}

// Uses a session object of its own, so the slot of runtimeSession() is not touched. Eight threads
// claim at once and one gets true; after the release the slot can be claimed again.
TEST(DesignerSlot, OneOfManyThreadsClaimsIt) {
  report_builder::RuntimeSession session;
  std::atomic<int> claimed{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) threads.emplace_back([&] { claimed += session.claimDesigner() ? 1 : 0; });
  // The threads hold references to claimed and session, so they are joined before the count is
  // read.
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(claimed.load(), 1);
  EXPECT_TRUE(session.designerOpen());
  session.releaseDesigner();
  EXPECT_TRUE(session.claimDesigner());
}

}  // namespace
}  // namespace vlt::forms
