// The bonding settings windows driven as a person would: the job list's
// show flags and their entry, the job form's values and buttons, the
// refused requests, and "&Reset All" from the list.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "bonding/bonding_windows.h"
#include "platform/data/tables/all.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/ini.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/driver.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "support/builders.h"
#include "support/driver.h"
#include "support/temp_company.h"

namespace vltjc::testing {
namespace {

using namespace vlt::test;
using namespace vlt::tables;
using vlt::operator""_d;
using vlt::testing::columnTexts;
using vlt::testing::must;
namespace ui = vlt::ui;

// Three jobs cover the list's show flags: A100 is active and open with hand-filled figures, B200
// has no active flag, and C300 is both active and closed. B200 already has status "E" and no
// bonding figures, which matters to the count in the reset test.
class BondingWindows : public ::testing::Test {
 protected:
  BondingWindows() {
    // The windows and ini() must mean the same file, so the INI path is the temporary company's
    // folder. The destructor sets it back to empty, so a later test does not inherit a folder that
    // is gone.
    vlt::suite::setINIPATH(company_.folder());
    aJob("A100")
        .withContract(1000_d)
        .withBilled(400_d)
        .with(&JCHeaderRecord::EstimatedTotalCost, 900_d)
        .with(&JCHeaderRecord::PriorYearsCost, 50_d)
        .with(&JCHeaderRecord::CompletionStatus, std::string("C"))
        .with(&JCHeaderRecord::Active, std::uint8_t{1})
        .insert();
    aBudgetLine("A100", "100", "L").withBudget(600_d).withCostToDate(250_d).insert();
    aBudgetLine("A100", "200", "M").withBudget(300_d).withCostToDate(70_d).insert();
    aJob("B200").with(&JCHeaderRecord::CompletionStatus, std::string("E")).insert();  // inactive
    aJob("C300")
        .with(&JCHeaderRecord::Active, std::uint8_t{1})
        .with(&JCHeaderRecord::Closed, std::uint8_t{1})
        .with(&JCHeaderRecord::CompletionStatus, std::string("C"))
        .insert();
  }
  ~BondingWindows() override { vlt::suite::setINIPATH({}); }

  std::filesystem::path ini() const { return company_.folder() / "Veltrane.ini"; }
  // Leaves the window open for the test to drive. Pair it with closeList(), whose wait() lets the
  // session finish before the test reads the INI entry or stored jobs.
  void openList(int request = 0) {
    must(driver_.start([request] {
      ui::GLOBALREQUEST() = request;
      BrowseJobParameters();
    }));
  }
  std::vector<std::string> jobsShown() { return columnTexts(must(driver_.control("?List")), 1); }
  std::string text(std::string_view control) { return must(driver_.control(control)).text; }
  void closeList() {
    must(driver_.press("?Close"));
    must(driver_.wait());
  }
  // Fills the key in the shared JCH buffer, fetches by it and returns a copy. The check is EXPECT
  // because gtest's ASSERT cannot be used in a function that returns a value, so a failed fetch is
  // reported and the test goes on.
  static JCHeaderRecord storedJob(const char* id) {
    JCHeader.clear();
    JCH.JobID = id;
    EXPECT_EQ(JCHeader.fetch(JCHeader.KEYJOBID), 0);
    return JCH;
  }

