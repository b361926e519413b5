// An import source naming a file outside the company, previewed from a
// browser's (confined) session: both import windows say the name is outside
// the company folder, the same whether such a file exists or not, so no one
// can learn from them which of the server's files exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "budget/budget_fixture.h"
#include "budget/import/estimate_import_window.h"
#include "budget/import/import_layout.h"
#include "budget/import/import_source.h"
#include "budget/import/phase_import_window.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/file.h"
#include "support/temp_folder.h"

namespace vltjc::test {
namespace {

namespace fs = std::filesystem;
using namespace vlt::tables;
using vlt::testing::must;

constexpr const char* kJob = "J600";

class ImportOutside : public BudgetCompany {
 protected:
  ImportOutside() {
    addJob(kJob, "");
    fs::create_directories(outside_.path());
    EXPECT_TRUE(vlt::replaceFile(outside_.path() / "there.csv", "0100,L,1,EA,10.00\n").ok());
    driver_.reset();
    driver_ = std::make_unique<vlt::ui::Driver>(
        vlt::ui::SessionOptions{.userId = "ADM", .company = company_.folder(), .confined = true});
  }
  void addSource(std::string_view kind, const fs::path& file) {
    ASSERT_EQ(JCLimits.ensureOpen(), 0);
    JCLimits.clear();
    JCL.REPORT = kind;
    JCL.ReportTitle = "Outside";
    importFileFormat(JCL) = static_cast<std::uint8_t>('C');
    fileToImport(JCL) = file.string();
    importLayoutText(JCL) = "C10T01";
    ASSERT_EQ(JCLimits.insert(), 0);
  }
  void removeSources() {
    ASSERT_EQ(JCLimits.ensureOpen(), 0);
    while (JCLimits.setFileOrder() == 0 && JCLimits.next() == 0) ASSERT_EQ(JCLimits.remove(), 0);
  }
  // What the window says when its one source is previewed.
  std::string toldOnPreview(void (*window)()) {
    must(driver_->start([window] {
      ASSERT_EQ(JCHeader.ensureOpen(), 0);
      JCHeader.clear();
      JCH.JobID = kJob;
      ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
      window();
    }));
    must(driver_->pick("?SourceList", 1));
    must(driver_->press("?Preview"));
    const std::string title = driver_->top()->title;
    const std::string text = must(driver_->control("?Text")).text;
    must(driver_->answer("&No"));
    must(driver_->press("?Close"));
    must(driver_->wait());
    return title + ": " + text;
  }

  vlt::test::TempFolder outside_{"vlt-import-outside"};
};

TEST_F(ImportOutside, BothWindowsSayOutsideWhetherOrNotTheFileExists) {
  const struct {
    std::string_view kind;
    void (*window)();
  } windows[] = {{kBudgetImportKind, ImportFromEstimating}, {kBillingPhaseImportKind, ImportBillingPhases}};
  for (const auto& w : windows) {
    for (const char* name : {"there.csv", "missing.csv"}) {
      SCOPED_TRACE(std::string(w.kind) + " " + name);
      addSource(w.kind, outside_.path() / name);
      const std::string told = toldOnPreview(w.window);
      EXPECT_NE(told.find("Select New Filename: "), std::string::npos) << told;
      EXPECT_NE(told.find("is outside the company folder."), std::string::npos) << told;
      EXPECT_EQ(told.find("does not exist"), std::string::npos) << told;
      removeSources();
    }
  }
}

}  // namespace
}  // namespace vltjc::test
