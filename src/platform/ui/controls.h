// The kinds of control, and the factories that place them.
//
// A window, group or tab places controls in order:
//   auto& name = window.entry(JCH.JobName, "@s50").setUse("?JCH:JobName");
//   auto& active = window.check("Job is Currently Active", JCH.Active);
//   auto& ok = window.button("OK");
// Bound controls show a variable through a Binding (binding.h) and change it
// when a person types, checks, picks or chooses.
//
// Entry: typed text goes through the picture's reader; a text that does not
// fit the picture (or the variable) leaves the variable unchanged, shows the
// error on the entry and keeps the focus there, and gives no Accepted event.
// Text entries may force upper case or capitalise what is typed. An entry
// given a range refuses numbers outside it the same way; a spin is an entry
// with a range. A masked entry (a password) shows one "*" per character and
// gives its text to nothing but its variable: not to snapshots, entry
// errors, completion, spell check, field history or the clipboard.
// Check: stores its "on" or "off" value (1 and 0 unless given).
// Option: its radios store their values (a radio without one stores its
// caption in a text variable, its position in a number).
// Drop list / drop combo: choices of a text shown and a value stored (the text
// when no value is given); a combo also takes typed text. A drop list given
// columns shows each choice's cells under their headings; a choice's text is
// still what picks it.
// Sheet and tabs: the sheet's current tab decides which tab's controls show.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/picture.h"
#include "platform/ui/binding.h"
#include "platform/ui/control.h"

namespace vlt::ui {

class Prompt;
class Display;
class Entry;
class TextBox;
class Check;
class OptionGroup;
class DropList;
class List;
class Sheet;
class Group;
class Button;
class Image;
class Progress;
class Spin;
class Region;
class RowSource;
struct Column;

struct Choice {
  Choice(std::string text, std::string value = {}, std::vector<std::string> cells = {})
      : text(std::move(text)), value(std::move(value)), cells(std::move(cells)) {}
  std::string text;
  std::string value;  // empty: the text is the value
  std::vector<std::string> cells;  // its text in each column of a drop list that has columns
};

// A column of a drop list's choices: its heading and width in dialog units.
struct DropColumn {
  std::string header;
  int width = 0;
};

class ControlHost {
 public:
  Prompt& prompt(std::string text);
  // A string: fixed text, or a variable shown through a picture.
  Display& string(std::string text);
  Display& display(Binding value, std::string_view picture = {});
  Entry& entry(Binding value, std::string_view picture = {});
  TextBox& textBox(Binding value);
  Check& check(std::string caption, Binding value, std::string on = "1", std::string off = "0");
  OptionGroup& option(std::string caption, Binding value);
  DropList& dropList(Binding value, std::vector<Choice> choices = {});
  DropList& dropCombo(Binding value, std::vector<Choice> choices = {}, std::string_view picture = {});
  List& list(std::vector<Column> columns, const RowSource* rows = nullptr);
  Sheet& sheet();
  Group& group(std::string caption);
  Button& button(std::string caption);
  Image& image(std::string file);
  Progress& progress(int low = 0, int high = 100);
  Spin& spin(Binding value, std::string_view picture, int low, int high, int step = 1);
  Region& region();

 protected:
  ControlHost(Window& window, Control* parent) : window_(window), parent_(parent) {}
  ~ControlHost() = default;

 private:
  template <class T, class... Args>
  T& place(Args&&... args);

  Window& window_;
  Control* parent_;
};

class Prompt : public ControlOf<Prompt> {
 public:
  Prompt(Placement where, std::string text) : ControlOf(where, ControlKind::Prompt, std::move(text)) {}
};

class Display : public ControlOf<Display> {
 public:
  Display(Placement where, std::string text, Binding value, std::string_view picture);
  const Binding& value() const { return value_; }
  void describe(ControlSnapshot& out) const override;

 private:
  Binding value_;
  std::optional<Picture> picture_;
};

enum class TextCase { AsTyped, Capitalized, Upper };

class Entry : public ControlOf<Entry> {
 public:
  Entry(Placement where, Binding value, std::string_view picture);

