/*
 * Reformats typed zip codes and phone numbers by first reducing the text to its digits, then
 * choosing a layout by their count.
 */
#include "platform/suite/entry_edits.h"

#include <optional>

#include "platform/runtime/text.h"

namespace vlt::suite {

namespace {

// The digits of a text that holds nothing but digits and separators.
std::optional<std::string> separatedDigits(std::string_view text) {
  std::string digits;
  for (const char c : text) {
    if (c >= '0' && c <= '9')
      digits += c;
    else if (c != ' ' && c != '-' && c != '.' && c != '(' && c != ')')
      return std::nullopt;
  }
  // A blank text gives an empty string, not nullopt; its count of 0 matches no layout.
  return digits;
}

}  // namespace

std::string EditZipCode(std::string_view text) {
  const std::optional<std::string> digits = separatedDigits(text);
  if (!digits || digits->size() != 9) return clip(text);
  return digits->substr(0, 5) + "-" + digits->substr(5);
}

std::string EditPhoneNum(std::string_view text) {
  const std::optional<std::string> digits = separatedDigits(text);
  // "(303) 555.0142" reduces to "3035550142" and is cut 3-3-4 into "303-555-0142". A leading "+"
  // or an "x" gives no digits at all, so the text stays as typed.
  if (digits && digits->size() == 10) return digits->substr(0, 3) + "-" + digits->substr(3, 3) + "-" + digits->substr(6);
  if (digits && digits->size() == 7) return digits->substr(0, 3) + "-" + digits->substr(3);
  return clip(text);
}

}  // namespace vlt::suite
