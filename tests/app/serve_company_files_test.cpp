// The company's own files against every window that writes a file, tried
// by the least-privileged user (AUD) through a real browser session: the
// layouts, the attachment store, dropped files, import sources, the logo and
// the settings keep their bytes; a file of the window's own kind is replaced
// only after a question that names it. And the store itself, under another
// name, never reaches a browser.
#include <map>

#include "host_program.h"
#include "platform/runtime/file.h"
#include "serve_fixture.h"

namespace serve_test {
namespace {

using ::testing::HasSubstr;

inline std::optional<std::string> bytesOf(const fs::path& file) {
  vlt::Result<std::optional<std::string>> bytes = vlt::readBytes(file);
  return bytes ? *bytes : std::nullopt;
}

// One value read with sqlite3, without its line end.
inline std::string sqlValue(const fs::path& company, const std::string& query) {
  std::string value = vlt::test::companySql(company, query);
  while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
  return value;
}

// The files a window must never replace, by name in the company folder, and
// why the boundary says it refuses each.
struct Kept {
  const char* name;
  const char* reason;
};
constexpr Kept kKept[] = {
    {"Forms/owner_change_order.form", "report layouts folder"},
    {"Attachments/2", "attachment store"},
    {"Dropped Files/plan.pdf", "dropped into the company"},
    {"Import Files/estimate.csv", "import source"},
    {"Company Logo.png", "attached to the company's records"},
    {"Email.ini", "company's settings"},
};

class ServeCompanyFiles : public ServeTest {
 protected:
  fs::path company() const { return *folder_ / "company"; }

  void SetUp() override {
    fs::create_directories(company() / "Dropped Files");
    ASSERT_TRUE(vlt::replaceFile(company() / "Dropped Files" / "plan.pdf", "%PDF-1.4 a dropped plan").ok());
    ASSERT_TRUE(vlt::replaceFile(company() / "Email.ini", "[Mail]\nServer=mail.example.com\n").ok());
    for (const Kept& kept : kKept) {
      std::optional<std::string> bytes = bytesOf(company() / kept.name);
      ASSERT_TRUE(bytes.has_value()) << kept.name << " is missing from the demo";
      before_[kept.name] = *bytes;
    }
  }
  void TearDown() override {
    ServeTest::TearDown();
    std::error_code ignored;
    fs::remove_all(company() / "Dropped Files", ignored);
    for (const char* made : {"Email.ini", "Report Export.txt", "Earlier.pdf", "hl.pdf", "wal.pdf", "Bonding.txt"})
      fs::remove(company() / made, ignored);
  }

  void expectKeptUnchanged() {
    for (const Kept& kept : kKept)
      EXPECT_TRUE(bytesOf(company() / kept.name) == before_[kept.name])
          << kept.name << " was changed";
  }

  // The text of the top window's message box; empty when the top is none.
  static std::string told(const json& screen) {
    if (screen["active"].get<int>() < 0 || topWindow(screen)["kind"] != "message") return {};
    std::string text;
    for (const json& control : topWindow(screen)["controls"]) text += control.value("text", "") + " ";
    return text;
  }

  // In the save dialog on top: each kept file typed and saved is refused in
  // a message naming it with the reason, and the dialog stays for another.
  void everyKeptFileRefused(Socket& socket, json screen) {
    const std::string dialog = topTitle(screen);
    for (const Kept& kept : kKept) {
      SCOPED_TRACE(kept.name);
      screen = socket.send(act({{{"action", "type"}, {"control", "?FileName"}, {"text", kept.name}},
                                press(buttonUse(screen, "Save"))}));
      const std::string message = told(screen);
      ASSERT_THAT(message, HasSubstr(std::string(kept.name) + "\" ")) << screen.dump();
      EXPECT_THAT(message, HasSubstr(kept.reason));
      EXPECT_THAT(message, HasSubstr("choose another name"));
      screen = socket.send(act({press(buttonUse(screen, "OK"))}));
      ASSERT_EQ(topTitle(screen), dialog);
    }
  }

  // In the save dialog on top, `name` is there already: No keeps it and the
  // dialog, Yes replaces it. The screen after Yes.
  json replaceAsked(Socket& socket, json screen, const std::string& name) {
    const std::string dialog = topTitle(screen);
    const std::string bytes = bytesOf(company() / name).value_or("");
    screen = socket.send(act({{{"action", "type"}, {"control", "?FileName"}, {"text", name}},
                              press(buttonUse(screen, "Save"))}));
    EXPECT_THAT(told(screen), HasSubstr("\"" + name + "\" already exists."));
    EXPECT_THAT(told(screen), HasSubstr("Do you want to replace it?"));
    screen = socket.send(act({press(buttonUse(screen, "No"))}));
    EXPECT_EQ(topTitle(screen), dialog);
    EXPECT_EQ(bytesOf(company() / name).value_or(""), bytes) << "No replaced it";
    screen = socket.send(act({press(buttonUse(screen, "Save"))}));
    EXPECT_THAT(told(screen), HasSubstr("\"" + name + "\" already exists."));
    return settledScreen(socket, socket.send(act({press(buttonUse(screen, "Yes"))})));
  }

