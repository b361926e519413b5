/*
 * Reads back what the reports produced, either as pages with their text runs or through the PDF
 * tools, whose output is captured and cut into values. Failures are recorded in the running test
 * and a usable value is still returned, so a caller goes on and its own checks may fail too.
 */
#include "report_checks.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/report/page_file.h"
#include "platform/runtime/program.h"

namespace vlt::report::test {

// A file that cannot be read is left out, so later pages move up one place in the result.
std::vector<Page> readPages(const std::vector<std::filesystem::path>& files) {
  std::vector<Page> pages;
  for (const auto& file : files) {
    Result<Page> page = readPageFile(file);
    EXPECT_TRUE(page.ok()) << page.error().message;
    if (page) pages.push_back(std::move(page).value());
  }
  return pages;
}

// The pointers lead into the page's own items, so the page must outlive them and its items stay
// unchanged; never pass a temporary.
std::vector<const TextRun*> runsOf(const Page& page) {
  std::vector<const TextRun*> runs;
  for (const Item& item : page.items)
    if (const auto* run = std::get_if<TextRun>(&item)) runs.push_back(run);
  return runs;
}

const TextRun* findRun(const Page& page, std::string_view text) {
  for (const TextRun* run : runsOf(page))
    if (run->text == text) return run;
  return nullptr;
}

std::vector<std::string> allTexts(const std::vector<Page>& pages) {
  std::vector<std::string> texts;
  for (const Page& page : pages)
    for (const TextRun* run : runsOf(page)) texts.push_back(run->text);
  return texts;
}

ToolRun tool(const std::vector<std::string>& arguments) {
  Result<ProgramRun> run = runProgram(arguments);
  if (!run) {
    ADD_FAILURE() << run.error().message;
    // Keeps the exit code at -1, so a tool that did not start cannot pass for one that succeeded.
    return {};
  }
  return {run->exitCode, run->output};
}

std::map<std::string, std::string> pdfInfo(const std::filesystem::path& pdf) {
  ToolRun run = tool({"pdfinfo", pdf.string()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::map<std::string, std::string> info;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    // Only the first colon splits, so a time such as 10:30:00 stays whole in the value.
    std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::size_t value = line.find_first_not_of(' ', colon + 1);
    info[line.substr(0, colon)] = value == std::string::npos ? "" : line.substr(value);
  }
  return info;
}

std::string pdfText(const std::filesystem::path& pdf) {
  // The final dash sends the text to standard output.
  ToolRun run = tool({"pdftotext", "-layout", pdf.string(), "-"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return run.output;
}

// A file that cannot be opened reads as empty.
std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void writeFile(const std::filesystem::path& file, std::string_view content) {
  std::ofstream out(file, std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

}  // namespace vlt::report::test
