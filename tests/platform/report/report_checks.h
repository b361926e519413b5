// Helpers the report engine's tests share: pages read back from their page
// files, text runs found on a page, and the installed PDF tools used as
// oracles (qpdf --check, pdfinfo, pdftotext), run as separate programs.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/report/page.h"
#include "platform/report/report.h"

namespace vlt::report::test {

std::vector<Page> readPages(const std::vector<std::filesystem::path>& files);
std::vector<const TextRun*> runsOf(const Page& page);
// The first run showing exactly `text`, or nullptr.
const TextRun* findRun(const Page& page, std::string_view text);
// Every run's text, page after page, in drawing order.
std::vector<std::string> allTexts(const std::vector<Page>& pages);

struct ToolRun {
  int exitCode = -1;
  std::string output;
};
ToolRun tool(const std::vector<std::string>& arguments);
// pdfinfo's "Key: value" lines.
std::map<std::string, std::string> pdfInfo(const std::filesystem::path& pdf);
std::string pdfText(const std::filesystem::path& pdf);

std::string readFile(const std::filesystem::path& file);
void writeFile(const std::filesystem::path& file, std::string_view content);

}  // namespace vlt::report::test
