// Every report list on the main menu, opened and closed in a `vltjc serve`
// session by the least-privileged demo user, writes nothing: the company's
// `sqlite3 .dump` is the same before and after. Values a definition shows by
// default (a blank manager shown as "All") are stored only when the person
// saves the definition.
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
}

}  // namespace
}  // namespace serve_test