  const Binding& value() const { return value_; }
  const Picture* picture() const { return picture_ ? &*picture_ : nullptr; }
  // Shows and reads the value through another picture from now on.
  Entry& setPicture(std::string_view picture);
  // A number, date or time is entered here (the calculator's target).
  bool numeric() const;
  TextCase textCase() const { return case_; }
  Entry& setCase(TextCase textCase);
  // Refuses a typed number outside low..high, keeping the value it had.
  Entry& setRange(int low, int high);
  Entry& setMasked(bool on = true);
  bool masked() const { return masked_; }
  // Why the last typing was refused; empty after a good one.
  const std::string& error() const { return error_; }
  // The value as the entry shows it.
  std::string shown() const;

  bool focusable() const override { return true; }
  Result<void> type(std::string_view text) override;
  std::optional<std::string> editableText() const override;
  void describe(ControlSnapshot& out) const override;

 protected:
  Entry(Placement where, ControlKind kind, Binding value, std::string_view picture);
  // Shows `typed` with the reason it was refused; the variable is left alone.
  Result<void> refuse(std::string_view typed, std::string why);

 private:
  Binding value_;
  std::optional<Picture> picture_;
  TextCase case_ = TextCase::AsTyped;
  std::optional<std::pair<int, int>> range_;
  bool masked_ = false;
  std::string error_;
  std::string refused_;  // what was typed when it was refused: the entry shows it
};

class Spin : public Entry {
 public:
  Spin(Placement where, Binding value, std::string_view picture, int low, int high, int step);
  void describe(ControlSnapshot& out) const override;

 private:
  int low_, high_, step_;
};

class TextBox : public ControlOf<TextBox> {
 public:
  TextBox(Placement where, Binding value);
  const Binding& value() const { return value_; }
  bool focusable() const override { return true; }
  Result<void> type(std::string_view text) override;
  std::optional<std::string> editableText() const override;
  void describe(ControlSnapshot& out) const override;
  TextCase textCase() const { return case_; }
  TextBox& setCase(TextCase textCase);

 private:
  Binding value_;
  TextCase case_ = TextCase::AsTyped;
};

class Check : public ControlOf<Check> {
 public:
  Check(Placement where, std::string caption, Binding value, std::string on, std::string off);
  const Binding& value() const { return value_; }
  bool checked() const;
  // Stores the on or off value; false when the variable refused it.
  bool set(bool on);
  bool focusable() const override { return true; }
  void describe(ControlSnapshot& out) const override;

 private:
  Binding value_;
  std::string on_, off_;
};

class Radio : public ControlOf<Radio> {
 public:
  Radio(Placement where, std::string caption, std::string value) : ControlOf(where, ControlKind::Radio, std::move(caption)), value_(std::move(value)) {}
  const std::string& value() const { return value_; }
  bool focusable() const override { return true; }

 private:
  std::string value_;
};

class OptionGroup : public ControlOf<OptionGroup> {
 public:
  OptionGroup(Placement where, std::string caption, Binding value);
  const Binding& value() const { return value_; }
  // A radio storing `value`; without one, its caption (text) or position (number).
  Radio& radio(std::string caption, std::string value = {});
  const std::vector<Radio*>& radios() const { return radios_; }
  // The radio whose value the variable holds (1-based), 0 for none.
  int selection() const;
  bool choose(const Radio& radio);
  void describe(ControlSnapshot& out) const override;

 private:
  Binding value_;
  std::vector<Radio*> radios_;
};

class DropList : public ControlOf<DropList> {
 public:
  DropList(Placement where, ControlKind kind, Binding value, std::vector<Choice> choices, std::string_view picture);
  // A drop combo forces its case on typed text as a text entry does.
  TextCase textCase() const { return case_; }
  DropList& setCase(TextCase textCase);
  const Binding& value() const { return value_; }
  const std::vector<Choice>& choices() const { return choices_; }
  DropList& setChoices(std::vector<Choice> choices);
  DropList& setColumns(std::vector<DropColumn> columns);
  // The choice whose value the variable holds (1-based), 0 for none.
  int selection() const;
  // Stores choice `position`; false when there is none or the variable refused it.
  bool choose(int position);
  bool focusable() const override { return true; }
  Result<void> type(std::string_view text) override;  // drop combos only
  void describe(ControlSnapshot& out) const override;

