/*
 * Lets the user pick a saved source, shows its file as a list and hands the lines to the import. A
 * preview fills rows_, and the import later takes its lines from those rows, not from the file
 * again. Import and Preview are enabled in turn: a preview that reads whole turns Import on and
 * Preview off, and emptying the preview reverses that. The JCLimits buffer carries the chosen
 * source through file check, reading and layout, while the JCHeader buffer supplies the job.
 */
#include "budget/import/phase_import_window.h"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "budget/import/import_reader.h"
#include "budget/import/import_source.h"
#include "budget/import/phase_import.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/training.h"
#include "platform/ui/browse.h"
#include "platform/ui/controls.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/key.h"
#include "platform/ui/list.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;

namespace {

// Yes comes first in this window's question and is therefore 1; the replace question in
// phase_import.cpp lists No first and has Yes as 2.
constexpr int kPhaseWindowYes = 1;  // "&Yes|&No"

// What the preview list shows of one field of the layout.
ui::Column phasePreviewColumn(char letter) {
  // Case matters: P is the phase number and p the unit price. The letters must match those of
  // phasePreviewCell, or a heading would stand over the wrong value.
  switch (letter) {
    case 'P': return {"Phase #", 41, "@s15"};
    case 'D': return {"Description", 60, "@s15"};
    case 'A': return {"Contract Amount", 60, "@n-15.2", 'R'};
    case 'Q': return {"Quantity", 33, "@n-15.2", 'R'};
    case 'U': return {"Unit Name", 42, "@s15"};
    case 'p': return {"Unit Price", 60, "@n-15.2", 'R'};
    case 'G': return {"GL Account", 42, "@s15"};
    case 'R': return {"Ret %", 33, "@n-15.2", 'R'};
    default: return {"", 5, "@s1"};  // a column of the file that is skipped
  }
}

// Gives the value that belongs under phasePreviewColumn's heading for the same letter. The unit
// cost, a double, goes through the same four-place conversion as when the phase is inserted.
ui::Cell phasePreviewCell(const ImportLine& line, char letter) {
  switch (letter) {
    case 'P': return ui::Cell(line.IQCOSTCODE);
    case 'D': return ui::Cell(line.IQDESCRIPTION);
    case 'A': return ui::Cell(line.IQAMT.value());
    case 'Q': return ui::Cell(line.IQQUANTITY.value());
    case 'U': return ui::Cell(line.IQUNIT);
    case 'p': return ui::Cell(vlt::Decimal::fromDouble(line.IQUNITCOST, 4));
    case 'G': return ui::Cell(line.IQITEMID);
    case 'R': return ui::Cell(line.IQPERCENT.value());
    // A skipped column still gets a cell, which keeps the cells after it under their own headings.
    default: return ui::Cell(std::string());
  }
}

// PhasePreviewQ: the lines of the file with the layout that read them.
class PhasePreviewRows : public ui::RowSource {
 public:
  std::vector<ImportRecordLine> lines;
  std::vector<ImportLayoutItem> items;
  bool withProblems = false;

  std::size_t count() const override { return lines.size(); }
  ui::Row row(std::size_t position) const override {
    // Positions count from 1, so position 1 is lines[0]; at() throws for a position outside the
    // list.
    const ImportRecordLine& line = lines.at(position - 1);
    ui::Row row;
    // A malformed line gets an empty cell for each layout item, so its problem text still falls in
    // the last column.
    for (const ImportLayoutItem& item : items)
      row.cells.push_back(line.malformed.empty() ? phasePreviewCell(line.line, item.letter) : ui::Cell(std::string()));
    // Depends on the whole file, not on this line: once the Problem column exists, good rows need
    // a cell for it too, and theirs is empty.
    if (withProblems)
      row.cells.emplace_back(line.malformed.empty() ? std::string()
                                                    : "Line " + std::to_string(line.record) + ": " + line.malformed);
    return row;
  }
};

class PhaseImportWindow {
 public:
  PhaseImportWindow();
  void run();

 private:
  void preview();
  bool fileThere(const std::filesystem::path& file);
  void showPreview();
  void import();
  void editSource();
  void emptyPreview();

