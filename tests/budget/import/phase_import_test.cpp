// Billing phases imported from a file: what each format and field becomes,
// the window's preview and its buttons, the question before phases are
// replaced, change orders' own phases kept with their links, a file with
// lines that do not read, and imports that cannot be written.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "budget/budget_fixture.h"
#include "budget/import/import_reader.h"
#include "budget/import/phase_import.h"
#include "budget/import/phase_import_window.h"
#include "platform/data/file.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/jc_phase.h"
#include "platform/data/transaction.h"
#include "platform/runtime/text.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::clip;
using vlt::testing::columnTexts;
using vlt::testing::must;

// Imports billing phases in a driver session and compares what is stored with what the file or the
// lines said. Some tests pass lines straight to importBillingPhaseLines; others go through the
// window, where a source is picked, previewed and then imported. The import may ask before
// replacing phases, so a test answers its messages and calls wait() before it reads end_ or the
// stored records. The helpers share the record buffers JCP, JCB and JCL, which is why they clear a
// buffer before filling it or searching with it.
constexpr const char* kPhaseJob = "J500";

// The parts of a stored phase that most comparisons need. The amount is text, so its two decimals
// are compared as well; place is the phase's SortID, and coid is not 0 for a phase tied to a
// change order by number.
struct ImportedPhaseRow {
  std::uint32_t number = 0;
  std::uint16_t place = 0;
  std::uint32_t coid = 0;
  std::string description;
  std::string amount;
  bool operator==(const ImportedPhaseRow&) const = default;
};

// Lets a failed comparison print the rows in a readable form.
std::ostream& operator<<(std::ostream& out, const ImportedPhaseRow& p) {
  return out << "{" << p.number << ", " << p.place << ", " << p.coid << ", " << p.description << ", " << p.amount
             << "}";
}

class PhaseImport : public BudgetCompany {
 protected:
  PhaseImport() { addJob(kPhaseJob, ""); }

