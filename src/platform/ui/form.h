// Forms: a window that inserts, changes, deletes or shows one record.
//
// A FormWindow is made with the file manager whose record it edits. It takes
// the request at once (GLOBALREQUEST, which it clears with GLOBALRESPONSE) and
// prepares the record when the procedure first calls accept():
// - insert: the buffer is cleared and primeFields sets the defaults; a table
//   with an auto-numbered key takes its number at once (the record is written
//   as it stands, so two users never get the same number), and warning 25
//   offers Retry or Cancel when that fails;
// - change: the record the caller put in the buffer is held and read again;
//   when another user session holds it (43) or it has gone, warning 35 says so
//   and the form ends cancelled without opening;
// - delete: held the same way, then warning 32 asks: OK deletes (17 when that
//   fails), Cancel keeps it; the window never opens (but see showOnDelete);
// - view (and any request the form does not know): every field is read-only;
//   OK and Cancel close the form, which saves nothing.
// A request the form does not allow raises warning 19, 20 or 21 and the form
// ends cancelled without opening.
//
// Field checks registered with validate() run when the person leaves the
// field (its Accepted event) and again for every field on OK. A check tells
// the person what is wrong itself; when it fails the focus stays on its field
// and the procedure does not see that Accepted event.
//
// OK: the procedure sees the OK event first and may stop there with refuse().
// Otherwise the form accepts every field again, in window order, handing the
// procedure each field's Accepted event with acceptingAll() true: a field
// whose last typing was refused, a required field left blank (with a beep), a
// failing check or refuse() from the procedure stops the pass on that field.
// After the pass the record is saved (write_record.h): a duplicate key (24) or
// another failure leaves the form as it was; a record another station changed
// (38) keeps the person's values for the history key, shows the record as it
// is now and stays open. A save closes the form "completed" and keeps each
// field's value for the history key.
//
// Cancel, Esc or the close box on a record that changed since the form
// prepared it asks warning 23 first; No keeps the form open.
//
// Two options change that for forms that need it: numberWhenWritten() leaves
// an insert's auto-number to the save, so no row exists until OK writes it
// (a form whose new record takes its identity from elsewhere, and whose
// table must not show a half-made row); cancelWithoutWarning() ends the form
// on Cancel, Esc or the close box without warning 23. Ending without a
// save gives an insert's number back (the record that took it is removed) and
// releases the hold; GLOBALRESPONSE says "completed" or "cancelled" when
// accept() returns nothing (or the form is destroyed).
//
// showOnDelete(): a delete opens the form read-only, so the person sees the
// record the question is about; the procedure sees OpenWindow first (to set
// its caption), then warning 32 asks over the open form: OK deletes and
// closes it "completed", Cancel closes it and keeps the record. A delete that
// fails leaves the form open; its OK asks again.
//
// deleteWith(): a delete (after warning 32's OK) removes the record through
// the form's own removal instead of the file manager's; it returns whether
// the record is gone and has said what stopped it otherwise (a record with
// rows of its own that must go in the same transaction).
//
// saveWithin(): the save after the pass runs inside the procedure's own
// completion (a transaction of its own writes with the record's): the
// completion gets the save as a function, true when the record was stored,
// and returns true only when all it did with it was committed. The form then
// closes "completed"; otherwise it stays open as after a failed save, and the
// completion has said why (the save's own warnings are raised as usual).
//
// useHistory(): the history key in a field puts back the value the field had
// in the last record this form saved on this thread; the form is known by its
// procedure name, or else by its table.
//
// accept() here hides the window's own; call it on the form.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/file.h"
#include "platform/ui/window.h"
#include "platform/ui/write_record.h"

namespace vlt::ui {

class FormWindow : public Window {
 public:
  template <class T>
  FormWindow(std::string title, data::File<T>& file);
  ~FormWindow() override;

  int request() const { return request_; }
  // Requests the form takes: insert, change, delete and view unless told.
  FormWindow& allow(int request, bool allowed = true);
  // The OK and Cancel buttons; without these, the controls named ?OK and ?Cancel.
  FormWindow& okButton(Button& ok);
  FormWindow& cancelButton(Button& cancel);
  FormWindow& validate(Control& field, std::function<bool()> check);
  // Every entry when no fields are named.
  FormWindow& useHistory(std::vector<Control*> fields = {}, Key key = keys::History);
  FormWindow& numberWhenWritten(bool on = true);
  FormWindow& cancelWithoutWarning(bool on = true);
  FormWindow& showOnDelete(bool on = true);
  FormWindow& deleteWith(std::function<bool()> remove);
  FormWindow& saveWithin(std::function<bool(const std::function<bool()>& save)> complete);

  std::function<void()> primeFields;

  std::optional<Event> accept();
  bool acceptingAll() const { return passing_; }
  // Stops what would follow the event being handled (the save after OK, the
  // rest of the pass) and puts the focus on `focus` when given.
  void refuse(Control* focus = nullptr);
  // The record differs from what the form prepared.
  bool changed() const;
  bool saved() const { return saved_; }

 private:
  enum class State { Fresh, Open, Done };

  FormWindow(std::string title, data::FileBase& file);
  bool prepare();
  bool allowed() const;
  bool prime();
  bool holdAndRead();
  void makeReadOnly();
  bool removeRecord();
  void startPass();
  std::optional<Event> stepPass();
  bool fieldRefused(Control& field);
  void save();
  bool confirmCancel();
  void confirmDelete();
  void conclude();

  data::FileBase& file_;
  std::function<std::string(std::int64_t)> duplicatedKey_;
  // After a completion rolled back the record's save: the stored record is
  // read again (so the next save is not taken for another station's
  // change), the person's values stay in the buffer.
  std::function<void()> rereadKeepingValues_;
  int request_;
  std::vector<int> disallowed_;
  Button* ok_ = nullptr;
  Button* cancel_ = nullptr;
  std::vector<std::pair<Control*, std::function<bool()>>> checks_;
  bool history_ = false;
  std::vector<Control*> historyFields_;
  Key historyKey_;
  bool numberWhenWritten_ = false;
  bool cancelWithoutWarning_ = false;
  bool showOnDelete_ = false;
  std::function<bool()> remove_;
  std::function<bool(const std::function<bool()>&)> complete_;

  State state_ = State::Fresh;
  std::vector<data::Value> prepared_;
  bool primed_ = false;
  bool saved_ = false;
  bool closing_ = false;     // the close under way needs no question
  bool completing_ = false;  // OK was handed to the procedure
  bool asking_ = false;      // the open delete form asks its question next
  bool refused_ = false;
  bool passing_ = false;
  std::vector<Control*> passFields_;
  std::size_t passNext_ = 0;
};

template <class T>
FormWindow::FormWindow(std::string title, data::File<T>& file)
    : FormWindow(std::move(title), static_cast<data::FileBase&>(file)) {
  duplicatedKey_ = [&file](std::int64_t own) { return duplicatedKey(file, own); };
  rereadKeepingValues_ = [&file] {
    const auto kept = file.record;
    (void)file.reget(file.position());  // a record that cannot be read shows at the next save
    file.record = kept;
  };
}

}  // namespace vlt::ui
