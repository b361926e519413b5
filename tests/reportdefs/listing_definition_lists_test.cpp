// The lists of the listing and summary definitions worked through the window
// driver: each list shows its own kind only, its buttons by how it was
// opened, its favourite's caption; Delete's lock guard, Print's numbering,
// the direct print, and the summary list's hand-over to the summary server.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "frame/report_output.h"
#include "jobs/procedures.h"
#include "platform/data/company.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/program.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/driver.h"
#include "platform/ui/requests.h"
#include "platform/ui/warnings.h"
#include "reportdefs/listing_definition_windows.h"
#include "reportdefs/listing_definitions.h"
#include "reportdefs/report_run.h"
#include "reportdefs/summary_definition.h"
#include "reportdefs_fixture.h"
#include "support/builders.h"
#include "support/driver.h"

namespace vltjc::testing {
namespace {

namespace fs = std::filesystem;
using namespace vlt::tables;
using vlt::operator""_d;
using vlt::testing::closeWindow;
using vlt::testing::listTitles;
using vlt::testing::expectVisibility;
using vlt::testing::must;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace ui = vlt::ui;

// The five lists share their behaviour, so most tests loop over these rows. The kind is what a
// definition's REPORT field holds, the title belongs to the list's window, and the caption is the
// text stored with a favourite.
struct ListMember {
  const char* name;
  std::string_view kind;
  const char* title;
  const char* caption;
  void (*list)();
};

// The favourites test expects its captions in this order, so a new row here also needs its caption
// added there.
const ListMember kMembers[] = {
    {"JobListing", job_listing::kKind, "Job Listing", "J/C Job Listing", &BrowseJobListLimits},
    {"CodeListing", code_listing::kKind, "Code Dictionary Listing", "J/C Cost Code Listing", &BrowseJCCodeListLimits},
    {"TotalsByClass", totals_by_class::kKind, "Job Totals by Classification", "J/C Job Totals by Class",
     &BrowseJobTotalsByClassLimits},
    {"EquipmentUsage", equipment_usage::kKind, "Equipment Usage by Job", "J/C Equipment Usage",
     &BrowseEquipmentUsageByJobLimits},
    {"Summary", kSummaryReport, "Job Summary Reports", "J/C Summary Report", &BrowseJCSummaryLimits},
};

// What a list's session left behind when the list closed.
struct AfterList {
  // The three globals are copied here as soon as the list returns, because the test reads them
  // after the session has ended. The value -1 means that no list has returned yet.
  int response = -1;
  int preview = -1;
  int fieldReports = -1;
};

class ListingLists : public ReportDefsTest {
 protected:
  ListingLists() {
    addUser("ABC", 0, userOptions('1', '0'));
    addUser("OWN", 0, userOptions('1', '0'));
  }

  // Inserts a definition through the table's global buffer and returns a copy of it, with the
  // LimitID it was given. The buffer is cleared first so that nothing carries over from the row
  // before. The callback runs last and may override the owner or the title.
  static JCLimitsRecord saved(std::string_view kind, const std::string& title,
                              const std::function<void(JCLimitsRecord&)>& change = {}) {
    vlt::test::ensureOpen(JCLimits);
    JCLimits.clear();
    JCL.REPORT = kind;
    JCL.USERID = "ABC";
    JCL.ReportTitle = title;
    if (change) change(JCL);
    EXPECT_EQ(JCLimits.insert(), 0);
    return JCL;
  }
  // Works on the company's store with the sqlite3 program, past the table layer, to set up states
  // that an ordinary insert does not give, such as a chosen LimitID or a missing table. A failed
  // ASSERT leaves only this helper; the calling test carries on.
  void sql(const std::string& statement) const {
    const std::string store = vlt::data::Company(company_.folder()).storePath().string();
    const vlt::Result<vlt::ProgramRun> ran = vlt::runProgram({"sqlite3", "-batch", store, statement});
    ASSERT_TRUE(ran && ran->exitCode == 0) << statement;
  }

