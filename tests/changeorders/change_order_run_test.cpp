// The change-order document as a run of the shared report output, and the
// subcontract-data window that prints a line's contract: the previewed
// pages, the e-mail to the document's addressee, the stop on a missing
// record, and what printing leaves as it was (tables, the caller's buffers,
// an unsaved line).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "budget/budget_line_windows.h"
#include "document_fixture.h"
#include "frame/report_output.h"
#include "jobs/procedures.h"
#include "jobs/subcontract_print.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/requests.h"
#include "platform/ui/snapshot.h"
#include "support/driver.h"
#include "support/report_fixture.h"
#include "support/smtp_sink.h"

namespace vltjc::test {
namespace {

namespace fs = std::filesystem;
using namespace vlt::tables;
using vlt::testing::must;
using vlt::operator""_d;

// Every row of a table as its stored values, in record order.
std::vector<std::string> tableDump(vlt::data::FileBase& file) {
  // The walk goes through the table's own global file object, so it overwrites that object's
  // record buffer. Tests therefore take their dumps before or after the session's work, or copy a
  // record they still need before dumping.
  std::vector<std::string> rows;
  EXPECT_EQ(file.ensureOpen(), 0);
  file.clear();
  // A table whose order cannot be set gives an empty list, while an `ensureOpen` error is recorded
  // as a test failure and the walk still goes on.
  if (file.setFileOrder() != 0) return rows;
  while (file.next() == 0) {
    std::string row;
    for (const vlt::data::Value& value : file.encode()) {
      // Text is taken as stored and numbers go through `std::to_string`, so reals compare to six
      // decimals. A value of another kind adds only its separator.
      if (const auto* text = std::get_if<std::string>(&value)) row += *text;
      else if (const auto* number = std::get_if<std::int64_t>(&value)) row += std::to_string(*number);
      else if (const auto* real = std::get_if<double>(&value)) row += std::to_string(*real);
      // The bar after each value keeps neighbours apart: "ab", "c" gives "ab|c|" and "a", "bc"
      // gives "a|bc|", which would otherwise both read "abc".
      row += '|';
    }
    rows.push_back(row);
  }
  return rows;
}

// Keyed by table name, so a test can take out the one table it expects to change and compare the
// rest in a single step.
std::map<std::string, std::vector<std::string>> documentTables() {
  std::map<std::string, std::vector<std::string>> tables;
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{
           &JCCost, &Access_JCCOH, &Access_JCCOD, &JCHeader, &ARCust, &APVendor, &Images, &Systems})
    tables[file->name()] = tableDump(*file);
  return tables;
}

// `run` adds entries in the order the windows come up, so the element order in an expectation is
// also the order in which the user would see them.
struct Seen {
  std::vector<std::string> previews;  // "Page n of m" of each previewer
  std::vector<std::string> notices;   // "caption: text" of each message box
  std::vector<std::string> windows;   // titles of the other windows
};

class DocumentRun : public ChangeOrderDocumentTest {
 protected:
  // The base class and `sink_` are both built before this body runs, so the company folder exists
  // and the sink's port is known when the mail settings are written.
  DocumentRun() {
    // The stream is a temporary and closes at the end of this statement, so the settings are
    // complete on disk before a test starts its session.
    std::ofstream(company_.folder() / "Email.ini") << "[SMTP]\nServer=127.0.0.1\nPort=" << sink_.port()
                                                   << "\nSecurity=none\nFromAddress=office@summit.example\n";
  }

