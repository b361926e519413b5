// The conventions every window shares: help, spelling, the calculator, fonts,
// entry completion, the text-case menu and the field-history key.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/ui/driver.h"
#include "platform/ui/list.h"
#include "platform/ui/spell.h"
#include "platform/ui/text_case.h"
#include "platform/ui/window.h"
#include "support/driver.h"

namespace vlt::ui {
namespace {

using testing::columnTexts;
using testing::must;

// A form with a text field, an amount and an OK button; what it saw is logged.
struct Form {
  // The controls write straight into these members, so a Form must outlive the session that shows
  // it. Tests declare it before their Driver, which is therefore destroyed first.
  std::string note;
  DecimalField<15, 2> amount = 10_d;
  std::string separate = "0";  // a check box's
  std::string output = "P";    // an option group's
  std::vector<std::string> accepted;
};

// Calls setUp once the controls exist and before the first accept, so a test can register live
// entries for spelling, history or help. OK saves the history but does not close the window, which
// lets one test accept the form several times.
void Notes(Form& form, std::function<void(Window&, Entry& note, Entry& amount, Button& ok)> setUp) {
  Window window("Notes");
  Entry& note = window.entry(form.note, "@s60").setUse("?Note");
  Entry& amount = window.entry(form.amount, "@n-10.2").setUse("?Amount");
  Button& ok = window.button("OK");
  Button& help = window.button("Help");
  setUp(window, note, amount, ok);
  while (auto event = window.accept()) {
    // Buttons are logged as well as fields, so a test that presses OK has to clear the list before
    // it checks what a later key accepted.
    if (event->kind == EventKind::Accepted) form.accepted.push_back(event->control->use());
    if (event->accepted(ok)) window.saveFieldHistory();
    if (event->accepted(help)) window.pressKey(keys::F1);
  }
}

TEST(SpellCheck, F7OffersTheSuggestionsAndTheChosenOneReplacesTheWord) {
  Form form;
  form.note = "Teh qiuck fox";
  Driver driver;
  must(driver.start([&] { Notes(form, [](Window& w, Entry&, Entry&, Button&) { w.spellCheck(); }); }));

  must(driver.key("F7", "?Note"));
  ASSERT_EQ(driver.top().value().title, "Spelling");
  EXPECT_EQ(must(driver.control("?Word")).text, "Teh");
  const std::vector<std::string> offered = columnTexts(must(driver.control("?Suggestions")), 1);
  // The order of the suggestions is the dictionary's, so the test looks "The" up instead of
  // assuming its row. Rows count from 1 for pick, hence the + 1 on the offset.
  const auto the = std::find(offered.begin(), offered.end(), "The");
  ASSERT_NE(the, offered.end()) << "Hunspell offers no \"The\" for \"Teh\"";
  must(driver.pick("?Suggestions", static_cast<int>(the - offered.begin()) + 1));
  EXPECT_EQ(must(driver.control("?ChangeTo")).text, "The");
  must(driver.press("Change"));

  // The next unknown word; a person may type the word instead of picking one.
  EXPECT_EQ(must(driver.control("?Word")).text, "qiuck");
  must(driver.type("?ChangeTo", "quick"));
  must(driver.press("Change"));

  // "fox" needs no correction, so the second change ends the check and the closing message is now
  // on top.
  const WindowSnapshot done = driver.top().value();
  EXPECT_EQ(done.kind, "message");
  EXPECT_EQ(done.title, "Spelling");
  EXPECT_EQ(must(driver.control("?Text")).text, "The spelling check is complete.");
  must(driver.answer("OK"));
  EXPECT_EQ(form.note, "The quick fox");
  // Two words were replaced, yet the field is accepted once, for the check as a whole.
  EXPECT_EQ(form.accepted, std::vector<std::string>{"?Note"});
}

TEST(SpellCheck, IgnoreAllHoldsForTheSessionAndNumbersAreNotChecked) {
  Form form;
  form.note = "Zyxwv and zyxwv";
  Driver driver;
  must(driver.start([&] { Notes(form, [](Window& w, Entry&, Entry&, Button&) { w.spellCheck(); }); }));
  must(driver.key("F7", "?Note"));
  EXPECT_EQ(must(driver.control("?Word")).text, "Zyxwv");
  must(driver.press("Ignore All"));
  EXPECT_EQ(must(driver.control("?Word")).text, "zyxwv");  // another spelling of it is another word
  must(driver.press("Cancel"));
  EXPECT_EQ(driver.top().value().title, "Notes");  // cancelled: no "complete" message
  EXPECT_EQ(form.note, "Zyxwv and zyxwv");

  // An amount opens no spelling window, so Notes is still on top.
  must(driver.key("F7", "?Amount"));
  EXPECT_EQ(driver.top().value().title, "Notes");

  // "Zyxwv" stays ignored in this second check although the first was cancelled, so the check
  // starts at the last word.
  must(driver.key("F7", "?Note"));
  EXPECT_EQ(must(driver.control("?Word")).text, "zyxwv");
}

// wordsOf gives pairs of start and length in bytes, as substr needs them; the é of "café" must be
// counted whole. "2nd" is left out altogether instead of yielding "nd", and the quotes around
// "quoted" are trimmed while the apostrophe inside "Don't" stays.
TEST(SpellCheck, WordsAreRunsOfLettersWithInnerApostrophes) {
  const std::string text = "Don't 2nd  café, 'quoted'";
  std::vector<std::string> words;
  for (auto [start, length] : wordsOf(text)) words.push_back(text.substr(start, length));
  EXPECT_EQ(words, (std::vector<std::string>{"Don't", "café", "quoted"}));
}

TEST(Calculator, ItsResultGoesIntoTheFocusedFieldThroughItsPicture) {
  Form form;
  Driver driver;
  must(driver.start([&] { Notes(form, [](Window& w, Entry&, Entry&, Button&) { w.calculator(); }); }));

  must(driver.key("Ctrl+K", "?Amount"));
  ASSERT_EQ(driver.top().value().title, "Calculator");
  EXPECT_EQ(must(driver.control("?Display")).text, "10");
  // The display starts from the field's value, so the keys extend "10" to "10*4.5", and = replaces
  // the expression with its result, 45.
  for (const char* pressed : {"*", "4", ".", "5"}) must(driver.press(pressed));
  EXPECT_EQ(must(driver.control("?Display")).text, "10*4.5");
  must(driver.press("="));
  EXPECT_EQ(must(driver.control("?Display")).text, "45");

  // OK evaluates whatever the display holds. A failed evaluation keeps the calculator open with
  // the reason in ?Error, so the next expression can be typed over it: (45 + 5) / 4 is 12.5, which
  // the picture @n-10.2 shows as 12.50.
  must(driver.type("?Display", "45/0"));
  must(driver.press("OK"));
  EXPECT_EQ(must(driver.control("?Error")).text, "cannot divide by zero");
  must(driver.type("?Display", "(45 + 5) / 4"));
  must(driver.press("OK"));

  EXPECT_EQ(driver.top().value().title, "Notes");
  EXPECT_EQ(form.amount.value(), 12.5_d);
  EXPECT_EQ(must(driver.control("?Amount")).text, "12.50");
  // The result counts as an entry made by the user: the field is accepted, once.
  EXPECT_EQ(form.accepted, std::vector<std::string>{"?Amount"});

  // Cancel drops the 99 and leaves the earlier result in the field.
  must(driver.key("Ctrl+K", "?Amount"));
  must(driver.type("?Display", "99"));
  must(driver.press("Cancel"));
  EXPECT_EQ(form.amount.value(), 12.5_d);
}

TEST(Calculator, LeavesAReadOnlyFieldAlone) {
  Form form;
  Driver driver;
  must(driver.start([&] {
    Notes(form, [](Window& w, Entry&, Entry& amount, Button&) {
      w.calculator();
      amount.setReadOnly();
    });
  }));
  // The calculator still opens on a read-only field; only its result is not written back, so the
  // amount keeps its initial 10.
  must(driver.key("Ctrl+K", "?Amount"));
  must(driver.type("?Display", "7"));
  must(driver.press("OK"));
  EXPECT_EQ(form.amount.value(), 10_d);
}

TEST(TextCaseMenu, MarksTheCurrentCaseAndRemembersAChoicePerField) {
  Form form;
  Driver driver;
  // Kept as a lambda so that the same form can be opened twice on one driver. The choice is
  // remembered under the name "JCH:JobName", not under the control, which is new at each opening.
  auto open = [&] {
    Notes(form, [](Window& w, Entry& note, Entry&, Button&) { w.textCaseMenu({{&note, "JCH:JobName"}}); });
  };
  must(driver.start(open));
  must(driver.key("Ctrl+MouseLeft", "?Note"));
  const WindowSnapshot menu = driver.top().value();
  EXPECT_EQ(menu.kind, "menu");
  std::vector<std::string> items;
  for (const ControlSnapshot& c : menu.controls) items.push_back(c.text);
  // The current case carries the mark and the others are indented. With no choice made and no case
  // set on the entry, "small text" is current.
  EXPECT_EQ(items, (std::vector<std::string>{"\xE2\x80\xA2 small text", "   Capitalized Text", "   ALL CAPS"}));
  must(driver.pickMenu("ALL CAPS"));
  must(driver.type("?Note", "main street"));
  EXPECT_EQ(form.note, "MAIN STREET");

  must(driver.key("Ctrl+MouseLeft", "?Note"));
  must(driver.key("Esc"));  // dismissed: nothing changes
  must(driver.type("?Note", "o'brien-smith road"));
  EXPECT_EQ(form.note, "O'BRIEN-SMITH ROAD");

  // A new opening of the form applies the remembered case at once.
  must(driver.close());
  // Typed before the menu is touched in this opening, so the capitals can only come from the
  // remembered choice.
  must(driver.start(open));
  must(driver.type("?Note", "o'brien-smith road"));
  EXPECT_EQ(form.note, "O'BRIEN-SMITH ROAD");
  must(driver.key("Ctrl+MouseLeft", "?Note"));
  must(driver.pickMenu("Capitalized Text"));
  must(driver.type("?Note", "o'brien-smith ROAD"));
  // A capital follows the start, a space or a hyphen but not an apostrophe, so "o'brien-smith"
  // becomes "O'brien-Smith". The rest of a word is lowered: "ROAD" ends as "Road".
  EXPECT_EQ(form.note, "O'brien-Smith Road");
}

TEST(TextCaseMenu, WithNothingRememberedTheFieldsOwnCaseIsCurrent) {
  Form form;
  Driver driver;
  must(driver.start([&] {
    Notes(form, [](Window& w, Entry& note, Entry&, Button&) {
      // The case set on the entry itself stands in for a remembered choice, so the mark moves to
      // the last item, ALL CAPS.
      note.setCase(TextCase::Upper);
      w.textCaseMenu({{&note, "JCH:City"}});
    });
  }));
  must(driver.key("Ctrl+MouseLeft", "?Note"));
  EXPECT_EQ(driver.top().value().controls.back().text, "\xE2\x80\xA2 ALL CAPS");
}

// OK is the button passed to autoEntry, so each press of it remembers the note as it stands, under
// the given form name.
TEST(AutoEntry, OffersWhatTheFieldHeldWhenTheFormWasAccepted) {
  Form form;
  Driver driver;
  must(driver.start(
      [&] { Notes(form, [](Window& w, Entry& note, Entry&, Button& ok) { w.autoEntry("UpdateJCAnalysisLimits", {&note}, &ok); }); }));
  must(driver.type("?Note", "Cost vs Budget"));
  must(driver.press("OK"));
  must(driver.type("?Note", "Complete Job Report"));
  must(driver.press("OK"));

  // "co" fits both remembered texts whatever the letter case, and the later one wins. "cost" fits
  // only the earlier one, and "Zoning" fits neither, so it stays as typed.
  must(driver.complete("?Note", "co"));
  EXPECT_EQ(form.note, "Complete Job Report");  // the most recent first
  must(driver.complete("?Note", "cost"));
  EXPECT_EQ(form.note, "Cost vs Budget");
  must(driver.complete("?Note", "Zoning"));
  EXPECT_EQ(form.note, "Zoning");
}

// The value put back is the one saved by the last OK, not the last one typed: "other" and 0 are
// typed after the save and are both replaced.
TEST(FieldHistory, TheHistoryKeyPutsBackTheLastSavedValue) {
  Form form;
  Driver driver;
  must(driver.start([&] {
    Notes(form, [](Window& w, Entry& note, Entry& amount, Button&) { w.fieldHistory("Notes", {&note, &amount}); });
  }));
  must(driver.key("Ctrl+'", "?Note"));  // nothing saved yet
  EXPECT_EQ(form.note, "");
  must(driver.type("?Note", "Site work"));
  must(driver.type("?Amount", "12.5"));
  must(driver.press("OK"));
  must(driver.type("?Note", "other"));
  must(driver.type("?Amount", "0"));
  // Drops the acceptances caused by typing and by OK, so the check at the end sees only those the
  // history key causes.
  form.accepted.clear();

  must(driver.key("Ctrl+'", "?Note"));
  must(driver.key("Ctrl+'", "?Amount"));
  EXPECT_EQ(form.note, "Site work");
  EXPECT_EQ(form.amount.value(), 12.5_d);
  EXPECT_EQ(form.accepted, (std::vector<std::string>{"?Note", "?Amount"}));
}

TEST(FieldHistory, CheckBoxesAndOptionGroupsComeBackToo) {
  Form form;
  Driver driver;
  must(driver.start([&] {
    Notes(form, [&form](Window& w, Entry&, Entry&, Button&) {
      Check& separate = w.check("Separate", form.separate).setUse("?Separate");
      OptionGroup& output = w.option("Output", form.output).setUse("?Output");
      output.radio("Preview", "P");
      output.radio("PDF", "D");
      w.fieldHistory("Notes", {&separate, &output});
    });
  }));
  must(driver.check("?Separate", true));
  must(driver.pickRadio("PDF"));
  must(driver.press("OK"));
  must(driver.check("?Separate", false));
  must(driver.pickRadio("Preview"));
  // The key's effect would not show if the controls still held the saved "1" and "D", so the test
  // stops here unless both have really changed.
  ASSERT_EQ(form.separate, "0");
  ASSERT_EQ(form.output, "P");

  must(driver.key("Ctrl+'", "?Separate"));
  must(driver.key("Ctrl+'", "?Preview"));  // the focus is on a radio of the group
  EXPECT_EQ(form.separate, "1");
  EXPECT_EQ(form.output, "D");
}

// The entry has a topic of its own, which wins over the window's. The Help button has none, so the
// F1 it presses brings up the window's topic. The driver keeps the topics in the order they were
// asked for.
TEST(Help, F1RecordsTheTopicOfTheFieldOrTheWindow) {
  Form form;
  Driver driver;
  must(driver.start([&] {
    Notes(form, [](Window& w, Entry& note, Entry&, Button&) {
      w.help("html/JC_Job_Setup.htm");
      note.setHelp("html/JC_Job_Setup.htm#jc_js_general_tab");
    });
  }));
  must(driver.key("F1", "?Note"));
  must(driver.press("Help"));
  EXPECT_EQ(driver.helpTopics(),
            (std::vector<std::string>{"html/JC_Job_Setup.htm#jc_js_general_tab", "html/JC_Job_Setup.htm"}));
}

TEST(Help, AWindowWithoutHelpLeavesF1Alone) {
  Form form;
  Driver driver;
  must(driver.start([&] { Notes(form, [](Window&, Entry&, Entry&, Button&) {}); }));
  must(driver.key("F1", "?Note"));
  EXPECT_TRUE(driver.helpTopics().empty());
}

TEST(UserFont, AppliesOnlyToWindowsThatAskForIt) {
  Driver driver;
  // The font belongs to the session, so it is set before the windows are opened.
  driver.session().setUserFont(Font{"Liberation Sans", 10, 400, false, {}});
  must(driver.start([] {
    Window plain("Plain");
    // This window has no accept loop to open it, so it is opened explicitly; it then lies under
    // the styled one and comes first in the driver's list.
    plain.open();
    Window styled("Styled");
    styled.useUserFont();
    while (auto event = styled.accept()) {
    }
  }));
  const std::vector<WindowSnapshot> windows = driver.windows();
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_FALSE(windows[0].font.has_value());
  ASSERT_TRUE(windows[1].font.has_value());
  EXPECT_EQ(windows[1].font->face, "Liberation Sans");
}

}  // namespace
}  // namespace vlt::ui

