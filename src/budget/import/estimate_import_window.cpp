/*
 * Runs the window that imports a job's budget from an estimate file. The user highlights a source,
 * Preview reads and checks its file into preview_, and Import writes those lines to the job whose
 * record stood in the JCHeader buffer at opening. The list, the missing-code question and the
 * import all work on that one preview_. Import and Preview take turns, one enabled while the other
 * is not, so Import runs only on lines a preview has read. BrowseErrQue is a window of its own and
 * answers through the session's ProceedImport.
 */
#include "budget/import/estimate_import_window.h"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "budget/import/import_reader.h"
#include "budget/import/import_source.h"
#include "frame/frame.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/suite/training.h"
#include "platform/ui/browse.h"
#include "platform/ui/controls.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/key.h"
#include "platform/ui/list.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/row_source.h"
#include "platform/ui/session.h"
#include "platform/ui/window.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;

namespace {

constexpr std::string_view kEstimateWindowTitle = "Import a Job Budget";

// A preview column: what it shows of a line.
struct EstimatePreviewColumn {
  char letter;
  ui::Column column;
};

// Each letter gets a column, even one with nothing to show, so the list keeps as many columns as
// the layout has fields.
EstimatePreviewColumn estimatePreviewColumnOf(char letter) {
  switch (letter) {
    case 'C': return {'C', ui::Column("Cost Code", 60, "@s15")};
    case 'T': return {'T', ui::Column("Type", 20, "@s1")};
    case 'G': return {'G', ui::Column("Group", 24, "@s3")};
    case 'D': return {'D', ui::Column("Description", 100, "@s15")};
    case 'Q': return {'Q', ui::Column("Quantity", 56, "@n-15.2", 'R')};
    case 'U': return {'U', ui::Column("Unit Name", 40, "@s15")};
    case 'P': return {'P', ui::Column("Cost/Unit", 56, "@n-15.2", 'R')};
    case 'B': return {'B', ui::Column("Budget Amount", 64, "@n-15.2", 'R')};
    case 'S': return {'S', ui::Column("Sub", 32, "@n6b", 'R')};
    case 'I': return {'I', ui::Column("Item ID", 60, "@s15")};
    // The letter becomes N here, and estimatePreviewCell answers N with an empty cell.
    default: return {'N', ui::Column("", 6, "@s1")};  // Not Used, and the quantity-update source
  }
}

ui::Cell estimatePreviewCell(const ImportLine& line, char letter) {
  switch (letter) {
    case 'C': return ui::Cell(line.IQCOSTCODE);
    case 'T': return ui::Cell(line.IQCOSTTYPE);
    case 'G': return ui::Cell(line.IQGROUP);
    case 'D': return ui::Cell(line.IQDESCRIPTION);
    case 'Q': return ui::Cell(line.IQQUANTITY.value());
    case 'U': return ui::Cell(line.IQUNIT);
    case 'P': return ui::Cell(vlt::Decimal::fromDouble(line.IQUNITCOST, 4));
    case 'B': return ui::Cell(line.IQAMT.value());
    case 'S': return ui::Cell(vlt::Decimal(line.IQVENDORID));
    case 'I': return ui::Cell(line.IQITEMID);
    default: return ui::Cell(std::string());
  }
}

// Shows the preview without copying it: lines and letters are held by reference, so both vectors
// must outlive this object, and a change to either shows the next time a row is asked for.
class EstimatePreviewRows : public ui::RowSource {
 public:
  EstimatePreviewRows(const std::vector<EstimateLine>& lines, const std::vector<char>& letters)
      : lines_(lines), letters_(letters) {}
  std::size_t count() const override { return lines_.size(); }
  ui::Row row(std::size_t position) const override {
    ui::Row row;
    // Positions count from 1, so row 1 is lines_[0]. Position 0 would wrap to a huge index, and
    // at() throws rather than reading past the end.
    const ImportLine& line = lines_.at(position - 1).line;
    for (const char letter : letters_) row.cells.push_back(estimatePreviewCell(line, letter));
    return row;
  }