  // Runs `work` in the session; the previewer is answered with `button`,
  // message boxes with their first button, `window` works any other window.
  Seen run(std::function<void()> work, const char* button = "Close",
           std::function<void(const vlt::ui::WindowSnapshot&)> window = {}) {
    // `work` runs in the driver's session while this loop plays the user, handling the top window
    // once per pass. A window that is still open, or comes back to the top, is handled again on a
    // later pass.
    Seen seen;
    vlt::ui::Driver& driver = *driver_;
    must(driver.start(std::move(work)));
    // The wait stands both before the first check and after each pass, so `finished` and `top` are
    // asked only once the session has settled. The `continue` below also goes through that wait.
    for (must(driver.wait()); !driver.finished(); must(driver.wait())) {
      const std::optional<vlt::ui::WindowSnapshot> top = driver.top();
      if (!top) continue;
      if (top->kind == "message") {
        std::string text;
        // Hides the parameter of the same name: inside this branch it is the message box's own
        // button, while the parameter is meant for the previewer alone.
        std::string button;
        for (const vlt::ui::ControlSnapshot& control : top->controls) {
          if (control.use == "?Text") text = control.text;
          // Only the first button with a caption is kept, because later ones find `button` already
          // filled. The access marks are taken off before the caption is used as the answer.
          if (control.kind == vlt::ui::ControlKind::Button && button.empty())
            button = vlt::ui::withoutAccessMarks(control.text);
        }
        seen.notices.push_back(top->title + ": " + text);
        must(driver.answer(button));
      } else if (top->title.starts_with("Print Preview")) {
        // The page text is read before the button is pressed, since the press may close the
        // previewer and take the control with it.
        seen.previews.push_back(must(driver.control("?PageOf")).text);
        must(driver.press(button));
      } else if (window) {
        window(*top);
      } else {
        // The failure is recorded without ending the test, and the window is closed so that the
        // session can run on to its end.
        ADD_FAILURE() << "a window nobody expected: " << top->title;
        must(driver.close());
      }
    }
    return seen;
  }

  // GoogleTest builds a new fixture for each test, so the mails counted in a test are its own.
  vlt::report::test::SmtpSink sink_;
};

// The preview, the mail and the PDF left in the company folder come from one print: the previewer
// is answered with its e-mail button instead of being closed.
TEST_F(DocumentRun, PreviewsTheDocumentAndMailsItToTheAddressee) {
  const std::uint32_t coid = addOrder("CO-4", "Approved", 5000_d, 0, "Add a canopy");
  const Seen seen = run([&] { PrintChangeOrder(owner(coid)); }, "Email Report (pdf)");
  EXPECT_THAT(seen.previews, ::testing::ElementsAre("Page 1 of 1"));
  EXPECT_THAT(seen.notices, ::testing::IsEmpty());
  const std::vector<vlt::report::test::SunkMail> mails = sink_.mails();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].recipients, std::vector<std::string>{"<pat@acme.example>"});
  // The line breaks on both sides make the match a whole header line, so extra text before or
  // after the address would fail it.
  EXPECT_NE(mails[0].data.find("\r\nTo: \"Pat Owner\" <pat@acme.example>\r\n"), std::string::npos);
  EXPECT_NE(mails[0].data.find("\r\nSubject: Change Order from Summit Builders\r\n"), std::string::npos);
  const fs::path pdf = company_.folder() / "ChangeOrder.pdf";
  EXPECT_EQ(pdfPages(pdf), 1);
}

// The subcontract's addressee has no usable address here, so the e-mail button must lead to one
// message box and nothing at the sink.
TEST_F(DocumentRun, AnAddresseeWithoutMailGetsNoneAndTheUserIsToldWhy) {
  const std::uint32_t coid = addOrder("CO-5", "Approved", 0_d);
  const std::uint32_t codid = addDetail(coid, "0300S", 250_d);
  const Seen seen = run([&] { PrintChangeOrder(subcontract(codid, 12250_d)); }, "Email Report (pdf)");
  EXPECT_TRUE(sink_.mails().empty());
  ASSERT_EQ(seen.notices.size(), 1u);
  // `HasSubstr` compares literally: the three dots before the colon are part of the expected
  // message and do not stand for arbitrary text.
  EXPECT_THAT(seen.notices[0], ::testing::HasSubstr("cannot e-mail SubcontractChangeOrder.pdf to ...: the "
                                                    "recipient's address is not an e-mail address"));
}

// This test adds no order, so the ID 4242 finds no record. The run must stop before a previewer
// opens and leave the cancelled response behind.
TEST_F(DocumentRun, AMissingRecordStopsItWithTheRetrievalWarning) {
  int response = 0;
  const Seen seen = run([&] {
    PrintChangeOrder(owner(4242));
    // Read inside the session directly after the call, so the value is the one the print itself
    // left.
    response = vlt::ui::GLOBALRESPONSE();
  });
  EXPECT_THAT(seen.previews, ::testing::IsEmpty());
  ASSERT_EQ(seen.notices.size(), 1u);
  // The beginning and the later part are checked separately because the error details between them
  // are not fixed by this test.
  EXPECT_THAT(seen.notices[0], ::testing::StartsWith("Record Retrieval Error: Error: ("));
  EXPECT_THAT(seen.notices[0], ::testing::HasSubstr("attempting to access a record from the JCCOH file."));
  EXPECT_EQ(response, vlt::ui::RequestCancelled);
}

