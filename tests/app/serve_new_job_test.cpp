// Two people adding jobs at once on one `vltjc serve`: the ID a form is
// adding is refused to every other form as it is typed, the rows a form
// writes under its new job stay with that form's job, a Cancel removes only
// what its own form added, and the Job ID field stays open to another number
// after any refusal. Each result is read back with sqlite3.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "host_program.h"
#include "serve_fixture.h"

namespace {

using ::testing::HasSubstr;
using namespace serve_test;

class ServeNewJob : public ServeTest {
 protected:
  static std::string sql(const std::string& query) { return vlt::test::companySql(*folder_ / "company", query); }
  // The first line the query prints, without its end.
  static std::string firstLine(const std::string& query) {
    const std::string all = sql(query);
    return all.substr(0, all.find('\n'));
  }
  static int count(const std::string& query) { return std::stoi(sql(query)); }
  static int rowsUnder(const char* table, const std::string& job) {
    return count(std::string("SELECT count(*) FROM ") + table + " WHERE trim(JobID) = '" + job + "';");
  }
  static std::set<std::string> storedJobs() {
    std::set<std::string> jobs;
    std::istringstream lines(sql("SELECT trim(JobID) FROM JCHeader;"));
    for (std::string line; std::getline(lines, line);) jobs.insert(line);
    return jobs;
  }
  // A six-digit ID from `from` on that no job has.
  static std::string freeId(int from) {
    const std::set<std::string> jobs = storedJobs();
    while (jobs.contains(std::to_string(from))) ++from;
    return std::to_string(from);
  }

