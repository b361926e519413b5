#include "reports/forms/field_labels.h"

#include <cctype>

namespace vlt::forms {

namespace {

bool isSmall(char c) { return std::islower(static_cast<unsigned char>(c)); }
bool isCapital(char c) { return std::isupper(static_cast<unsigned char>(c)); }
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)); }
bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)); }

}  // namespace

std::string fieldLabel(std::string_view field) {
  if (field.size() > 2 && field.substr(0, 2) == "UD") {
    bool digits = true;
    for (char c : field.substr(2)) digits = digits && isDigit(c);
    if (digits) return "User Defined Field " + std::string(field.substr(2));
  }
  std::string label;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const char c = field[i];
    if (i > 0) {
      const char before = field[i - 1];
      const bool next = i + 1 < field.size();
      // A word starts at a capital after a small letter, at the last capital
      // of a run when a small letter follows it, and where letters and digits meet.
      const bool starts = (isCapital(c) && isSmall(before)) ||
                          (isCapital(c) && isCapital(before) && next && isSmall(field[i + 1])) ||
                          (isDigit(c) && isLetter(before)) || (isLetter(c) && isDigit(before));
      if (starts) label += ' ';
    }
    label += c;
  }
  return label;
}

}  // namespace vlt::forms
