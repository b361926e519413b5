// The form of one field of an import layout: its content and, for a
// fixed-position source, its length. The layout text keeps two digits per
// length and 166 fields, so a longer field or a 167th one is refused here
// rather than lost when the source is saved.
#include <vector>

#include "budget/import/import_source.h"
#include "platform/ui/controls.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

namespace {

// The controls edit session_.LayoutBuffer in place, so the form keeps a copy to put back and
// touches ImportLayoutQ only once OK has passed its checks. An ItemAction of 'C' replaces a row;
// any other value appends one.
class ImportItemForm {
 public:
  ImportItemForm();
  void run();

 private:
  bool okAccepted();

  // Has to stay the first member: adding_ and saved_ are initialised through it, in order of
  // declaration.
  ImportSourceSession& session_ = importSourceSession();
  const bool adding_ = session_.ItemAction != 'C';
  // A copy and not a reference, taken before the constructor body can overwrite the buffer. Its
  // FQNUMBER later finds the row to replace.
  const ImportLayoutRow saved_ = session_.LayoutBuffer;
  ui::Window window_{"Changing an Import Item"};
  ui::Entry* length_ = nullptr;
  ui::Button* ok_ = nullptr;
  ui::Button* cancel_ = nullptr;
  bool written_ = false;
};

ImportItemForm::ImportItemForm() {
  window_.setProcedure("UpdateImportItem");
  window_.help();
  // The start column is 0 until NumberImportLayout next runs over the list.
  if (adding_) session_.LayoutBuffer = {session_.NewItemNumber, std::string(kNotUsedField), 0, 0};
  const ImportKind kind = session_.PhaseImport == 1 ? ImportKind::BillingPhase : ImportKind::Estimate;
  std::vector<ui::Choice> names;
  for (std::string_view name : importFieldNames(kind)) names.emplace_back(std::string(name));
  window_.prompt("Contents of Field");
  window_.dropList(session_.LayoutBuffer.FQFIELD, names).setUse("?FQFIELD");
  const bool fixed = importFormatOf(JCL) == ImportFormat::Fixed;
  window_.prompt("Field Length").setUse("?FQLENGTH:Prompt").hide(!fixed);
  length_ = &window_.entry(session_.LayoutBuffer.FQLENGTH, "@n3b").setUse("?FQLENGTH");
  length_->hide(!fixed);
  ok_ = &window_.button("&OK").setUse("?OK");
  ok_->setDefault();
  cancel_ = &window_.button("&Cancel").setUse("?Cancel");
}

bool ImportItemForm::okAccepted() {
  if (session_.LayoutBuffer.FQLENGTH > kMaxImportFieldLength) {
    ui::beep();
    ui::Message("A field is at most " + std::to_string(kMaxImportFieldLength) + " characters long.", "Field Length",
                ui::Icon::Information);
    window_.select(*length_);
    return false;
  }
  // Only an addition can outgrow the layout: with 166 rows present another is refused, while a
  // change to one of them still passes.
  if (adding_ && session_.ImportLayoutQ.size() >= kMaxImportFields) {
    ui::beep();
    ui::Message("A layout holds at most " + std::to_string(kMaxImportFields) + " fields.", "Field Layout",
                ui::Icon::Information);
    return false;
  }
  if (adding_) {
    session_.ImportLayoutQ.push_back(session_.LayoutBuffer);
  } else {
    // Rows are matched by number, so numbers must be unique in the list: every row carrying the
    // saved number is overwritten.
    for (ImportLayoutRow& row : session_.ImportLayoutQ)
      if (row.FQNUMBER == saved_.FQNUMBER) row = session_.LayoutBuffer;
  }
  return true;
}

void ImportItemForm::run() {
  while (auto event = window_.accept()) {
    if (event->accepted(*ok_)) {
      if (okAccepted()) {
        written_ = true;
        window_.close();
      }
    } else if (event->accepted(*cancel_)) {
      window_.close();
    }
  }
  // Leaving without an accepted OK, by Cancel or otherwise, puts the row being changed back into
  // the buffer. After an abandoned addition the buffer keeps the new values, but the list was not
  // touched.
  if (!written_ && !adding_) session_.LayoutBuffer = saved_;
  ui::GLOBALRESPONSE() = written_ ? ui::RequestCompleted : ui::RequestCancelled;
}

}  // namespace

void UpdateImportItem() {
  (void)ui::takeRequest();
  ImportItemForm form;
  form.run();
}

}  // namespace vltjc
