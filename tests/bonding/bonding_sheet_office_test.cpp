// The bonding report's export list opened by a real spreadsheet: the file
// REPORTEXPORT writes, converted headless by LibreOffice Calc, every formula
// cell computed there equal to the same cell of the tests' own sheet (whose
// figures the other tests hold against the printed schedule), and a job's
// name that looks like a formula left as text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bonding_print_fixture.h"
#include "platform/report/export_writer.h"
#include "platform/report/page_file.h"
#include "platform/runtime/program.h"
#include "sheet_evaluator.h"

namespace vltjc::testing {
namespace {

namespace fs = std::filesystem;

bool calcInstalled() {
  const vlt::Result<vlt::ProgramRun> found = vlt::runProgram({"sh", "-c", "command -v soffice"});
  return found && found->exitCode == 0;
}

// Writes each sheet as REPORTEXPORT does and has Calc compute them all in
// one run; gives each sheet's rows of cells (empty when Calc failed).
std::vector<std::vector<std::vector<std::string>>> computedByCalc(const std::vector<const BondingPrint*>& sheets,
                                                                  const fs::path& folder) {
  std::vector<std::string> arguments{"soffice", "-env:UserInstallation=file://" + (folder / "profile").string(),
                                     "--headless",
                                     // Import: tab, UTF-8, US English, formulas evaluated.
                                     "--infilter=Text - txt - csv (StarCalc):9,34,76,1,,1033,false,true,false,false,false,-1,true",
                                     // Export: tab, the computed values.
                                     "--convert-to", "csv:Text - txt - csv (StarCalc):9,34,76,1,,1033,false,true,false,false,false",
                                     "--outdir", (folder / "out").string()};
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const fs::path written = folder / ("sheet" + std::to_string(i) + ".txt");
    if (!vlt::report::writeExport(written, vlt::report::exportRows(sheets[i]->lines, sheets[i]->formulas))) return {};
    arguments.push_back(written.string());
  }
  const vlt::Result<vlt::ProgramRun> converted = vlt::runProgram(arguments);
  if (!converted || converted->exitCode != 0) return {};
  std::vector<std::vector<std::vector<std::string>>> computed;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    std::ifstream in(folder / "out" / ("sheet" + std::to_string(i) + ".csv"));
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::vector<std::string> cells;
      std::stringstream split(line);
      for (std::string cell; std::getline(split, cell, '\t');) {
        if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') cell = cell.substr(1, cell.size() - 2);
        cells.push_back(cell);
      }
      rows.push_back(cells);
    }
    computed.push_back(rows);
  }
  return computed;
}

TEST_F(BondingPrintTest, CalcComputesEveryFormulaAsTheSheetDoes) {
  if (!calcInstalled()) GTEST_SKIP() << "LibreOffice Calc is not installed (scripts/setup installs it)";
  BondingFigures twelve;
  for (int i = 1; i <= 12; ++i) {
    const std::string id = "K" + std::to_string(i);
    BondingJob job = handJob(id.c_str(), "Job", i % 3 == 0 ? "C" : "I", 1000.0 * i, 100.0 * i, 800.0 * i, 450.0 * i);
    job.SORTID = "Manager " + std::string(1, static_cast<char>('A' + i - 1));
    twelve.headings.insert(job.SORTID);
    twelve.jobs.push_back(job);
  }
  std::vector<std::string> names;
  std::vector<BondingPrint> printed;
  for (const char* format : {"S", "L", "1", "C"}) {
    printed.push_back(print(definition(format), handFigures()));
    names.push_back(std::string(format) + " four jobs");
    printed.push_back(print(definition(format), twelve));
    names.push_back(std::string(format) + " twelve groups");
  }
  std::vector<const BondingPrint*> sheets;
  for (const BondingPrint& one : printed) sheets.push_back(&one);
  vlt::Result<vlt::report::RunFolder> folder = vlt::report::RunFolder::create();
  ASSERT_TRUE(folder);
  const auto calc = computedByCalc(sheets, folder->path());
  ASSERT_EQ(calc.size(), sheets.size()) << "Calc did not convert the sheets";
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    ASSERT_EQ(calc[i].size(), sheets[i]->lines.size()) << names[i];
    const Sheet sheet(sheets[i]->lines, sheets[i]->formulas);
    int checked = 0;
    for (std::size_t row = 0; row < calc[i].size(); ++row) {
      for (std::size_t column = 0; column < calc[i][row].size(); ++column) {
        const std::string name = std::string(1, static_cast<char>('A' + column)) + std::to_string(row + 1);
        const std::string& computed = calc[i][row][column];
        if (sheet.text(name) == "=1+1") { EXPECT_EQ(computed, "'=1+1") << names[i]; }
        if (!sheet.isFormula(name)) continue;
        ++checked;
        EXPECT_NEAR(std::stod(computed), *sheet.value(name), 0.5) << names[i] << " " << name << " " << sheet.text(name);
      }
    }
    EXPECT_GT(checked, 20) << names[i];
  }
}

}  // namespace
}  // namespace vltjc::testing
