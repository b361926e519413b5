// What a browser's person is told of the server's files, through a real
// `vltjc serve` session: a designed form's PDF is offered under its own name
// in the company folder whatever an earlier report chose, and the windows
// that name a file or folder name it within the company folder, never by
// the server's path; a name outside the company reads the same whether or
// not something is there.
#include <filesystem>
#include <string>

#include "budget/import/import_layout.h"
#include "budget/import/import_source.h"
#include "platform/data/company.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/file.h"
#include "platform/runtime/text.h"
#include "serve_fixture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using namespace serve_test;

// Every title, text and value of every window on the screen.
std::string shownText(const json& screen) {
  std::string all;
  for (const json& window : screen["windows"]) {
    all += window.value("title", "") + "\n";
    for (const json& control : window["controls"]) {
      if (control.contains("text") && control["text"].is_string()) all += control["text"].get<std::string>() + "\n";
      if (control.contains("value") && control["value"].is_string()) all += control["value"].get<std::string>() + "\n";
    }
  }
  return all;
}

// The text of the message box on top, and the box answered with `button`.
std::string answered(Socket& socket, json& screen, const std::string& button) {
  EXPECT_EQ(topWindow(screen)["kind"], "message") << topTitle(screen);
  const std::string text = textOf(screen, "?Text");
  screen = settledScreen(socket, socket.send(act({press(buttonUse(screen, button))})));
  return text;
}

class ServeNames : public ServeTest {
 protected:
  static fs::path company() { return *folder_ / "company"; }

  // The estimate source `title` takes its file from `file`.
  static void sourceFile(const std::string& title, const std::string& file) {
    using namespace vlt::tables;
    const vlt::data::ThreadCompany binding{vlt::data::Company(company())};
    ASSERT_EQ(JCLimits.open(), 0);
    JCLimits.clear();
    ASSERT_EQ(JCLimits.set(JCLimits.KEYLIMITID), 0);
    bool found = false;
    while (!found && JCLimits.next() == 0) {
      if (vlt::clip(JCL.REPORT.str()) != vltjc::kBudgetImportKind || vlt::clip(JCL.ReportTitle.str()) != title) continue;
      vltjc::fileToImport(JCL) = file;
      ASSERT_EQ(JCLimits.update(), 0);
      found = true;
    }
    ASSERT_EQ(JCLimits.close(), 0);
    ASSERT_TRUE(found) << title;
  }

  // The first estimate source's title and file as stored.
  static std::pair<std::string, std::string> firstSource() {
    using namespace vlt::tables;
    const vlt::data::ThreadCompany binding{vlt::data::Company(company())};
    EXPECT_EQ(JCLimits.open(vlt::data::kReadOnly), 0);
    JCLimits.clear();
    JCL.REPORT = vltjc::kBudgetImportKind;
    EXPECT_EQ(JCLimits.setFrom(JCLimitsFile::KEYREPORT), 0);
    std::pair<std::string, std::string> first;
    if (JCLimits.next() == 0 && vlt::clip(JCL.REPORT.str()) == vltjc::kBudgetImportKind)
      first = {vlt::clip(JCL.ReportTitle.str()), vlt::clip(vltjc::fileToImport(JCL).str())};
    EXPECT_EQ(JCLimits.close(), 0);
    return first;
  }
};

// A job listing saved as "Job Listing.pdf", then the designed job list's
// Generate PDF File: its own name in the company folder is offered, and the
// listing's file keeps its bytes.
TEST_F(ServeNames, ADesignedFormsPdfIsOfferedUnderItsOwnNameAfterAnotherReportsPdf) {
  startServer();
  auto socket = signedIn("ADM");
  json screen = socket->send(act({press("?BrowseJobListLimits")}));
  ASSERT_EQ(topTitle(screen), "Job Listing");
  screen = settledScreen(*socket, socket->send(act({pickRow("?Browse:1", 1), press("?Print")})));
  ASSERT_THAT(topTitle(screen), HasSubstr("Print Preview")) << shownText(screen);
  screen = socket->send(act({press(buttonUse(screen, "Generate PDF File"))}));
  ASSERT_EQ(topTitle(screen), "PDF File Name and Location");
  screen = socket->send(act({{{"action", "type"}, {"control", "?FileName"}, {"text", "Job Listing.pdf"}},
                             press(buttonUse(screen, "Save"))}));
  ASSERT_EQ(topTitle(screen), "View PDF?") << screen.value("refused", "");
  screen = settledScreen(*socket, socket->send(act({press(buttonUse(screen, "No"))})));
  const auto listing = vlt::readBytes(company() / "Job Listing.pdf");
  ASSERT_TRUE(listing && listing->has_value() && (*listing)->starts_with("%PDF-"));
  while (topTitle(screen) != "Job Cost") screen = socket->send(act({{{"action", "key"}, {"key", "Esc"}}}));

  screen = socket->send(act({press("?PrintJobListDW")}));
  ASSERT_EQ(topTitle(screen), "Job Listing");
  const int layout = rowOf(screen, "?List", "Job List");
  ASSERT_GT(layout, 0);
  screen = settledScreen(*socket, socket->send(act({pickRow("?List", layout), press("?Print")})));
  ASSERT_EQ(topTitle(screen), "Print Preview - Job List") << shownText(screen);
  screen = socket->send(act({press(buttonUse(screen, "Generate PDF File"))}));
  ASSERT_EQ(topTitle(screen), "PDF File Name and Location");
  EXPECT_EQ(textOf(screen, "?FileName"), "Job List.pdf");
  EXPECT_EQ(textOf(screen, "?Folder"), "Folder: Company folder");
  screen = socket->send(act({press(buttonUse(screen, "Save"))}));
  ASSERT_EQ(topTitle(screen), "View PDF?") << screen.value("refused", "");
  screen = settledScreen(*socket, socket->send(act({press(buttonUse(screen, "No"))})));
  const auto form = vlt::readBytes(company() / "Job List.pdf");
  ASSERT_TRUE(form && form->has_value() && (*form)->starts_with("%PDF-"));
  EXPECT_TRUE(vlt::readBytes(company() / "Job Listing.pdf").value() == listing.value())
      << "the listing's PDF was replaced";
  socket->drop();
  for (const char* made : {"Job Listing.pdf", "Job List.pdf"}) fs::remove(company() / made);
}