 private:
  const std::vector<EstimateLine>& lines_;
  const std::vector<char>& letters_;
};

class EstimateProblemRows : public ui::RowSource {
 public:
  explicit EstimateProblemRows(const std::vector<EstimateProblem>& problems) : problems_(problems) {}
  std::size_t count() const override { return problems_.size(); }
  ui::Row row(std::size_t position) const override {
    const EstimateProblem& problem = problems_.at(position - 1);
    return ui::Row{{ui::Cell(vlt::Decimal(problem.EQRECORD)),
                    ui::Cell(problem.EQDESCRIPTION)}};
  }

 private:
  const std::vector<EstimateProblem>& problems_;
};

// Sources another program makes and leaves without a file.
void removeEmptyProEstEstimateSources() {
  // Positions are gathered before anything is deleted, so the deletes cannot upset the walk along
  // KEYREPORT. Only sources with the reserved name and a blank file go; a delete that fails is
  // reported and the next one is still tried.
  std::vector<std::int64_t> empty;
  JCLimits.clear();
  JCL.REPORT = kBudgetImportKind;
  if (JCLimits.setFrom(JCLimitsFile::KEYREPORT) == 0)
    while (JCLimits.next() == 0 && clip(JCL.REPORT.str()) == kBudgetImportKind)
      if (JCL.ReportTitle.str() == kReservedImportSourceName && clip(fileToImport(JCL).str()).empty())
        empty.push_back(JCLimits.position());
  for (const std::int64_t source : empty)
    if (JCLimits.reget(source) != 0 || JCLimits.remove() != 0)
      ui::Message(vlt::errorText() + " Deleting JCLimits", std::string(kEstimateWindowTitle), ui::Icon::Exclamation);
}

// Member order matters: rows_ refers to preview_ and letters_, and sources_ is built on window_,
// so those must be declared first. preview_ may be assigned to or emptied, but rows_ needs it to
// stay the same object.
class EstimateImportWindow {
 public:
  explicit EstimateImportWindow(int request);
  void run();

 private:
  void showColumns(const std::vector<char>& letters);
  bool highlightedSource();
  bool fileToRead();
  void missingCodes();
  void preview();
  void import();
  void previewed(bool linesToImport);

