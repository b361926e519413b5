// The Designed Forms entries of `vltjc serve` as a project manager limited
// to the jobs he manages: a keyed form's pick list offers his jobs' change
// orders alone, and a listing form prints his jobs' rows alone, as the
// company's user and manager rows (read with the sqlite3 program) say.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "host_program.h"
#include "serve_fixture.h"

namespace serve_test {
namespace {

class ServeFormRestrictionTest : public ServeTest {
 protected:
  static fs::path company() { return *folder_ / "company"; }
  static std::set<std::string> lines(const std::string& rows) {
    std::set<std::string> out;
    std::istringstream in(rows);
    for (std::string line; std::getline(in, line);) out.insert(line);
    return out;
  }
  // The restricted user and the change orders of the jobs his employee manages.
  static std::string restrictedUser() {
    const std::string user = vlt::test::companySql(
        company(), "SELECT USERID FROM USERFILE WHERE EmployeeID <> 0 AND substr(Options, 12, 1) = '0';");
    return user.substr(0, user.find('\n'));
  }
  static std::string hisOrders(const std::string& column) {
    return vlt::test::companySql(company(), "SELECT o." + column +
                                                " FROM JCCOH o WHERE o.JobID IN (SELECT m.JobID FROM JCManager m "
                                                "JOIN USERFILE u ON u.EmployeeID = m.EmployeeID WHERE u.USERID = '" +
                                                restrictedUser() + "');");
  }
  // Opens the Designed Forms entry and prints its layout in `file`; the
  // notice a restricted user asked for is closed on the way.
  static json printLayout(Socket& socket, const std::string& entry, const std::string& file) {
    json screen = socket.send(act({press("?" + entry)}));
    const int row = rowOf(screen, "?List", file, 1);
    EXPECT_GT(row, 0) << screen.dump();
    screen = socket.send(act({pickRow("?List", row), press("?Print")}));
    if (topTitle(screen) == "Print preview") screen = socket.send(act({press(buttonUse(screen, "Yes"))}));
    screen = settledScreen(socket, screen);
    if (topTitle(screen) == "Jobs Filtered by Manager")
      screen = settledScreen(socket, socket.send(act({press(buttonUse(screen, "OK"))})));
    return screen;
  }
};

TEST_F(ServeFormRestrictionTest, APickListOffersARestrictedManagerOnlyHisJobsChangeOrders) {
  startServer();
  const std::string user = restrictedUser();
  ASSERT_FALSE(user.empty());
  auto socket = signedIn(user);
  const json screen = printLayout(*socket, "PrintOwnerChangeOrderDW", "owner_change_order.form");
  ASSERT_EQ(topTitle(screen), "Select an Owner Change Order to Print") << screen.dump();
  std::string offered;
  for (const json& c : topWindow(screen)["controls"])
    if (c["use"] == "?List")
      for (const json& row : c["rows"]) offered += vlt::clip(row[0]["text"].get<std::string>()) + "\n";
  const std::set<std::string> his = lines(hisOrders("JobID"));
  ASSERT_FALSE(his.empty());
  EXPECT_EQ(lines(offered), his);
  EXPECT_EQ(static_cast<std::size_t>(std::count(offered.begin(), offered.end(), '\n')), lines(hisOrders("COID")).size());
}

TEST_F(ServeFormRestrictionTest, AListingFormPrintsARestrictedManagerOnlyHisJobsRows) {
  startServer();
  const std::string user = restrictedUser();
  ASSERT_FALSE(user.empty());
  auto socket = signedIn(user);
  json screen = printLayout(*socket, "PrintChangeOrdersDW", "change_orders.form");
  ASSERT_EQ(topTitle(screen), "Print Preview - Change Orders") << screen.dump();
  screen = socket->send(act({press(buttonUse(screen, "Generate PDF File"))}));
  ASSERT_EQ(topTitle(screen), "PDF File Name and Location");
  screen = socket->send(
      act({{{"action", "type"}, {"control", "?FileName"}, {"text", "Restricted.pdf"}}, press(buttonUse(screen, "Save"))}));
  ASSERT_EQ(topTitle(screen), "View PDF?") << screen.value("refused", "");
  socket->send(act({press(buttonUse(screen, "No"))}));
  const fs::path pdf = company() / "Restricted.pdf";
  for (int i = 0; i < 500 && !fs::exists(pdf); ++i) socket->send({{"type", "screen"}});
  ASSERT_TRUE(fs::exists(pdf));

  // The form groups its rows by change order: a line of the COID alone.
  std::string printed;
  std::istringstream text(vlt::test::pdfWholeText(pdf));
  static const std::regex coid(R"(^\d+$)");
  for (std::string line; std::getline(text, line);) {
    std::erase(line, '\f');
    if (std::regex_match(line, coid)) printed += line + "\n";
  }
  const std::set<std::string> his = lines(hisOrders("COID"));
  ASSERT_FALSE(his.empty());
  ASSERT_LT(his.size(), lines(vlt::test::companySql(company(), "SELECT COID FROM JCCOH;")).size());
  EXPECT_EQ(lines(printed), his);
  fs::remove(pdf);  // the company's PDF list is another test's
}

}  // namespace
}  // namespace serve_test
