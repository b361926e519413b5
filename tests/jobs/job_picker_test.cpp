// The job picker "Select a Job": every job listed, the pick handed back in
// the second buffer with the caller's own job untouched, Close, Help and the
// list sent as "Jobs".
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "jobs/job_list.h"
#include "jobs_fixture.h"
#include "platform/kits/desktop_opener.h"
#include "platform/ui/requests.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::testing::columnTexts;
using vlt::testing::must;
namespace ui = vlt::ui;

// One job is active, one sets neither flag and one is closed, so a list filtered by state would
// come out short.
class JobPicker : public JobsCompany {
 protected:
  JobPicker() {
    addJob([](JCHeaderRecord& j) {
      j.JobID = "A100";
      j.JobName = "Riverside Medical Office Building Expansion";  // 43 characters
      j.Active = 1;
    });
    addJob([](JCHeaderRecord& j) {
      j.JobID = "B200";
      j.JobName = "Inactive";
    });
    addJob([](JCHeaderRecord& j) {
      j.JobID = "C300";
      j.JobName = "Closed";
      j.Closed = 1;
    });
  }
  // The picker in select mode over a caller whose own job is C300.
  void open() {
    // The caller's job is loaded into JCH and the pick is read from JCH1, so the two buffers can
    // be compared. Everything is copied into members at the end of the session, which makes them
    // valid only after the test has waited for it.
    must(driver_->start([this] {
      ASSERT_EQ(JCHeader.ensureOpen(), 0);
      JCHeader.clear();
      JCH.JobID = "C300";
      ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
      // The request is set right before the call, because it is what puts the picker in select
      // mode.
      ui::GLOBALREQUEST() = ui::SelectRecord;
      BrowseJCHeaderAlias();
      response_ = ui::GLOBALRESPONSE();
      picked_ = JCH1.JobID.str();
      callers_ = JCH.JobID.str();
      pickedName_ = JCH1.JobName.str();
    }));
  }

  int response_ = 0;
  std::string picked_, callers_, pickedName_;
};

TEST_F(JobPicker, EveryJobIsListedAndThePickLeavesTheCallersJobAlone) {
  open();
  const std::optional<ui::WindowSnapshot> window = driver_->top();
  EXPECT_EQ(window->title, "Select a Job");
  EXPECT_EQ(window->icon, "Jc.ico");
  // The rows come in job ID order, which is why picking row 1 below returns A100.
  EXPECT_EQ(columnTexts(control("?List"), 1), (std::vector<std::string>{"A100", "B200", "C300"}));
  EXPECT_EQ(columnTexts(control("?List"), 2).front(), "Riverside Medical Office Build");  // its first 30
  EXPECT_EQ(text("?Close"), "Close");
  must(driver_->pick("?List", 1));
  must(driver_->press("?Select"));
  must(driver_->wait());
  EXPECT_EQ(response_, ui::RequestCompleted);
  EXPECT_EQ(picked_, "A100");
  EXPECT_EQ(pickedName_, "Riverside Medical Office Building Expansion");  // the buffer holds it whole
  EXPECT_EQ(callers_, "C300");

  // The second run overwrites the members of the first, so the response has to change from
  // completed to cancelled even though a row was located by typing.
  open();
  must(driver_->type("?List", "C"));
  must(driver_->press("?Close"));
  must(driver_->wait());
  EXPECT_EQ(response_, ui::RequestCancelled);
  EXPECT_EQ(callers_, "C300");
}

TEST_F(JobPicker, HelpOpensTheJobTopicAndTheListIsSentAsJobs) {
  // The mode is held outside the fixture, so the old one is kept here and put back at the end for
  // the tests that follow.
  const vlt::kits::OpenerMode mode = vlt::kits::openerMode();
  vlt::kits::setOpenerMode(vlt::kits::OpenerMode::Record);
  open();
  must(driver_->press("?Help"));
  EXPECT_EQ(driver_->helpTopics(), std::vector<std::string>{"html/JC_Job_Setup.htm"});
  EXPECT_TRUE(control("?SendTo").enabled);
  EXPECT_EQ(control("?SendTo").tip, "Send List Contents To...");
  must(driver_->press("?SendTo"));
  EXPECT_EQ(title(), "Export Report");
  must(driver_->press("Save"));
  std::ifstream in(company_.folder() / "Report Export.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // The last line is indexed below, so the count must hold first: the title, one more line and the
  // three jobs make five.
  ASSERT_EQ(lines.size(), 5u);
  // Reading by line removes just the line feed, so the carriage return of the file's line ending
  // is still there.
  EXPECT_EQ(lines[0], "Jobs\r");
  EXPECT_EQ(lines[4].substr(0, 4), "C300");
  finish("?Close");
  vlt::kits::setOpenerMode(mode);
}

}  // namespace
}  // namespace vltjc::test