  ui::Window window_{"Import Billing Phases"};
  PhasePreviewRows rows_;
  ui::Button* preview_ = nullptr;
  ui::Button* help_ = nullptr;
  ui::List* previewList_ = nullptr;
  // Declared after window_, so the browse is destroyed before the window it was built on.
  std::unique_ptr<ui::BrowseList> sources_;
  ui::Button* training_ = nullptr;
  ui::Button* import_ = nullptr;
  ui::Button* close_ = nullptr;
  const vlt::Text<30> kind_{std::string(kBillingPhaseImportKind)};
};

PhaseImportWindow::PhaseImportWindow() {
  window_.setProcedure("ImportBillingPhases");
  window_.help("html/JC_Import_From_Estimating.htm");
  preview_ = &window_.button("&Preview").setUse("?Preview");
  help_ = &window_.button("&Help").setUse("?Help");
  // These columns show only until the first preview, which replaces them with those of the
  // source's layout.
  previewList_ = &window_
                      .list({ui::Column("Phase #", 40, "@s10"), ui::Column("Description", 162, "@s60"),
                             ui::Column("Contract Amount", 88, "@n-21.2", 'R')},
                            &rows_)
                      .setUse("?PreviewList");
  ui::Group& source = window_.group("Source").setUse("?SourceGroup");
  sources_ = std::make_unique<ui::BrowseList>(window_, source, JCLimits);
  ui::BrowseList& sources = *sources_;
  sources.list().setUse("?SourceList");
  sources.column({"Source", 160, "@s40"}, &JCLimitsRecord::ReportTitle);
  // Limits the list to sources whose REPORT equals the billing-phase kind, since JCLimits is not
  // read for other kinds here.
  sources.addSortOrder(JCLimitsFile::KEYREPORT).range(&JCLimitsRecord::REPORT, kind_);
  sources.stripe(ui::colors::ButtonFace);
  ui::Button& insert = source.button("&Insert").setUse("?Insert");
  insert.addKey(ui::keys::Insert);
  ui::Button& change = source.button("&Change").setUse("?Change");
  ui::Button& remove = source.button("&Delete").setUse("?Delete");
  sources.insertButton(insert).changeButton(change).deleteButton(remove);
  // Insert, Change and Delete share this one procedure, which tells them apart by the global
  // request.
  sources.updateProcedure([this] { editSource(); });
  training_ = &window_.button("").setUse("?Training");
  training_->setIcon("training.ico").setTip("Play training video");
  import_ = &window_.button("&Import").setUse("?Import");
  // Nothing has been read yet, so there is nothing to import.
  import_->disable();
  close_ = &window_.button("&Close").setUse("?Close");
}

// The source form edits the layout list from empty.
void PhaseImportWindow::editSource() {
  // Fields left over from a source edited earlier would otherwise still be in the list when the
  // form opens. A delete edits no layout and leaves the list alone.
  if (ui::GLOBALREQUEST() != ui::DeleteRecord) importSourceSession().ImportLayoutQ.clear();
  UpdateBillingPhaseImport();
}

// The file is there, or the user named another one, which the source keeps.
bool PhaseImportWindow::fileThere(const std::filesystem::path& file) {
  // Looks at the source in the JCL buffer, so the caller must have loaded the row first.
  const std::optional<std::string> problem = importFileProblem(JCL);
  if (!problem) return true;
  if (ui::Message(*problem + "|Do you wish to select a different file?",
                  "Select New Filename", ui::Icon::Question, "&Yes|&No") != kPhaseWindowYes)
    return false;
  ui::FileRequest request;
  request.title = "Select An Import File";
  request.filter = "Text Files|*.txt|All Files|*.*";
  request.initial = file.parent_path();
  const std::optional<std::filesystem::path> chosen = ui::askFile(request);
  if (!chosen) return false;
  // The new path goes into the buffer before the save. If the save fails the user is told, but the
  // preview goes on with the chosen file, because the reader takes it from the buffer.
  fileToImport(JCL) = chosen->string();
  if (JCLimits.update() != 0) ui::Message(vlt::errorText() + " Saving JCLimits", "", ui::Icon::Exclamation);
  return true;
}

void PhaseImportWindow::preview() {
  // Zero means no source is highlighted. Otherwise the row is read again by position, so the
  // buffer holds the highlighted source whatever was last loaded there.
  const std::size_t highlighted = sources_->selection();
  if (highlighted == 0 || JCLimits.reget(sources_->positions(highlighted).front()) != 0) return;
  if (!fileThere(importFilePath(JCL))) return;
  vlt::Result<std::vector<ImportRecordLine>> read = readImportSource(JCL, ImportKind::BillingPhase);
  // Emptied whether or not the read worked, so rows of an earlier file never stay behind an error.
  // Declining to choose another file returns before this and leaves the list as it was.
  emptyPreview();
  if (!read) {
    ui::Message(read.error().message, "Import Billing Phases", ui::Icon::Exclamation);
    return;
  }
  rows_.lines = std::move(read).value();
  // Taken from the same JCL buffer as the lines, so the columns fit the layout that split them.
  rows_.items = importLayoutItems(importLayoutText(JCL).str());
  showPreview();
}

void PhaseImportWindow::showPreview() {
  std::size_t malformed = 0;
  for (const ImportRecordLine& line : rows_.lines)
    if (!line.malformed.empty()) ++malformed;
  // Set before the columns are built, because row() and the column list must agree on whether
  // there is a Problem column.
  rows_.withProblems = malformed > 0;
  previewList_->clearColumns();
  for (const ImportLayoutItem& item : rows_.items) previewList_->addColumn(phasePreviewColumn(item.letter));
  if (rows_.withProblems) previewList_->addColumn(ui::Column("Problem", 240, "@s120"));
  previewList_->select(1);
  // An empty file ends here without a message: Import stays off and Preview stays on.
  if (rows_.lines.empty()) return;
  if (malformed > 0) {
    ui::Message(std::to_string(malformed) + (malformed == 1 ? " line" : " lines") +
                    " of the file cannot be read; the list says what is wrong.|"
                    "Correct the file and preview it again: the billing phases are replaced only from a file "
                    "whose every line reads.",
                "Import File Errors", ui::Icon::Exclamation);
    return;
  }
  // Reached only with at least one line and none malformed.
  import_->enable();
  preview_->disable();
}

// Clears the lines but leaves the columns and layout items; the next successful read replaces
// both.
void PhaseImportWindow::emptyPreview() {
  rows_.lines.clear();
  rows_.withProblems = false;
  import_->disable();
  preview_->enable();
}

void PhaseImportWindow::import() {
  std::vector<ImportLine> lines;
  for (const ImportRecordLine& line : rows_.lines)
    if (line.malformed.empty()) lines.push_back(line.line);
  // Counts tell whether a line was left out: of 10 rows with 1 malformed, 9 are copied, and 9 is
  // not 10. This holds even if the button state should ever be wrong.
  if (lines.size() != rows_.lines.size()) return;  // a file that did not read whole is never imported
  // After any other end the preview and the Import button stay as they are, so the user can try
  // again without reading the file anew.
  if (importBillingPhaseLines(JCH.JobID.str(), lines) == PhaseImportEnd::Imported) emptyPreview();
}

void PhaseImportWindow::run() {
  while (auto event = window_.accept()) {
    // The browse gets each event first; what it takes is not looked at again.
    if (sources_->take(*event)) continue;
    if (event->accepted(*preview_)) {
      preview();
    } else if (event->accepted(*help_)) {
      window_.pressKey(ui::keys::F1);
    } else if (event->accepted(*training_)) {
      (void)vlt::suite::PLAYTRAINING("JCBgtImp");
    } else if (event->accepted(*import_)) {
      import();
    } else if (event->accepted(*close_)) {
      window_.close();
    }
  }
}

}  // namespace

void ImportBillingPhases() {
  (void)ui::takeRequest();
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{&JCLimits, &JCHeader})
    if (file->ensureOpen() != 0) {
      ui::Message(vlt::errorText() + " Opening " + file->name(), "ImportBillingPhases", ui::Icon::Exclamation);
      ui::GLOBALRESPONSE() = ui::RequestCancelled;
      return;
    }
  // The item form offers the billing-phase names.
  importSourceSession().PhaseImport = 1;
  PhaseImportWindow window;
  window.run();
  // Says that the window ran, not that phases were imported: closing it without an import gives
  // the same response.
  ui::GLOBALRESPONSE() = ui::RequestCompleted;
}

}  // namespace vltjc