TEST_F(DocumentRun, WritesNothingAndLeavesTheCallersBuffersAsTheyWere) {
  const std::uint32_t coid = addOrder("CO-6", "Pending", 700_d, 2, "Memo");
  addDetail(coid, "0100L", 700_d);
  // Taken after the order and its detail are added, so the comparison at the end covers only what
  // the session does.
  const auto before = documentTables();
  bool kept = false;
  std::string after;
  run([&] {
    // A form holding line 0300S with an unsaved change.
    ASSERT_EQ(JCCost.ensureOpen(), 0);
    JCCost.clear();
    JCC.RecordID = lineID("0300", "S");
    ASSERT_EQ(JCCost.fetch(JCCostFile::KEYRECORDID), 0);
    JCC.Description = "Paving, edited";
    // A copy of the whole record, since `JCC` is the shared buffer that the two prints below could
    // refill with other budget lines.
    const JCCostRecord held = JCC;
    PrintChangeOrder(owner(coid, true));
    PrintChangeOrder(contract("0200", true));
    kept = JCC.RecordID == held.RecordID && JCC.Description == held.Description;
    // The form's save still writes the line it holds.
    ASSERT_EQ(JCCost.update(), 0);
    // Clearing and fetching again makes `after` come from the stored row. Without this it would
    // just repeat what the buffer held before the save.
    JCCost.clear();
    JCC.RecordID = lineID("0300", "S");
    ASSERT_EQ(JCCost.fetch(JCCostFile::KEYRECORDID), 0);
    after = vlt::clip(JCC.Description.str());
  });
  EXPECT_TRUE(kept);
  EXPECT_EQ(after, "Paving, edited");
  auto expected = before;
  auto now = documentTables();
  // Only the form's own save changed a row: line 0300S.
  ASSERT_EQ(now["JCCost"].size(), expected["JCCost"].size());
  int changed = 0;
  // Each comparison counts as 0 or 1, so the sum is the number of rows that differ. The size check
  // above keeps the index inside both lists.
  for (std::size_t i = 0; i < now["JCCost"].size(); ++i) changed += now["JCCost"][i] != expected["JCCost"][i];
  EXPECT_EQ(changed, 1);
  // The budget lines were accounted for by the count, so they leave both maps and the remaining
  // tables must match exactly.
  now.erase("JCCost");
  expected.erase("JCCost");
  EXPECT_EQ(now, expected);
}

// The procedure is opened by name and takes no arguments: the job comes from the `JCH` buffer, the
// document from `JobField`, and the mode and line from `REPORTFILTER`.
TEST_F(DocumentRun, TheSuiteCallerHandsItsGlobals) {
  const Seen seen = run(
      [] {
        // A failed ASSERT leaves only this lambda, so the session ends early and the expectations
        // after `run` are still evaluated.
        ASSERT_EQ(JCHeader.ensureOpen(), 0);
        JCHeader.clear();
        JCH.JobID = "J1";
        ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
        vlt::suite::JobField() = "Contract";
        // The mode word is filled up to ten characters ("Combined" plus two blanks) and the line's
        // ID follows directly, so the blanks are part of the layout.
        vlt::suite::REPORTFILTER() = "Combined  " + lineID("0500", "S");
        openProcedure("PrintChangeOrder");
      },
      "Email Report (pdf)");
  EXPECT_THAT(seen.previews, ::testing::ElementsAre("Page 1 of 1"));
  EXPECT_THAT(seen.notices, ::testing::IsEmpty());
  const std::vector<vlt::report::test::SunkMail> mails = sink_.mails();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].recipients, std::vector<std::string>{"<dana@roofing.example>"});
  EXPECT_EQ(pdfPages(company_.folder() / "Contract.pdf"), 1);
}

// ---- the subcontract-data window ------------------------------------------

TEST(TemplatePathSplit, SplitsAtTheLastSeparator) {
  struct Case {
    const char* path;
    const char* searchPath;
    const char* fileName;
  };
  // The third path mixes both separators and must split at the slash, the later one. The second
  // loses its trailing blanks, and a bare file name gives an empty search path.
  for (const Case& c : {Case{"C:\\Forms\\Sub.frm", "C:\\Forms", "Sub.frm"},
                        Case{"/srv/forms/sub/Sub.frm  ", "/srv/forms/sub", "Sub.frm"},
                        Case{"C:\\Forms/Sub.frm", "C:\\Forms", "Sub.frm"}, Case{"Sub.frm", "", "Sub.frm"}}) {
    const TemplatePath split = splitTemplatePath(c.path);
    EXPECT_EQ(split.searchPath, c.searchPath) << c.path;
    EXPECT_EQ(split.fileName, c.fileName) << c.path;
  }
}

