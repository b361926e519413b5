// The form of one import source, estimate or billing-phase: its name, file
// format, dictionary option (estimate sources), field layout and file.
#include <memory>

#include "budget/import/import_source.h"
#include "frame/frame.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/list.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/row_source.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

namespace {

// Radio values of a letter held in a byte: the letter's character code.
std::string sourceFormLetterValue(char letter) { return std::to_string(static_cast<int>(letter)); }

// Feeds the layout to the form's list, one row per field, with cells in the order of the list's
// columns. It reads the layout at each call, so edits need no copying into the list.
class SourceLayoutRows : public ui::RowSource {
 public:
  explicit SourceLayoutRows(const ImportLayout& layout) : layout_(layout) {}
  std::size_t count() const override { return layout_.size(); }
  ui::Row row(std::size_t position) const override {
    // List positions start at 1 and layout indexes at 0, so position 1 reads element 0.
    const ImportLayoutRow& field = layout_.at(position - 1);
    ui::Row row;
    row.cells.emplace_back(vlt::Decimal(field.FQNUMBER));
    row.cells.emplace_back(field.FQFIELD);
    row.cells.emplace_back(vlt::Decimal(field.FQLENGTH));
    row.cells.emplace_back(vlt::Decimal(field.FQPOSITION));
    return row;
  }

 private:
  // A reference, not a copy: the layout must outlive these rows.
  const ImportLayout& layout_;
};

// What differs between the two source forms. The members are views, so they must point at text
// that outlives the form, as the literals below do.
struct SourceFormKind {
  ImportKind kind;
  // Stored in JCL.REPORT of a new source, which marks the row as one of this kind.
  std::string_view report;
  std::string_view procedure;
  std::string_view window;
  std::string_view noun;  // "a Budget Import Source"
};

constexpr SourceFormKind kEstimateSourceForm{ImportKind::Estimate, kBudgetImportKind, "UpdateBudgetImport",
                                             "Budget Import Source", "a Budget Import Source"};
constexpr SourceFormKind kBillingSourceForm{ImportKind::BillingPhase, kBillingPhaseImportKind,
                                            "UpdateBillingPhaseImport", "Billing Phase Import Source",
                                            "a Billing Phase Import Source"};

// Edits the source in the JCL buffer, while its layout is edited apart in the session's
// ImportLayoutQ. opened() unpacks the layout text into that queue, the field buttons change the
// queue, and okAccepted() packs it back into the text. run() drives all of this from the form's
// events.
class ImportSourceForm {
 public:
  explicit ImportSourceForm(const SourceFormKind& kind);
  void run();

 private:
  void opened();
  void showFormat();
  void editField(char action);
  void removeField();
  void move(ImportLayoutMove move);
  void chooseFile();
  bool okAccepted();
  std::size_t highlighted() const;