  // Starts a list in a new session and replaces the one before, so earlier references to a driver
  // are no longer valid. "only" is a limit ID to show alone, with 0 for the full list, and
  // "preview" is the print preview setting in force when the list opens.
  ui::Driver& openList(void (*list)(), int request = 0, std::int32_t only = 0, const std::string& user = "ABC",
                       int preview = 1) {
    person_ = std::make_unique<ui::Driver>(ui::SessionOptions{.userId = user, .company = company_.folder()});
    const fs::path folder = company_.folder() / "printer";
    fs::create_directories(folder);
    must(person_->start([this, list, request, only, preview, folder] {
      vlt::suite::GlobalReportLimit() = only;
      reportOutput().printer.fileFolder = folder;
      reportOutput().GLO.PRINTPREVIEW = static_cast<std::uint8_t>(preview);
      // The 9 is a marker. Printing from the summary list sets this to 0 or 1, so a 9 found
      // afterwards means the print never got that far.
      reportRun().FIELDRPTPASSER = 9;
      ui::GLOBALREQUEST() = request;
      list();
      after_ = {ui::GLOBALRESPONSE(), reportOutput().GLO.PRINTPREVIEW, reportRun().FIELDRPTPASSER};
    }));
    return *person_;
  }
  static bool visible(ui::Driver& person, const char* control) { return must(person.control(control)).visible; }