  ui::Window window_{std::string(kEstimateWindowTitle)};
  EstimateImportSession& session_ = estimateImportSession();
  std::string job_;
  std::string department_;
  vlt::Text<1> rule_;
  vlt::Text<30> kind_;
  EstimatePreview preview_;
  std::vector<char> letters_;
  EstimatePreviewRows rows_{preview_.ImportLineQ, letters_};
  std::unique_ptr<ui::BrowseList> sources_;
  ui::List* previewList_ = nullptr;
  ui::Button* previewButton_ = nullptr;
  ui::Button* import_ = nullptr;
  ui::Button* help_ = nullptr;
  ui::Button* training_ = nullptr;
  ui::Button* close_ = nullptr;
};

// The job is taken from the JCHeader buffer once, here, so the caller must have the job's record
// there. Later changes to that buffer do not move the import to another job, as job_ and
// department_ are copies.
EstimateImportWindow::EstimateImportWindow(int request) {
  window_.setProcedure("ImportFromEstimating");
  job_ = clip(JCH.JobID.str());
  department_ = clip(JCH.DepartmentID.str());
  rule_ = "A";
  kind_ = kBudgetImportKind;
  ui::OptionGroup& rule =
      window_.option("Action If Cost Code Budget Already Exists", rule_).setUse("?ADDORREPLACE");
  rule.radio("Add Imported Budget to Existing Budget", "A");
  rule.radio("Replace Existing Current Budget", "C");
  rule.radio("Replace Existing Original Budget", "O");
  rule.radio("Replace Both Original and Current Budgets", "B");
  previewButton_ = &window_.button("&Preview").setUse("?Preview");
  help_ = &window_.button("&Help").setUse("?Help");
  previewList_ = &window_.list({}, &rows_).setUse("?PreviewList");
  showColumns({'C', 'T', 'Q', 'U', 'B'});

  ui::Group& group = window_.group("Source");
  sources_ = std::make_unique<ui::BrowseList>(window_, group, JCLimits);
  ui::BrowseList& sources = *sources_;
  sources.list().setUse("?SourceList");
  sources.column({"Source", 160, "@s40"}, &JCLimitsRecord::ReportTitle, vlt::data::sort::NoCase);
  sources.addSortOrder(JCLimitsFile::KEYREPORT).range(&JCLimitsRecord::REPORT, kind_);
  ui::Button& insert = group.button("&Insert").setUse("?Insert");
  insert.addKey(ui::keys::Insert);
  ui::Button& change = group.button("&Change").setUse("?Change");
  ui::Button& remove = group.button("&Delete").setUse("?Delete");
  sources.insertButton(insert).changeButton(change).deleteButton(remove);
  // Clears the layout a preview left in the session before a source is inserted or changed, so
  // that the fields of another source are not carried into the form.
  sources.updateProcedure([] {
    const int asked = ui::GLOBALREQUEST();
    if (asked == ui::InsertRecord || asked == ui::ChangeRecord) importSourceSession().ImportLayoutQ.clear();
    UpdateBudgetImport();
  });
  if (request == ui::ViewRecord) sources.setRequest(ui::ViewRecord);

  training_ = &window_.button("").setUse("?Training");
  training_->setTip("Play training video");
  import_ = &window_.button("&Import").setUse("?Import");
  import_->disable();
  close_ = &window_.button("&Close").setUse("?Close");
  // The tick is bound to session state, so the choice is still there when the window is opened
  // again in the same session.
  window_.check("Remove existing Cost Code Budgets that", session_.REMOVEBUDGETS).setUse("?MOD:REMOVEBUDGETS");
  window_.string("don't exist in imported estimate.");
  window_.string("NOTE: This will only happen if the existing Cost Code Budget has NO transactions posted to it.");
  window_.help("html/JC_Import_From_Estimating.htm");
}

// Rebuilds letters_ and the columns side by side: cell n of a row is made from letter n, so
// changing one without the other would put values under the wrong headings.
void EstimateImportWindow::showColumns(const std::vector<char>& letters) {
  previewList_->clearColumns();
  letters_.clear();
  for (const char letter : letters) {
    EstimatePreviewColumn shown = estimatePreviewColumnOf(letter);
    letters_.push_back(shown.letter);
    previewList_->addColumn(std::move(shown.column));
  }
}

// Reads the highlighted source into the JCLimits buffer.
bool EstimateImportWindow::highlightedSource() {
  // Selection 0 means that no row is highlighted. After true, JCL holds the source that
  // fileToRead, missingCodes and the reading then work on.
  const std::size_t row = sources_->selection();
  if (row == 0) return false;
  const std::vector<std::int64_t>& positions = sources_->positions(row);
  return !positions.empty() && JCLimits.reget(positions.front()) == 0;
}

// The source's file exists, or the user picked another one for it.
bool EstimateImportWindow::fileToRead() {
  const std::filesystem::path file = importFilePath(JCL);
  const std::optional<std::string> problem = importFileProblem(JCL);
  if (!problem) return true;
  if (ui::Message(*problem + "|Do you wish to select a different file?",
                  "Select New Filename", ui::Icon::Question, "&Yes|&No") != 1)
    return false;
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : vlt::suite::DATAPATH();
  const std::optional<std::filesystem::path> chosen =
      ui::askFile({"Select An Import File", "Text Files|*.txt|All Files|*.*", folder});
  if (!chosen) return false;
  fileToImport(JCL) = chosen->string();
  // A save that fails is only reported: the reading goes by the path just put into JCL, so the
  // preview goes on with the chosen file.
  if (JCLimits.update() != 0)
    ui::Message(vlt::errorText() + " Saving JCLimits", std::string(kEstimateWindowTitle), ui::Icon::Exclamation);
  return true;
}

void EstimateImportWindow::missingCodes() {
  if (preview_.NewCodeQ.empty()) return;
  SystemsRecord company;
  if (Systems.setFileOrder() == 0 && Systems.next() == 0) company = SYS;
  const int codeLength = vlt::suite::COSTCODELEN();
  AddedCodes added;
  // Three ways out: the source adds without asking, the user says Yes, or the user says No and the
  // lines go. On No, added stays empty, so the message below always belongs to a failed open or
  // write of the dictionary.
  if (missingCodeOption(JCL) == static_cast<std::uint8_t>(MissingCodeRule::AddWithoutPrompt)) {
    added = addListedCodes(preview_, codeLength, company);
  } else if (ui::Message(missingCodesQuestion(preview_.NewCodeQ), "Add Codes to Dictionary?", ui::Icon::Question,
                         "&Yes|&No") == 1) {
    added = addWarnedCodes(preview_, codeLength, company);
  } else {
    dropWarnedLines(preview_);
  }
  if (!added.failure.empty())
    ui::Message(added.failure + "||The codes not added import with the company's default accounts.",
                std::string(kEstimateWindowTitle), ui::Icon::Exclamation);
}

void EstimateImportWindow::preview() {
  if (sources_->list().count() == 0 || !highlightedSource()) return;
  ImportSourceSession& sourceSession = importSourceSession();
  sourceSession.ImportLayoutQ.clear();
  LoadImportLayout(importLayoutText(JCL).str(), ImportKind::Estimate, sourceSession.ImportLayoutQ);
  std::vector<char> letters;
  for (const ImportLayoutRow& field : sourceSession.ImportLayoutQ)
    letters.push_back(importFieldLetter(ImportKind::Estimate, field.FQFIELD));
  // Emptied before the file question: if the user gives up or the reading fails, the list stays
  // blank instead of showing the previous source's lines under new columns.
  preview_ = EstimatePreview{};
  showColumns(letters);

  if (!fileToRead()) return;
  vlt::Result<EstimatePreview> read = ReadEstimateFile(JCL);
  if (!read) {
    ui::Message(read.error().message, std::string(kEstimateWindowTitle), ui::Icon::Exclamation);
    return;
  }
  preview_ = std::move(read).value();
  // Runs before the error list is shown because Yes takes the warnings of added codes out of
  // ErrQue; only what is still open is then listed.
  missingCodes();
  if (!preview_.ErrQue.empty()) {
    ui::beep();
    session_.ErrQue = preview_.ErrQue;
    // Must be 1 before the call: Proceed writes nothing and only Cancel sets 0. On 0 the lines are
    // emptied, which leaves Import disabled and Preview ready for another try.
    session_.ProceedImport = 1;
    BrowseErrQue();
    if (session_.ProceedImport == 0) preview_.ImportLineQ.clear();
  }
  previewed(!preview_.ImportLineQ.empty());
}

void EstimateImportWindow::previewed(bool linesToImport) {
  import_->disable(!linesToImport);
  previewButton_->disable(linesToImport);
}

void EstimateImportWindow::import() {
  EstimateImportRequest request;
  request.job = job_;
  request.department = department_;
  request.rule = existingLineRule(rule_.str().empty() ? 'A' : rule_.str()[0]);
  // Worked out before the import starts, so the question is not asked with a transaction open. On
  // No, remove stays empty and the import goes ahead without removals; on Yes the whole list is
  // passed, even lines cut from the question's text.
  if (session_.REMOVEBUDGETS == 1) {
    std::vector<RemovableLine> removable = removableBudgetLines(job_, mergeEstimateLines(preview_.ImportLineQ));
    if (!removable.empty() &&
        ui::Message(removalQuestion(removable), "Confirm Removal of Existing Cost Code Budgets", ui::Icon::Question,
                    "&Yes|&No") == 1)
      request.remove = std::move(removable);
  }
  const EstimateImportResult result = ImportEstimateBudget(preview_.ImportLineQ, request);
  switch (result.end) {
    // An empty failure means the transaction could not start; a text means a table would not open.
    // As after a failed import, the lines are kept and Import stays enabled for another try.
    case EstimateImportEnd::NotStarted:
      if (result.failure.empty())
        (void)ShowStandardWarning(34, "Import", "JCCost");
      else
        ui::Message(result.failure, std::string(kEstimateWindowTitle), ui::Icon::Exclamation);
      return;
    case EstimateImportEnd::Failed:
      ui::Message(result.failure + "||The import was rolled back: the job's budget is as it was.", "Import Failed",
                  ui::Icon::Exclamation);
      return;
    case EstimateImportEnd::Imported:
      ui::Message("The estimate has been successfully imported", "Import Process Complete", ui::Icon::Information);
      // Emptying the lines and switching Import off keeps the same estimate from going in twice;
      // under rule A a line of 500.00 would otherwise be added to the budget again.
      preview_.ImportLineQ.clear();
      previewed(false);
      return;
  }
}

void EstimateImportWindow::run() {
  while (auto event = window_.accept()) {
    // The source list sees each event first and keeps those it takes; the tests below get only the
    // rest.
    if (sources_->take(*event)) continue;
    if (event->is(ui::EventKind::OpenWindow)) {
      // The clean-up comes before reset, so the list is filled without the sources just deleted.
      removeEmptyProEstEstimateSources();
      importSourceSession().PhaseImport = 0;
      sources_->reset();
    } else if (event->accepted(*previewButton_)) {
      preview();
    } else if (event->accepted(*import_)) {
      import();
    } else if (event->accepted(*help_)) {
      window_.pressKey(ui::keys::F1);
    } else if (event->accepted(*training_)) {
      (void)vlt::suite::PLAYTRAINING("JCBgtImp");
      window_.select(*import_);
    } else if (event->accepted(*close_)) {
      window_.close();
    }
  }
}

}  // namespace

