/*
 * Takes one record through a form: the first accept() prepares it for the request, later calls
 * hand window events to the procedure, and OK leads to checking and writing it. That work is
 * spread over several accept() calls, so the procedure must keep looping: one call returns the
 * button's event, the next ones an Accepted for the fields in turn, and refuse() between two calls
 * stops the pass before save(). conclude() ends the work once, from accept() or the destructor,
 * releasing the record and setting GLOBALRESPONSE().
 */
#include "platform/ui/form.h"

#include <algorithm>

#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/warnings.h"

namespace vlt::ui {

namespace {

bool isField(const Control& control) {
  switch (control.kind()) {
    case ControlKind::Entry:
    case ControlKind::Spin:
    case ControlKind::Text:
    case ControlKind::DropList:
    case ControlKind::DropCombo:
    case ControlKind::Check:
    case ControlKind::Option:
      return true;
    default:
      return false;
  }
}

// A numeric entry holding 0 counts as blank, so a required one refuses 0 just as a text entry
// refuses an empty text.
bool blank(const Entry& entry) {
  return entry.value().isNumber() ? entry.value().number().isZero() : clip(entry.value().text()).empty();
}

}  // namespace

FormWindow::FormWindow(std::string title, data::FileBase& file)
    : Window(std::move(title)), file_(file), request_(takeRequest()) {}

FormWindow::~FormWindow() {
  try {
    conclude();
  } catch (...) {
    // Destroyed while an exception ends the procedure: the session ends anyway.
  }
}

FormWindow& FormWindow::allow(int request, bool allowed) {
  std::erase(disallowed_, request);
  if (!allowed) disallowed_.push_back(request);
  return *this;
}

FormWindow& FormWindow::okButton(Button& ok) {
  ok_ = &ok;
  return *this;
}

FormWindow& FormWindow::cancelButton(Button& cancel) {
  cancel_ = &cancel;
  return *this;
}

FormWindow& FormWindow::validate(Control& field, std::function<bool()> check) {
  // A field may have several checks; fieldRefused() runs them in the order added and stops at the
  // first that fails.
  checks_.emplace_back(&field, std::move(check));
  return *this;
}

FormWindow& FormWindow::useHistory(std::vector<Control*> fields, Key key) {
  history_ = true;
  historyFields_ = std::move(fields);
  historyKey_ = std::move(key);
  return *this;
}

FormWindow& FormWindow::numberWhenWritten(bool on) {
  numberWhenWritten_ = on;
  return *this;
}

FormWindow& FormWindow::cancelWithoutWarning(bool on) {
  cancelWithoutWarning_ = on;
  return *this;
}

FormWindow& FormWindow::showOnDelete(bool on) {
  showOnDelete_ = on;
  return *this;
}

FormWindow& FormWindow::deleteWith(std::function<bool()> remove) {
  remove_ = std::move(remove);
  return *this;
}

FormWindow& FormWindow::saveWithin(std::function<bool(const std::function<bool()>& save)> complete) {
  complete_ = std::move(complete);
  return *this;
}

void FormWindow::refuse(Control* focus) {
  // The next accept() looks at this only while OK or the pass is under way; after other events it
  // just clears the flag, and the move of the focus is all that remains.
  refused_ = true;
  if (focus) select(*focus);
}

// prepare() keeps its copy after priming, so the preset values of an insert do not count as a
// change.
bool FormWindow::changed() const { return state_ == State::Open && file_.encode() != prepared_; }

// ---- preparing the record

bool FormWindow::allowed() const {
  return std::find(disallowed_.begin(), disallowed_.end(), request_) == disallowed_.end();
}

bool FormWindow::prepare() {
  if (!ok_) ok_ = dynamic_cast<Button*>(find("?OK"));
  if (!cancel_) cancel_ = dynamic_cast<Button*>(find("?Cancel"));
  if (history_) {
    // An empty list stands for the window's entries; they are gathered here because controls may
    // be added after useHistory().
    if (historyFields_.empty())
      for (Control* control : controls())
        if (dynamic_cast<Entry*>(control)) historyFields_.push_back(control);
    fieldHistory(procedure().empty() ? file_.name() : procedure(), historyFields_, historyKey_);
  }
  if (!allowed()) {
    if (request_ == InsertRecord) raiseWarning(warning::InsertNotAllowed);
    if (request_ == ChangeRecord) raiseWarning(warning::ChangeNotAllowed);
    if (request_ == DeleteRecord) raiseWarning(warning::DeleteNotAllowed);
    return false;
  }
  switch (request_) {
    case InsertRecord:
      if (!prime()) return false;
      break;
    case ChangeRecord:
      if (!holdAndRead()) return false;
      break;
    case DeleteRecord:
      if (showOnDelete_) {
        if (!holdAndRead()) return false;
        makeReadOnly();
        break;
      }
      // This delete shows no window, so it returns false even when it succeeds: accept() then
      // concludes at once, and saved_ alone tells a completed delete from a cancelled one.
      if (holdAndRead() && raiseWarning(warning::ConfirmDelete) == button::OK && removeRecord()) saved_ = true;
      return false;
    default:
      makeReadOnly();
      break;
  }
  prepared_ = file_.encode();
  state_ = State::Open;
  return true;
}

bool FormWindow::removeRecord() { return remove_ ? remove_() : deleteRecord(file_) == 0; }

bool FormWindow::prime() {
  file_.clear();
  if (primeFields) primeFields();
  if (numberWhenWritten_ || file_.def().autoNumberKey() < 0) return true;
  // Retry asks for a number again; any other answer gives up with primed_ still false, so
  // conclude() has no row to take back.
  while (file_.primeAutoNumber() != 0)
    if (raiseWarning(warning::AutoIncrementError) != button::Retry) return false;
  primed_ = true;
  return true;
}

bool FormWindow::holdAndRead() {
  int code = file_.hold();
  if (code == 0) code = file_.reget(file_.position());
  if (code == 0) return true;
  raiseWarning(warning::RecordRetrievalError, file_.name());
  (void)file_.release();
  return false;
}

// Radio controls are locked too, although isField() leaves them out of the pass.
void FormWindow::makeReadOnly() {
  for (Control* control : controls())
    if (isField(*control) || control->kind() == ControlKind::Radio) control->setReadOnly();
}

// ---- the loop

std::optional<Event> FormWindow::accept() {
  if (state_ == State::Fresh && !prepare()) conclude();
  if (state_ == State::Done) return std::nullopt;
  for (;;) {
    // The procedure has had the OK event by now, so its refuse() can still keep the pass from
    // starting.
    if (completing_) {
      completing_ = false;
      if (!refused_) startPass();
      else heldBy(focused());
    }
    if (passing_) {
      // An empty result means the pass was stopped or has reached save(); either way control goes
      // on to Window::accept().
      if (std::optional<Event> field = stepPass()) {
        refused_ = false;
        return field;
      }
    }
    refused_ = false;
    if (asking_) {
      asking_ = false;
      confirmDelete();
    }
    std::optional<Event> event = Window::accept();
    if (!event) {
      conclude();
      return std::nullopt;
    }
    const bool editing = request_ == InsertRecord || request_ == ChangeRecord;
    // The question waits for the next call, so the procedure handles OpenWindow first.
    if (event->is(EventKind::OpenWindow) && request_ == DeleteRecord) asking_ = true;
    if (event->is(EventKind::CloseWindow)) {
      // closing_ comes first: after a save the record still differs from prepared_, and
      // confirmCancel() would ask about changes already stored.
      if (closing_ || closeForced() || confirmCancel()) return event;
      stayOpen();
      continue;
    }
    if (!event->is(EventKind::Accepted) || !event->control) return event;
    if (event->control == ok_) {
      if (request_ == DeleteRecord) {
        confirmDelete();
        continue;
      }
      if (editing) {
        completing_ = true;
      } else {
        closing_ = true;
        close();
      }
      return event;
    }
    if (event->control == cancel_) {
      if (!confirmCancel()) continue;
      closing_ = true;
      close();
      return event;
    }
    if (fieldRefused(*event->control)) continue;
    return event;
  }
}

// A field's own check, when it has one and the person just left the field.
bool FormWindow::fieldRefused(Control& field) {
  for (const auto& [control, check] : checks_) {
    if (control != &field || check()) continue;
    select(field);
    return true;
  }
  return false;
}

void FormWindow::startPass() {
  passFields_.clear();
  for (Control* control : controls())
    if (isField(*control)) passFields_.push_back(control);
  passNext_ = 0;
  passing_ = true;
}

std::optional<Event> FormWindow::stepPass() {
  if (refused_) {
    passing_ = false;
    heldBy(focused());
    return std::nullopt;
  }
  while (passNext_ < passFields_.size()) {
    // The index moves on before the field is handed out, so the next call takes the one after it.
    // A stopped pass is not resumed: the next OK starts from the first field.
    Control& field = *passFields_[passNext_++];
    // Skipped before the required check, so a field the person cannot reach does not block the
    // save.
    if (!field.visible() || !field.enabled()) continue;
    if (const auto* entry = dynamic_cast<const Entry*>(&field)) {
      if (!entry->error().empty() || (entry->required() && blank(*entry))) {
        beep();
        select(field);
        passing_ = false;
        heldBy(&field);
        return std::nullopt;
      }
    }
    if (fieldRefused(field)) {
      passing_ = false;
      heldBy(&field);
      return std::nullopt;
    }
    return Event{EventKind::Accepted, &field};
  }
  passing_ = false;
  save();
  return std::nullopt;
}

void FormWindow::save() {
  // A primed insert already has its row: the save updates it.
  const bool newRow = request_ == InsertRecord && !primed_;
  const std::int64_t own = newRow ? 0 : file_.position();
  // Stays -1 until write() runs, so a saveWithin() function that returns true without calling it
  // leaves the form open.
  int code = -1;
  const auto write = [&] {
    code = writeRecord(file_, newRow, [&] { return duplicatedKey_(own); });
    return code == 0;
  };
  const bool completed = complete_ ? complete_(write) : write();
  if (completed && code == 0) {
    saved_ = true;
    saveFieldHistory();
    closing_ = true;
    close();
    return;
  }
  if (code == 0) {
    // Stored, then rolled back with the rest of the completion.
    if (!newRow) rereadKeepingValues_();
    return;
  }
  if (code == err::RecordChanged) {
    // The person's values stay within reach of the history key; the form shows
    // the record as the other station left it.
    saveFieldHistory();
    (void)file_.reget(file_.position());
    // Without a new copy, the other station's values would count as this person's changes and
    // Cancel would ask about them.
    prepared_ = file_.encode();
  }
}

bool FormWindow::confirmCancel() {
  if (cancelWithoutWarning_ || !changed()) return true;
  return raiseWarning(warning::ConfirmCancel) == button::Yes;
}

// The open delete form's question: OK deletes and closes; Cancel closes.
void FormWindow::confirmDelete() {
  if (raiseWarning(warning::ConfirmDelete) == button::OK) {
    if (!removeRecord()) return;  // said why; the form stays
    saved_ = true;
  }
  closing_ = true;
  close();
}

void FormWindow::conclude() {
  if (state_ == State::Done) return;
  // Set before the file calls, so a throw from one of them does not make the destructor repeat
  // them.
  state_ = State::Done;
  passing_ = false;
  if (primed_ && !saved_) (void)file_.cancelAutoNumber();
  // A change left unsaved leaves the buffer as the record is stored.
  if (request_ == ChangeRecord && !saved_ && file_.position() != 0) (void)file_.reget(file_.position());
  (void)file_.release();
  // Deletes set saved_ as well, so they too answer RequestCompleted; viewing a record answers
  // RequestCancelled.
  GLOBALRESPONSE() = saved_ ? RequestCompleted : RequestCancelled;
}

}  // namespace vlt::ui