// The estimate import's source file and the takeoff export folder, from a
// job's budget: each is named within the company folder, and a name outside
// it is refused alike whether or not something is there.
TEST_F(ServeNames, TheImportAndTakeoffWindowsNameFilesWithinTheCompanyAndProbeNothingOutside) {
  const auto [source, stored] = firstSource();
  ASSERT_FALSE(source.empty());
  const fs::path outside = *folder_ / "outside.csv";
  ASSERT_TRUE(vlt::replaceFile(outside, "0100,L,1,1\n").ok());
  const std::string serverPath = fs::weakly_canonical(company()).string();
  startServer();
  auto socket = signedIn("ADM");
  json screen = openJobs(*socket);
  screen = socket->send(act({press(buttonUse(screen, "Change"))}));
  ASSERT_THAT(topTitle(screen), HasSubstr("Changing a Job"));
  screen = socket->send(act({{{"action", "pickTab"}, {"control", "?Tab2"}}}));  // Budget
  std::string seen;

  // The source's file: missing inside, then missing and present outside.
  const auto previewed = [&](const std::string& file) {
    sourceFile(source, file);
    screen = socket->send(act({press("?IMPORTBUTTON")}));
    EXPECT_EQ(topTitle(screen), "Import a Job Budget") << screen.value("refused", "");
    const int row = rowOf(screen, "?SourceList", source);
    EXPECT_GT(row, 0);
    screen = settledScreen(*socket, socket->send(act({pickRow("?SourceList", row), press("?Preview")})));
    EXPECT_EQ(topTitle(screen), "Select New Filename");
    seen += shownText(screen);
    const std::string told = answered(*socket, screen, "No");
    screen = socket->send(act({press("?Close")}));
    return told;
  };
  EXPECT_EQ(previewed("Import Files/missing.csv"),
            "The selected import file, Company folder/Import Files/missing.csv does not exist.\n"
            "Do you wish to select a different file?");
  const std::string missingOutside = previewed((*folder_ / "missing.csv").string());
  const std::string presentOutside = previewed(outside.string());
  EXPECT_THAT(missingOutside, HasSubstr("is outside the company folder"));
  EXPECT_THAT(presentOutside, HasSubstr("is outside the company folder"));
  EXPECT_THAT(missingOutside, Not(HasSubstr("does not exist")));
  sourceFile(source, stored);

  // The takeoff folder: the demo's, shown within the company; one outside,
  // there or not, refused alike.
  screen = settledScreen(*socket, socket->send(act({press("?PLANSWIFT")})));
  ASSERT_EQ(topTitle(screen), "Communicate with Planswift") << shownText(screen);
  seen += shownText(screen);
  EXPECT_EQ(valueOf(screen, "?LOC:Folder"), "Company folder/Takeoff Export");
  EXPECT_EQ(textOf(screen, "?Instruction"), "Select a takeoff job exported to Company folder/Takeoff Export");
  const auto readFolder = [&](const std::string& folder) {
    screen = settledScreen(*socket, socket->send(act({{{"action", "type"}, {"control", "?LOC:Folder"}, {"text", folder}},
                                                      press("?ReadFolder")})));
    seen += shownText(screen);
    return topWindow(screen)["kind"] == "message" ? answered(*socket, screen, "OK") : std::string();
  };
  const std::string there = readFolder(folder_->string());
  const std::string notThere = readFolder((*folder_ / "no such folder").string());
  EXPECT_THAT(there, HasSubstr("is outside the company folder"));
  EXPECT_THAT(notThere, HasSubstr("is outside the company folder"));
  EXPECT_EQ(readFolder("Company folder/No Such Folder"),
            "The takeoff export folder Company folder/No Such Folder does not exist.");
  EXPECT_EQ(readFolder("Company folder/Takeoff Export"), "");
  EXPECT_EQ(textOf(screen, "?Instruction"), "Select a takeoff job exported to Company folder/Takeoff Export");
  socket->drop();

  EXPECT_THAT(seen, HasSubstr("Company folder"));
  EXPECT_THAT(seen, Not(HasSubstr(serverPath))) << "the server's company folder was shown";
  fs::remove(outside);
}

}  // namespace