using SubcontractInfo = DocumentRun;

TEST_F(SubcontractInfo, PrintsANewUnsavedLineAndLeavesFormAndTablesAsTheyWere) {
  changeCompany([](SystemsRecord& s) { s.SubcontractFormEngine = "Standard"; });
  const auto before = documentTables();
  // Filled inside the session, because the `documentTables` call below walks `JCCost` and would
  // overwrite the buffer before it could be checked.
  JCCostRecord afterPrint{};
  const Seen seen = run(
      [&] {
        ASSERT_EQ(JCHeader.ensureOpen(), 0);
        JCHeader.clear();
        JCH.JobID = "J1";
        ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
        // The budget-line form's buffer: a new line, not stored.
        JCCost.clear();
        JCC.JobID = "J1";
        JCC.CostCode = "0900";
        JCC.CostType = "S";
        JCC.EntryMask = "0900S";
        JCC.RecordID = lineID("0900", "S");
        JCC.VendorNo = 7;
        JCC.CurrentBudget = 4200_d;
        EditSubcontractInfo();
        afterPrint = JCC;
      },
      "Close",
      [&, pressed = false](const vlt::ui::WindowSnapshot& window) mutable {
        ASSERT_EQ(window.title, "Subcontract Information");
        if (pressed) {
          must(driver_->press("Close"));
          return;
        }
        // Set before the press, so the next visit takes the closing branch and does not print a
        // second time.
        pressed = true;
        must(driver_->type("?JCC:ContractNumber", "SC-900"));
        must(driver_->type("?JCC:Memo", "New dormer"));
        must(driver_->type("?JCC:PaymentDescription", "Net 15"));
        must(driver_->press("Print Contract Form"));
      });
  EXPECT_THAT(seen.previews, ::testing::ElementsAre("Page 1 of 1"));
  EXPECT_EQ(vlt::clip(afterPrint.ContractNumber.str()), "SC-900");
  EXPECT_EQ(vlt::clip(afterPrint.Memo.str()), "New dormer");
  EXPECT_EQ(vlt::clip(afterPrint.PaymentDescription.str()), "Net 15");
  // The window never edits the budget, so this shows that the rest of the unsaved line survived
  // along with the typed fields.
  EXPECT_EQ(afterPrint.CurrentBudget.value(), 4200_d);
  EXPECT_EQ(documentTables(), before) << "printing stored nothing";
  EXPECT_TRUE(seen.notices.empty());
}

TEST_F(SubcontractInfo, TheReportBuilderEngineGoesThroughItsSeam) {
  changeCompany([](SystemsRecord& s) {
    s.SubcontractFormEngine = "Draftwell";
    s.SubcontractFormPath = "C:\\Forms\\Sub.frm";
  });
  std::string searchPath, fileName, filter;
  const Seen seen = run(
      [&] {
        // Only the record ID is set and no record is fetched, so the ID is all this test gives the
        // window to pass on.
        JCCost.clear();
        JCC.RecordID = lineID("0200", "S");
        EditSubcontractInfo();
        // The globals are copied within the session, after the window has closed, and checked once
        // `run` returns.
        searchPath = vlt::suite::REPORTBUILDER().searchPath.str();
        fileName = vlt::suite::REPORTBUILDER().fileName.str();
        filter = vlt::suite::REPORTFILTER().str();
      },
      "Close",
      [&, pressed = false](const vlt::ui::WindowSnapshot&) mutable {
        must(driver_->press(pressed ? "Close" : "Print Contract Form"));
        pressed = true;
      });
  // The named form is not there: the reader says so, and the type test refuses it.
  EXPECT_THAT(seen.notices,
              ::testing::ElementsAre("Report: the form file C:\\Forms/Sub.frm does not exist",
                                     "Different report type: C:\\Forms/Sub.frm File contain report of type \"\". "
                                     "Required report type: \"PrintSubcontractDW\"!"));
  EXPECT_EQ(vlt::clip(searchPath), "C:\\Forms");
  EXPECT_EQ(vlt::clip(fileName), "Sub.frm");
  // The filter is the bare line ID here, without the leading mode word that the change-order
  // procedure expects.
  EXPECT_EQ(vlt::clip(filter), vlt::clip(lineID("0200", "S")));
}

}  // namespace
}  // namespace vltjc::test
