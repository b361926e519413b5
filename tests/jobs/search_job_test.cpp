// The record search: which rows each mode offers, how a search text finds
// them, and what the window hands back.
#include "budget/search_job.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jobs/jobs_module.h"
#include "jobs_fixture.h"
#include "platform/ui/requests.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::testing::must;

// The three jobs differ in their flags and in how much address they carry, so each show flag and
// each form of the address line has a row to prove it.
class RecordSearch : public JobsCompany {
 protected:
  RecordSearch() {
    addJob([](JCHeaderRecord& j) {  // active, with every address line
      j.JobID = "A100";
      j.JobName = "HARBOR BRIDGE";
      j.Address = "12 Quay St";
      j.Address2 = "Dock 4";
      j.City = "Portland";
      j.State = "OR";
      j.Zip = "97201";
      j.Active = 1;
    });
    addJob([](JCHeaderRecord& j) {  // inactive, no address
      j.JobID = "B200";
      j.JobName = "School Annex";
      j.Zip = "97330";
    });
    addJob([](JCHeaderRecord& j) {  // closed and inactive
      j.JobID = "C300";
      j.JobName = "Depot";
      j.Closed = 1;
    });
  }

  // Keeps the order of the list, so comparing with the expected IDs checks the order as well as
  // the choice of rows.
  static std::vector<std::string> ids(const std::vector<SearchRow>& rows) {
    std::vector<std::string> out;
    for (const SearchRow& row : rows) out.push_back(row.id);
    return out;
  }

  // Opens the search in mode "Job" with every show flag set.
  void openJobSearch() {
    // SearchJob returns when its window closes, so the line after it runs only once the test has
    // chosen or cancelled. The answer is copied out inside the session, and chosen() is current
    // only after wait().
    must(driver_->start([] {
      JobsModule& module = jobsModule();
      module.SearchMode = "Job";
      module.SearchActive = module.SearchInactive = module.SearchClosed = 1;
      module.SearchResult = "";
      SearchJob();
      chosen() = jobsModule().SearchResult.str();
    }));
  }
  // Outlives the session that writes it. It keeps the last answer until another search ends, so a
  // second search in one test first sees the value of the one before.
  static std::string& chosen() {
    static std::string value;
    return value;
  }
};

TEST_F(RecordSearch, JobsOfferedByTheShowFlagsWithTheirAddressOnOneLine) {
  struct Case {
    bool active, inactive, closed;
    std::vector<std::string> shown;
  };
  // A job must pass on both counts: C300 is closed and inactive, so it needs both of those flags.
  // With active and closed set only A100 shows; with inactive and closed set, B200 and C300.
  for (const Case& c : {Case{true, true, true, {"A100", "B200", "C300"}}, Case{true, false, true, {"A100"}},
                        Case{false, false, true, {}},                  // closed but inactive: not shown
                        Case{false, true, false, {"B200"}}, Case{false, true, true, {"B200", "C300"}}}) {
    std::vector<SearchRow> rows;
    inSession([&] { rows = searchRows("Job", c.active, c.inactive, c.closed); });
    EXPECT_EQ(ids(rows), c.shown) << c.active << c.inactive << c.closed;
  }
  std::vector<SearchRow> rows;
  inSession([&] { rows = searchRows("Job", true, true, true); });
  ASSERT_EQ(rows.size(), 3u);
  // Commas part the address lines and the state, but only a blank stands before the ZIP code.
  EXPECT_EQ(rows[0].address, "12 Quay St, Dock 4, Portland, OR 97201");
  EXPECT_EQ(rows[1].address, " 97330");  // no address lines: a blank and the ZIP code
  EXPECT_EQ(rows[0].searchText, "A100 HARBOR BRIDGE 12 Quay St, Dock 4, Portland, OR 97201");
  // No rows are offered for this mode, even with every flag set.
  inSession([&] { rows = searchRows("Vendor", true, true, true); });
  EXPECT_TRUE(rows.empty());
}