  // Declared before the driver, whose options take this company's folder. Members are destroyed in
  // reverse, so the driver goes first.
  TempCompany company_{allTables()};
  vlt::testing::WarningRecorder warnings_;
  ui::Driver driver_{ui::SessionOptions{.userId = "ADM", .company = company_.folder()}};
};

// The entry is one character per flag: active, inactive, closed. C300 is active too but follows
// the closed flag alone, so "1" lists only A100. Missing characters count as off ("1" is written
// back as "100"), as does anything but "1" ("x1" becomes "010"), while an empty entry turns all
// three on.
TEST_F(BondingWindows, ShowFlagsComeFromTheEntryAndGoBackToIt) {
  struct Case {
    const char* stored;
    std::vector<std::string> shown;
    const char* written;
  };
  const std::vector<Case> cases{
      {"101", {"A100", "C300"}, "101"},
      {"1", {"A100"}, "100"},
      {"000", {}, "000"},
      {"", {"A100", "B200", "C300"}, "111"},
      {"x1", {"B200"}, "010"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(vlt::writeIni(ini(), "Korrind Veltrane", "BondingJobs", c.stored).ok());
    openList();
    EXPECT_EQ(driver_.top()->title, "Change Settings for Bonding Report Printing");
    EXPECT_EQ(jobsShown(), c.shown) << c.stored;
    closeList();
    EXPECT_EQ(vlt::readIni(ini(), "Korrind Veltrane", "BondingJobs", ""), c.written) << c.stored;
  }
  // Ticking a box has to refresh the open list at once, and closing has to store it: "100" becomes
  // "101".
  ASSERT_TRUE(vlt::writeIni(ini(), "Korrind Veltrane", "BondingJobs", "100").ok());
  openList();
  must(driver_.check("?ShowClosed", true));
  EXPECT_EQ(jobsShown(), (std::vector<std::string>{"A100", "C300"}));
  closeList();
  EXPECT_EQ(vlt::readIni(ini(), "Korrind Veltrane", "BondingJobs", ""), "101");
}

TEST_F(BondingWindows, TheFormShowsOpeningValuesAndResetValuesThenCancelStoresNothing) {
  openList();
  must(driver_.pick("?List", 1));
  must(driver_.press("?Change"));
  EXPECT_EQ(driver_.top()->title, "Changing Job Parameters  (Job A100)");
  // The sums of the two budget lines: 600 + 300 budgeted, 250 + 70 spent.
  EXPECT_EQ(text("?TotalBudget"), "900.00");
  EXPECT_EQ(text("?CostToDate"), "320.00");
  EXPECT_EQ(text("?OpeningContract"), "1,000.00");
  EXPECT_EQ(text("?OpeningEstimate"), "900.00");
  must(driver_.press("?ResetValues"));
  EXPECT_EQ(driver_.top()->title, "Confirm Reset User-Defined Values");
  must(driver_.answer("&Yes"));
  EXPECT_EQ(text("?JCH:EstimatedTotalCost"), "0.00");
  EXPECT_EQ(text("?OpeningEstimate"), "900.00");  // the opening value stays
  // Set before Cancel is pressed, so the answer is in place when the warning comes up.
  warnings_.answer(23, ui::button::Yes);
  must(driver_.press("?Cancel"));
  EXPECT_EQ(driver_.top()->title, "Change Settings for Bonding Report Printing");
  closeList();
  // The reset touched only the form's record, so after Cancel the stored job still has its 900 and
  // its "C".
  EXPECT_EQ(storedJob("A100").EstimatedTotalCost.value(), 900_d);
  EXPECT_EQ(storedJob("A100").CompletionStatus.str(), "C");
}

// A100 starts as "C" with no prior billings, so both checks can pass only if OK really stored the
// form.
TEST_F(BondingWindows, TheFormSavesItsValuesWithOk) {
  openList();
  must(driver_.pick("?List", 1));
  must(driver_.press("?Change"));
  must(driver_.type("?JCH:PriorYearsBillings", "123.45"));
  must(driver_.pickRadio("Incomplete"));
  must(driver_.press("?OK"));
  closeList();
  const JCHeaderRecord job = storedJob("A100");
  EXPECT_EQ(job.PriorYearsBillings.value(), 123.45_d);
  EXPECT_EQ(job.CompletionStatus.str(), "I");
}

TEST_F(BondingWindows, InsertAndDeleteAreRefusedWithTheirWarnings) {
  for (const auto& [request, warning] : {std::pair{ui::InsertRecord, 19}, std::pair{ui::DeleteRecord, 21}}) {
    // Calls the form directly, with A100 already in the record buffer and the request set last,
    // just before the call. A failed ASSERT in here leaves only the lambda.
    must(driver_.start([request] {
      ASSERT_EQ(JCHeader.ensureOpen(), 0);
      JCHeader.clear();
      JCH.JobID = "A100";
      ASSERT_EQ(JCHeader.fetch(JCHeader.KEYJOBID), 0);
      ui::GLOBALREQUEST() = request;
      UpdateJobParameters();
      EXPECT_EQ(ui::GLOBALRESPONSE(), ui::RequestCancelled);
    }));
    must(driver_.wait());
    // back() on an empty vector is undefined, so the test must stop here if no warning came.
    ASSERT_FALSE(warnings_.numbers().empty());
    EXPECT_EQ(warnings_.numbers().back(), warning);
  }
  // Exactly one warning for each refused request, none of them doubled.
  EXPECT_EQ(warnings_.numbers().size(), 2u);
}

TEST_F(BondingWindows, ResetAllCountsTheJobsItChanged) {
  openList();
  must(driver_.press("?ResetAll"));
  must(driver_.answer("&Yes"));
  // B200 has nothing to reset and is left out of the count.
  EXPECT_EQ(text("?Text"), "Process Complete, 2 Jobs Modified.");  // A100's values, C300's status
  must(driver_.answer("OK"));
  closeList();
  EXPECT_EQ(storedJob("A100").CompletionStatus.str(), "E");
}

TEST_F(BondingWindows, PriorYearWindowProceedsOnlyWithAPeriodAndSaysHowItWent) {
  // A period that ends in a later year: known, but not the default.
  aRow(GLFISCAL)
      .with(&GLFISCALRecord::FISCALPERIOD, vlt::Decimal(12))
      .with(&GLFISCALRecord::ENDDATE, vlt::date(12, 31, 2099))
      .insert();
  must(driver_.start([] {
    ui::GLOBALREQUEST() = 0;
    ResetPriorYear();
  }));
  EXPECT_EQ(driver_.top()->title, "Reset Prior Year Figures");
  EXPECT_EQ(text("?Period"), "");  // no fiscal period ends before this year
  // With the period empty, Proceed must leave the window open and show no closing message. Typing
  // 12 is then accepted, though that period was not offered as the default.
  must(driver_.press("?Proceed"));
  EXPECT_EQ(driver_.top()->title, "Reset Prior Year Figures");  // nothing ran
  must(driver_.type("?Period", "12"));
  must(driver_.press("?Proceed"));
  EXPECT_EQ(text("?Text"), "Process Completed Successfully.");
  must(driver_.answer("OK"));
  must(driver_.wait());
  EXPECT_EQ(storedJob("A100").PriorYearsCost.value(), 0_d);  // no ledger: the hand-filled figure is cleared
}

}  // namespace
}  // namespace vltjc::testing