  void write(const std::string& name, const std::string& content) {
    std::ofstream(company_.folder() / name, std::ios::binary) << content;
  }
  // Builds the record without storing it. The file name doubles as the source's title, which is
  // how the window's list shows it.
  static JCLimitsRecord source(const char* file, char format, const char* layout, bool header = false) {
    JCLimitsRecord s{};
    s.REPORT = kBillingPhaseImportKind;
    s.ReportTitle = file;
    importFileFormat(s) = static_cast<std::uint8_t>(format);
    fileToImport(s) = file;
    importLayoutText(s) = layout;
    fileHasHeaderRecord(s) = header ? 1 : 0;
    return s;
  }
  // The window lists stored sources, so tests that pick one there must save it first. The whole
  // record is copied into JCL, which replaces whatever the buffer held.
  static void saveSource(const JCLimitsRecord& s) {
    ASSERT_EQ(JCLimits.ensureOpen(), 0);
    JCL = s;
    ASSERT_EQ(JCLimits.insert(), 0);
  }
  // A phase of the job; its link to the budget line `linked` when given.
  static std::uint32_t addPhase(const std::string& job, std::uint32_t number, std::uint16_t place,
                                std::uint32_t coid = 0, const std::string& linked = {}) {
    EXPECT_EQ(JCPhase.ensureOpen(), 0);
    JCPhase.clear();
    JCP.JobID = job;
    JCP.PhaseNumber = number;
    JCP.SortID = place;
    JCP.COID = coid;
    JCP.Description = "Old " + std::to_string(number);
    // The amount follows from the number, so phase 9 is stored with 900.00 and a mixed-up row
    // shows in a comparison.
    JCP.ContractAmount = vlt::Decimal(100 * static_cast<int>(number));
    EXPECT_EQ(JCPhase.insert(), 0);
    // The link made below refers to its phase by this record number, not just by phase number.
    const std::uint32_t id = JCP.RecordID;
    if (!linked.empty()) {
      EXPECT_EQ(JCBillCode.ensureOpen(), 0);
      JCBillCode.clear();
      JCB.JobID = job;
      JCB.Phase = static_cast<std::int16_t>(number);
      // The link holds the cost code and the type together, as in 0100L for code 0100 and type L.
      JCB.CostCode = linked;
      JCB.JCPRecordID = id;
      EXPECT_EQ(JCBillCode.insert(), 0);
    }
    return id;
  }
  static std::vector<ImportedPhaseRow> storedPhases(const std::string& job = kPhaseJob) {
    std::vector<ImportedPhaseRow> found;
    EXPECT_EQ(JCPhase.ensureOpen(), 0);
    JCPhase.clear();
    JCP.JobID = job;
    if (JCPhase.setFrom(JCPhaseFile::KEYJOBID) != 0) return found;
    // The search sets a starting point and next() then runs on into other jobs, so the loop must
    // stop when the job changes. Stored text is clipped before it is compared.
    while (JCPhase.next() == 0 && clip(JCP.JobID.str()) == job)
      found.push_back({JCP.PhaseNumber, JCP.SortID, JCP.COID, clip(JCP.Description.str()),
                       JCP.ContractAmount.value().toString()});
    return found;
  }
  // The job's first phase as stored.
  static JCPhaseRecord firstPhase(const std::string& job = kPhaseJob) {
    EXPECT_EQ(JCPhase.ensureOpen(), 0);
    JCPhase.clear();
    JCP.JobID = job;
    EXPECT_EQ(JCPhase.setFrom(JCPhaseFile::KEYJOBID), 0);
    EXPECT_EQ(JCPhase.next(), 0);
    return JCP;
  }
  // Every link: cost code and the record number of its phase.
  static std::vector<std::pair<std::string, std::uint32_t>> storedLinks() {
    std::vector<std::pair<std::string, std::uint32_t>> found;
    EXPECT_EQ(JCBillCode.ensureOpen(), 0);
    JCBillCode.clear();
    // Reads the links of every job, so a test can see both what was removed and what another job
    // kept.
    if (JCBillCode.set(JCBillCodeFile::KEYRECORDID) != 0) return found;
    while (JCBillCode.next() == 0) found.emplace_back(clip(JCB.CostCode.str()), JCB.JCPRecordID);
    return found;
  }
  // For billing phases the cost code field of an import line carries the phase number.
  static ImportLine phaseLine(const char* number, const char* description, int amount) {
    ImportLine line;
    line.IQCOSTCODE = number;
    line.IQDESCRIPTION = description;
    line.IQAMT = vlt::Decimal(amount);
    return line;
  }
  // Runs the import of `lines` into the job on the session's thread; the
  // test answers what it asks.
  void startImport(std::vector<ImportLine> lines, std::function<void()> before = {}) {
    // The lines are moved into the session's function, because the import can outlast this call
    // while it waits for an answer. The optional step runs first, in the same session, and end_ is
    // set when the import returns.
    must(driver_->start([this, lines = std::move(lines), before] {
      if (before) before();
      end_ = importBillingPhaseLines(kPhaseJob, lines);
    }));
  }
  // The window works on the job held in JCH, so the job is fetched in the session before the
  // window opens.
  void openWindow() {
    must(driver_->start([] {
      ASSERT_EQ(JCHeader.ensureOpen(), 0);
      JCHeader.clear();
      JCH.JobID = kPhaseJob;
      ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
      ImportBillingPhases();
    }));
  }
  std::string messageText() { return must(driver_->control("?Text")).text; }
  bool enabled(const char* control) { return must(driver_->control(control)).enabled; }
  std::vector<std::string> previewed(std::size_t column) {
    return columnTexts(must(driver_->control("?PreviewList")), column);
  }
  std::vector<std::string> previewHeaders() {
    std::vector<std::string> headers;
    for (const auto& column : must(driver_->control("?PreviewList")).columns) headers.push_back(column.header);
    return headers;
  }

  // Set by the session's function and meant to be read after wait(), when the import has returned.
  PhaseImportEnd end_ = PhaseImportEnd::NotStarted;
};