namespace vlt::ui {
namespace {

// A password typed into a masked entry reaches its variable and nothing
// else: not the snapshot, an entry error, completion or the field history.
TEST(MaskedEntry, TheTypedTextReachesOnlyItsVariable) {
  Form form;
  Driver driver;
  must(driver.start([&] {
    Notes(form, [](Window& w, Entry& note, Entry&, Button& ok) {
      // The same entry is masked and also registered for completion and history, so the test shows
      // that masking overrides both registrations.
      note.setMasked();
      w.autoEntry("Passwords", {&note}, &ok);
      w.fieldHistory("Passwords", {&note});
    });
  }));
  must(driver.type("?Note", "hunter2"));
  EXPECT_EQ(form.note, "hunter2");
  const ControlSnapshot shown = must(driver.control("?Note"));
  EXPECT_TRUE(shown.masked);
  // One asterisk for each typed character: "hunter2" has seven.
  EXPECT_EQ(shown.text, "*******");
  EXPECT_EQ(shown.value, "*******");
  must(driver.press("OK"));  // remembers the registered fields, saves their history
  // Searches the whole snapshot as text, so the password would be found in any control or
  // property, not just in ?Note.
  EXPECT_EQ(driver.snapshot().dump().find("hunter2"), std::string::npos);

  // A different text makes a restored "hunter2" visible, should the history key bring one back.
  must(driver.type("?Note", "x"));
  must(driver.key("Ctrl+'", "?Note"));
  EXPECT_EQ(form.note, "x");  // no history of a masked entry
  must(driver.complete("?Note", "hun"));
  EXPECT_EQ(form.note, "hun");  // nothing offered to complete it

}

TEST(MaskedEntry, ARefusedTypingShowsNeitherTheTextNorAReasonQuotingIt) {
  // Six digits fit the field and its picture, so 424242 is refused by the range 1 to 9999 and not
  // for its length.
  DecimalField<6, 0> pin;
  Driver driver;
  must(driver.start([&] {
    Window window("PIN");
    window.entry(pin, "@n6").setUse("?Pin").setRange(1, 9999).setMasked();
    while (window.accept()) {
    }
  }));
  must(driver.type("?Pin", "424242"));  // outside the range: refused on the entry
  const ControlSnapshot refused = must(driver.control("?Pin"));
  EXPECT_EQ(refused.text, "******");
  EXPECT_FALSE(refused.error.empty());
  // Looks for a fragment of the typed number, so a reason that quotes only part of it fails too.
  EXPECT_EQ(refused.error.find("4242"), std::string::npos);
  EXPECT_EQ(driver.snapshot().dump().find("4242"), std::string::npos);
  // The refused number never reached the variable, which still has its initial zero.
  EXPECT_EQ(pin.value(), Decimal());
}

}  // namespace
}  // namespace vlt::ui
