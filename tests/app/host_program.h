// The host program and the outside tools its tests read its work back with
// (sqlite3, qpdf, pdfinfo, pdftotext), run as programs with an argument
// list, never through a shell.
//
// HostDemoSuite<Suite> is the fixture of a test suite that works on one
// demo company, made once for the suite by `vltjc demo` in a fresh folder
// and removed after it. The suite names its folder (kFolderPrefix) and may
// give the demo options (demoOptions()).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/program.h"
#include "support/temp_folder.h"

namespace vlt::test {

// Throws when the program cannot be started; its exit code is the caller's to judge.
ProgramRun runTool(const std::vector<std::string>& arguments);
// The host program with these arguments.
ProgramRun runHost(std::vector<std::string> arguments);

// qpdf finds the PDF sound; the failure holds what qpdf said.
::testing::AssertionResult soundPdf(const std::filesystem::path& pdf);
// The first page's text, once soundPdf passes (its failure is recorded in
// the running test, which goes on).
std::string soundFirstPage(const std::filesystem::path& pdf);
// The number of pages pdfinfo counts; throws when it gives none.
int pdfPageCount(const std::filesystem::path& pdf);
// One page's text (1-based), laid out as printed.
std::string pdfPageText(const std::filesystem::path& pdf, int page);
// The last page's text (the program runner keeps only the start of a long
// output, so a report's end is read a page at a time).
std::string pdfLastPageText(const std::filesystem::path& pdf);
// The whole text of a PDF, laid out as printed, read through a text file
// beside it.
std::string pdfWholeText(const std::filesystem::path& pdf);

// What the sqlite3 program prints for `query` on the company's store;
// throws when it fails.
std::string companySql(const std::filesystem::path& company, const std::string& query);
// The whole of `sqlite3 .dump` of the company's store, read through a file
// of the system's temporary folder (the runner keeps only 64 KiB of output).
std::string companyDump(const std::filesystem::path& company);

template <class Suite>
class HostDemoSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<TempFolder>(Suite::kFolderPrefix);
    std::vector<std::string> arguments{"demo", company().string()};
    for (std::string& option : Suite::demoOptions()) arguments.push_back(std::move(option));
    const ProgramRun made = runHost(arguments);
    if (made.exitCode != 0) throw std::runtime_error("vltjc demo failed: " + made.output);
  }
  static void TearDownTestSuite() { folder_.reset(); }
  static std::vector<std::string> demoOptions() { return {}; }

  static const std::filesystem::path& folder() { return folder_->path(); }
  static std::filesystem::path company() { return folder() / "company"; }
  // All that the query prints, line ends included.
  static std::string sql(const std::string& query) { return companySql(company(), query); }
  // The first value the query gives, without its line end.
  static std::string first(const std::string& query) {
    const std::string all = sql(query);
    return all.substr(0, all.find('\n'));
  }

 private:
  static inline std::unique_ptr<TempFolder> folder_;
};

}  // namespace vlt::test
