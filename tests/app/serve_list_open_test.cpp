// Every report list on the main menu, opened and closed in a `vltjc serve`
// session by the least-privileged demo user, writes nothing: the company's
// `sqlite3 .dump` is the same before and after. Values a definition shows by
// default (a blank manager shown as "All") are stored when the person saves
// the definition.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/serve/main_menu.h"
#include "host_program.h"
#include "serve_fixture.h"

namespace serve_test {
namespace {

using vltjc::serve::menuEntries;

TEST_F(ServeTest, OpeningAndClosingEveryReportListWritesNothing) {
  const fs::path company = *folder_ / "company";
  // The demo keeps definitions whose manager limits are blank, as stored by
  // an older release: the lists show them as "All".
  ASSERT_NE(vlt::test::companySql(company, "SELECT count(*) FROM JCLimits WHERE ManagerName = '';"), "0\n");
  startServer();
  auto socket = signedIn("AUD");
  const std::string before = vlt::test::companyDump(company);
  int opened = 0;
  for (const auto& entry : menuEntries()) {
    if (entry.group != "Reports") continue;
    SCOPED_TRACE(std::string(entry.caption));
    json screen = socket->send(act({press("?" + std::string(entry.procedure))}));
    ASSERT_NE(topTitle(screen), "Job Cost") << "the list did not open";
    ++opened;
    // Closed as a person closes it: its Close button, else Escape.
    for (int i = 0; i < 5 && topTitle(screen) != "Job Cost"; ++i) {
      const std::string close = buttonUse(screen, "Close");
      screen = socket->send(close.empty() ? act({{{"action", "key"}, {"key", "Esc"}}}) : act({press(close)}));
    }
    ASSERT_EQ(topTitle(screen), "Job Cost");
  }
  EXPECT_GE(opened, 10);
  EXPECT_EQ(vlt::test::companyDump(company), before);

  // Saved in its form, a definition stores the "All" it showed.
  const std::string limit = vlt::test::companySql(
      company, "SELECT LimitID FROM JCLimits WHERE REPORT = 'Analysis Report' AND ManagerName = '' ORDER BY LimitID LIMIT 1;");
  const std::string title = vlt::test::companySql(company, "SELECT ReportTitle FROM JCLimits WHERE LimitID = " + limit + ";");
  json screen = socket->send(act({press("?BrowseJCAnalysisLimits")}));
  const int row = rowOf(screen, "?Browse:1", title.substr(0, title.find('\n')));
  ASSERT_GT(row, 0) << screen.dump();
  screen = socket->send(act({pickRow("?Browse:1", row), press("?Change")}));
  ASSERT_EQ(valueOf(screen, "?JCL:ManagerName"), "All") << screen.dump();
  screen = socket->send(act({press("?OK")}));
  EXPECT_EQ(topTitle(screen), "Job Analysis Reports") << screen.value("refused", "");
  EXPECT_EQ(vlt::test::companySql(company, "SELECT ManagerName || '|' || SuperintendentName FROM JCLimits WHERE LimitID = " +
                                               limit + ";"),
            "All|All\n");
}

}  // namespace
}  // namespace serve_test