TEST_F(RecordSearch, BudgetModeOffersTheOpenJobsLinesOnly) {
  addJobRows("A100");
  addJobRows("B200");
  std::vector<SearchRow> rows;
  inSession([&] {
    // Budget mode takes its job from the global job record, so the ID is set in the same session
    // just before the call. The three flags are off and the lines are still offered.
    JCH.JobID = "A100";
    rows = searchRows("Budget", false, false, false);
  });
  // Both jobs have lines in the file; the count of two shows that those of B200 stay out.
  ASSERT_EQ(rows.size(), 2u);
  for (const SearchRow& row : rows) {
    EXPECT_FALSE(row.id.empty());
    EXPECT_TRUE(row.address.empty());
    EXPECT_EQ(row.searchText, row.id + " " + row.description);
  }
}

TEST_F(RecordSearch, ASearchTextFindsAnyPartWithoutRegardToCase) {
  const SearchRow row{"A100", "HARBOR BRIDGE", "12 Quay St", "A100 HARBOR BRIDGE 12 Quay St"};
  // The text is sought in the joined search text, so a match may cross from one part to the next:
  // "0 H" spans ID and name, "bridge 12" name and address. Nothing or blanks alone match every
  // row.
  for (const char* found : {"harbor", "bridge 12", "0 H", "quay", "", "   "}) EXPECT_TRUE(searchMatches(row, found)) << found;
  // "A1000" fails because a blank, not a 0, follows A100 in the search text.
  for (const char* missed : {"harbour", "A1000", " school"}) EXPECT_FALSE(searchMatches(row, missed)) << missed;
}

TEST_F(RecordSearch, OKHandsBackTheHighlightedRowAndCancelNothing) {
  openJobSearch();
  EXPECT_EQ(driver_->top()->title, "Search the Job File");
  EXPECT_EQ(must(driver_->control("?List")).rows.size(), 3u);
  must(driver_->type("?SearchText", "annex"));
  // The list is narrowed by Go, so the rows are read after this press.
  must(driver_->press("?Go"));
  const auto rows = must(driver_->control("?List")).rows;
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0].text, "B200");
  // With one row left by the search, the highlighted row can only be B200.
  must(driver_->press("?OK"));
  must(driver_->wait());
  EXPECT_EQ(chosen(), "B200");

  openJobSearch();
  must(driver_->type("?SearchText", "nothing like it"));
  must(driver_->press("?Go"));
  EXPECT_TRUE(must(driver_->control("?List")).rows.empty());
  must(driver_->type("?SearchText", ""));
  must(driver_->press("?Go"));  // a blank text shows every row again
  EXPECT_EQ(must(driver_->control("?List")).rows.size(), 3u);
  must(driver_->press("?Cancel"));
  must(driver_->wait());
  // clip drops trailing blanks, so the check holds whether or not the blank answer is padded.
  EXPECT_EQ(vlt::clip(chosen()), "");
}

TEST_F(RecordSearch, MovingOntoOKChoosesAndOKOnAnEmptyListAnswersBlank) {
  openJobSearch();
  must(driver_->type("?SearchText", "depot"));
  must(driver_->press("?Go"));
  must(driver_->focus("?OK"));  // leaving the list for OK chooses its row
  // No button was pressed: moving the focus was enough to end the window and the session.
  must(driver_->wait());
  EXPECT_EQ(chosen(), "C300");

  must(driver_->start([] {
    JobsModule& module = jobsModule();
    module.SearchMode = "Job";
    module.SearchActive = module.SearchInactive = module.SearchClosed = 1;
    module.SearchResult = "A100";  // a caller that forgot to clear it
    SearchJob();
    chosen() = jobsModule().SearchResult.str();
  }));
  // With no row to take, OK must still overwrite the A100 set above, or the caller would take an
  // old value for a choice.
  must(driver_->type("?SearchText", "nothing like it"));
  must(driver_->press("?Go"));
  must(driver_->press("?OK"));
  must(driver_->wait());
  EXPECT_EQ(vlt::clip(chosen()), "");
}

}  // namespace
}  // namespace vltjc::test
