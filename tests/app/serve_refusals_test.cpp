// Where one user's work is refused because another user holds the record:
// the refusal is told for what it is, nothing is reported as done that was
// not, and what the person chose or typed is kept to try again. Two signed-in
// sessions of one real server; the store read back with sqlite3.
#include <string>
#include <vector>

#include "host_program.h"
#include "serve_fixture.h"

namespace serve_test {
namespace {

using ::testing::HasSubstr;

// A company of its own: these tests change jobs and budget lines.
class ServeRefusals : public ServeTest {
 protected:
  static fs::path company() { return *folder_ / "company"; }
  static std::vector<std::string> values(const std::string& query) {
    std::vector<std::string> out;
    const std::string all = vlt::test::companySql(company(), query);
    for (std::size_t at = 0, end; at < all.size(); at = end + 1) {
      end = all.find('\n', at);
      if (end == std::string::npos) end = all.size();
      out.push_back(all.substr(at, end - at));
    }
    return out;
  }
  static std::string value(const std::string& query) {
    const std::vector<std::string> all = values(query);
    return all.empty() ? std::string() : all.front();
  }
};

std::string tagIcon(const json& screen, const std::string& job) {
  const int row = rowOf(screen, "?List", job, 1);
  if (row == 0) return "no row for " + job;
  for (const json& c : topWindow(screen)["controls"])
    if (c["use"] == "?List") return c["rows"][row - 1][0].value("icon", "");
  return {};
}

bool focused(const json& screen, const std::string& use) {
  for (const json& c : topWindow(screen)["controls"])
    if (c["use"] == use) return c["visible"].get<bool>() && c["focused"].get<bool>();
  return false;
}

json answer(Socket& socket, const json& box, const std::string& button) {
  return socket.send(act({press(buttonUse(box, button))}));
}

TEST_F(ServeRefusals, AJobAnotherUserHoldsIsNotMarkedInactiveKeepsItsTagAndIsNamed) {
  const std::vector<std::string> jobs =
      values("select JobID from JCHeader where Active = 1 and Closed = 0 order by JobID limit 2");
  ASSERT_EQ(jobs.size(), 2u) << "the demo company has two open active jobs";
  const std::string& held = jobs[0];
  const std::string& free = jobs[1];
  startServer();
  auto adm = signedIn("ADM");
  auto acc = signedIn("ACC");

  json a = openJobs(*adm);
  a = adm->send(act({pickRow("?List", rowOf(a, "?List", held, 1)), press("?Change")}));
  ASSERT_THAT(topTitle(a), HasSubstr("Changing a Job  (" + held)) << a.value("refused", "");

  json c = openJobs(*acc);
  ASSERT_GT(rowOf(c, "?List", held, 1), 0);
  ASSERT_GT(rowOf(c, "?List", free, 1), 0);
  c = acc->send(act({pickRow("?List", rowOf(c, "?List", held, 1)), press("?Tag"),
                     pickRow("?List", rowOf(c, "?List", free, 1)), press("?Tag"), press("?MarkInactive")}));
  ASSERT_EQ(topTitle(c), "Confirm Job Inactivation") << c.value("refused", "");
  c = answer(*acc, c, "Yes");

  // The write refused: told under the list's title, never untitled.
  ASSERT_EQ(topWindow(c)["kind"], "message");
  EXPECT_EQ(topTitle(c), "Job Setup");
  EXPECT_EQ(textOf(c, "?Text"), "Record Is Already Held Saving JCHeader");
  c = answer(*acc, c, "OK");
  // The close names the job not marked; no success is reported.
  ASSERT_EQ(topWindow(c)["kind"], "message");
  EXPECT_EQ(topTitle(c), "Process Incomplete");
  EXPECT_EQ(textOf(c, "?Text"), "Job " + held +
                                    " was not marked inactive and stays tagged.\nThe other tagged jobs have been "
                                    "marked inactive.");
  c = answer(*acc, c, "OK");
  ASSERT_EQ(topTitle(c), "Job Setup");
  EXPECT_EQ(value("select Active from JCHeader where JobID = '" + held + "'"), "1");
  EXPECT_EQ(value("select Active from JCHeader where JobID = '" + free + "'"), "0");
  EXPECT_EQ(tagIcon(c, held), "~checkon.ico");
  EXPECT_EQ(tagIcon(c, free), "~checkoff.ico");

  // Once the other user lets the job go, the tag left is all it takes.
  a = adm->send(act({press(buttonUse(a, "Cancel"))}));
  ASSERT_EQ(topTitle(a), "Job Setup") << topTitle(a);
  c = acc->send(act({press("?MarkInactive")}));
  ASSERT_EQ(topTitle(c), "Confirm Job Inactivation");
  EXPECT_EQ(textOf(c, "?Text"), "Are you sure you want to mark the tagged job\nas inactive?");
  c = answer(*acc, c, "Yes");
  EXPECT_EQ(topTitle(c), "Process Complete");
  EXPECT_EQ(textOf(c, "?Text"), "Tagged jobs have been successfully marked inactive.");
  c = answer(*acc, c, "OK");
  EXPECT_EQ(value("select Active from JCHeader where JobID = '" + held + "'"), "0");
  EXPECT_EQ(tagIcon(c, held), "~checkoff.ico");
}

TEST_F(ServeRefusals, FieldProgressOnALineAnotherUserHoldsKeepsTheTypedValueAndSaysNothingWasSaved) {
  // An open job without pending field values, so closing asks nothing of its own.
  const std::string job = value(
      "select c.JobID from JCCost c join JCHeader h on h.JobID = c.JobID where h.Closed = 0 group by c.JobID "
      "having sum(c.FieldReportValue <> 0 or c.FieldReportQuantity <> 0) = 0 order by c.JobID limit 1");
  ASSERT_FALSE(job.empty());
  startServer();
  auto adm = signedIn("ADM");
  auto acc = signedIn("ACC");

  // ADM has the job's first budget line open in its form.
  json a = openJobs(*adm);
  a = adm->send(act({pickRow("?List", rowOf(a, "?List", job, 1)), press("?Change"),
                     {{"action", "pickTab"}, {"control", "?Tab2"}}, pickRow("?BROWSE:2", 1), press("?CHANGE:3")}));
  ASSERT_EQ(topTitle(a), "Changing a Cost Code Budget") << a.value("refused", "");

  json c = acc->send(act({press("?BrowseFieldReport")}));
  c = acc->send(act({{{"action", "type"}, {"control", "?JobIDLimit"}, {"text", job}}}));
  ASSERT_EQ(topTitle(c), "Field Reports") << c.value("refused", "");
  const std::string line = [&] {
    for (const json& control : topWindow(c)["controls"])
      if (control["use"] == "?List" && !control["rows"].empty()) return vlt::clip(control["rows"][0][0]["text"].get<std::string>());
    return std::string();
  }();
  ASSERT_FALSE(line.empty());
  const std::string stored = "select FieldReportValue, FieldReportValueChanged, PercentComplete from JCCost where JobID = '" +
                             job + "' and EntryMask = '" + line + "'";
  const std::string before = value(stored);

  c = acc->send(act({pickRow("?List", 1), press("?Update"), {{"action", "type"}, {"control", "?ValueCell"}, {"text", "50"}}}));
  // Closing with the line refused, by its button and by the window's own
  // close: one plain box each time, and the window stays.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    c = acc->send(act({attempt == 1 ? press("?Close") : json{{"action", "close"}}}));
    ASSERT_EQ(topWindow(c)["kind"], "message") << "attempt " << attempt << ": " << topTitle(c);
    EXPECT_EQ(topTitle(c), "Line Not Saved");
    EXPECT_EQ(textOf(c, "?Text"), "Nothing was saved: another user has line " + line + " of job " + job +
                                      " open.\nWhat you typed is kept. Save it again once that user is done, or "
                                      "press Esc to drop it.");
    c = answer(*acc, c, "OK");
    ASSERT_EQ(topTitle(c), "Field Reports") << "attempt " << attempt;
    EXPECT_EQ(valueOf(c, "?ValueCell"), "50.00");
    EXPECT_TRUE(focused(c, "?ValueCell"));
    EXPECT_EQ(value(stored), before) << "attempt " << attempt;
  }

  // Esc drops what was typed; the window stays.
  c = acc->send(act({{{"action", "key"}, {"control", "?ValueCell"}, {"key", "Esc"}}}));
  ASSERT_EQ(topTitle(c), "Field Reports") << c.value("refused", "");
  EXPECT_EQ(valueOf(c, "?ValueCell"), "0.00");
  EXPECT_EQ(value(stored), before);

  // Typed again and saved once ADM lets the line go.
  c = acc->send(act({press("?Update"), {{"action", "type"}, {"control", "?ValueCell"}, {"text", "50"}}}));
  a = adm->send(act({press(buttonUse(a, "Cancel"))}));
  ASSERT_THAT(topTitle(a), HasSubstr("Changing a Job")) << topTitle(a);
  c = acc->send(act({press("?Close")}));
  ASSERT_EQ(topTitle(c), "Confirm Saving Changes") << textOf(c, "?Text");
  c = acc->send(act({press("?SaveExit")}));
  EXPECT_EQ(topTitle(c), "Job Cost");
  EXPECT_EQ(value(stored), "0|0|50.0");
}

}  // namespace
}  // namespace serve_test