EstimateImportSession& estimateImportSession() { return ui::thisSession().state<EstimateImportSession>(); }

// The response is Completed whenever the window has run, whether or not something was imported;
// Cancelled means that a table would not open.
void ImportFromEstimating() {
  const int request = ui::takeRequest();
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{
           &APVendor, &GLTrans, &JCCode, &JCLimits, &Systems, &USERLOG, &JCHeader, &JCCost})
    if (file->ensureOpen() != 0) {
      ui::Message(vlt::errorText() + " Opening " + file->name(), "ImportFromEstimating", ui::Icon::Exclamation);
      ui::GLOBALRESPONSE() = ui::RequestCancelled;
      return;
    }
  EstimateImportWindow window(request);
  window.run();
  ui::GLOBALRESPONSE() = ui::RequestCompleted;
}

// Expects the caller to have filled the session's ErrQue and set ProceedImport to 1. The rows are
// read from ErrQue in place, so it must not change while this window is open.
void BrowseErrQue() {
  (void)ui::takeRequest();
  EstimateImportSession& session = estimateImportSession();
  EstimateProblemRows rows(session.ErrQue);
  ui::Window window("Errors Were Encountered");
  window.setProcedure("BrowseErrQue");
  window.setIcon("Exclamation");
  window.string("Some errors were encountered while reading the import file.  The errors are listed below:");
  window.list({ui::Column("Record #", 32, "@n6", 'R'), ui::Column("Error Description", 200, "@s50")}, &rows)
      .setUse("?ErrorList");
  window.string(
      "Do you wish to proceed with the import, or cancel and fix the problems in the import file?");
  ui::Button& proceed = window.button("&Proceed").setUse("?Proceed");
  proceed.setDefault();
  ui::Button& cancel = window.button("&Cancel").setUse("?Cancel");
  while (auto event = window.accept()) {
    if (event->accepted(proceed)) {
      window.close();
    } else if (event->accepted(cancel)) {
      session.ProceedImport = 0;
      window.close();
    }
  }
  ui::GLOBALRESPONSE() = session.ProceedImport == 1 ? ui::RequestCompleted : ui::RequestCancelled;
}

}  // namespace vltjc