// What each format and field of a line becomes in the phase written.
TEST_F(PhaseImport, EachFormatAndFieldBecomesThePhasesField) {
  struct Case {
    const char* job;
    char format;
    const char* layout;
    const char* line;
    std::uint32_t number;
    const char* description;
    const char* amount;
    const char* account;
  };
  // In the fixed case P05 takes 00012, giving 12, and D30 takes the ten characters that are left.
  // No amount field is in that layout, so the amount is stored as 0.00.
  const Case cases[] = {
      // a quoted comma stays in its field, and the field after it is read after the quote
      {"J601", 'C', "P02D30A12", "7,\"Concrete, 4000 psi\",125", 7, "Concrete, 4000 psi", "125.00", ""},
      // the last fixed field runs to the end of a shorter line
      {"J602", 'F', "P05D30", "00012Excavation", 12, "Excavation", "0.00", ""},
      // a currency sign and thousands separator; an account in capitals
      {"J603", 'C', "P02D30A12G12", "3,Paving,\"$1,250.50\",4010-a", 3, "Paving", "1250.50", "4010-A"},
      // 45 characters of description keep their first 30
      {"J604", 'T', "P02D50A12", "4\tFoundations, footings and piers of the east w\t9", 4,
       "Foundations, footings and pier", "9.00", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.job);
    // A job of its own means there are no phases to replace, so the first window to appear is the
    // completion message and not a question.
    addJob(c.job, "");
    const std::string file = std::string(c.job) + ".txt";
    write(file, std::string(c.line) + "\r\n");
    const JCLimitsRecord s = source(file.c_str(), c.format, c.layout);
    must(driver_->start([this, s, c] {
      const auto read = readImportSource(s, ImportKind::BillingPhase);
      ASSERT_TRUE(read.ok()) << read.error().message;
      ASSERT_EQ(read->size(), 1u);
      // A malformed line must not reach the import, so its reason is checked to be empty before
      // the line is used.
      ASSERT_EQ((*read)[0].malformed, "");
      const std::vector<ImportLine> lines{(*read)[0].line};
      end_ = importBillingPhaseLines(c.job, lines);
    }));
    EXPECT_EQ(driver_->top()->title, "Import Process Complete");
    must(driver_->answer("OK"));
    must(driver_->wait());
    EXPECT_EQ(end_, PhaseImportEnd::Imported);
    // The place comes from the order in the import and not from the phase number: phase 7, alone
    // in its file, gets place 1.
    ASSERT_EQ(storedPhases(c.job), (std::vector<ImportedPhaseRow>{{c.number, 1, 0, c.description, c.amount}}));
    const JCPhaseRecord phase = firstPhase(c.job);
    EXPECT_EQ(clip(phase.GLAccount.str()), c.account);
    EXPECT_EQ(phase.Phase, 1);
    EXPECT_EQ(phase.OriginalContractAmount.value(), vlt::Decimal(0));  // kept at 0, as imports have always left it
  }
}

TEST_F(PhaseImport, QuantityUnitUnitPriceAndRetainageOfATabFile) {
  write("units.txt", "5\tFence\t120\tLinear feet\t12.34567\t10\r\n");
  const JCLimitsRecord s = source("units.txt", 'T', "P02D30Q10U15p10R05");
  must(driver_->start([this, s] {
    const auto read = readImportSource(s, ImportKind::BillingPhase);
    ASSERT_TRUE(read.ok()) << read.error().message;
    const std::vector<ImportLine> lines{read->at(0).line};
    end_ = importBillingPhaseLines(kPhaseJob, lines);
  }));
  must(driver_->answer("OK"));
  must(driver_->wait());
  ASSERT_EQ(storedPhases().size(), 1u);
  const JCPhaseRecord phase = firstPhase();
  EXPECT_EQ(phase.EstimatedQuantity.value(), vlt::Decimal(120));
  // The layout allows 15 characters but the stored unit name keeps five, so Linear feet becomes
  // Linea.
  EXPECT_EQ(clip(phase.UnitName.str()), "Linea");
  // The unit price is rounded to four decimals: 12.34567 becomes 12.3457.
  EXPECT_EQ(phase.UnitPrice.value(), vlt::Decimal::parse("12.3457").value());
  EXPECT_DOUBLE_EQ(phase.AIARetainage, 10.0);
}

