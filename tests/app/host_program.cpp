/*
 * Runs the host program and the outside PDF and database tools for the tests and hands back what
 * they print. Calls go through runTool, which throws when a program does not start. Whether an
 * exit code is checked differs by helper: the whole-text and SQL readers throw on a nonzero one,
 * while the page readers return whatever was printed.
 */
#include "host_program.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace vlt::test {

ProgramRun runTool(const std::vector<std::string>& arguments) {
  Result<ProgramRun> ran = runProgram(arguments);
  if (!ran) throw std::runtime_error(ran.error().message);
  return ran.value();
}

ProgramRun runHost(std::vector<std::string> arguments) {
  // The program to run is the first word of the list, ahead of its arguments.
  arguments.insert(arguments.begin(), VLTJC_PROGRAM);
  return runTool(arguments);
}

::testing::AssertionResult soundPdf(const std::filesystem::path& pdf) {
  const ProgramRun check = runTool({"qpdf", "--check", pdf.string()});
  if (check.exitCode != 0)
    return ::testing::AssertionFailure() << "qpdf finds " << pdf << " unsound:\n" << check.output;
  return ::testing::AssertionSuccess();
}

std::string soundFirstPage(const std::filesystem::path& pdf) {
  // An ASSERT here would not compile, as it returns no value from a function that gives a string.
  EXPECT_TRUE(soundPdf(pdf));
  return pdfPageText(pdf, 1);
}

int pdfPageCount(const std::filesystem::path& pdf) {
  const std::string info = runTool({"pdfinfo", pdf.string()}).output;
  std::smatch pages;
  // A failed pdfinfo run also ends here, its output becoming the exception's message.
  if (!std::regex_search(info, pages, std::regex(R"(Pages:\s+(\d+))"))) throw std::runtime_error(info);
  return std::stoi(pages[1]);
}

std::string pdfPageText(const std::filesystem::path& pdf, int page) {
  const std::string number = std::to_string(page);
  // Equal -f and -l limit the text to one page; the final "-" sends it to standard output.
  return runTool({"pdftotext", "-layout", "-f", number, "-l", number, pdf.string(), "-"}).output;
}

std::string pdfLastPageText(const std::filesystem::path& pdf) { return pdfPageText(pdf, pdfPageCount(pdf)); }

std::string pdfWholeText(const std::filesystem::path& pdf) {
  // "a.pdf" is read through "a.txt", replacing any such file.
  const std::filesystem::path text = std::filesystem::path(pdf).replace_extension(".txt");
  const ProgramRun made = runTool({"pdftotext", "-layout", pdf.string(), text.string()});
  if (made.exitCode != 0) throw std::runtime_error("pdftotext failed: " + made.output);
  std::ifstream in(text);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

std::string companySql(const std::filesystem::path& company, const std::string& query) {
  const ProgramRun ran = runTool({"sqlite3", "-batch", (company / "company.db").string(), query});
  if (ran.exitCode != 0) throw std::runtime_error("sqlite3 failed: " + ran.output);
  return ran.output;
}

std::string companyDump(const std::filesystem::path& company) {
  const TempFolder folder("vlt-dump");
  const std::filesystem::path file = folder.path() / "company.sql";
  // .output must precede .dump, or the dump would go to the captured output.
  const ProgramRun ran =
      runTool({"sqlite3", "-batch", (company / "company.db").string(), ".output " + file.string(), ".dump"});
  if (ran.exitCode != 0) throw std::runtime_error("sqlite3 failed: " + ran.output);
  std::stringstream all;
  all << std::ifstream(file).rdbuf();
  return all.str();
}

}  // namespace vlt::test
