/*
 * Builds the concrete controls and moves values between what a person sees and the variables
 * behind them. A factory call constructs a control, hands it to the window to own and returns a
 * reference for chaining. Typed text goes through the text case, then the picture, then into the
 * variable, and a refusal comes back as a failed result. Selections and check marks are not stored
 * here but found by comparing the variable with the candidates at each call, so they follow the
 * variable whoever changes it. Each describe() starts from the base snapshot and then adds to it
 * or overrides it.
 */
#include "platform/ui/controls.h"

#include <stdexcept>

#include "platform/runtime/text.h"
#include "platform/ui/list.h"
#include "platform/ui/window.h"

namespace vlt::ui {

namespace {

// An empty text means no picture. A malformed one throws, and since the constructors call this
// while initialising, such a control is not made at all; in setPicture the throw comes before the
// assignment, so the earlier picture stays.
std::optional<Picture> pictureFrom(std::string_view text) {
  if (text.empty()) return std::nullopt;
  Result<Picture> picture = Picture::parse(text);
  if (!picture) throw std::invalid_argument("control picture: " + picture.error().message);
  return *picture;
}

// The variable as a control shows it through its picture.
std::string showValue(const Binding& value, const std::optional<Picture>& picture) {
  if (!value.bound()) return {};
  if (!picture) return value.text();
  Result<std::string> text = value.isNumber() ? picture->format(value.number()) : picture->format(value.text());
  // A value the picture cannot format is shown as blank, not reported as an error.
  return text ? trimmed(*text) : std::string();
}

// Blank input counts as a default Decimal rather than a mistake, so a number entry without a
// picture can be emptied. The error quotes the text as typed, before trimming.
Result<Decimal> plainNumber(std::string_view typed) {
  const std::string text = trimmed(typed);
  if (text.empty()) return Decimal();
  Result<Decimal> number = Decimal::parse(text);
  if (!number) return fail("\"" + std::string(typed) + "\" is not a number");
  return number;
}

// What a person typed, read through the picture and stored in the variable;
// the variable keeps its value when either refuses.
Result<void> store(const Binding& value, const std::optional<Picture>& picture, std::string_view typed) {
  // String and Pattern pictures yield text, as does having no picture; all other kinds are read as
  // a number by deformat.
  const bool textPicture = !picture || picture->kind() == Picture::Kind::String || picture->kind() == Picture::Kind::Pattern;
  if (!textPicture) {
    Result<Decimal> number = picture->deformat(typed);
    if (!number) return number.error();
    // A text variable behind a numeric picture gets the number's own text, not the characters
    // typed, so whatever the picture added for display is not stored.
    return value.isNumber() ? value.setNumber(*number) : value.setText(number->toString());
  }
  std::string text(typed);
  if (picture) {
    Result<std::string> read = picture->deformatText(typed);
    if (!read) return read.error();
    text = *read;
  }
  // The text read so far still has to parse as a number when the variable is one.
  if (!value.isNumber()) return value.setText(text);
  Result<Decimal> number = plainNumber(text);
  if (!number) return number.error();
  return value.setNumber(*number);
}

// Raises the first letter of each word and lowers the rest, for a to z only: "mary-ann o'NEIL"
// becomes "Mary-Ann O'neil". Other bytes are kept as they are.
std::string capitalized(std::string_view text) {
  std::string out(text);
  bool wordStart = true;
  for (char& c : out) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (letter) {
      if (wordStart && c >= 'a') c = static_cast<char>(c - 'a' + 'A');
      if (!wordStart && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    // Anything but a letter starts a new word, digits included, so "3rd" becomes "3Rd". The
    // apostrophe is the exception, which keeps "don't" from turning into "Don'T".
    wordStart = !letter && c != '\'';
  }
  return out;
}

// Number variables are compared as numbers, so the way a candidate is written does not matter, and
// a candidate that is not a number matches nothing. Text goes through compareText, where 0 means
// equal.
bool sameValue(const Binding& value, std::string_view candidate) {
  if (value.isNumber()) {
    Result<Decimal> number = plainNumber(candidate);
    return number && *number == value.number();
  }
  return compareText(value.text(), candidate) == 0;
}

}  // namespace

// ---- factories

template <class T, class... Args>
T& ControlHost::place(Args&&... args) {
  // The control is complete before the window hears of it, so a constructor that throws leaves the
  // window without a half-made control. The reference is taken before the move because the pointer
  // is null afterwards.
  auto control = std::make_unique<T>(Placement(window_, parent_), std::forward<Args>(args)...);
  T& placed = *control;
  window_.adopt(std::move(control));
  return placed;
}

Prompt& ControlHost::prompt(std::string text) { return place<Prompt>(std::move(text)); }
// Fixed strings and value displays are the same class: the unbound Binding here makes describe()
// keep the given text, while display() passes an empty text and lets the variable supply it.
Display& ControlHost::string(std::string text) { return place<Display>(std::move(text), Binding(), std::string_view()); }
Display& ControlHost::display(Binding value, std::string_view picture) { return place<Display>(std::string(), value, picture); }
Entry& ControlHost::entry(Binding value, std::string_view picture) { return place<Entry>(value, picture); }
TextBox& ControlHost::textBox(Binding value) { return place<TextBox>(value); }
Check& ControlHost::check(std::string caption, Binding value, std::string on, std::string off) {
  return place<Check>(std::move(caption), value, std::move(on), std::move(off));
}
OptionGroup& ControlHost::option(std::string caption, Binding value) { return place<OptionGroup>(std::move(caption), value); }
DropList& ControlHost::dropList(Binding value, std::vector<Choice> choices) {
  // Both list kinds share one class; the kind passed here later decides whether typing is accepted
  // and which text is shown.
  return place<DropList>(ControlKind::DropList, value, std::move(choices), std::string_view());
}
DropList& ControlHost::dropCombo(Binding value, std::vector<Choice> choices, std::string_view picture) {
  return place<DropList>(ControlKind::DropCombo, value, std::move(choices), picture);
}
List& ControlHost::list(std::vector<Column> columns, const RowSource* rows) { return place<List>(std::move(columns), rows); }
Sheet& ControlHost::sheet() { return place<Sheet>(); }
Group& ControlHost::group(std::string caption) { return place<Group>(std::move(caption)); }
Button& ControlHost::button(std::string caption) { return place<Button>(std::move(caption)); }
Image& ControlHost::image(std::string file) { return place<Image>(std::move(file)); }
Progress& ControlHost::progress(int low, int high) { return place<Progress>(low, high); }
Spin& ControlHost::spin(Binding value, std::string_view picture, int low, int high, int step) {
  return place<Spin>(value, picture, low, high, step);
}
Region& ControlHost::region() { return place<Region>(); }

// ---- strings

Display::Display(Placement where, std::string text, Binding value, std::string_view picture)
    : ControlOf(where, ControlKind::String, std::move(text)), value_(value), picture_(pictureFrom(picture)) {}

void Display::describe(ControlSnapshot& out) const {
  Control::describe(out);
  // For a bound display the snapshot carries the value twice: text as the picture shows it, value
  // as the variable holds it.
  if (value_.bound()) {
    out.text = showValue(value_, picture_);
    out.value = value_.text();
  }
  if (picture_) out.picture = picture_->text();
}

// ---- entries

Entry::Entry(Placement where, Binding value, std::string_view picture) : Entry(where, ControlKind::Entry, value, picture) {}

Entry::Entry(Placement where, ControlKind kind, Binding value, std::string_view picture)
    : ControlOf(where, kind, {}), value_(value), picture_(pictureFrom(picture)) {}

// A picture outranks the variable's type: a Number picture over a text variable makes the entry
// numeric, and a picture of another kind over a number variable makes it not numeric.
bool Entry::numeric() const {
  if (picture_) return picture_->kind() == Picture::Kind::Number;
  return value_.isNumber();
}

namespace {

std::string inCase(std::string typed, TextCase textCase) {
  if (textCase == TextCase::Upper) return upper(typed);
  if (textCase == TextCase::Capitalized) return capitalized(typed);
  return typed;
}

}  // namespace

// Control has no text case of its own, so the three kinds that do are tried by cast. A Spin
// answers as the Entry it derives from; other kinds report AsTyped, and setTextCase tells them
// apart by returning false.
TextCase textCaseOf(const Control& field) {
  if (const auto* entry = dynamic_cast<const Entry*>(&field)) return entry->textCase();
  if (const auto* combo = dynamic_cast<const DropList*>(&field)) return combo->textCase();
  if (const auto* box = dynamic_cast<const TextBox*>(&field)) return box->textCase();
  return TextCase::AsTyped;
}

bool setTextCase(Control& field, TextCase textCase) {
  if (auto* entry = dynamic_cast<Entry*>(&field)) {
    entry->setCase(textCase);
    return true;
  }
  if (auto* combo = dynamic_cast<DropList*>(&field)) {
    combo->setCase(textCase);
    return true;
  }
  if (auto* box = dynamic_cast<TextBox*>(&field)) {
    box->setCase(textCase);
    return true;
  }
  return false;
}

Entry& Entry::setCase(TextCase textCase) {
  case_ = textCase;
  return *this;
}

// After a refusal the rejected text stays on show, so it can be corrected, although the variable
// still holds its earlier value. The next accepted text clears error_ and brings the variable's
// value back.
std::string Entry::shown() const { return error_.empty() ? showValue(value_, picture_) : refused_; }

Entry& Entry::setPicture(std::string_view picture) {
  picture_ = pictureFrom(picture);
  return *this;
}

Entry& Entry::setMasked(bool on) {
  masked_ = on;
  return *this;
}

Entry& Entry::setRange(int low, int high) {
  range_ = std::pair{low, high};
  return *this;
}

// Stores first and checks the range afterwards, because only the stored value is sure to have been
// read through the picture. With range 1 to 10 and a value of 5, typing 12 stores 12, finds it too
// high, puts "5" back and refuses with "12" kept for display.
Result<void> Entry::type(std::string_view text) {
  if (readOnly()) return fail(use() + " is read-only");
  std::string typed(text);
  if (!value_.isNumber()) typed = inCase(std::move(typed), case_);
  // Must be read before store(), which overwrites the value a failed range check has to restore.
  const std::string before = value_.text();
  Result<void> stored = store(value_, picture_, typed);
  // The refusal keeps the text as the person typed it, not the version changed by inCase.
  if (!stored) return refuse(text, stored.error().message);
  if (range_) {
    const Decimal now = value_.number();
    if (now < Decimal(range_->first) || now > Decimal(range_->second)) {
      (void)value_.setText(before);  // the value it had, so it fits
      return refuse(text, "\"" + std::string(text) + "\" is not between " + std::to_string(range_->first) +
                              " and " + std::to_string(range_->second));
    }
  }
  error_.clear();
  refused_.clear();
  return {};
}

// Records the refusal for shown() and describe() and returns it as the failure, so the caller and
// the window give the same reason.
Result<void> Entry::refuse(std::string_view typed, std::string why) {
  if (masked_) {
    // The reason may quote what was typed: a masked entry says only that.
    why = use() + " does not take that text";
    // One asterisk for each byte typed; the text itself is not kept.
    refused_ = std::string(typed.size(), '*');
  } else {
    refused_ = std::string(typed);
  }
  // Copied here because the next line moves the string away.
  error_ = why;
  return fail(std::move(why));
}

// Offers only free text: masked entries, number variables and pictures other than String give
// nothing. Pattern pictures are left out too, although store() reads them as text.
std::optional<std::string> Entry::editableText() const {
  if (masked_) return std::nullopt;
  if (value_.isNumber() || (picture_ && picture_->kind() != Picture::Kind::String)) return std::nullopt;
  return value_.text();
}

void Entry::describe(ControlSnapshot& out) const {
  Control::describe(out);
  out.error = error_;
  if (picture_) out.picture = picture_->text();
  // A masked entry returns early so that the plain text and value below are not written to the
  // snapshot. Both fields get asterisks instead, counted from the trimmed value, or the already
  // masked refused text while an error stands.
  if (masked_) {
    out.masked = true;
    out.text = error_.empty() ? std::string(trimmed(value_.text()).size(), '*') : refused_;
    out.value = out.text;
    return;
  }
  out.text = shown();
  out.value = value_.text();
}

Spin::Spin(Placement where, Binding value, std::string_view picture, int low, int high, int step)
    : Entry(where, ControlKind::Spin, value, picture), low_(low), high_(high), step_(step) {
  // The inherited range makes Entry::type refuse numbers outside low to high, so a Spin needs no
  // typing code of its own.
  setRange(low, high);
}

void Spin::describe(ControlSnapshot& out) const {
  Entry::describe(out);
  out.low = low_;
  out.high = high_;
}

// ---- text boxes, checks, options, drop lists

TextBox::TextBox(Placement where, Binding value) : ControlOf(where, ControlKind::Text, {}), value_(value) {}

// There is no picture and no stored error: a refusal by the variable goes straight back to the
// caller, and describe() goes on showing the variable.
Result<void> TextBox::type(std::string_view text) {
  if (readOnly()) return fail(use() + " is read-only");
  return value_.setText(inCase(std::string(text), case_));
}

TextBox& TextBox::setCase(TextCase textCase) {
  case_ = textCase;
  return *this;
}

std::optional<std::string> TextBox::editableText() const { return value_.text(); }

void TextBox::describe(ControlSnapshot& out) const {
  Control::describe(out);
  out.text = value_.text();
  out.value = value_.text();
}

Check::Check(Placement where, std::string caption, Binding value, std::string on, std::string off)
    : ControlOf(where, ControlKind::Check, std::move(caption)), value_(value), on_(std::move(on)), off_(std::move(off)) {}

// Only the on value counts as checked; a variable holding neither on_ nor off_ shows as unchecked.
bool Check::checked() const { return sameValue(value_, on_); }

// False means the variable refused the value.
bool Check::set(bool on) { return value_.setText(on ? on_ : off_).ok(); }

void Check::describe(ControlSnapshot& out) const {
  Control::describe(out);
  out.checked = checked();
  out.value = value_.text();
}

OptionGroup::OptionGroup(Placement where, std::string caption, Binding value)
    : ControlOf(where, ControlKind::Option, std::move(caption)), value_(value) {}

Radio& OptionGroup::radio(std::string caption, std::string value) {
  // Without a value of its own, a radio over a number variable takes its position, so the third
  // one gets "3"; over a text variable it takes its caption without the access marks. This has to
  // run before the caption is moved from and before the radio joins radios_, or the position would
  // be one too high.
  if (value.empty()) value = value_.isNumber() ? std::to_string(radios_.size() + 1) : withoutAccessMarks(caption);
  auto made = std::make_unique<Radio>(Placement(window(), this), std::move(caption), std::move(value));
  Radio& placed = *made;
  window().adopt(std::move(made));
  // The window owns the radio; this list holds plain pointers in the order made, which is the
  // order selection() counts in.
  radios_.push_back(&placed);
  return placed;
}

// Positions count from 1 and 0 means that no radio matches. When two radios share a value, the
// first is reported.
int OptionGroup::selection() const {
  for (std::size_t i = 0; i < radios_.size(); ++i)
    if (sameValue(value_, radios_[i]->value())) return static_cast<int>(i) + 1;
  return 0;
}

// Writing the variable is the whole change, since selection() reads it back from there.
bool OptionGroup::choose(const Radio& radio) { return value_.setText(radio.value()).ok(); }

void OptionGroup::describe(ControlSnapshot& out) const {
  Control::describe(out);
  out.value = value_.text();
  out.selection = selection();
  for (const Radio* radio : radios_) out.choices.push_back(radio->text());
}

DropList::DropList(Placement where, ControlKind kind, Binding value, std::vector<Choice> choices, std::string_view picture)
    : ControlOf(where, kind, {}), value_(value), choices_(std::move(choices)), picture_(pictureFrom(picture)) {}

DropList& DropList::setChoices(std::vector<Choice> choices) {
  choices_ = std::move(choices);
  return *this;
}

DropList& DropList::setColumns(std::vector<DropColumn> columns) {
  columns_ = std::move(columns);
  return *this;
}

int DropList::selection() const {
  for (std::size_t i = 0; i < choices_.size(); ++i) {
    const Choice& choice = choices_[i];
    // A choice with no separate value stands for its own text, and choose() follows the same rule
    // so that the two agree.
    if (sameValue(value_, choice.value.empty() ? choice.text : choice.value)) return static_cast<int>(i) + 1;
  }
  return 0;
}

bool DropList::choose(int position) {
  // Checked before the cast below, where position 0 would wrap round to a huge index.
  if (position < 1 || position > static_cast<int>(choices_.size())) return false;
  const Choice& choice = choices_[static_cast<std::size_t>(position - 1)];
  if (!value_.setText(choice.value.empty() ? choice.text : choice.value)) return false;
  // A picked choice replaces whatever was typed and refused before, so the old error goes.
  error_.clear();
  return true;
}

DropList& DropList::setCase(TextCase textCase) {
  case_ = textCase;
  return *this;
}

Result<void> DropList::type(std::string_view text) {
  // A plain drop list falls back to the base refusal; only a drop combo takes typed text.
  if (kind() != ControlKind::DropCombo) return Control::type(text);
  if (readOnly()) return fail(use() + " is read-only");
  Result<void> stored = store(value_, picture_, value_.isNumber() ? std::string(text) : inCase(std::string(text), case_));
  // Set on each attempt, so a success wipes the error of an earlier one.
  error_ = stored ? std::string() : stored.error().message;
  return stored;
}

void DropList::describe(ControlSnapshot& out) const {
  Control::describe(out);
  out.selection = selection();
  out.value = value_.text();
  out.error = error_;
  for (const Choice& choice : choices_) out.choices.push_back(choice.text);
  for (const DropColumn& column : columns_) {
    ColumnSnapshot& shown = out.columns.emplace_back();
    shown.header = column.header;
    shown.width = column.width;
  }
  // Rows are given only when columns are set, and each has exactly one cell per column: with three
  // columns, a choice of two cells leaves the third blank, and cells beyond the last column are
  // dropped.
  if (!columns_.empty())
    for (const Choice& choice : choices_) {
      std::vector<CellSnapshot>& cells = out.rows.emplace_back(columns_.size());
      for (std::size_t i = 0; i < cells.size() && i < choice.cells.size(); ++i) cells[i].text = choice.cells[i];
    }
  // A combo shows the variable, as it may hold text that is in no choice. A drop list shows the
  // matching choice's text and falls back to the variable when nothing matches, which also keeps
  // the index below from going under zero.
  if (kind() == ControlKind::DropCombo || out.selection == 0) out.text = showValue(value_, picture_);
  else out.text = choices_[static_cast<std::size_t>(out.selection - 1)].text;
  if (picture_) out.picture = picture_->text();
}

// ---- sheets, tabs, groups

Tab::Tab(Placement where, Sheet& sheet, std::string caption)
    : ControlOf(where, ControlKind::Tab, std::move(caption)), ControlHost(where.window(), this), sheet_(sheet) {}

// The sheet alone knows which tab is current, so two tabs of one sheet cannot both claim it.
bool Tab::current() const { return sheet_.currentTab() == this; }

Tab& Sheet::tab(std::string caption) {
  // The placement makes the sheet the tab's parent, while the tab itself is the host for controls
  // made through it; visibility therefore runs from control to tab to sheet.
  auto made = std::make_unique<Tab>(Placement(window(), this), *this, std::move(caption));
  Tab& placed = *made;
  window().adopt(std::move(made));
  tabs_.push_back(&placed);
  return placed;
}

// Stores a position counted from 1. A tab of some other sheet matches nothing and leaves the
// current tab as it was.
void Sheet::choose(const Tab& tab) {
  for (std::size_t i = 0; i < tabs_.size(); ++i)
    if (tabs_[i] == &tab) current_ = static_cast<int>(i) + 1;
}

Sheet& Sheet::setWizard(bool on) {
  wizard_ = on;
  return *this;
}

void Sheet::describe(ControlSnapshot& out) const {
  Control::describe(out);
  out.wizard = wizard_;
  out.selection = selection();
  for (const Tab* tab : tabs_) out.choices.push_back(tab->text());
}

Group::Group(Placement where, std::string caption)
    : ControlOf(where, ControlKind::Group, std::move(caption)), ControlHost(where.window(), this) {}

// Lays controls that are already in the group out as a table. All checks come before the two
// assignments, so a throw leaves the earlier grid in place. Null is allowed for a heading or a
// cell and means an empty place.
Group& Group::grid(std::vector<Control*> columns, std::vector<GridRow> rows) {
  auto mine = [this](const Control* control) {
    if (control && control->parent() != this)
      throw std::invalid_argument("the grid of group \"" + text() + "\" names " + control->use() +
                                  ", which is not in the group");
  };
  for (const Control* heading : columns) mine(heading);
  for (const GridRow& row : rows) {
    // Cells are matched to columns by position, so a row of two cells under three columns is
    // rejected, not padded.
    if (row.cells.size() != columns.size())
      throw std::invalid_argument("a row of the grid of group \"" + text() + "\" has " +
                                  std::to_string(row.cells.size()) + " cells for " + std::to_string(columns.size()) +
                                  " columns");
    mine(row.heading);
    for (const Control* cell : row.cells) mine(cell);
  }
  gridColumns_ = std::move(columns);
  gridRows_ = std::move(rows);
  return *this;
}

void Group::describe(ControlSnapshot& out) const {
  Control::describe(out);
  // No columns means no grid, and the snapshot's grid then stays unset.
  if (gridColumns_.empty()) return;
  // Controls appear by id, with 0 for an empty place.
  auto id = [](const Control* control) { return control ? control->id() : 0; };
  GridSnapshot& grid = out.grid.emplace();
  for (const Control* heading : gridColumns_) grid.columns.push_back(id(heading));
  for (const GridRow& row : gridRows_) {
    GridSnapshot::Row& shown = grid.rows.emplace_back();
    shown.heading = id(row.heading);
    for (const Control* cell : row.cells) shown.cells.push_back(id(cell));
  }
}

// ---- buttons, images, progress

Button& Button::setIcon(std::string icon) {
  icon_ = std::move(icon);
  return *this;
}

Button& Button::addKey(Key key) {
  keys_.push_back(std::move(key));
  return *this;
}

// A button can have several keys, and one match is enough; with none added it answers to no key
// here.
bool Button::pressedBy(const Key& key) const {
  for (const Key& k : keys_)
    if (k == key) return true;
  return false;
}

Button& Button::setDefault(bool on) {
  default_ = on;
  return *this;
}

void Button::describe(ControlSnapshot& out) const {
  Control::describe(out);
  out.icon = icon_;
  out.isDefault = default_;
  for (const Key& key : keys_) out.keys.push_back(key.name());
}

Image& Image::setFile(std::string file) {
  file_ = std::move(file);
  return *this;
}

Image& Image::setBox(Box box) {
  box_ = box;
  return *this;
}

void Image::describe(ControlSnapshot& out) const {
  Control::describe(out);
  out.icon = file_;
  out.box = box_;
}

Progress& Progress::setValue(int value) {
  // Values outside the limits are clamped, not refused: with limits 0 and 100, 120 becomes 100 and
  // -5 becomes 0.
  value_ = value < low_ ? low_ : (value > high_ ? high_ : value);
  return *this;
}

void Progress::describe(ControlSnapshot& out) const {
  Control::describe(out);
  out.value = std::to_string(value_);
  out.low = low_;
  out.high = high_;
}

}  // namespace vlt::ui