TEST_F(PhaseImport, TheWindowPreviewsBySourceAndImportsOnce) {
  write("phases.csv",
        "Phase,Description,Amount,Account\r\n"
        "1,\"Site work, grading\",\"$1,250.50\",4010-a\r\n"
        "\r\n"
        "2,Footings,300,5020\r\n");
  // The header flag is set, so the line of titles does not become a phase; without it, Phase would
  // be read as a phase number.
  saveSource(source("phases.csv", 'C', "P02D30A12G12", true));
  openWindow();
  // Before a preview the list has its three basic columns. The layout's G field adds the GL
  // Account column once the source has been read.
  EXPECT_EQ(previewHeaders(), (std::vector<std::string>{"Phase #", "Description", "Contract Amount"}));
  EXPECT_FALSE(enabled("?Import"));
  must(driver_->pick("?SourceList", 1));
  must(driver_->press("?Preview"));
  EXPECT_EQ(previewHeaders(), (std::vector<std::string>{"Phase #", "Description", "Contract Amount", "GL Account"}));
  // The preview cuts the description to 15 characters, but that is for display: the stored phase
  // below has the full text.
  EXPECT_EQ(previewed(2), (std::vector<std::string>{"Site work, grad", "Footings"}));
  EXPECT_EQ(previewed(3), (std::vector<std::string>{"1,250.50", "300.00"}));
  EXPECT_EQ(previewed(4), (std::vector<std::string>{"4010-A", "5020"}));
  EXPECT_TRUE(enabled("?Import"));
  // The two buttons take turns. A good preview turns Import on and Preview off, and a finished
  // import empties the list and swaps them back, so the same preview cannot be imported twice.
  EXPECT_FALSE(enabled("?Preview"));

  must(driver_->press("?Import"));
  EXPECT_EQ(driver_->top()->title, "Import Process Complete");
  EXPECT_EQ(messageText(), "The Billing Phases have been successfully imported");
  must(driver_->answer("OK"));
  EXPECT_TRUE(previewed(1).empty());
  EXPECT_FALSE(enabled("?Import"));
  EXPECT_TRUE(enabled("?Preview"));
  must(driver_->press("?Close"));
  must(driver_->wait());
  EXPECT_EQ(storedPhases(), (std::vector<ImportedPhaseRow>{{1, 1, 0, "Site work, grading", "1250.50"},
                                                      {2, 2, 0, "Footings", "300.00"}}));
  // The whole import makes one audit entry with the job and the number of phases, not an entry for
  // each phase.
  EXPECT_EQ(auditTexts(), std::vector<std::string>{"Imported Billing Phases: Job J500, Phases: 2"});
}

TEST_F(PhaseImport, AMissingFileMayBeReplacedAndTheSourceKeepsTheNewOne) {
  write("moved.csv", "4,Roofing,80\n");
  saveSource(source("old.csv", 'C', "P02D30A12"));
  openWindow();
  must(driver_->pick("?SourceList", 1));
  must(driver_->press("?Preview"));
  EXPECT_EQ(driver_->top()->title, "Select New Filename");
  EXPECT_EQ(messageText(), "The selected import file, old.csv does not exist.\nDo you wish to select a different file?");
  must(driver_->answer("&No"));  // the preview ends with nothing read
  EXPECT_TRUE(previewed(1).empty());

  // The source is still picked after No, so the preview can simply be tried again.
  must(driver_->press("?Preview"));
  must(driver_->answer("&Yes"));
  EXPECT_EQ(driver_->top()->title, "Select An Import File");
  // Just the bare name is typed; what the source stores afterwards is the full path in the company
  // folder.
  must(driver_->type("?FileName", "moved.csv"));
  must(driver_->press("&Open"));
  EXPECT_EQ(previewed(2), std::vector<std::string>{"Roofing"});
  EXPECT_TRUE(enabled("?Import"));
  must(driver_->press("?Close"));
  must(driver_->wait());
  ASSERT_EQ(JCLimits.ensureOpen(), 0);
  JCLimits.clear();
  // One source was saved, so the first record in file order is the one the window changed.
  ASSERT_EQ(JCLimits.setFileOrder(), 0);
  ASSERT_EQ(JCLimits.next(), 0);
  EXPECT_EQ(clip(fileToImport(JCL).str()), (company_.folder() / "moved.csv").string());
  EXPECT_TRUE(storedPhases().empty());  // previewing writes no phase
}

