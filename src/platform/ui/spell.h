// Spell checking of the focused text field (F7).
//
// Each word of the field that the speller does not know is shown in the
// "Spelling" window: the word, a "Change To" entry holding the first
// suggestion, the list of suggestions (picking one puts it in "Change To"),
// and "&Change" (the word is replaced), "&Ignore", "Ignore &All" (this word no
// more in the session) and "Cancel" (stop; changes made so far stay). When all
// words are seen, "The spelling check is complete." is shown under "Spelling".
// A changed field then takes its new text as if typed (Accepted). Fields that
// hold numbers, dates or times, and read-only fields, are not checked.
//
// The speller is Hunspell with the en_US dictionary, made once per user
// session on first use; the host or a test may install another.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/result.h"

namespace vlt::ui {

class Control;
class UserSession;
class Window;

class SpellChecker {
 public:
  virtual ~SpellChecker() = default;
  virtual bool known(const std::string& word) = 0;
  virtual std::vector<std::string> suggest(const std::string& word) = 0;
};

inline const std::filesystem::path kDefaultDictionary = "/usr/share/hunspell/en_US";

// Hunspell on `dictionary`.aff and `dictionary`.dic.
Result<std::unique_ptr<SpellChecker>> openHunspell(const std::filesystem::path& dictionary = kDefaultDictionary);

void setSpellChecker(UserSession& session, std::unique_ptr<SpellChecker> checker);

// The words of a text, as (byte offset, length): runs of letters, with
// apostrophes inside; words holding digits are left out.
std::vector<std::pair<std::size_t, std::size_t>> wordsOf(std::string_view text);

// The F7 action on the running session's window.
void checkSpelling(Window& window, Control* field);

}  // namespace vlt::ui