 private:
  Binding value_;
  std::vector<Choice> choices_;
  std::vector<DropColumn> columns_;
  std::optional<Picture> picture_;
  std::string error_;
  TextCase case_ = TextCase::AsTyped;
};

// The case a text entry or drop combo forces (as typed for any other
// control), and setting it (false for a control that has none).
TextCase textCaseOf(const Control& field);
bool setTextCase(Control& field, TextCase textCase);

class Tab : public ControlOf<Tab>, public ControlHost {
 public:
  Tab(Placement where, Sheet& sheet, std::string caption);
  Sheet& sheet() const { return sheet_; }
  bool current() const;

 protected:
  bool showsChildren() const override { return visible() && current(); }

 private:
  Sheet& sheet_;
};

class Sheet : public ControlOf<Sheet> {
 public:
  explicit Sheet(Placement where) : ControlOf(where, ControlKind::Sheet, {}) {}
  Tab& tab(std::string caption);
  const std::vector<Tab*>& tabs() const { return tabs_; }
  // The current tab's position (1-based); the first tab until one is chosen.
  int selection() const { return tabs_.empty() ? 0 : current_; }
  Tab* currentTab() const { return tabs_.empty() ? nullptr : tabs_[static_cast<std::size_t>(current_ - 1)]; }
  void choose(const Tab& tab);
  // A wizard sheet shows no tab headers: only the procedure turns its pages.
  Sheet& setWizard(bool on = true);
  bool wizard() const { return wizard_; }
  void describe(ControlSnapshot& out) const override;

 private:
  std::vector<Tab*> tabs_;
  int current_ = 1;
  bool wizard_ = false;
};

// A row of a group drawn as a grid: its heading (a prompt) and one control
// per column, nullptr where the row has nothing in that column.
struct GridRow {
  Control* heading = nullptr;
  std::vector<Control*> cells;
};

class Group : public ControlOf<Group>, public ControlHost {
 public:
  Group(Placement where, std::string caption);
  // Lays the group's controls out as a grid: `columns` are the headings over
  // the columns (nullptr for a column without one) and each row has as many
  // cells. A front end draws each heading over its column and each row's
  // heading before it; controls of the group left out follow the grid. A
  // control of another group, or a row of another width, is a programmer
  // error and throws std::invalid_argument.
  Group& grid(std::vector<Control*> columns, std::vector<GridRow> rows);
  void describe(ControlSnapshot& out) const override;

 private:
  std::vector<Control*> gridColumns_;
  std::vector<GridRow> gridRows_;
};

class Button : public ControlOf<Button> {
 public:
  Button(Placement where, std::string caption) : ControlOf(where, ControlKind::Button, std::move(caption)) {}
  const std::string& icon() const { return icon_; }
  Button& setIcon(std::string icon);
  // A key that presses the button ("the Insert key presses &Insert").
  Button& addKey(Key key);
  bool pressedBy(const Key& key) const;
  // The button Enter presses when the focus is not on a button.
  Button& setDefault(bool on = true);
  bool isDefault() const { return default_; }
  bool focusable() const override { return true; }
  void describe(ControlSnapshot& out) const override;

 private:
  std::string icon_;
  std::vector<Key> keys_;
  bool default_ = false;
};

class Image : public ControlOf<Image> {
 public:
  Image(Placement where, std::string file) : ControlOf(where, ControlKind::Image, {}), file_(std::move(file)) {}
  const std::string& file() const { return file_; }
  Image& setFile(std::string file);
  // Where the picture is drawn and at what size (dialog units; a size of 0
  // draws the picture at its natural size).
  const Box& box() const { return box_; }
  Image& setBox(Box box);
  void describe(ControlSnapshot& out) const override;

 private:
  std::string file_;
  Box box_;
};

class Progress : public ControlOf<Progress> {
 public:
  Progress(Placement where, int low, int high) : ControlOf(where, ControlKind::Progress, {}), low_(low), high_(high), value_(low) {}
  int value() const { return value_; }
  // Kept within the range.
  Progress& setValue(int value);
  void describe(ControlSnapshot& out) const override;

 private:
  int low_, high_, value_;
};

class Region : public ControlOf<Region> {
 public:
  explicit Region(Placement where) : ControlOf(where, ControlKind::Region, {}) {}
};

}  // namespace vlt::ui