TEST_F(PhaseImport, TheSourceFormStartsFromAnEmptyLayoutAndItsSourceIsListed) {
  saveSource(source("a.csv", 'C', "P02D30"));
  JCLimitsRecord estimate = source("estimate.csv", 'C', "C10T01");
  estimate.REPORT = kBudgetImportKind;  // another kind's source is not listed
  saveSource(estimate);
  must(driver_->start([] {
    // A layout another window left behind.
    importSourceSession().ImportLayoutQ.push_back(ImportLayoutRow{1, "Description", 30, 1});
    ASSERT_EQ(JCHeader.ensureOpen(), 0);
    JCHeader.clear();
    JCH.JobID = kPhaseJob;
    ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
    ImportBillingPhases();
  }));
  must(driver_->key("Insert", "?SourceList"));
  EXPECT_EQ(driver_->top()->title, "Adding a Billing Phase Import Source  (New)");
  EXPECT_TRUE(must(driver_->control("?List")).rows.empty());
  must(driver_->type("?JCL:ReportTitle", "Schedule of values"));
  must(driver_->press("OK"));
  // The new source joins the list once it is saved, while the estimate source stays out because
  // its REPORT holds the other kind.
  EXPECT_EQ(columnTexts(must(driver_->control("?SourceList")), 1),
            (std::vector<std::string>{"a.csv", "Schedule of values"}));
  must(driver_->press("?Close"));
  must(driver_->wait());
}

TEST_F(PhaseImport, MalformedLinesAreListedWithTheirReasonAndImportStaysOff) {
  addPhase(kPhaseJob, 9, 1);
  write("bad.csv", "1,Site,100\n2,\"Drainage,200\n3,Paving,abc\n");
  saveSource(source("bad.csv", 'C', "P02D30A12"));
  openWindow();
  must(driver_->pick("?SourceList", 1));
  must(driver_->press("?Preview"));
  EXPECT_EQ(driver_->top()->title, "Import File Errors");
  EXPECT_TRUE(messageText().starts_with("2 lines of the file cannot be read")) << messageText();
  must(driver_->answer("OK"));
  EXPECT_EQ(previewHeaders().back(), "Problem");
  // Problem is the fourth column, after the three basic ones. The good line is listed too, with an
  // empty reason.
  const std::vector<std::string> problems = previewed(4);
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0], "");
  EXPECT_TRUE(problems[1].starts_with("Line 2: ")) << problems[1];
  EXPECT_EQ(problems[2], "Line 3: Field 3: \"abc\" is not a number");
  EXPECT_EQ(previewed(1), (std::vector<std::string>{"1", "", ""}));
  EXPECT_FALSE(enabled("?Import"));
  // Preview stays available, so the file can be read again without leaving the window.
  EXPECT_TRUE(enabled("?Preview"));
  must(driver_->press("?Close"));
  must(driver_->wait());
  // The phase that was there before is untouched, as Import could not be pressed.
  EXPECT_EQ(storedPhases(), (std::vector<ImportedPhaseRow>{{9, 1, 0, "Old 9", "900.00"}}));
}

TEST_F(PhaseImport, NoToTheQuestionKeepsThePhases) {
  addPhase(kPhaseJob, 1, 1);
  addPhase(kPhaseJob, 2, 2);
  const std::vector<ImportedPhaseRow> before = storedPhases();
  startImport({phaseLine("5", "New", 50)});
  EXPECT_EQ(driver_->top()->title, "Confirm Replacing Billing Phases");
  EXPECT_EQ(messageText(),
            "This job already has billing phases. Do you want\nto remove the existing billing phases and import\nnew "
            "phases?");
  must(driver_->answer("&No"));
  must(driver_->wait());
  // Declining has an end of its own, apart from failure, and it writes neither phases nor an audit
  // entry.
  EXPECT_EQ(end_, PhaseImportEnd::Kept);
  EXPECT_EQ(storedPhases(), before);
  EXPECT_TRUE(auditTexts().empty());
}

