// The detail listing's saved-format list worked through the window driver:
// what it mends as it opens, and which listing its Print runs for which
// format, as the printer's first page shows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/report_output.h"
#include "platform/data/tables/all.h"
#include "platform/runtime/program.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/driver.h"
#include "platform/ui/requests.h"
#include "reportdefs/detail_listing_definition.h"
#include "reports/detail/detail_definition.h"
#include "reports/detail/detail_format_windows.h"
#include "support/builders.h"
#include "support/driver.h"
#include "support/saved_definitions.h"
#include "support/temp_company.h"

namespace vltjc::detail_listing {
namespace {

namespace fs = std::filesystem;
using namespace vlt::tables;
using vlt::operator""_d;
using vlt::testing::must;
using ::testing::HasSubstr;
namespace ui = vlt::ui;

class DetailFormatList : public ::testing::Test {
 protected:
  DetailFormatList() {
    for (const char* user : {"ABC", "OWN"})
      vlt::test::aRow(USERFILE).with(&USERFILERecord::USERID, std::string(user)).insert();
    vlt::test::aJob("J1").named("Alpha").with(&JCHeaderRecord::Active, std::uint8_t{1}).insert();
    const vlt::test::BudgetLineBuilder line = vlt::test::aBudgetLine("J1", "100", "M");
    line.insert();
    vlt::test::aLedgerLine(line).debit(10_d).insert();
    fs::create_directories(printer());
  }

  fs::path printer() const { return company_.folder() / "printer"; }

  static JCLimitsRecord saved(const std::string& title, const std::function<void(JCLimitsRecord&)>& change = {}) {
    return vlt::test::saveDefinition(newDetailListingDefinition("ABC"), title, change);
  }

  // The list as user ABC opens it, printing to the file printer without
  // preview; `before` runs on the session's thread first.
  ui::Driver& openList(const std::function<void()>& before = {}) {
    person_ = std::make_unique<ui::Driver>(ui::SessionOptions{.userId = "ABC", .company = company_.folder()});
    const fs::path folder = printer();
    must(person_->start([before, folder] {
      if (before) before();
      reportOutput().printer.fileFolder = folder;
      reportOutput().GLO.PRINTPREVIEW = 0;
      ui::GLOBALREQUEST() = 0;
      BrowseJCDetailLimits();
    }));
    return *person_;
  }
  void close(ui::Driver& person) {
    must(person.press("Close"));
    must(person.wait());
  }
  // The first page of every print so far, oldest first.
  std::vector<std::string> printedFirstPages() const {
    std::vector<fs::path> pdfs;
    for (const fs::directory_entry& entry : fs::directory_iterator(printer()))
      if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path());
    std::sort(pdfs.begin(), pdfs.end(), [](const fs::path& a, const fs::path& b) {
      return fs::last_write_time(a) < fs::last_write_time(b);
    });
    std::vector<std::string> pages;
    for (const fs::path& pdf : pdfs) {
      const vlt::Result<vlt::ProgramRun> ran =
          vlt::runProgram({"pdftotext", "-layout", "-f", "1", "-l", "1", pdf.string(), "-"});
      if (!ran || ran->exitCode != 0) throw std::runtime_error("pdftotext failed");
      pages.push_back(ran->output);
    }
    return pages;
  }