  std::unique_ptr<ui::Driver> person_;
  AfterList after_;
};

// Each list shows the definitions of its kind by title, names its favourites
// after itself, and answers by how it was opened.
TEST_F(ListingLists, EachListShowsItsOwnKindByTitleWithItsButtonsAndCaption) {
  // All "B" titles are stored before the "A" titles, so a list in the order of storing would show
  // B first. The expected A, B order therefore proves sorting by title.
  for (const ListMember& member : kMembers) saved(member.kind, std::string("B ") + member.name);
  for (const ListMember& member : kMembers) saved(member.kind, std::string("A ") + member.name);
  for (const ListMember& member : kMembers) {
    SCOPED_TRACE(member.name);
    struct Mode {
      int request;
      bool formButtons;
      int response;
    };
    // Closing a list opened for selection without choosing anything answers as cancelled; the
    // other two ways of opening answer as completed. Only the view request hides Insert, Change
    // and Delete.
    for (const Mode mode : {Mode{0, true, ui::RequestCompleted}, Mode{ui::SelectRecord, true, ui::RequestCancelled},
                            Mode{ui::ViewRecord, false, ui::RequestCompleted}}) {
      ui::Driver& person = openList(member.list, mode.request);
      EXPECT_EQ(person.top()->title, member.title);
      EXPECT_THAT(listTitles(person), ElementsAre(std::string("A ") + member.name, std::string("B ") + member.name));
      for (const char* form : {"&Insert", "&Change", "&Delete"})
        EXPECT_EQ(visible(person, form), mode.formButtons) << form << " " << mode.request;
      for (const char* shown : {"?Favorite", "?Duplicate", "&Print", "Close", "Help"})
        EXPECT_TRUE(visible(person, shown)) << shown << " " << mode.request;
      closeWindow(person);
      EXPECT_EQ(after_.response, mode.response) << mode.request;
    }
    // One more plain session per kind adds a single favourite, so the table ends with five rows in
    // the order of kMembers.
    ui::Driver& person = openList(member.list);
    must(person.press("?Favorite"));
    must(person.answer("OK"));
    closeWindow(person);
  }
  vlt::test::ensureOpen(MemLimit);
  std::vector<std::string> captions;
  ASSERT_EQ(MemLimit.setFileOrder(), 0);
  while (MemLimit.next() == 0) captions.push_back(vlt::clip(ML.Caption.str()));
  EXPECT_THAT(captions, ElementsAre("J/C Job Listing", "J/C Cost Code Listing", "J/C Job Totals by Class",
                                    "J/C Equipment Usage", "J/C Summary Report"));
}

// Opened for a favourite whose limit ID needs more than 16 bits: that one
// definition, or nothing when the ID is another kind's.
TEST_F(ListingLists, AFavouriteAbove65535ShowsThatDefinitionAloneAndAnotherKindsShowsNothing) {
  // Three definitions of the same kind tell a right answer from a wrong one. If "Wide" was given
  // number 2, it becomes 70002 and "Wrapped" becomes 70002 - 65536 = 4466. A list that kept only
  // 16 bits of the ID would show "Wrapped"; one that ignored the ID would show all three.
  for (const ListMember& member : kMembers) {
    SCOPED_TRACE(member.name);
    saved(member.kind, "Other");
    const JCLimitsRecord wide = saved(member.kind, "Wide");
    const std::uint32_t id = 70000 + wide.LimitID;  // 70000 + n wraps to 4464 + n in 16 bits
    sql("UPDATE JCLimits SET LimitID = " + std::to_string(id) + " WHERE LimitID = " + std::to_string(wide.LimitID));
    const JCLimitsRecord wrapped = saved(member.kind, "Wrapped");
    sql("UPDATE JCLimits SET LimitID = " + std::to_string(id - 65536) + " WHERE LimitID = " +
        std::to_string(wrapped.LimitID));

    ui::Driver& person = openList(member.list, 0, static_cast<std::int32_t>(id));
    EXPECT_THAT(listTitles(person), ElementsAre("Wide"));
    // The first group must be hidden and the second shown: a list opened for one favourite can
    // still change, duplicate and print it, but not insert, delete or add a favourite.
    expectVisibility(person, {"&Insert", "&Delete", "?Favorite"}, {"&Change", "?Duplicate", "&Print", "Close", "Help"});
    closeWindow(person);

    // The ID exists, but under a kind that none of these lists shows. The list must match kind and
    // ID together, and so stays empty.
    const JCLimitsRecord foreign = saved("Analysis Report", "Foreign");
    ui::Driver& again = openList(member.list, 0, static_cast<std::int32_t>(foreign.LimitID));
    EXPECT_TRUE(listTitles(again).empty());
    closeWindow(again);
    // Emptied so that the next kind starts with no rows and no clash with the numbers chosen here.
    sql("DELETE FROM JCLimits");
  }
}

// With no row selected, Duplicate and Favourite are silent and Print answers with a message. The
// record counts after the loop confirm that none of the five lists stored anything.
TEST_F(ListingLists, DuplicateFavouriteAndPrintDoNothingOnAnEmptyList) {
  for (const ListMember& member : kMembers) {
    SCOPED_TRACE(member.name);
    ui::Driver& person = openList(member.list);
    must(person.press("?Duplicate"));
    must(person.press("?Favorite"));
    EXPECT_EQ(person.top()->title, member.title) << "no message for the favourite";
    must(person.press("&Print"));
    EXPECT_EQ(person.top()->title, "No Report Format Selected");
    EXPECT_EQ(vlt::testing::messageIcon(person), "exclamation");
    must(person.answer("OK"));
    closeWindow(person);
  }
  vlt::test::ensureOpen(JCLimits);
  EXPECT_EQ(JCLimits.records(), 0);
  vlt::test::ensureOpen(MemLimit);
  EXPECT_EQ(MemLimit.records(), 0);
}

// Delete reaches the form only when no lock holds: another user's lock holds
// while that user exists, a removed owner's lock does not, and a user table
// that cannot be read keeps the lock with its error.
TEST_F(ListingLists, DeleteReachesTheFormOnlyWhenNoKnownOwnersLockHolds) {
  vlt::testing::WarningRecorder warnings;
  // The delete form asks for confirmation, and this answers it. The recorder also keeps the
  // warning numbers, which later shows how often the form was reached.
  warnings.answer(ui::warning::ConfirmDelete, ui::button::OK);
  saved(totals_by_class::kKind, "A kept", [](JCLimitsRecord& d) {
    d.USERID = "OWN";
    d.LOCKED = 1;
  });
  // No user "GON" is ever added, so this owner stands for one who has been removed.
  saved(totals_by_class::kKind, "B orphan", [](JCLimitsRecord& d) {
    d.USERID = "GON";
    d.LOCKED = 1;
  });
  ui::Driver& person = openList(&BrowseJobTotalsByClassLimits);
  // Rows are picked by their place in title order: 1 is "A kept" and 2 is "B orphan".
  must(person.pick("?Browse:1", 1));
  must(person.press("&Delete"));
  EXPECT_EQ(person.top()->title, "Report Cannot Be Deleted");
  EXPECT_EQ(vlt::testing::messageIcon(person), "exclamation");
  EXPECT_EQ(must(person.control("?Text")).text,
            "This report is locked and can only be modified or deleted by user OWN.");
  must(person.answer("OK"));
  must(person.pick("?Browse:1", 2));
  must(person.press("&Delete"));
  EXPECT_THAT(listTitles(person), ElementsAre("A kept")) << "the form deleted the orphan";

  // The table is renamed while the list is open, so the look-up of the owner fails with an error
  // instead of finding no user. The two must be told apart: a missing owner releases the lock, an
  // error does not.
  sql("ALTER TABLE USERFILE RENAME TO USERFILE_gone");
  must(person.pick("?Browse:1", 1));
  must(person.press("&Delete"));
  EXPECT_EQ(person.top()->title, "Report Cannot Be Deleted");
  EXPECT_THAT(must(person.control("?Text")).text, HasSubstr("Getting USERFILE"));
  must(person.answer("OK"));
  closeWindow(person);
  // A single confirmation was asked for, the one for the orphan. Neither attempt on "A kept" got
  // as far as the form.
  EXPECT_THAT(warnings.numbers(), ElementsAre(ui::warning::ConfirmDelete)) << "an unreadable user table keeps the lock";
  vlt::test::ensureOpen(JCLimits);
  EXPECT_EQ(JCLimits.records(), 1);
}

// A definition stored without a number is numbered before it prints, except
// in the equipment usage list; a direct print from the popup goes out without
// a preview and leaves the preview on.
TEST_F(ListingLists, PrintHandsTheLimitIdOverNumberedWhereTheListNumbersAndThePreviewComesBack) {
  struct Printed {
    std::string filter;
    int preview;
  };
  // Declared before the overrides, so it is destroyed after them and the recorder's reference
  // stays valid for as long as it can be called.
  std::vector<Printed> printed;
  auto recorder = [&printed] {
    printed.push_back({vlt::clip(vlt::suite::REPORTFILTER().str()), reportOutput().GLO.PRINTPREVIEW});
  };
  const ProcedureOverride jobListing("PrintJobListing", recorder);
  const ProcedureOverride equipment("PrintEquipmentUsageByJob", recorder);
  // The last value of each tuple tells whether the list gives a number to a definition that has
  // none. It decides which half of the checks below applies.
  for (const auto& [list, kind, numbers] :
       {std::tuple{&BrowseJobListLimits, job_listing::kKind, true},
        std::tuple{&BrowseEquipmentUsageByJobLimits, equipment_usage::kKind, false}}) {
    SCOPED_TRACE(std::string(kind));
    printed.clear();
    const JCLimitsRecord d = saved(kind, "Unnumbered");
    // An insert gives every definition a number, so the 0 has to be written directly into the
    // store.
    sql("UPDATE JCLimits SET LimitID = 0 WHERE LimitID = " + std::to_string(d.LimitID));
    ui::Driver& person = openList(list, 0, 0, "ABC", 1);
    // The right-click menu prints once on its own, and the normal button then prints a second
    // time. This gives two entries to compare, the first without a preview and the second with it.
    must(person.key("MouseRight", "&Print"));
    must(person.pickMenu("Print Report Directly to Default Printer"));
    must(person.press("&Print"));
    closeWindow(person);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].preview, 0) << "the direct print";
    EXPECT_EQ(printed[1].preview, 1) << "the next print previews";
    EXPECT_EQ(after_.preview, 1);
    vlt::test::ensureOpen(JCLimits);
    JCLimits.clear();
    ASSERT_EQ(JCLimits.setFileOrder(), 0);
    ASSERT_EQ(JCLimits.next(), 0);
    if (numbers) {
      EXPECT_GT(JCL.LimitID, 0u);
      // The filter must name the number that was stored, not just any number. The second print
      // passes the same one, so numbering happens on the first print and is not repeated.
      EXPECT_EQ(printed[0].filter, std::to_string(JCL.LimitID));
      EXPECT_EQ(printed[1].filter, printed[0].filter) << "numbered once";
    } else {
      EXPECT_EQ(JCL.LimitID, 0u);
      // This list passes the 0 on as it is and leaves the stored row without a number.
      EXPECT_EQ(printed[0].filter, "0");
    }
    sql("DELETE FROM JCLimits");
  }
}