  static const json& control(const json& screen, const std::string& use) {
    for (const json& c : topWindow(screen)["controls"])
      if (c["use"] == use) return c;
    throw std::runtime_error("no control " + use + " in " + topTitle(screen));
  }
  // Every text the top window shows, a message's included.
  static std::string shown(const json& screen) {
    std::string all;
    for (const json& c : topWindow(screen)["controls"]) all += c.value("text", "") + "\n";
    return all;
  }
  static json type(Socket& socket, const std::string& use, const std::string& text) {
    return socket.send(act({{{"action", "type"}, {"control", use}, {"text", text}}}));
  }
  static json insertJob(Socket& socket) {
    json screen = openJobs(socket);
    screen = socket.send(act({press(buttonUse(screen, "Insert"))}));
    EXPECT_EQ(topTitle(screen), "Adding a Job  (New)") << shown(screen);
    return screen;
  }
  // A message is in front saying `text`; OK (or the only button) closes it.
  static json answerMessage(Socket& socket, const json& screen, const std::string& text) {
    EXPECT_EQ(topWindow(screen)["kind"], "message") << topTitle(screen);
    EXPECT_THAT(shown(screen), HasSubstr(text));
    return socket.send(act({press(buttonUse(screen, "OK"))}));
  }
  // The job form's Job ID field is empty and open to type another number.
  static void expectIdFieldOpen(const json& screen) {
    ASSERT_EQ(topTitle(screen), "Adding a Job  (New)") << shown(screen);
    const json& id = control(screen, "?JCH:JobID");
    EXPECT_EQ(vlt::clip(id["text"].get<std::string>()), "");
    EXPECT_TRUE(id["enabled"].get<bool>());
    EXPECT_FALSE(id["readOnly"].get<bool>());
  }
  // Managers > Insert > the first manager offered > OK.
  static json addManager(Socket& socket, json screen) {
    screen = socket.send(act({press("?INSERT:9")}));
    EXPECT_EQ(topTitle(screen), "Record Will Be Added") << shown(screen);
    int row = 0;
    for (const json& c : topWindow(screen)["controls"])
      if (c["use"] == "?ProjectManagerList")
        for (std::size_t i = 0; i < c["rows"].size() && row == 0; ++i)
          if (!vlt::clip(c["rows"][i][0]["text"].get<std::string>()).empty()) row = static_cast<int>(i + 1);
    EXPECT_GT(row, 0) << "no manager offered";
    screen = socket.send(act({pickRow("?ProjectManagerList", row), press("?OK")}));
    EXPECT_EQ(topTitle(screen), "Adding a Job  (New)") << shown(screen);
    return screen;
  }
  static json pressOK(Socket& socket, const json& screen) {
    return socket.send(act({press(buttonUse(screen, "OK"))}));
  }
};

TEST_F(ServeNewJob, AnIdAnotherFormIsAddingIsRefusedAsItIsTypedAndItsRowsStayWithThatForm) {
  startServer();
  auto adm = signedIn("ADM");
  auto acc = signedIn("ACC");

  json first = insertJob(*adm);
  const std::string offered = vlt::clip(control(first, "?JCH:JobID")["text"].get<std::string>());
  ASSERT_EQ(offered.size(), 6u) << shown(first);
  EXPECT_FALSE(storedJobs().contains(offered));
  first = type(*adm, "?JCH:JobName", "First Form's Job");
  first = addManager(*adm, first);
  ASSERT_EQ(rowsUnder("JCManager", offered), 1);
  const std::string manager = sql("SELECT EmployeeID FROM JCManager WHERE trim(JobID) = '" + offered + "';");

  // The second form is offered another ID and may not type the first one's.
  json second = insertJob(*acc);
  const std::string ownOffer = vlt::clip(control(second, "?JCH:JobID")["text"].get<std::string>());
  EXPECT_NE(ownOffer, offered);
  EXPECT_FALSE(storedJobs().contains(ownOffer));
  second = type(*acc, "?JCH:JobID", offered);
  second = answerMessage(*acc, second, "Job " + offered + " is being added by another user.  Please enter another number.");
  expectIdFieldOpen(second);
  second = type(*acc, "?JCH:JobName", "Second Form's Job");

  const std::string secondId = freeId(std::stoi(ownOffer) + 1);
  second = type(*acc, "?JCH:JobID", secondId);
  ASSERT_EQ(topTitle(second), "Adding a Job  (New)") << shown(second);
  second = pressOK(*acc, second);
  ASSERT_EQ(topTitle(second), "Job Setup") << shown(second);
  EXPECT_EQ(count("SELECT count(*) FROM JCHeader WHERE trim(JobID) = '" + secondId + "';"), 1);
  EXPECT_EQ(rowsUnder("JCManager", secondId), 0);
  EXPECT_FALSE(storedJobs().contains(offered));

  first = pressOK(*adm, first);
  ASSERT_EQ(topTitle(first), "Job Setup") << shown(first);
  EXPECT_EQ(sql("SELECT trim(JobName) FROM JCHeader WHERE trim(JobID) = '" + offered + "';"), "First Form's Job\n");
  EXPECT_EQ(sql("SELECT EmployeeID FROM JCManager WHERE trim(JobID) = '" + offered + "';"), manager);
  // Both forms are closed: no claim is left behind.
  EXPECT_EQ(count("SELECT count(*) FROM vlt_holds WHERE tbl LIKE 'JCHeader/%';"), 0);
}

TEST_F(ServeNewJob, ACancelRemovesOnlyTheRowsItsOwnFormAdded) {
  startServer();
  auto adm = signedIn("ADM");
  auto acc = signedIn("ACC");
  const std::string source =
      firstLine("SELECT trim(JobID) FROM JCCost WHERE trim(JobID) IN (SELECT trim(JobID) FROM JCHeader) "
          "GROUP BY trim(JobID) ORDER BY count(*) DESC, 1 LIMIT 1;");
  const std::string id = freeId(100031);

  // The second user types the ID, fixes it (the Budget tab) and duplicates a job into it.
  json second = insertJob(*acc);
  second = type(*acc, "?JCH:JobID", id);
  second = type(*acc, "?JCH:JobName", "Duplicated Job");
  second = acc->send(act({{{"action", "pickTab"}, {"control", "?Tab2"}}}));
  ASSERT_EQ(topTitle(second), "Adding a Job  (New)") << shown(second);
  EXPECT_FALSE(control(second, "?JCH:JobID")["enabled"].get<bool>());
  second = acc->send(act({press("?DUPLICATEBUTTON")}));
  second = acc->send(act({press(buttonUse(second, "Different Job"))}));
  ASSERT_EQ(topTitle(second), "Duplicate an Existing Job") << shown(second);
  for (const char* part : {"?Misc", "?CostCodes", "?Phases"})
    if (!control(second, part)["checked"].get<bool>()) second = acc->send(act({press(part)}));
  second = type(*acc, "?SourceJob", source);
  ASSERT_EQ(topTitle(second), "Duplicate an Existing Job") << source << "\n" << shown(second);
  second = acc->send(act({press("?Proceed")}));
  second = answerMessage(*acc, second, "The selected items have been duplicated.");
  ASSERT_EQ(topTitle(second), "Adding a Job  (New)") << shown(second);
  const int lines = rowsUnder("JCCost", source);
  ASSERT_GT(lines, 0);
  ASSERT_EQ(rowsUnder("JCCost", id), lines);
  const int phases = rowsUnder("JCPhase", id);
  const int managers = rowsUnder("JCManager", id);
  EXPECT_EQ(managers, rowsUnder("JCManager", source));

  // The first user types the same ID: refused at once, the field open; then
  // another ID, and Cancel.
  json first = insertJob(*adm);
  first = type(*adm, "?JCH:JobID", id);
  first = answerMessage(*adm, first, "Job " + id + " is being added by another user.  Please enter another number.");
  expectIdFieldOpen(first);
  const std::string own = freeId(std::stoi(id) + 1);
  first = type(*adm, "?JCH:JobID", own);
  ASSERT_EQ(topTitle(first), "Adding a Job  (New)") << shown(first);
  first = adm->send(act({press(buttonUse(first, "Cancel"))}));
  if (topWindow(first)["kind"] == "message") first = adm->send(act({press(buttonUse(first, "Yes"))}));
  ASSERT_EQ(topTitle(first), "Job Setup") << shown(first);
  EXPECT_EQ(rowsUnder("JCCost", id), lines);
  EXPECT_EQ(rowsUnder("JCPhase", id), phases);
  EXPECT_EQ(rowsUnder("JCManager", id), managers);

  second = pressOK(*acc, second);
  ASSERT_EQ(topTitle(second), "Job Setup") << shown(second);
  EXPECT_EQ(sql("SELECT trim(JobName) FROM JCHeader WHERE trim(JobID) = '" + id + "';"), "Duplicated Job\n");
  EXPECT_EQ(rowsUnder("JCCost", id), lines);
  EXPECT_EQ(rowsUnder("JCPhase", id), phases);
  EXPECT_EQ(rowsUnder("JCManager", id), managers);

  // And the other way round: the second form's Cancel leaves the first form's rows.
  first = insertJob(*adm);
  const std::string kept = vlt::clip(control(first, "?JCH:JobID")["text"].get<std::string>());
  first = type(*adm, "?JCH:JobName", "Kept Job");
  first = addManager(*adm, first);
  second = insertJob(*acc);
  second = type(*acc, "?JCH:JobID", kept);
  second = answerMessage(*acc, second, "is being added by another user");
  second = acc->send(act({press(buttonUse(second, "Cancel"))}));
  if (topWindow(second)["kind"] == "message") second = acc->send(act({press(buttonUse(second, "Yes"))}));
  ASSERT_EQ(topTitle(second), "Job Setup") << shown(second);
  EXPECT_EQ(rowsUnder("JCManager", kept), 1);
  first = pressOK(*adm, first);
  ASSERT_EQ(topTitle(first), "Job Setup") << shown(first);
  EXPECT_EQ(rowsUnder("JCManager", kept), 1);
}

TEST_F(ServeNewJob, TheOfferedIdIsNeverAStoredOneAndAfterAlreadyExistsTheFieldIsOpen) {
  startServer();
  auto adm = signedIn("ADM");
  const std::string stored = *storedJobs().begin();
  sql("UPDATE Systems SET NextJobID = '" + stored + "';");

  json screen = insertJob(*adm);
  const std::string offered = vlt::clip(control(screen, "?JCH:JobID")["text"].get<std::string>());
  EXPECT_EQ(offered, freeId(std::stoi(stored)));  // the stored ones passed over, without a message
  EXPECT_EQ(sql("SELECT trim(NextJobID) FROM Systems;"), std::to_string(std::stoi(offered) + 1) + "\n");

  screen = type(*adm, "?JCH:JobID", stored);
  screen = answerMessage(*adm, screen, "Job " + stored + " already exists.  Please enter another number.");
  expectIdFieldOpen(screen);

  // The ID is fixed by a manager row; then a writer that claims nothing
  // stores a job under it. OK refuses it and opens the field again; the
  // manager row stays with the job stored under that ID.
  const std::string fixed = freeId(std::stoi(offered) + 1);
  screen = type(*adm, "?JCH:JobID", fixed);
  screen = type(*adm, "?JCH:JobName", "Pressed Out");
  screen = addManager(*adm, screen);
  EXPECT_FALSE(control(screen, "?JCH:JobID")["enabled"].get<bool>());
  sql("CREATE TEMP TABLE copied AS SELECT * FROM JCHeader WHERE trim(JobID) = '" + stored +
      "'; UPDATE copied SET JobID = '" + fixed + "', JobName = 'Stored Elsewhere', RecordID = (SELECT max(RecordID) + 1 FROM JCHeader); "
      "INSERT INTO JCHeader SELECT * FROM copied;");
  screen = pressOK(*adm, screen);
  screen = answerMessage(*adm, screen, "Job " + fixed + " already exists.  Please enter another number.");
  expectIdFieldOpen(screen);
  const std::string other = freeId(std::stoi(fixed) + 1);
  screen = type(*adm, "?JCH:JobID", other);
  screen = pressOK(*adm, screen);
  ASSERT_EQ(topTitle(screen), "Job Setup") << shown(screen);
  EXPECT_EQ(sql("SELECT trim(JobName) FROM JCHeader WHERE trim(JobID) IN ('" + fixed + "', '" + other +
                "') ORDER BY JobID;"),
            "Stored Elsewhere\nPressed Out\n");
  EXPECT_EQ(rowsUnder("JCManager", fixed), 1);
  EXPECT_EQ(rowsUnder("JCManager", other), 0);
}

}  // namespace
