/*
 * Walks a field's text word by word and asks the person about each word the speller rejects.
 * checkSpelling works on a copy of the text: wordsOf cuts it into byte ranges, the session's
 * SpellSlot holds the speller and the ignored words, and askAbout runs the dialog and returns the
 * answer. After each answer the copy is cut into words again, and an offset tells how far the
 * check has come. The field is written at most once, at the end.
 */
#include "platform/ui/spell.h"

#include <set>

#include <hunspell/hunspell.hxx>

#include "platform/ui/list.h"
#include "platform/ui/message.h"
#include "platform/ui/session.h"
#include "platform/ui/window.h"

namespace vlt::ui {

namespace {

class HunspellChecker : public SpellChecker {
 public:
  HunspellChecker(const std::string& affix, const std::string& words) : hunspell_(affix.c_str(), words.c_str()) {}
  bool known(const std::string& word) override { return hunspell_.spell(word); }
  std::vector<std::string> suggest(const std::string& word) override { return hunspell_.suggest(word); }

 private:
  Hunspell hunspell_;
};

// Lives in the session's state, so the speller and the ignored words outlast one check. A null
// checker makes the next check open the default dictionary.
struct SpellSlot {
  std::unique_ptr<SpellChecker> checker;
  std::set<std::string> ignored;
};

// Bytes from 0x80 up count as letters, which keeps a UTF-8 character of several bytes whole inside
// its word.
bool isLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80; }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

enum class Answer { Change, Ignore, IgnoreAll, Cancel };

// The "Spelling" window for one unknown word; `replacement` gets the new text.
Answer askAbout(const std::string& word, const std::vector<std::string>& suggestions, std::string& replacement) {
  Queue<std::string> offered;
  for (const std::string& s : suggestions) offered.append(s);
  QueueSource<std::string> rows(offered, [](const std::string& s) { return Row{{Cell{s}}}; });
  // Without suggestions the entry starts as the word itself, so an unedited Change leaves the text
  // as it was.
  std::string changeTo = suggestions.empty() ? word : suggestions.front();

  Window dialog{"Spelling"};
  dialog.prompt("Not in Dictionary:");
  dialog.string(word).setUse("?Word");
  dialog.prompt("Change To:");
  Entry& entry = dialog.entry(changeTo).setUse("?ChangeTo");
  List& list = dialog.list({{"Suggestions", 80}}, &rows).setUse("?Suggestions");
  Button& change = dialog.button("&Change").setDefault();
  Button& ignore = dialog.button("&Ignore");
  Button& ignoreAll = dialog.button("Ignore &All");
  Button& cancel = dialog.button("Cancel");
  dialog.select(entry);

  // Stays Cancel when the window closes without one of the buttons, which ends the whole check.
  Answer answer = Answer::Cancel;
  while (auto event = dialog.accept()) {
    if (event->is(EventKind::NewSelection, list)) {
      if (const std::string* picked = offered.get(list.selection())) changeTo = *picked;
    }
    if (event->kind != EventKind::Accepted) continue;
    if (event->control == &change) answer = Answer::Change;
    else if (event->control == &ignore) answer = Answer::Ignore;
    else if (event->control == &ignoreAll) answer = Answer::IgnoreAll;
    else if (event->control == &cancel) answer = Answer::Cancel;
    else continue;
    dialog.close();
  }
  replacement = changeTo;
  return answer;
}

}  // namespace

Result<std::unique_ptr<SpellChecker>> openHunspell(const std::filesystem::path& dictionary) {
  std::filesystem::path affix = dictionary, words = dictionary;
  // += extends the last path component: "en_US" becomes "en_US.aff", where /= would add a
  // component.
  affix += ".aff";
  words += ".dic";
  if (!std::filesystem::exists(affix) || !std::filesystem::exists(words))
    return fail("no spelling dictionary at " + dictionary.string());
  return std::unique_ptr<SpellChecker>(std::make_unique<HunspellChecker>(affix.string(), words.string()));
}

void setSpellChecker(UserSession& session, std::unique_ptr<SpellChecker> checker) {
  session.state<SpellSlot>().checker = std::move(checker);
}

std::vector<std::pair<std::size_t, std::size_t>> wordsOf(std::string_view text) {
  std::vector<std::pair<std::size_t, std::size_t>> words;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!isLetter(c) && !isDigit(c)) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    bool digits = false;
    while (i < text.size()) {
      const auto d = static_cast<unsigned char>(text[i]);
      // An apostrophe belongs to the word only when a letter follows: "don't" is one word, while
      // "dogs' " yields "dogs".
      const bool innerApostrophe = d == '\'' && i + 1 < text.size() && isLetter(static_cast<unsigned char>(text[i + 1]));
      if (!isLetter(d) && !isDigit(d) && !innerApostrophe) break;
      digits = digits || isDigit(d);
      ++i;
    }
    // The run is consumed whole before it is dropped, so "3rd" does not leave "rd" behind as a
    // word.
    if (!digits) words.emplace_back(start, i - start);
  }
  return words;
}

void checkSpelling(Window& window, Control* field) {
  if (!field || field->readOnly()) return;
  std::optional<std::string> original = field->editableText();
  if (!original) return;

  SpellSlot& slot = window.session().state<SpellSlot>();
  if (!slot.checker) {
    // A failed opening leaves the slot empty, so the next check tries again.
    Result<std::unique_ptr<SpellChecker>> opened = openHunspell();
    if (!opened) {
      Message("Spell checking is not available: " + opened.error().message, "Spelling", Icon::Exclamation);
      return;
    }
    slot.checker = std::move(opened).value();
  }

  std::string text = *original;
  bool cancelled = false;
  std::size_t from = 0;  // words before this offset have been seen
  while (!cancelled) {
    bool asked = false;
    for (auto [start, length] : wordsOf(text)) {
      if (start < from) continue;
      const std::string word = text.substr(start, length);
      if (slot.ignored.count(word) || slot.checker->known(word)) continue;
      std::string replacement;
      switch (askAbout(word, slot.checker->suggest(word), replacement)) {
        case Answer::Change:
          text.replace(start, length, replacement);
          // Moves past the new text, so a replacement is not checked itself: in "helo wrld",
          // "hello" put at 0 gives 5, and "wrld" now starts at 6.
          from = start + replacement.size();
          break;
        case Answer::Ignore: from = start + length; break;
        case Answer::IgnoreAll:
          // Matched by exact bytes: ignoring "teh" still lets "Teh" be asked about.
          slot.ignored.insert(word);
          from = start + length;
          break;
        case Answer::Cancel: cancelled = true; break;
      }
      asked = true;
      break;  // offsets after a change have moved: look again from `from`
    }
    // A pass that asked nothing has reached the end of the text.
    if (!asked) break;
  }
  if (!cancelled) Message("The spelling check is complete.", "Spelling", Icon::Information);
  if (text != *original) (void)window.enter(*field, text);
}

}  // namespace vlt::ui