  vlt::test::TempCompany company_{allTables()};
  std::unique_ptr<ui::Driver> person_;
};

// A format saved before the date basis existed limits by the transaction
// date where it is read; the list, only opened and closed, writes nothing.
TEST_F(DetailFormatList, OpeningWritesNothingAndAFormatWithoutADateBasisLimitsByTheTransactionDate) {
  const JCLimitsRecord blank = saved("Blank", [](JCLimitsRecord& d) { d.BONDINGSORT = ""; d.SELECTEDDATES = 1; });
  const JCLimitsRecord posting = saved("Posting", [](JCLimitsRecord& d) { d.BONDINGSORT = "P"; d.SELECTEDDATES = 1; });

  ui::Driver& person = openList();
  EXPECT_EQ(person.top()->title, "Job Cost Detail Listing");
  close(person);
  EXPECT_EQ(vlt::test::storedDefinition(blank.LimitID).BONDINGSORT.str(), "");
  EXPECT_EQ(vlt::test::storedDefinition(posting.LimitID).BONDINGSORT.str(), "P");
  EXPECT_FALSE(LedgerLimits(vlt::test::storedDefinition(blank.LimitID)).readsPostingDate());
  EXPECT_TRUE(LedgerLimits(vlt::test::storedDefinition(posting.LimitID)).readsPostingDate());
}

// The letter in upper case picks the listing: the gatherer for D, L, S and E
// (so "e" too), which hands "e" to the listing by employee; the daily
// listing for every other letter.
TEST_F(DetailFormatList, PrintRunsTheListingOfTheFormatLetter) {
  struct Case {
    const char* letter;
    const char* title;
  };
  for (const Case& c : {Case{"e", "Job Cost Summary Listing by Employee"}, Case{"A", "Daily Job Cost Detail"},
                        Case{"D", "Job Cost Detail Listing"}}) {
    SCOPED_TRACE(c.letter);
    for (const fs::directory_entry& entry : fs::directory_iterator(printer())) fs::remove(entry.path());
    vlt::test::ensureOpen(JCLimits);
    ASSERT_EQ(JCLimits.setFileOrder(), 0);
    while (JCLimits.next() == 0) ASSERT_EQ(JCLimits.remove(), 0);
    saved(c.letter, [&c](JCLimitsRecord& d) { d.DETAILSUMMARY = c.letter; });
    ui::Driver& person = openList();
    must(person.press("&Print"));
    close(person);
    const std::vector<std::string> pages = printedFirstPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_THAT(pages[0], HasSubstr(c.title));
  }
}

// A format saved before the by-employee letters carries the old flag: it is
// stored as "E" and printed by employee.
TEST_F(DetailFormatList, PrintStoresALegacyFormatAsDetailByEmployee) {
  const JCLimitsRecord legacy = saved("Legacy", [](JCLimitsRecord& d) {
    d.DETAILSUMMARY = "D";
    d.PAGINATEJOBS = 1;
  });
  ui::Driver& person = openList();
  must(person.press("&Print"));
  close(person);
  EXPECT_EQ(vlt::test::storedDefinition(legacy.LimitID).DETAILSUMMARY.str(), "E");
  const std::vector<std::string> pages = printedFirstPages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_THAT(pages[0], HasSubstr("Job Cost Detail Listing by Employee"));
}

// A format stored as it prints is not written by Print: it prints while
// another user holds it open for change, and its row stays as it was.
TEST_F(DetailFormatList, PrintWritesNothingAndPrintsWhileAnotherUserHoldsTheFormat) {
  const JCLimitsRecord held = saved("Held", [](JCLimitsRecord& d) { d.DETAILSUMMARY = "D"; });
  vlt::test::ensureOpen(JCLimits);
  JCLimits.clear();
  JCL.LimitID = held.LimitID;
  ASSERT_EQ(JCLimits.fetch(JCLimits.KEYLIMITID), 0);
  const std::vector<vlt::data::Value> before = JCLimits.encode();
  ASSERT_EQ(JCLimits.hold(), 0);  // the other user's open form
  ui::Driver& person = openList();
  must(person.press("&Print"));
  EXPECT_EQ(person.top()->title, "Job Cost Detail Listing") << "no message stopped the print";
  close(person);
  ASSERT_EQ(JCLimits.release(), 0);
  const std::vector<std::string> pages = printedFirstPages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_THAT(pages[0], HasSubstr("Job Cost Detail Listing"));
  JCLimits.clear();
  JCL.LimitID = held.LimitID;
  ASSERT_EQ(JCLimits.fetch(JCLimits.KEYLIMITID), 0);
  EXPECT_TRUE(JCLimits.encode() == before) << "the stored row changed";
}

// Another user's locked format is never written by the list, yet it prints:
// with the old flag and "S" the list would store "E" (detail by employee);
// left alone, the listing reads the flag itself and prints the summary by
// employee, as stored.
TEST_F(DetailFormatList, ALockedFormatOfAnotherUserPrintsAsStoredWithoutTheListWritingIt) {
  const JCLimitsRecord locked = saved("Locked", [](JCLimitsRecord& d) {
    d.USERID = "OWN";
    d.LOCKED = 1;
    d.DETAILSUMMARY = "S";
    d.PAGINATEJOBS = 1;
  });
  ui::Driver& person = openList();
  must(person.press("&Print"));
  close(person);
  const std::vector<std::string> pages = printedFirstPages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_THAT(pages[0], HasSubstr("Job Cost Summary Listing by Employee"));
  EXPECT_EQ(vlt::test::storedDefinition(locked.LimitID).DETAILSUMMARY.str(), "e") << "the listing's own conversion";
}

// The copy of another user's locked format is the user's own, unlocked, and
// takes neither its job list nor its favourites.
TEST_F(DetailFormatList, ACopyOfAnotherUsersLockedFormatIsTheUsersOwnWithoutItsLists) {
  const JCLimitsRecord d = saved("Labour by job for the bank, 2026 to date", [](JCLimitsRecord& d) {
    d.USERID = "OWN";
    d.LOCKED = 1;
    d.SELECTEDJOBS = 2;
    d.DETAILSUMMARY = "e";
  });
  vlt::test::aRow(LIMLIST)
      .with(&LIMLISTRecord::TableName, std::string("JCLimits"))
      .with(&LIMLISTRecord::LimitID, static_cast<std::int32_t>(d.LimitID))
      .with(&LIMLISTRecord::LimitType, std::string("JobID"))
      .with(&LIMLISTRecord::StringValue, std::string("J1"))
      .insert();
  ui::Driver& person = openList();
  must(person.press("?Duplicate"));
  EXPECT_EQ(vlt::testing::columnTexts(must(person.control("?Browse:1")), 1),
            (std::vector<std::string>{"Copy of Labour by job for the bank, 2026", "Labour by job for the bank, 2026 to date"}));
  close(person);
  vlt::test::ensureOpen(JCLimits);
  JCLimits.clear();
  ASSERT_EQ(JCLimits.setFileOrder(), 0);
  std::vector<JCLimitsRecord> rows;
  while (JCLimits.next() == 0) rows.push_back(JCL);
  ASSERT_EQ(rows.size(), 2u);
  const JCLimitsRecord& copy = rows[1];
  EXPECT_EQ(copy.USERID.str(), "ABC");
  EXPECT_EQ(copy.LOCKED, 0);
  EXPECT_EQ(copy.DETAILSUMMARY.str(), "e");
  EXPECT_EQ(copy.SELECTEDJOBS, 2);
  vlt::test::ensureOpen(LIMLIST);
  EXPECT_EQ(LIMLIST.records(), 1) << "the job list is not copied";
}

}  // namespace
}  // namespace vltjc::detail_listing
