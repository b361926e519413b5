// Windows: a title, controls in order, and the loop that hands out events.
//
// A window procedure runs on its user session's thread (session.h). It builds
// its window and loops on accept():
//
//   Window window("Job Setup");
//   auto& insert = window.button("&Insert");
//   auto& close = window.button("Close");
//   while (auto event = window.accept()) {
//     if (event->accepted(insert)) UpdateJCHeader();   // a nested window: a nested call
//     if (event->accepted(close)) window.close();
//   }
//
// The first event is OpenWindow. Then come what the person does (through the
// driver), what the code posts, and, when nothing is waiting and the window
// has a timer, a Timer event at once: a report-like loop runs to its end with
// nobody there, unless the driver holds timers. close() posts CloseWindow;
// after a CloseWindow event the next accept() closes the window and returns
// nothing, unless the handler called stayOpen(). When the session ends, every
// window is told to close the same way; in an unattended session a window
// that would wait for a person is told so too.
//
// Controls marked read-only keep their values: typing, checking, choosing a
// radio or a drop-list entry changes nothing there.
//
// What the window does by itself: keys that press buttons, Esc (closes),
// Enter (presses the focused or default button; in a drop list whose value
// the person has just typed or picked it first accepts the list, the
// Accepted event carrying the key Enter), Up, Down,
// Home, End, PgUp and PgDn in a drop list (another choice, Accepted),
// alerted keys (AlertKey events), and the conventions every window of the module shares, each
// switched on by one call: help topic on F1, spell check of the focused text
// field on F7, the calculator on its hot key (its result goes into the focused
// field), the user's font, entry completion (auto-entry), the text-case
// menu with its memory per field, and the field-history key.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/event.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/style.h"

namespace vlt::ui {

class UserSession;
struct UserInput;

// A field of the text-case menu (a text entry, a drop combo or a multi-line
// box) and the key its case is remembered under; fields that share a key (one
// value shown in a line and in a box) take a choice together.
struct CaseField {
  Control* field;
  std::string key;
};

class Window : public ControlHost {
 public:
  // Must be made on a user session's thread (std::logic_error otherwise).
  explicit Window(std::string title);
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  const std::string& title() const { return title_; }
  Window& setTitle(std::string title);
  const std::string& procedure() const { return procedure_; }
  Window& setProcedure(std::string name);
  const std::string& icon() const { return icon_; }
  Window& setIcon(std::string icon);
  Window& setModal(bool modal);
  const std::optional<Font>& font() const { return font_; }
  Window& setFont(std::optional<Font> font);
  // The window's size in dialog units, as opened or as the person resized it
  // (a Sized event follows each resize).
  int width() const { return width_; }
  int height() const { return height_; }
  Window& setSize(int width, int height);
  // Timer period in hundredths of a second; 0 stops it.
  int timer() const { return timer_; }
  Window& setTimer(int hundredths);
  Window& alert(Key key);
  // The kind of window the driver and snapshots report: "window" unless a
  // message box, popup menu or file dialog says otherwise.
  Window& setKind(std::string kind);

  // The control with that use name ("?OK"), nullptr when there is none.
  Control* find(std::string_view use) const;
  // Every control, in window order.
  std::vector<Control*> controls() const;
  UserSession& session() const { return session_; }

  void open();
  std::optional<Event> accept();
  void post(EventKind kind, Control* control = nullptr);
  void post(Event event);
  void close() { post(EventKind::CloseWindow); }
  void stayOpen() { stayOpen_ = true; }
  // The CloseWindow just delivered closes the window whatever its handler
  // does: the session ends, or nobody is there to answer (unattended).
  bool closeForced() const { return endNoticed_; }
  // Moves the focus to a control and posts its Selected event.
  void select(Control& control);
  Control* focused() const { return focus_; }
  // As if the person pressed the key in the focused control.
  void pressKey(Key key);

  Window& help(std::string topic = {});
  Window& spellCheck();
  Window& calculator(Key key = keys::Calculator);
  Window& useUserFont();
  // Registered controls offer completion from the values they had each time
  // `acceptButton` was pressed, remembered under `section`.
  Window& autoEntry(std::string section, std::vector<Control*> fields, Control* acceptButton);
  // The stored case of each field applies at once; `trigger` opens the menu.
  Window& textCaseMenu(std::vector<CaseField> fields, Key trigger = keys::CtrlMouseLeft);
  // `key` in a registered field puts back the value it had when the form last
  // called saveFieldHistory().
  Window& fieldHistory(std::string form, std::vector<Control*> fields, Key key = keys::History);
  void saveFieldHistory();

  // As if the person typed `text` into the control and left it: Accepted when
  // the control took it.
  Result<void> enter(Control& control, std::string_view text);

  WindowSnapshot snapshot() const;

 protected:
  // The field where the person's OK press stopped without saving: a front
  // end shows it until the person does something else.
  void heldBy(Control* field) { heldBy_ = field; }

 private:
  friend class ControlHost;
  friend class OptionGroup;
  friend class Sheet;
  friend class Control;

  Control& adopt(std::unique_ptr<Control> control);
  bool useTaken(std::string_view use, const Control* except) const;
  std::string uniqueUse(std::string base) const;
  // Frees `use` for `claimant`: a made name moves aside, a given one throws.
  void claimUse(std::string_view use, const Control& claimant);
  Control* byId(int id) const;
  void pushFront(UserInput input);
  void focusFirst();
  std::optional<Event> apply(UserInput input);
  std::optional<Event> pressKeyIn(const Key& key);
  std::optional<Event> press(Control& control);
  std::optional<Event> typeOnList(UserInput input);
  bool handledByConvention(const Key& key);
  void remember(const Event& event);
  void finishClose();

  UserSession& session_;
  std::string title_;
  std::string procedure_;
  std::string icon_;
  std::string kind_ = "window";
  bool modal_ = true;
  std::optional<Font> font_;
  int timer_ = 0;
  int width_ = 400;
  int height_ = 300;
  std::vector<Key> alerts_;
  std::vector<std::unique_ptr<Control>> controls_;
  Control* focus_ = nullptr;
  int selections_ = 0;  // select() calls: a front end moves its focus only for these
  Control* heldBy_ = nullptr;
  const std::uint64_t serial_;  // tells a front end one window from the next

  bool opened_ = false;
  bool closed_ = false;
  bool closeDelivered_ = false;
  bool stayOpen_ = false;
  bool endNoticed_ = false;
  bool enterAfterDrop_ = false;  // the drop list has taken this Enter; the window's turn
  Control* acceptedDrop_ = nullptr;  // the drop list whose value the last event took

  struct Conventions {
    bool help = false;
    std::string helpTopic;
    bool spell = false;
    std::optional<Key> calculator;
    bool userFont = false;
    std::string autoEntrySection;
    std::vector<Control*> autoEntryFields;
    Control* autoEntryAccept = nullptr;
    std::vector<CaseField> caseFields;
    Key caseTrigger;
    std::string historyForm;
    std::vector<Control*> historyFields;
    Key historyKey;
  } conventions_;
};

}  // namespace vlt::ui