  const SourceFormKind& kind_;
  // Must stay declared before rows_, which is initialised from it; members are initialised in the
  // order of their declaration.
  ImportSourceSession& session_ = importSourceSession();
  SourceLayoutRows rows_{session_.ImportLayoutQ};
  ui::FormWindow form_;
  // The control pointers are null until the constructor body fills them from the references form_
  // returns.
  ui::Entry* name_ = nullptr;
  ui::OptionGroup* format_ = nullptr;
  ui::List* list_ = nullptr;
  ui::Button* insert_ = nullptr;
  ui::Button* change_ = nullptr;
  ui::Button* delete_ = nullptr;
  ui::Button* toTop_ = nullptr;
  ui::Button* up_ = nullptr;
  ui::Button* down_ = nullptr;
  ui::Button* toBottom_ = nullptr;
  ui::Button* ok_ = nullptr;
  ui::Button* help_ = nullptr;
  ui::Entry* file_ = nullptr;
  ui::Button* browse_ = nullptr;
};

ImportSourceForm::ImportSourceForm(const SourceFormKind& kind)
    : kind_(kind), form_(std::string(kind.window), JCLimits) {
  form_.setProcedure(std::string(kind.procedure));
  form_.help("html/JC_Import_From_Estimating.htm");
  // The person sees which source the delete question is about.
  form_.showOnDelete();
  // Holds `this`, so the form object must stay where it is for as long as form_ may call this. New
  // sources start as comma delimited.
  form_.primeFields = [this] {
    JCL.REPORT = kind_.report;
    importFileFormat(JCL) = static_cast<std::uint8_t>('C');
  };
  const bool estimate = kind.kind == ImportKind::Estimate;
  form_.prompt("Source Name");
  name_ = &form_.entry(JCL.ReportTitle, "@s40").setUse("?JCL:ReportTitle");
  format_ = &form_.option("Text Import File Format", JCL.PRINTORDER).setUse("?JCL:PRINTORDER");
  // PRINTORDER holds the letter as a number, so the radio values are character codes in decimal:
  // 'C' is chosen by "67", 'T' by "84" and 'F' by "70". importFormatOf compares the same bytes.
  format_->radio(estimate ? "Comma Delimited " : "Comma Delimited", sourceFormLetterValue('C'));
  format_->radio("Tab Delimited", sourceFormLetterValue('T'));
  format_->radio(estimate ? "Fixed Position " : "Fixed Position", sourceFormLetterValue('F'));
  if (estimate) {
    ui::OptionGroup& missing = form_.option("If Cost Code Doesn't Exist in Dictionary...", JCL.SKIP).setUse("?JCL:SKIP");
    // The values 0 to 2 are the ones estimateCheckRules casts to MissingCodeRule, so the two have
    // to change together.
    missing.radio("Prompt to Add to Dictionary", "0");
    missing.radio("Add to Dictionary Without Prompt", "1");
    missing.radio("Add to Budget Without Adding to Dictionary", "2");
  }
  list_ = &form_.list({{"Field #", 28, "@n3", 'R'}, {"Field Contents", 89, "@s20"}, {"Length", 33, "@n3", 'R'},
                       {"Start Position", 49, "@n5", 'R'}},
                      &rows_).setUse("?List");
  insert_ = &form_.button("&Insert").setUse("?Insert");
  insert_->addKey(ui::keys::Insert);
  change_ = &form_.button("&Change").setUse("?Change");
  delete_ = &form_.button("&Delete").setUse("?Delete");
  toTop_ = &form_.button("").setUse("?MoveTop");
  toTop_->setIcon("vcrfirst.ico").setTip("Move to Top");
  up_ = &form_.button("").setUse("?MoveUp");
  up_->setIcon("vcrup.ico").setTip("Move Up");
  down_ = &form_.button("").setUse("?MoveDown");
  down_->setIcon("vcrdown.ico").setTip("Move Down");
  toBottom_ = &form_.button("").setUse("?MoveBottom");
  toBottom_->setIcon("vcrlast.ico").setTip("Move to Bottom");
  ok_ = &form_.button("OK").setUse("?OK");
  ok_->setDefault();
  form_.button("Cancel").setUse("?Cancel");
  help_ = &form_.button("Help").setUse("?Help");
  form_.okButton(*ok_);
  ui::Group& file = form_.group("File to be Imported");
  file_ = &file.entry(JCL.NAMEFROM, "@s200").setUse("?JCL:NAMEFROM");
  // Makes F2 in the file field arrive in run() as an AlertKey event, where it opens the file
  // dialog like the "..." button.
  file_->alert(ui::keys::F2);
  browse_ = &file.button("...").setUse("?LookupFile");
  form_.check("File includes header record", JCL.TYPEB).setUse("?JCL:TYPEB");
  form_.autoEntry(std::string(kind.procedure), {name_, file_}, ok_);
  form_.textCaseMenu({{name_, "ReportTitle"}});
  form_.alert(ui::keys::MouseRight);
}

// The selected row counted from 1, or 0 when the list is empty. Callers must deal with the 0
// before they use row - 1 as an index.
std::size_t ImportSourceForm::highlighted() const {
  return list_->count() == 0 ? 0 : list_->selection();
}

// Runs on the OpenWindow event: sets the title by request, fills the layout queue and fits the
// columns to the format.
void ImportSourceForm::opened() {
  const int request = form_.request();
  const std::string name = vlt::clip(JCL.ReportTitle.str());
  const std::string title = std::string(kind_.noun);
  if (request == ui::InsertRecord) {
    form_.setTitle("Adding " + title + "  (New)");
  } else if (request == ui::ChangeRecord) {
    form_.setTitle("Changing " + title + "  (" + name + ")");
  } else if (request == ui::DeleteRecord) {
    form_.setTitle("  (" + name + ")");
  } else {
    form_.setTitle("View Record");
  }
  // On an insert the queue is shown as it stands, so whoever opens the form must have emptied it.
  // For the other requests it is cleared first, so that fields of a source edited earlier in the
  // session do not remain.
  if (request != ui::InsertRecord) {
    session_.ImportLayoutQ.clear();
    LoadImportLayout(importLayoutText(JCL).str(), kind_.kind, session_.ImportLayoutQ);
  }
  NumberImportLayout(session_.ImportLayoutQ);
  showFormat();
  // The reserved source is made elsewhere: its name, format and fields are
  // that program's.
  if (kind_.kind == ImportKind::Estimate && request == ui::ChangeRecord && name == kReservedImportSourceName)
    for (ui::Control* fixed : std::initializer_list<ui::Control*>{name_, format_, list_, insert_, change_, delete_})
      fixed->disable();
}

// Called on opening and again whenever the format option is accepted, to bring the columns in line
// with the format.
void ImportSourceForm::showFormat() {
  const bool fixed = importFormatOf(JCL) == ImportFormat::Fixed;
  if (!fixed) NumberImportLayout(session_.ImportLayoutQ);
  // Length and Start Position get a width only for fixed position files; splitImportLine uses a
  // field's length in that format alone. 33 and 49 repeat the widths given to the list in the
  // constructor and must change with them.
  list_->setWidth(3, fixed ? 33 : 0).setWidth(4, fixed ? 49 : 0);
}

// Opens the item form for a new field ('I') or the highlighted one ('C'). UpdateImportItem takes
// no arguments, so everything it needs is put into the session first, and the outcome is read from
// GLOBALRESPONSE right after it returns.
void ImportSourceForm::editField(char action) {
  const std::size_t row = highlighted();
  // A change needs a row; an insert works on an empty list too.
  if (action == 'C' && row == 0) return;
  session_.PhaseImport = kind_.kind == ImportKind::BillingPhase ? 1 : 0;
  session_.ItemAction = action;
  if (action == 'I') {
    // The number after the last field: 4 when there are 3. The cap matters because NewItemNumber
    // has 8 bits, and 256 would wrap to 0.
    session_.NewItemNumber = static_cast<std::uint8_t>(std::min<std::size_t>(session_.ImportLayoutQ.size() + 1, 255));
  } else {
    // row is at least 1 here because of the check at the top. The item form gets a copy of the
    // row, not a reference into the queue.
    session_.LayoutBuffer = session_.ImportLayoutQ[row - 1];
  }
  UpdateImportItem();
  // Done after a cancelled item form as well, before the list is looked at again.
  NumberImportLayout(session_.ImportLayoutQ);
  // A completed insert moves the highlight to the last row; after a cancelled one it stays where
  // it was.
  if (action == 'I' && ui::GLOBALRESPONSE() == ui::RequestCompleted) list_->select(session_.ImportLayoutQ.size());
}

void ImportSourceForm::removeField() {
  const std::size_t row = highlighted();
  if (row == 0) return;
  session_.ImportLayoutQ.erase(session_.ImportLayoutQ.begin() + static_cast<std::ptrdiff_t>(row - 1));
  NumberImportLayout(session_.ImportLayoutQ);
  // The same position now holds the field that followed: after removing row 2 of 3, the former
  // third field is highlighted as row 2.
  list_->select(row);
}

void ImportSourceForm::move(ImportLayoutMove move) {
  // The result is the row's new position, or 0 when there is nothing to select, in which case the
  // highlight is left alone.
  const std::size_t moved = moveImportLayoutRow(session_.ImportLayoutQ, highlighted(), move);
  if (moved != 0) list_->select(moved);
}

void ImportSourceForm::chooseFile() {
  ui::FileRequest request;
  request.title = "Select a Filename";
  request.filter = "All Files|*.*|Text Files|*.txt";
  // The dialog starts from the resolved path, so a stored relative name such as job.csv is looked
  // for in the company's data folder.
  request.initial = importFilePath(JCL);
  // A dialog closed without a choice leaves the stored name as it was.
  if (std::optional<std::filesystem::path> chosen = ui::askFile(request)) fileToImport(JCL) = keptImportFileName(*chosen);
}

// Checks the source and moves the edited layout into JCL. On a problem it tells the person, has
// the form refuse with the control to return to, and gives false; run() ignores the result because
// the refusal is already with the form.
bool ImportSourceForm::okAccepted() {
  // Asked on inserts only, since an existing source may already carry the reserved name.
  if (form_.request() == ui::InsertRecord && vlt::clip(JCL.ReportTitle.str()) == kReservedImportSourceName) {
    ui::beep();
    ui::Message("Please select another name", "Duplicate Name", ui::Icon::Exclamation);
    JCL.ReportTitle = "";
    form_.refuse(name_);
    return false;
  }
  // The queue is converted before JCL is touched, so a layout that cannot be saved leaves the
  // source's layout text as it was.
  vlt::Result<std::string> layout = SaveImportLayout(session_.ImportLayoutQ, kind_.kind);
  if (!layout) {
    ui::Message(layout.error().message, "Field Layout", ui::Icon::Exclamation);
    form_.refuse(list_);
    return false;
  }
  importLayoutText(JCL) = *layout;
  return true;
}

void ImportSourceForm::run() {
  // View and delete requests go through the same loop, but with this false none of the layout or
  // file actions run for them.
  const bool editing = form_.request() == ui::InsertRecord || form_.request() == ui::ChangeRecord;
  while (auto event = form_.accept()) {
    if (event->is(ui::EventKind::OpenWindow)) {
      opened();
      continue;
    }
    // Handled before the test of `editing`, so the context menu also opens when a source is viewed
    // or deleted.
    if (event->is(ui::EventKind::AlertKey) && event->key == ui::keys::MouseRight) {
      (void)EditContextMenu(form_);
      continue;
    }
    if (event->is(ui::EventKind::AlertKey) && event->control == file_ && event->key == ui::keys::F2) {
      if (editing) chooseFile();
      continue;
    }
    if (event->accepted(*help_)) {
      // Help is passed on as an F1 key press, so the button and the key lead to the same place.
      form_.pressKey(ui::keys::F1);
      continue;
    }
    // Everything below acts on the source being edited, so other events and read-only requests
    // stop here.
    if (!event->is(ui::EventKind::Accepted) || !editing) continue;
    if (event->control == format_) {
      showFormat();
    } else if (event->control == insert_) {
      editField('I');
    } else if (event->control == change_ || (event->control == list_ && event->key == ui::keys::MouseLeft2)) {
      // MouseLeft2 in the list comes here without passing through the button, so the button's own
      // state is tested; opened() disables it for the reserved source.
      if (!change_->disabled()) editField('C');
    } else if (event->control == delete_) {
      removeField();
    } else if (event->control == toTop_) {
      move(ImportLayoutMove::ToTop);
    } else if (event->control == up_) {
      move(ImportLayoutMove::Up);
    } else if (event->control == down_) {
      move(ImportLayoutMove::Down);
    } else if (event->control == toBottom_) {
      move(ImportLayoutMove::ToBottom);
    } else if (event->control == browse_) {
      chooseFile();
    } else if (event->control == ok_ && !form_.acceptingAll()) {
      (void)okAccepted();
    }
  }
}

void runImportSourceForm(const SourceFormKind& kind) {
  // Without the table there is no form to take the request, so it is taken here and not left for
  // the next form. The response is set to cancelled so that the caller does not read an earlier
  // result.
  if (JCLimits.ensureOpen() != 0) {
    (void)ui::takeRequest();
    ui::Message(vlt::errorText() + " Opening JCLimits", kind.procedure, ui::Icon::Exclamation);
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  ImportSourceForm form(kind);
  form.run();
}

}  // namespace

void UpdateBudgetImport() { runImportSourceForm(kEstimateSourceForm); }

void UpdateBillingPhaseImport() {
  // Set before the form opens; editField sets it again from the form's kind before each item form.
  importSourceSession().PhaseImport = 1;
  runImportSourceForm(kBillingSourceForm);
}

}  // namespace vltjc
