// User sessions bound to a company, and unattended sessions.
#include <gtest/gtest.h>

#include "job_fixture.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message.h"
#include "platform/ui/popup.h"
#include "platform/ui/window.h"

namespace vlt::ui::demo {
namespace {

using namespace vlt::tables;
using testing::must;

// Adds nothing to JobCompany; gtest takes the suite's name from the fixture class, so these tests
// are listed under their own.
class CompanySession : public JobCompany {};

// The session's thread holds J100 and then waits in its window, so the hold is still in force when
// the test's own thread asks for the same record. Ending the session is what lets the second
// attempt through.
TEST_F(CompanySession, ItsThreadWorksOnTheCompanyUnderItsIdAndItsEndReleasesItsHolds) {
  data::SessionId bound = 0;
  int held = -1;
  must(driver_.start([&] {
    bound = data::threadSession();
    openJobTables();
    JCH.JobID = "J100";
    // -1 stands for a failed fetch, so a job that was not found cannot pass for a hold that
    // returned 0.
    held = JCHeader.fetch(JCHeaderFile::KEYJOBID) == 0 ? JCHeader.hold() : -1;
    Window window("Holding");
    while (auto event = window.accept()) {
    }
  }));
  EXPECT_EQ(bound, driver_.session().id());
  EXPECT_EQ(held, 0);
  const auto holdHere = [] {
    JCH.JobID = "J100";
    return JCHeader.fetch(JCHeaderFile::KEYJOBID) == 0 ? JCHeader.hold() : -1;
  };
  EXPECT_EQ(holdHere(), 43);
  must(driver_.end());
  EXPECT_EQ(holdHere(), 0);
}

TEST(UnattendedSession, LogsItsMessagesAnswersTheirDefaultsCancelsDialogsRunsTimersAndWaitsForNobody) {
  std::vector<std::string> log;
  int setAnswer = -1, listAnswer = -1, menu = -1, ticks = 0, closes = 0;
  bool dialogCancelled = false;
  {
    // The session writes to the log by reference, so the log is declared outside this block, which
    // ends the session before the results are read.
    UserSession session(
        SessionOptions{.unattended = true, .log = [&log](std::string_view line) { log.emplace_back(line); }});
    session.start([&] {
      setAnswer = Message("Nothing to print.|Try another range.", "Report", Icon::Information, button::Yes | button::No,
                          button::No);
      // No default is named here, and the answer is then 1, the first caption.
      listAnswer = Message("Proceed?", "Question", Icon::Question, "&Proceed|&Cancel");
      dialogCancelled = !askFile({"PDF File Name and Location", "PDF Files|*.pdf", {}, FileRequest::Mode::Save});
      menu = popup("Print|Preview");
      Window progress("Generating Report");
      progress.setTimer(1);
      while (auto event = progress.accept())
        if (event->is(EventKind::Timer) && ++ticks == 5) progress.close();
      Window waiting("Nobody Answers");
      while (auto event = waiting.accept()) {
        if (!event->is(EventKind::CloseWindow)) continue;
        ++closes;
        waiting.stayOpen();  // not honoured: nobody is there to go on with
      }
    });
    session.wait();
  }
  EXPECT_EQ(setAnswer, button::No);
  EXPECT_EQ(listAnswer, 1);
  EXPECT_TRUE(dialogCancelled);
  EXPECT_EQ(menu, 0);
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(closes, 1);
  // A line is title, text and answer: each | of the text becomes a line break, and the & of
  // &Proceed is dropped.
  EXPECT_EQ(log, (std::vector<std::string>{"Report: Nothing to print.\nTry another range. [No]",
                                           "Question: Proceed? [Proceed]"}));
}

}  // namespace
}  // namespace vlt::ui::demo