// The summary list gives the server the whole definition: B, C and D reach
// their summaries, FIELDRPTPASSER is 1 only for the option 1.
class SummaryListPrint : public ListingLists {
 protected:
  // One active job with a contract and a budget line gives the summaries something to print. It
  // has to be active because the definitions used here ask for active jobs.
  SummaryListPrint() {
    vlt::test::aJob("J1")
        .named("Alpha")
        .withContract(1000_d)
        .with(&JCHeaderRecord::Active, std::uint8_t{1})
        .insert();
    vlt::test::aBudgetLine("J1", "100", "L").withBudget(800_d).insert();
  }
  std::vector<fs::path> printedPdfs() const {
    std::vector<fs::path> pdfs;
    // Reading a directory that does not exist would throw, and this is called before the first
    // list has created the folder.
    fs::create_directories(company_.folder() / "printer");
    for (const fs::directory_entry& entry : fs::directory_iterator(company_.folder() / "printer"))
      if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path());
    return pdfs;
  }
};

// Here the real print runs: with the preview off, the report ends up as a PDF in the printer
// folder, and its title tells which summary was reached.
TEST_F(SummaryListPrint, EachLetterReachesItsSummaryWithTheFieldReportFlag) {
  struct Case {
    char letter;
    std::uint8_t fieldReports;
    const char* title;
    int passed;
  };
  // The three cases cover the values 1, 0 and 2 of the option. The 2 arrives as 0, so the flag is
  // not simply a copy of the option.
  for (const Case c : {Case{'B', 1, "Job Cost Billings vs. Income", 1},
                       Case{'C', 0, "Job Cost vs. Billing Summary", 0},
                       Case{'D', 2, "Comprehensive Job Summary Report", 0}}) {
    SCOPED_TRACE(c.letter);
    // The PDF of the case before is removed first, so that finding exactly one file afterwards
    // means this case printed it.
    for (const fs::path& pdf : printedPdfs()) fs::remove(pdf);
    saved(kSummaryReport, std::string("Summary ") + c.letter, [c](JCLimitsRecord& d) {
      summary::summaryType(d) = std::string(1, c.letter);
      d.FIELDREPORTSCURRENT = c.fieldReports;
      summary::printActiveJobs(d) = 1;
    });
    ui::Driver& person = openList(&BrowseJCSummaryLimits, 0, 0, "ABC", 0);
    must(person.press("&Print"));
    closeWindow(person);
    EXPECT_EQ(after_.fieldReports, c.passed);
    const std::vector<fs::path> pdfs = printedPdfs();
    ASSERT_EQ(pdfs.size(), 1u);
    // Only the first page is converted, since the title is expected there. The final "-" sends the
    // text to standard output, where the test can read it.
    const vlt::Result<vlt::ProgramRun> text =
        vlt::runProgram({"pdftotext", "-layout", "-f", "1", "-l", "1", pdfs[0].string(), "-"});
    ASSERT_TRUE(text && text->exitCode == 0);
    EXPECT_THAT(text->output, HasSubstr(c.title));
    sql("DELETE FROM JCLimits");
  }
}

TEST_F(SummaryListPrint, ADefinitionDeletedMeanwhileIsToldAndNothingPrints) {
  saved(kSummaryReport, "Gone", [](JCLimitsRecord& d) { summary::summaryType(d) = "B"; });
  ui::Driver& person = openList(&BrowseJCSummaryLimits, 0, 0, "ABC", 0);
  // The row goes after the list has loaded, so the list still shows it and Print can be pressed.
  // The definition is read again before printing, and that is where its absence is noticed.
  sql("DELETE FROM JCLimits");
  must(person.press("&Print"));
  EXPECT_EQ(person.top()->title, "Record Retrieval Error");
  EXPECT_THAT(must(person.control("?Text")).text, HasSubstr("JCLimits"));
  must(person.answer("OK"));
  closeWindow(person);
  EXPECT_TRUE(printedPdfs().empty());
  EXPECT_EQ(after_.fieldReports, 9) << "the server was not reached";
}

}  // namespace
}  // namespace vltjc::testing
