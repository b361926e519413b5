// PrintJCBonding run in a user session on a one-job company: previewed, its
// sheet exported from the previewer with live formulas and no parameters
// block, and the definition's export file opened after the preview only.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bonding/bonding_definition.h"
#include "bonding/bonding_report.h"
#include "frame/report_output.h"
#include "platform/data/tables/all.h"
#include "platform/kits/desktop_opener.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/driver.h"
#include "support/builders.h"
#include "support/driver.h"
#include "support/temp_company.h"

namespace vltjc::testing {
namespace {

namespace fs = std::filesystem;
using namespace vlt::tables;
using vlt::operator""_d;
using vlt::testing::must;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// A file that cannot be opened gives an empty string, so a HasSubstr check on it fails, but a
// Not(HasSubstr) check would pass.
std::string contentOf(const fs::path& file) {
  std::stringstream all;
  all << std::ifstream(file).rdbuf();
  return all.str();
}

class BondingRun : public ::testing::Test {
 protected:
  BondingRun() {
    // Opens are recorded for recordedOpens to report. The list is shared by the whole process, so
    // it is cleared to drop what an earlier test left.
    vlt::kits::setOpenerMode(vlt::kits::OpenerMode::Record);
    vlt::kits::clearRecordedOpens();
    vlt::test::aJob("J1")
        .named("Alpha")
        .withContract(100000_d)
        .withBilled(45000_d)
        .with(&JCHeaderRecord::EstimatedTotalCost, 80000_d)
        .with(&JCHeaderRecord::PrintBonding, std::uint8_t{1})
        .with(&JCHeaderRecord::Active, std::uint8_t{1})
        .insert();
    // Cost and budget come from this line: 40,000 of 80,000, the same figures as J1 in the print
    // tests.
    vlt::test::aBudgetLine("J1", "100", "L").withBudget(80000_d).withCostToDate(40000_d).insert();
    JCLimitsRecord d = newBondingDefinition("ADM");
    d.ReportTitle = "Surety";
    d.ECJOURNAL = 1;
    d.JOBLIST = exportFile().string();
    vlt::test::ensureOpen(JCLimits);
    // JCL is the record buffer of JCLimits: the insert stores what it holds, and the new LimitID
    // is read back from it afterwards.
    JCL = d;
    EXPECT_EQ(JCLimits.insert(), 0);
    limitId_ = JCL.LimitID;
    fs::create_directories(printer());
  }

  fs::path exportFile() const { return company_.folder() / "surety.txt"; }
  fs::path printer() const { return company_.folder() / "printer"; }

  // Runs the report, pressing `previewButton` in the previewer and saving
  // any file dialog; gives the titles of the windows seen.
  std::vector<std::string> run(bool preview, const char* previewButton = "Close") {
    std::vector<std::string> seen;
    // The report runs inside the driver's session while the loop below answers its windows. Output
    // settings and the definition's id, passed as text in REPORTFILTER, must be set before
    // PrintJCBonding starts.
    must(driver_.start([this, preview] {
      ReportOutput& out = reportOutput();
      out.GLO.PRINTPREVIEW = preview ? 1 : 0;
      out.printer.fileFolder = printer();
      vlt::suite::REPORTFILTER() = std::to_string(limitId_);
      PrintJCBonding();
    }));
    // Each pass waits for the session to show a window or finish. A window that is neither the
    // previewer nor a file dialog is closed, so it ends up in the list of titles and fails the
    // comparison there.
    for (must(driver_.wait()); !driver_.finished(); must(driver_.wait())) {
      const std::optional<vlt::ui::WindowSnapshot> top = driver_.top();
      if (!top) continue;
      seen.push_back(top->title);
      if (top->title.starts_with("Print Preview"))
        must(driver_.press(previewButton));
      else if (top->kind == "file")
        must(driver_.press("Save"));
      else
        must(driver_.close());
    }
    EXPECT_FALSE(driver_.failure());
    return seen;
  }

  vlt::test::TempCompany company_{allTables()};
  // Takes the folder of company_, which therefore has to be declared first, since members are
  // initialised in order of declaration.
  vlt::ui::Driver driver_{vlt::ui::SessionOptions{.userId = "ADM", .company = company_.folder()}};
  std::uint32_t limitId_ = 0;
};

TEST_F(BondingRun, APreviewOpensTheExportFileAndExportsTheSheetWithLiveFormulas) {
  const std::vector<std::string> seen = run(true, "Export This Report");
  EXPECT_THAT(seen, ElementsAre(HasSubstr("Print Preview"), "Export Report"));
  const fs::path sheet = company_.folder() / "Report Export.txt";
  // The order matters: the sheet is opened from within the preview, the definition's export file
  // only after it.
  EXPECT_THAT(vlt::kits::recordedOpens(), ElementsAre(sheet, exportFile()));

  const std::string exported = contentOf(sheet);
  // J1 is on row 7, with the contract in C and the expected profit in F: 20,000 / 100,000 * 100
  // gives 20 percent. The IF keeps a zero contract from dividing by zero.
  EXPECT_THAT(exported, HasSubstr("J1\tAlpha\t100,000\t80,000\t80,000\t20,000\t=IF(C7=0,0,ROUND(F7/C7*100,0))\t"));
  // With a single job the summed range starts and ends on the same row.
  EXPECT_THAT(exported, HasSubstr("\t=SUM(C7:C7)\t"));
  EXPECT_THAT(exported, Not(HasSubstr("Report Parameters:")));
  // Unlike the sheet, the export file writes amounts with two places and no thousands separators.
  EXPECT_THAT(contentOf(exportFile()), HasSubstr("J1\tAlpha\t100000.00\t"));
  EXPECT_FALSE(fs::exists(company_.folder() / "Export.txt"));
}

TEST_F(BondingRun, APrintedRunWritesTheExportFileButOpensNothing) {
  run(false);
  // The file is still written, as the next check reads it from disk; only the opening depends on
  // the preview.
  EXPECT_TRUE(vlt::kits::recordedOpens().empty());
  EXPECT_THAT(contentOf(exportFile()), HasSubstr("Contracts in Progress - Financial Status Report"));
}

}  // namespace
}  // namespace vltjc::testing