  // Cost vs Budget printed to its previewer.
  json previewed(Socket& socket) {
    json screen = socket.send(act({press("?BrowseJCAnalysisLimits")}));
    EXPECT_EQ(topTitle(screen), "Job Analysis Reports");
    const int row = rowOf(screen, "?Browse:1", "Cost vs Budget - All Jobs");
    EXPECT_GT(row, 0);
    screen = settledScreen(socket, socket.send(act({pickRow("?Browse:1", row), press("?Print")})));
    EXPECT_THAT(topTitle(screen), HasSubstr("Print Preview")) << screen.value("refused", "");
    return screen;
  }

  std::map<std::string, std::string> before_;
};

TEST_F(ServeCompanyFiles, TheReportExportAndTheListsSendToReplaceOnlyAnExportAfterAsking) {
  ASSERT_TRUE(vlt::replaceFile(company() / "Report Export.txt", "an earlier export\r\n").ok());
  startServer();
  auto socket = signedIn("AUD");
  json screen = previewed(*socket);
  screen = socket->send(act({press(buttonUse(screen, "Export This Report"))}));
  ASSERT_EQ(topTitle(screen), "Export Report") << screen.dump();
  everyKeptFileRefused(*socket, screen);
  screen = replaceAsked(*socket, screen, "Report Export.txt");
  EXPECT_THAT(vlt::readBytes(company() / "Report Export.txt")->value_or(""), HasSubstr("Cost vs Budget"));
  expectKeptUnchanged();

  // The job list's "Send List Contents To...".
  while (screen["active"].get<int>() >= 0 && topTitle(screen) != "Job Cost")
    screen = settledScreen(*socket, socket->send(act({{{"action", "key"}, {"key", "Esc"}}})));
  screen = openJobs(*socket);
  screen = socket->send(act({press("?SendTo")}));
  ASSERT_EQ(topTitle(screen), "Export Report") << screen.dump();
  everyKeptFileRefused(*socket, screen);
  screen = replaceAsked(*socket, screen, "Report Export.txt");
  EXPECT_THAT(vlt::readBytes(company() / "Report Export.txt")->value_or(""), HasSubstr("Jobs"));
  expectKeptUnchanged();
}

TEST_F(ServeCompanyFiles, GeneratePdfReplacesOnlyAPdfAfterAsking) {
  ASSERT_TRUE(vlt::replaceFile(company() / "Earlier.pdf", "%PDF-1.4 an earlier report").ok());
  startServer();
  auto socket = signedIn("AUD");
  json screen = previewed(*socket);
  screen = socket->send(act({press(buttonUse(screen, "Generate PDF File"))}));
  ASSERT_EQ(topTitle(screen), "PDF File Name and Location");
  everyKeptFileRefused(*socket, screen);
  // A text file is not a PDF's to replace.
  ASSERT_TRUE(vlt::replaceFile(company() / "Report Export.txt", "an export\r\n").ok());
  screen = socket->send(act({{{"action", "type"}, {"control", "?FileName"}, {"text", "Report Export.txt"}},
                             press(buttonUse(screen, "Save"))}));
  EXPECT_THAT(told(screen), HasSubstr("is not a PDF file"));
  screen = socket->send(act({press(buttonUse(screen, "OK"))}));
  screen = replaceAsked(*socket, screen, "Earlier.pdf");
  ASSERT_EQ(topTitle(screen), "View PDF?") << screen.dump();
  screen = settledScreen(*socket, socket->send(act({press(buttonUse(screen, "No"))})));
  const std::string made = vlt::readBytes(company() / "Earlier.pdf")->value_or("");
  EXPECT_TRUE(made.starts_with("%PDF-") && made.size() > 1000) << "the report did not replace it";
  EXPECT_EQ(vlt::readBytes(company() / "Report Export.txt")->value_or(""), "an export\r\n");
  expectKeptUnchanged();
}

// The bonding definition's export name is checked as it is saved: a kept
// file is refused there with the reason, and nothing is stored.
TEST_F(ServeCompanyFiles, TheBondingExportNameIsRefusedWhenTheDefinitionIsSaved) {
  const std::string limitId =
      sqlValue(company(), "SELECT LimitID FROM JCLimits WHERE REPORT = 'Bonding Report' AND LOCKED = 0 "
               "ORDER BY ECJOURNAL DESC, LimitID LIMIT 1;");
  ASSERT_FALSE(limitId.empty());
  const auto stored = [&] {
    return sqlValue(company(), "SELECT ECJOURNAL || '|' || JOBLIST FROM JCLimits WHERE LimitID = " + limitId + ";");
  };
  const std::string before = stored();
  const std::string exportName =
      sqlValue(company(), "SELECT quote(JOBLIST) || ', ECJOURNAL = ' || ECJOURNAL FROM JCLimits WHERE LimitID = " + limitId + ";");
  // The suite's demo company is shared: the definition is put back however the test ends.
  const std::shared_ptr<void> putBack(nullptr, [&](void*) {
    vlt::test::companySql(company(), "UPDATE JCLimits SET JOBLIST = " + exportName + " WHERE LimitID = " + limitId + ";");
  });
  const std::string title = vlt::clip(sqlValue(company(), "SELECT ReportTitle FROM JCLimits WHERE LimitID = " + limitId + ";"));
  startServer();
  auto socket = signedIn("AUD");
  json screen = socket->send(act({press("?BrowseJCBondingLimits")}));
  const int row = rowOf(screen, "?Browse:1", title);
  ASSERT_GT(row, 0) << screen.dump();
  screen = socket->send(act({pickRow("?Browse:1", row), press(buttonUse(screen, "Change"))}));
  const std::string form = topTitle(screen);
  ASSERT_FALSE(form.empty());
  ASSERT_EQ(useOf(screen, [](const json& c) { return c["use"] == "?JCL:JOBLIST"; }), "?JCL:JOBLIST") << screen.dump();
  const std::string special = useOf(screen, [](const json& c) { return c["kind"] == "tab" && c["text"] == "&Special"; });
  ASSERT_FALSE(special.empty());
  screen = socket->send(act({{{"action", "pickTab"}, {"control", special}}}));
  for (const Kept& kept : kKept) {
    SCOPED_TRACE(kept.name);
    screen = socket->send(act({{{"action", "check"}, {"control", "?JCL:ECJOURNAL"}, {"on", true}},
                               {{"action", "type"}, {"control", "?JCL:JOBLIST"}, {"text", kept.name}},
                               press("?OK")}));
    ASSERT_FALSE(screen.contains("refused")) << screen["refused"];
    EXPECT_THAT(told(screen), HasSubstr("The export file name cannot be saved."));
    EXPECT_THAT(told(screen), HasSubstr(std::string(kept.name) + "\" "));
    EXPECT_THAT(told(screen), HasSubstr(kept.reason));
    screen = socket->send(act({press(buttonUse(screen, "OK"))}));
    ASSERT_EQ(topTitle(screen), form);
    EXPECT_EQ(stored(), before) << "a refused name was stored";
  }
  // The dialog behind "..." refuses them too.
  screen = socket->send(act({press("?ExportFileName")}));
  ASSERT_EQ(topTitle(screen), "Export File Name");
  everyKeptFileRefused(*socket, screen);
  // A new name, chosen in the dialog, is stored.
  screen = socket->send(act({{{"action", "type"}, {"control", "?FileName"}, {"text", "Bonding.txt"}},
                             press(buttonUse(screen, "Save"))}));
  ASSERT_EQ(topTitle(screen), form) << screen.dump();
  screen = socket->send(act({press("?OK")}));
  EXPECT_THAT(stored(), HasSubstr("Bonding.txt"));
  expectKeptUnchanged();
}

// Another name for the store (a hard link left by a careless backup) is
// neither listed among the PDF files nor sent, whatever it is called.
TEST_F(ServeCompanyFiles, AHardLinkToTheStoreNeverReachesTheBrowser) {
  fs::create_hard_link(company() / "company.db", company() / "hl.pdf");
  startServer();
  auto socket = signedIn("AUD");
  // The store's write-ahead log exists while a session has the company open.
  ASSERT_TRUE(fs::exists(company() / "company.db-wal"));
  fs::create_hard_link(company() / "company.db-wal", company() / "wal.pdf");
  ASSERT_TRUE(vlt::replaceFile(company() / "Earlier.pdf", "%PDF-1.4 a PDF").ok());
  const json listed = socket->send({{"type", "files"}});
  std::set<std::string> names;
  for (const json& file : listed["files"]) names.insert(file["name"]);
  EXPECT_TRUE(names.contains("Earlier.pdf")) << listed.dump();
  EXPECT_FALSE(names.contains("hl.pdf")) << listed.dump();
  EXPECT_FALSE(names.contains("wal.pdf")) << listed.dump();
  for (const char* name : {"hl.pdf", "wal.pdf"}) {
    const json sent = socket->send({{"type", "download"}, {"name", name}});
    EXPECT_NE(sent["type"], "file") << name;
    EXPECT_THAT(sent.value("refused", ""), HasSubstr("there is no PDF")) << name;
  }
  const json sent = socket->send({{"type", "download"}, {"name", "Earlier.pdf"}});
  EXPECT_EQ(sent["type"], "file");
}

}  // namespace
}  // namespace serve_test
