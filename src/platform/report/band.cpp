/*
 * Builds the controls of report bands and turns their current values into text. The factory
 * functions make a control of one kind and fill in what that kind uses; a total starts as a field
 * and gains a tally. Numbers reach a tally through add(), and formatted() reads the tally of a
 * total or calls the source of a field or text box. A band keeps its controls in the order they
 * were added and finds them by name.
 */
#include "platform/report/band.h"

#include <stdexcept>

#include "platform/runtime/text.h"

namespace vlt::report {

namespace {

// Strips spaces only; tabs and line ends stay.
std::string trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

Picture parsedPicture(std::string_view text, const std::string& control) {
  Result<Picture> picture = Picture::parse(text);
  if (!picture) throw std::invalid_argument("control " + control + ": " + picture.error().message);
  return std::move(picture).value();
}

}  // namespace

bool sameValue(const Value& a, const Value& b) {
  // Values of different kinds are unequal, even the number 5 and the text "5". The std::get below
  // relies on both sides holding the same kind.
  if (a.index() != b.index()) return false;
  if (const auto* text = std::get_if<std::string>(&a)) return compareText(*text, std::get<std::string>(b)) == 0;
  return a == b;
}

Control Control::text(std::string name, Rect rect, std::string caption) {
  Control made(Kind::Text, std::move(name), rect);
  made.caption = std::move(caption);
  return made;
}

Control Control::field(std::string name, Rect rect, Source source, std::string_view picture, Align align) {
  Control made(Kind::Field, std::move(name), rect);
  made.source = std::move(source);
  made.align = align;
  // Uses made.name_ because `name` has already been moved from.
  if (!picture.empty()) made.picture_ = parsedPicture(picture, made.name_);
  return made;
}

Control Control::total(std::string name, Rect rect, TotalKind kind, Source source, std::string_view picture,
                       std::vector<std::string> tallyOn, TotalReset reset, Align align) {
  Control made = field(std::move(name), rect, std::move(source), picture, align);
  // Built through field() to share its picture parsing, then turned into a total. The kind and the
  // tally belong together: formatted() reads the tally of a total without checking that there is
  // one.
  made.kind_ = Kind::Total;
  made.tally_.emplace();
  made.tally_->kind = kind;
  made.tally_->reset = std::move(reset);
  made.tally_->bands = std::move(tallyOn);
  return made;
}

Control Control::textBox(std::string name, Rect rect, Source source, bool grow) {
  Control made(Kind::TextBox, std::move(name), rect);
  made.source = std::move(source);
  made.grow = grow;
  return made;
}

Control Control::line(std::string name, Rect rect, int thickness) {
  Control made(Kind::Line, std::move(name), rect);
  made.thickness = thickness;
  return made;
}

Control Control::box(std::string name, Rect rect, std::optional<Rgb> fill) {
  Control made(Kind::Box, std::move(name), rect);
  made.fill = fill;
  return made;
}

Control Control::image(std::string name, Rect rect, std::string pngFile) {
  Control made(Kind::Image, std::move(name), rect);
  made.file = std::move(pngFile);
  return made;
}

Control& Control::withFont(Font value) {
  font = std::move(value);
  return *this;
}

Control& Control::withAlign(Align value, int offset) {
  align = value;
  // Calling this without an offset sets an earlier one back to 0.
  decimalOffset = offset;
  return *this;
}

void Control::Tally::add(const Decimal& value) {
  sum += value;
  ++count;
  // An empty optional means no value yet, so the first value becomes both least and greatest.
  // Starting from 0 instead would give 5 and 7 a least of 0.
  if (!least || value < *least) least = value;
  if (!greatest || value > *greatest) greatest = value;
}

// Drops only what was collected; the kind, the reset rule and the bands stay for the next round.
void Control::Tally::clear() {
  sum = Decimal();
  count = 0;
  least.reset();
  greatest.reset();
}

Decimal Control::Tally::result() const {
  switch (kind) {
    case TotalKind::Sum: return sum;
    case TotalKind::Count: return Decimal(count);
    // With nothing counted the average is 0, which also avoids dividing by zero.
    case TotalKind::Average: return count ? sum / Decimal(count) : Decimal();
    case TotalKind::Minimum: return least.value_or(Decimal());
    case TotalKind::Maximum: return greatest.value_or(Decimal());
  }
  return Decimal();
}

std::string Control::formatValue(const Value& value) const {
  if (const auto* text = std::get_if<std::string>(&value)) {
    if (!picture_) return *text;
    // A text that does not read with the picture shows as it is rather than
    // as nothing.
    return picture_->format(std::string_view(*text)).valueOr(*text);
  }
  Decimal number;
  // Used only when the control has no picture. It stays null for a plain number, which then shows
  // through toString().
  const char* fallback = nullptr;
  if (const auto* decimal = std::get_if<Decimal>(&value)) {
    number = *decimal;
  } else if (const auto* date = std::get_if<DateValue>(&value)) {
    number = Decimal(date->day);
    fallback = "@D2";
  } else {
    number = Decimal(std::get<TimeValue>(value).time);
    fallback = "@T4";
  }
  // The plain number only where the picture cannot show the value.
  Result<std::string> shown = picture_ ? picture_->format(number) : fallback ? vlt::format(number, fallback)
                                                                             : Result<std::string>(number.toString());
  return shown ? std::move(shown).value() : number.toString();
}

std::string Control::formatted() const {
  switch (kind_) {
    case Kind::Text:
      // Placeholders such as "{page}" are still in the caption at this point.
      return caption;
    case Kind::Field:
      return source ? trimmed(formatValue(source())) : std::string();
    case Kind::Total:
      return trimmed(formatValue(tally_->result()));
    case Kind::TextBox: {
      if (!source) return {};
      Value value = source();
      // Text goes out untrimmed, keeping its leading spaces and line ends. Other values take the
      // default forms, since textBox() sets no picture.
      if (const auto* text = std::get_if<std::string>(&value)) return *text;
      return formatValue(value);
    }
    default:
      return {};
  }
}

Band& Band::add(Control control) {
  // The vector may relocate its controls as it grows, so a reference from operator[] should be
  // fetched after the last add().
  controls_.push_back(std::move(control));
  return *this;
}

Control& Band::operator[](std::string_view name) {
  // Returns the first match, so a second control of the same name can be reached only through
  // controls().
  for (Control& control : controls_)
    if (control.name() == name) return control;
  throw std::out_of_range("band " + name_ + " has no control " + std::string(name));
}

const Control& Band::operator[](std::string_view name) const {
  // The search changes nothing, so sharing the non-const version leaves the band as it was.
  return const_cast<Band&>(*this)[name];
}

}  // namespace vlt::report