TEST_F(PhaseImport, ChangeOrdersPhasesStayAfterTheNewOnesAndRemovedPhasesTakeTheirLinks) {
  addLine(kPhaseJob, "0100", "L");
  addLine(kPhaseJob, "0200", "M");
  addJob("J501", "");
  addPhase(kPhaseJob, 10, 1, 0, "0100L");
  // This phase is marked by its change order number 5, so the import must keep it. Its record
  // number is saved here to show later that the link still points to the same record.
  const std::uint32_t changeOrders = addPhase(kPhaseJob, 11, 2, 5, "0200M");
  addPhase(kPhaseJob, 12, 3);
  // a change order's line as the job form marks it
  ASSERT_EQ(JCPhase.ensureOpen(), 0);
  JCPhase.clear();
  JCP.JobID = kPhaseJob;
  JCP.PhaseNumber = 13;
  JCP.SortID = 4;
  // This phase has no COID and is marked by ChangeOrderID alone, so either mark is enough to keep
  // a phase.
  JCP.ChangeOrderID = "CO-7";
  JCP.Description = "CO-7 line";
  ASSERT_EQ(JCPhase.insert(), 0);
  // Same phase number and same cost code as a phase being removed, but in another job, so neither
  // it nor its link may be touched.
  const std::uint32_t otherJob = addPhase("J501", 10, 1, 0, "0100L");

  startImport({phaseLine("1", "Mobilisation", 10), phaseLine("2", "Structure", 20)});
  must(driver_->answer("&Yes"));
  EXPECT_EQ(driver_->top()->title, "Import Process Complete");
  must(driver_->answer("OK"));
  must(driver_->wait());
  EXPECT_EQ(end_, PhaseImportEnd::Imported);
  // Phases 10 and 12 are gone. The new ones take places 1 and 2, then the kept ones follow in
  // their old order: phase 11 moves from place 2 to 3, and 13 stays at 4.
  EXPECT_EQ(storedPhases(), (std::vector<ImportedPhaseRow>{{1, 1, 0, "Mobilisation", "10.00"},
                                                      {2, 2, 0, "Structure", "20.00"},
                                                      {11, 3, 5, "Old 11", "1100.00"},
                                                      {13, 4, 0, "CO-7 line", "0.00"}}));
  // The link of phase 10 went with it. The two that remain still hold the record numbers saved
  // above, so kept phases were not stored anew.
  EXPECT_EQ(storedLinks(), (std::vector<std::pair<std::string, std::uint32_t>>{{"0200M", changeOrders},
                                                                               {"0100L", otherJob}}));
  EXPECT_EQ(storedPhases("J501").size(), 1u);
}

TEST_F(PhaseImport, AFailedWriteRollsBackAndLeavesThePhasesAsTheyWere) {
  addLine(kPhaseJob, "0100", "L");
  addPhase(kPhaseJob, 1, 1);             // removed first...
  addPhase(kPhaseJob, 2, 2, 0, "0100L");  // ...then its link cannot be
  const std::vector<ImportedPhaseRow> before = storedPhases();
  const auto links = storedLinks();
  startImport({phaseLine("5", "New", 50)}, [] {
    // Reopening the link file read-only lets the import delete phase 1 and then fails it at the
    // link of phase 2. The rollback therefore has a real deletion to undo.
    ASSERT_EQ(JCBillCode.close(), 0);
    ASSERT_EQ(JCBillCode.open(vlt::data::kReadOnly), 0);
  });
  must(driver_->answer("&Yes"));
  EXPECT_EQ(driver_->top()->title, "Import Failed");
  // The message names the step that failed, which shows that the import stopped at the link and
  // not earlier.
  EXPECT_TRUE(messageText().find(" Deleting JCBillCode record") != std::string::npos) << messageText();
  EXPECT_TRUE(messageText().find("rolled back") != std::string::npos);
  must(driver_->answer("OK"));
  must(driver_->wait());
  EXPECT_EQ(end_, PhaseImportEnd::Failed);
  // Phase 1 is back although it had been deleted, and phase 5 was not added.
  EXPECT_EQ(storedPhases(), before);
  EXPECT_EQ(storedLinks(), links);
  EXPECT_TRUE(auditTexts().empty());
}

TEST_F(PhaseImport, WithoutATransactionInTimeNothingIsWritten) {
  addPhase(kPhaseJob, 1, 1);
  vlt::data::Transaction other(std::chrono::seconds(1), {&JCPhase});  // another user writing
  // This transaction is held open over the phase file while the import tries to start its own, so
  // the import cannot get one.
  ASSERT_EQ(other.begin(), 0);
  startImport({phaseLine("5", "New", 50)});
  must(driver_->answer("&Yes"));
  // The question was answered before this message came up, so the import asks first and begins its
  // transaction afterwards.
  EXPECT_EQ(driver_->top()->title, "Transaction Framing Error");
  must(driver_->answer("OK"));
  must(driver_->wait());
  // The other transaction ends before the phases are read, so the comparison sees the stored state
  // with nothing pending.
  ASSERT_EQ(other.rollback(), 0);
  EXPECT_EQ(end_, PhaseImportEnd::NotStarted);
  EXPECT_EQ(storedPhases(), (std::vector<ImportedPhaseRow>{{1, 1, 0, "Old 1", "100.00"}}));
}

}  // namespace
}  // namespace vltjc::test
