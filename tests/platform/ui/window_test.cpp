// The window model driven as a person would: typing through pictures, checks,
// lists, nested windows with requests, the snapshot, and refusals.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "demo_window.h"
#include "platform/ui/driver.h"
#include "platform/ui/list.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"
#include "support/driver.h"

namespace vlt::ui {
namespace {

using testing::columnTexts;
using testing::must;

// Opens the demo window before each test and leaves it waiting for input. Tests act through the
// driver, then read what the procedure wrote into state.
class DemoWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.jobs = demo::sampleJobs();
    state.amount = 10_d;
    // Returns once the window waits in accept(), so a test can act at once. The procedure works on
    // the fixture's own state, not on a copy.
    must(driver.start([this] { demo::DemoWindow(state); }));
  }
  // Reads the control as it is now. A snapshot does not follow later actions, so ask again after
  // each one.
  ControlSnapshot control(std::string_view name) { return must(driver.control(name)); }
  // Looks for the whole text, such as "Selected ?Amount", among the events since the list was last
  // cleared. Clear it first when an earlier action could have left the same text.
  bool sawEvent(const std::string& text) {
    return std::find(state.events.begin(), state.events.end(), text) != state.events.end();
  }

  // Declared before the driver and therefore destroyed after it: the procedure still refers to
  // this state while the driver shuts down.
  demo::DemoState state;
  Driver driver;
};

TEST_F(DemoWindowTest, OpensWithItsControlsAndTheFocusWhereTheProcedurePutIt) {
  const WindowSnapshot top = driver.top().value();
  EXPECT_EQ(top.title, "Demo Jobs");
  EXPECT_EQ(top.procedure, "DemoWindow");
  ASSERT_GE(state.events.size(), 1u);
  EXPECT_EQ(state.events.front(), "OpenWindow");
  EXPECT_TRUE(control("?Amount").focused);
  // The variable holds 10; the two decimals come from the entry's picture.
  EXPECT_EQ(control("?Amount").text, "10.00");
  // Use names come from captions unless the procedure named the control.
  EXPECT_EQ(control("Ask").use, "?Ask");
  EXPECT_EQ(control("Active").use, "?Active");
}

// One line typed into the amount entry and what should follow. The variable and the shown text are
// kept apart because they differ, as with 1234.50 against 1,234.50, and a refused entry shows text
// that was not stored.
struct Typing {
  const char* typed;
  bool taken;
  const char* value;  // the variable afterwards
  const char* shown;  // what the entry shows
};

class EntryTyping : public DemoWindowTest, public ::testing::WithParamInterface<Typing> {};

// Each case types one text and checks both sides. A good text is stored, formatted and accepted; a
// bad one leaves the variable at 10.00, stays in the entry as typed, sends no Accepted and sets an
// error. The focus is on the entry either way.
TEST_P(EntryTyping, GoesThroughThePictureOrLeavesTheValueAndKeepsTheFocus) {
  const Typing& t = GetParam();
  must(driver.press("Ask"));  // the focus is elsewhere before typing
  must(driver.answer("OK"));
  // Opening the window and pressing Ask also recorded events, and those must not count for the
  // typing below.
  state.events.clear();

  must(driver.type("?Amount", t.typed));

  EXPECT_EQ(state.amount.value().toString(), t.value);
  const ControlSnapshot amount = control("?Amount");
  EXPECT_EQ(amount.text, t.shown);
  EXPECT_TRUE(amount.focused);
  EXPECT_TRUE(sawEvent("Selected ?Amount"));
  EXPECT_EQ(sawEvent("Accepted ?Amount"), t.taken);
  EXPECT_EQ(amount.error.empty(), t.taken) << amount.error;
}

// The taken cases show how text is read: -7.125 rounds away from zero to -7.13, brackets mean a
// negative number, and nothing typed means zero. The refused ones expect 10.00, the amount set in
// SetUp(). The last has 15 digits before the point, and with two decimals it would need 17.
INSTANTIATE_TEST_SUITE_P(Cases, EntryTyping,
                         ::testing::Values(Typing{"1,234.5", true, "1234.50", "1,234.50"},
                                           Typing{"-7.125", true, "-7.13", "-7.13"},
                                           Typing{"(42)", true, "-42.00", "-42.00"},
                                           Typing{"", true, "0.00", "0.00"},
                                           Typing{"12x", false, "10.00", "12x"},
                                           Typing{"1.2.3", false, "10.00", "1.2.3"},
                                           // more digits than DECIMAL(15,2) holds
                                           Typing{"123456789012345", false, "10.00", "123456789012345"}));

TEST_F(DemoWindowTest, ARefusedEntryIsShownAsRefusedUntilAGoodOneReplacesIt) {
  must(driver.type("?Amount", "abc"));
  EXPECT_FALSE(control("?Amount").error.empty());
  must(driver.type("?Amount", "5"));
  EXPECT_EQ(control("?Amount").error, "");
  EXPECT_EQ(control("?Amount").text, "5.00");
  EXPECT_EQ(state.amount.value(), 5_d);
}

TEST_F(DemoWindowTest, ACheckBoxStoresItsOnAndOffValues) {
  EXPECT_TRUE(control("Active").checked);
  // Unlike the press below, this asks for a given state rather than a change.
  must(driver.check("Active", false));
  EXPECT_EQ(state.active, 0);
  EXPECT_FALSE(control("Active").checked);
  EXPECT_TRUE(sawEvent("Accepted ?Active"));
  must(driver.press("Active"));  // a click toggles
  EXPECT_EQ(state.active, 1);
}

TEST_F(DemoWindowTest, TheListShowsFormattedCellsWithColoursAndStripes) {
  const ControlSnapshot jobs = control("?Jobs");
  // Columns are counted from 1 here but from 0 in jobs.columns, so column 3 and columns[2] are the
  // same one.
  EXPECT_EQ(columnTexts(jobs, 1), (std::vector<std::string>{"J100", "J200", "J300"}));
  EXPECT_EQ(columnTexts(jobs, 3), (std::vector<std::string>{"125,000.50", "980,000.00", "-1,500.25"}));
  EXPECT_EQ(jobs.columns[2].align, 'R');
  // Selections count from 1, so this is the first row, J100.
  EXPECT_EQ(jobs.selection, 1);
  // The closed job is red; rows at even positions take the stripe colour.
  EXPECT_EQ(jobs.rows[1][0].colors.text, colors::Red);
  // rows counts from 0, so rows[1] is the second row, an even position. The first and third rows
  // have no stripe, and a colour that is not set is an empty optional, not a default colour.
  EXPECT_EQ(jobs.rows[1][0].colors.background, colors::ButtonFace);
  EXPECT_FALSE(jobs.rows[0][0].colors.text.has_value());
  EXPECT_FALSE(jobs.rows[2][0].colors.background.has_value());
}

TEST_F(DemoWindowTest, PickingARowSelectsItAndAClosedJobDisablesDelete) {
  must(driver.focus("?Jobs"));
  EXPECT_TRUE(sawEvent("Selected ?Jobs"));
  // Row 2 is J200, the closed job. The procedure turns Delete off when it sees the new selection.
  must(driver.pick("?Jobs", 2));
  EXPECT_EQ(control("?Jobs").selection, 2);
  EXPECT_TRUE(sawEvent("NewSelection ?Jobs"));
  EXPECT_FALSE(control("Delete").enabled);

  Result<void> refused = driver.press("Delete");
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().message.find("?Delete"), std::string::npos) << refused.error().message;
  EXPECT_NE(refused.error().message.find("disabled"), std::string::npos) << refused.error().message;
  // Its key does not press it either.
  state.events.clear();
  // The key itself goes through without an error, unlike the press above. That nothing happened
  // shows only in the missing event, which is why the events were cleared first.
  must(driver.key("Delete", "?Jobs"));
  EXPECT_FALSE(sawEvent("Accepted ?Delete"));

  must(driver.pick("?Jobs", 3));
  EXPECT_TRUE(control("Delete").enabled);
  // Row 3 is not closed, so the same key now reaches the button. The events were cleared before
  // the first try, so this Accepted comes from here.
  must(driver.key("Delete"));
  EXPECT_TRUE(sawEvent("Accepted ?Delete"));
}

TEST_F(DemoWindowTest, DriverActionsOnMissingHiddenOrWrongControlsFailClearly) {
  // The sample has three rows, so a fourth cannot be picked.
  EXPECT_FALSE(driver.pick("?Jobs", 4));
  EXPECT_FALSE(driver.press("Nothing Like This"));
  // The control exists but is a button, so the error speaks of typing and not of a missing
  // control.
  Result<void> typed = driver.type("Ask", "x");
  ASSERT_FALSE(typed);
  EXPECT_NE(typed.error().message.find("cannot be typed into"), std::string::npos) << typed.error().message;
}

TEST_F(DemoWindowTest, ANestedWindowTakesTheRequestAndAnswersThroughTheResponse) {
  must(driver.press("Details"));
  WindowSnapshot detail = driver.top().value();
  EXPECT_EQ(detail.title, "Job Detail");
  EXPECT_EQ(driver.windows().size(), 2u);  // the caller stays open below it
  // The nested window shows the request as a number, and the state records that the called
  // procedure saw ChangeRecord.
  EXPECT_EQ(must(driver.control("?Request")).text, "2");
  EXPECT_EQ(state.detailRequestSeen, ChangeRecord);
  must(driver.press("OK"));
  EXPECT_EQ(driver.top().value().title, "Demo Jobs");
  // The caller reads the response after the nested window has returned, so it is set by the time
  // the demo window is on top again.
  EXPECT_EQ(state.detailResponse, RequestCompleted);

  must(driver.press("Details"));
  must(driver.close());  // the close box answers "cancelled"
  EXPECT_EQ(state.detailResponse, RequestCancelled);
}

TEST_F(DemoWindowTest, CloseEndsTheProcedure) {
  must(driver.press("Close"));
  EXPECT_TRUE(driver.finished());
  EXPECT_FALSE(driver.top().has_value());
  EXPECT_EQ(state.events.back(), "CloseWindow");
  // Once the procedure has returned there is no window to act on, and the driver says so instead
  // of waiting.
  Result<void> late = driver.press("Ask");
  ASSERT_FALSE(late);
  EXPECT_NE(late.error().message.find("returned"), std::string::npos);
}

TEST_F(DemoWindowTest, EscClosesTheWindow) {
  must(driver.key("Esc"));
  EXPECT_TRUE(driver.finished());
}

TEST_F(DemoWindowTest, TheJsonSnapshotListsTheControlsWithTheirStates) {
  // Picking the closed job first gives the snapshot something to show: a selection of 2 and a
  // disabled Delete.
  must(driver.pick("?Jobs", 2));
  const nlohmann::json windows = driver.snapshot();
  ASSERT_EQ(windows.size(), 1u);
  const nlohmann::json& window = windows[0];
  EXPECT_EQ(window["title"], "Demo Jobs");
  EXPECT_EQ(window["icon"], "Jc.ico");
  // Finds a control's JSON by its use name. A missing name records a failure but does not stop the
  // test, so the checks that follow then compare against a null value.
  auto byUse = [&](const std::string& use) {
    for (const auto& c : window["controls"])
      if (c["use"] == use) return c;
    ADD_FAILURE() << "no control " << use;
    return nlohmann::json();
  };
  EXPECT_EQ(byUse("?Amount")["kind"], "entry");
  EXPECT_EQ(byUse("?Amount")["value"], "10.00");
  EXPECT_EQ(byUse("?Amount")["picture"], "@n-10.2");
  EXPECT_EQ(byUse("?Active")["checked"], true);
  EXPECT_EQ(byUse("?Delete")["enabled"], false);
  EXPECT_EQ(byUse("?Delete")["visible"], true);
  const nlohmann::json jobs = byUse("?Jobs");
  EXPECT_EQ(jobs["selection"], 2);
  // The JSON keeps both ways of counting: the selection is 2, and that row stands at index 1.
  EXPECT_EQ(jobs["rows"][1][0]["text"], "J200");
  // Colours are written as "#rrggbb" text, so the red of the closed job becomes "#ff0000".
  EXPECT_EQ(jobs["rows"][1][0]["colors"]["text"], "#ff0000");
  EXPECT_EQ(jobs["columns"][2]["picture"], "@n-14.2");
}

// Windows written for one test: tabs, groups, hidden controls, drop lists, radios.
TEST(WindowModel, TabsGroupsAndHiddenControlsDecideWhatAPersonCanWork) {
  Driver driver;
  std::string name = "Smith";
  std::string type = "C";
  std::string classification;
  std::vector<std::string> seen;
  must(driver.start([&] {
    Window window("Job Form");
    Sheet& sheet = window.sheet();
    Tab& general = sheet.tab("&General");
    Group& info = general.group("General");
    info.entry(name, "@s20").setUse("?Name");
    Tab& site = sheet.tab("&Job Site");
    // The option group is tied to type, and each radio stores its second argument there: choosing
    // Residential sets "R". A drop list item given as a single text stores that text itself.
    OptionGroup& kind = site.option("Job Type", type);
    kind.radio("Commercial", "C");
    kind.radio("Residential", "R");
    site.dropList(classification, {{"Remodel"}, {"New Construction"}}).setUse("?Classification");
    Button& hidden = window.button("&Select").hide();
    Button& lock = window.button("Lock");
    while (auto event = window.accept()) {
      // An event need not belong to a control, so the pointer is tested before its name is read.
      if (event->control) seen.push_back(std::string(eventName(event->kind)) + " " + event->control->use());
      if (event->accepted(lock)) info.disable();
      (void)hidden;
    }
  }));

  // control() also finds what a person cannot see and reports it as not visible. Actions on such a
  // control are refused.
  EXPECT_TRUE(must(driver.control("?Name")).visible);
  EXPECT_FALSE(must(driver.control("Job Type")).visible);  // on a tab that is not current
  EXPECT_FALSE(driver.pickRadio("Residential"));
  Result<void> hidden = driver.press("Select");
  ASSERT_FALSE(hidden);
  EXPECT_NE(hidden.error().message.find("hidden"), std::string::npos);

  must(driver.pickTab("Job Site"));
  // Changing tabs is reported as a new selection on the sheet, not on the tab.
  EXPECT_EQ(seen.back(), "NewSelection ?Sheet");
  EXPECT_FALSE(must(driver.control("?Name")).visible);
  must(driver.pickRadio("Residential"));
  EXPECT_EQ(type, "R");
  // The event names the option group, not the radio that was picked. Its name comes from the
  // caption "Job Type" with the space dropped.
  EXPECT_EQ(seen.back(), "Accepted ?JobType");
  EXPECT_EQ(must(driver.control("Job Type")).selection, 2);
  must(driver.choose("?Classification", "New Construction"));
  EXPECT_EQ(classification, "New Construction");
  EXPECT_EQ(must(driver.control("?Classification")).selection, 2);

  must(driver.pickTab("General"));
  must(driver.press("Lock"));  // a disabled group disables what it holds
  EXPECT_FALSE(must(driver.control("?Name")).enabled);
  EXPECT_FALSE(driver.type("?Name", "Jones"));
  // The refused typing did not reach the variable.
  EXPECT_EQ(name, "Smith");
}

// A group's grid names controls of that group only, each row as wide as the
// headings; the JSON carries it by control id.
TEST(WindowModel, AGroupsGridNamesItsOwnControlsInRowsAsWideAsItsHeadings) {
  Driver driver;
  std::string low, high, other;
  std::vector<std::string> refusals;
  must(driver.start([&] {
    Window window("Grid");
    Group& outside = window.group("Other");
    Entry& stranger = outside.entry(other, "@s5");
    Group& group = window.group("Range");
    Prompt& from = group.prompt("From");
    Prompt& amount = group.prompt("Amount");
    Entry& lowEntry = group.entry(low, "@s5").setUse("?Low");
    Entry& highEntry = group.entry(high, "@s5").setUse("?High");
    // Runs a call that should throw and keeps the text of the error. A call that does not throw
    // adds nothing, so the count of two below would catch it. The exception is caught here, inside
    // the procedure, so the window can go on and be inspected.
    auto refused = [&](auto make) {
      try {
        make();
      } catch (const std::invalid_argument& error) {
        refusals.push_back(error.what());
      }
    };
    // The heading is from this group but the cell belongs to "Other", so the grid is refused.
    refused([&] { group.grid({&amount}, {{&from, {&stranger}}}); });
    // Two cells stand under a single heading.
    refused([&] { group.grid({&amount}, {{&from, {&lowEntry, &highEntry}}}); });
    // A null pointer leaves a place empty, and it counts towards the width. Both rows have two
    // cells for two headings: the first is From with an empty cell and the low entry, the second
    // has no heading, then the high entry and an empty cell.
    group.grid({nullptr, &amount}, {{&from, {nullptr, &lowEntry}}, {nullptr, {&highEntry, nullptr}}});
    while (window.accept()) {
    }
  }));
  ASSERT_EQ(refusals.size(), 2u);
  EXPECT_NE(refusals[0].find("not in the group"), std::string::npos) << refusals[0];
  EXPECT_NE(refusals[1].find("2 cells for 1 columns"), std::string::npos) << refusals[1];
  const nlohmann::json shown = driver.snapshot();
  // Finds the group by its caption. If it is not there the result is null, and the ASSERT below
  // prints the whole snapshot.
  const nlohmann::json range = [&] {
    for (const auto& c : shown[0]["controls"])
      if (c["text"] == "Range") return c;
    return nlohmann::json();
  }();
  ASSERT_TRUE(range.is_object()) << shown.dump();
  // Ids are handed out by the window, so the expected JSON is built from what the driver reports
  // rather than from fixed numbers.
  const int from = must(driver.control("From")).id;
  const int amount = must(driver.control("Amount")).id;
  const int lowId = must(driver.control("?Low")).id;
  const int highId = must(driver.control("?High")).id;
  // An empty place appears as 0. The JSON library turns braces into an object when each element is
  // a pair that starts with a string, and into an array otherwise, so {0, amount} stays an array.
  EXPECT_EQ(range["grid"], (nlohmann::json{{"columns", {0, amount}},
                                           {"rows",
                                            {{{"heading", from}, {"cells", {0, lowId}}},
                                             {{"heading", 0}, {"cells", {highId, 0}}}}}}));
  EXPECT_FALSE(must(driver.control("Other")).grid.has_value());
}

TEST(WindowModel, SpinsTextBoxesCombosAndRegionsTakeWhatAPersonDoes) {
  Driver driver;
  int copies = 1;
  std::string memo;
  std::string foreman;
  std::vector<std::string> accepted;
  // Set inside the procedure and read by the test while the window is open. It points into that
  // window and must not be used after it closes.
  Control* found = nullptr;
  must(driver.start([&] {
    Window window("Odds");
    window.setModal(false);
    window.spin(copies, "@n3", 1, 99).setUse("?Copies");
    window.textBox(memo).setUse("?Memo");
    window.dropCombo(foreman, {{"Ann"}, {"Bob"}}, "@s10").setUse("?Foreman");
    window.region().setUse("?Swatch");
    // The name is found without its leading question mark.
    found = window.find("Memo");
    while (auto event = window.accept())
      if (event->is(EventKind::Accepted)) accepted.push_back(event->control->use());
  }));
  EXPECT_FALSE(driver.top()->modal);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->use(), "?Memo");

  must(driver.type("?Copies", "3"));
  must(driver.type("?Copies", "120"));  // outside the spin's range
  // Still 3, the last value that was taken; the refused 120 did not reach the variable.
  EXPECT_EQ(copies, 3);
  EXPECT_FALSE(must(driver.control("?Copies")).error.empty());
  EXPECT_EQ(must(driver.control("?Copies")).high, 99);

  must(driver.type("?Memo", "Line one\nLine two"));
  EXPECT_EQ(memo, "Line one\nLine two");
  must(driver.type("?Foreman", "Carlos Alvarez Jr."));  // a combo takes typed text, cut by its picture
  // The picture @s10 keeps ten characters, the space among them: "Carlos" is six, the space the
  // seventh, and "Alv" fills the rest.
  EXPECT_EQ(foreman, "Carlos Alv");
  must(driver.choose("?Foreman", "Bob"));
  EXPECT_EQ(foreman, "Bob");
  must(driver.press("?Swatch"));
  // One entry for each action that was taken, in order. The refused 120 left none, the combo
  // appears twice because it was typed into and then chosen from, and pressing a region counts as
  // accepting it.
  EXPECT_EQ(accepted, (std::vector<std::string>{"?Copies", "?Memo", "?Foreman", "?Foreman", "?Swatch"}));
}

// A focused drop list takes the keys a desktop's closed drop list takes;
// Enter accepts it (saying so) before it presses the default button.
TEST(WindowModel, KeysOnAFocusedDropListChangeItsChoiceAndEnterAcceptsItFirst) {
  Driver driver;
  std::string grade;
  std::vector<std::string> seen;
  must(driver.start([&] {
    Window window("Grades");
    // Ten choices, so that a page movement is shorter than the list and can be told apart from
    // Home and End.
    window.dropList(grade, {{"A"}, {"B"}, {"C"}, {"D"}, {"E"}, {"F"}, {"G"}, {"H"}, {"I"}, {"J"}}).setUse("?Grade");
    window.entry(grade, "@s5").setUse("?Other");
    // If a Down meant for the drop list arrived here instead, "alert ?Rows" would turn up in seen
    // and the comparison below would fail.
    window.list({{"Row", 20, "@s5"}}).setUse("?Rows").alert(keys::Down);  // a list that listens for Down too
    window.button("OK").setUse("?OK").setDefault();
    while (auto event = window.accept()) {
      if (event->is(EventKind::Accepted))
        seen.push_back(event->control->use() + (event->key == keys::Enter ? "+Enter" : ""));
      if (event->is(EventKind::AlertKey)) seen.push_back("alert " + event->control->use());
    }
  }));
  must(driver.focus("?Grade"));
  EXPECT_EQ(must(driver.control("?Grade")).selection, 0) << "nothing chosen yet";

  struct Step {
    const char* key;
    const char* chosen;
  };
  // Traces the choice by position. Down goes from nothing to 1 and then 2, End to 10, and PgUp
  // back by eight to 2. Up reaches 1, and a second Up stays there. PgDn goes forward by eight to
  // 9, which is I, and Home returns to 1.
  for (const Step& step : {Step{"Down", "A"}, Step{"Down", "B"}, Step{"End", "J"}, Step{"PgUp", "B"},
                           Step{"Up", "A"}, Step{"Up", "A"}, Step{"PgDn", "I"}, Step{"Home", "A"}}) {
    must(driver.key(step.key, "?Grade"));
    EXPECT_EQ(grade, step.chosen) << "after " << step.key;
  }
  // Each move that changed the choice was accepted; Up at the top changed nothing.
  EXPECT_EQ(seen, std::vector<std::string>(7, "?Grade"));
  EXPECT_TRUE(must(driver.control("?Grade")).focused) << "the keys did not go to the list";

  seen.clear();
  must(driver.key("Enter", "?Grade"));
  // The order matters: the list's choice is accepted before the default button acts on it. One key
  // gives two events, and only the first is marked with Enter.
  EXPECT_EQ(seen, (std::vector<std::string>{"?Grade+Enter", "?OK"}));

  // Enter anywhere else presses the default button alone.
  seen.clear();
  must(driver.key("Enter", "?Other"));
  EXPECT_EQ(seen, (std::vector<std::string>{"?OK"}));
  must(driver.choose("?Grade", "C"));
  EXPECT_EQ(seen.back(), "?Grade") << "a choice picked is accepted without Enter";
}

TEST(WindowModel, UseNamesAreUniqueAndMadeFromCaptions) {
  Driver driver;
  must(driver.start([&] {
    Window window("Names");
    // Two equal captions have to end up with different names; the second one gets a number.
    window.button("&Insert");
    window.button("&Insert");
    // This caption has no letters to make a name from, so the button is named after its kind.
    window.button("...");
    // A doubled ampersand stands for a real one in the caption, and neither it nor the spaces go
    // into the name.
    window.button("Time && Materials");
    window.button("Other").setUse("?Insert");  // a given name wins; the made one moves aside
    // A given name gives way to no other given name, so this throws. The button itself stays in
    // the window under the name made from its caption, ?More.
    EXPECT_THROW(window.button("More").setUse("?Insert"), std::invalid_argument);
    // The ampersand and the colon are dropped, and the ending marks it as a prompt.
    window.prompt("&Amount:");
    while (auto event = window.accept()) {
    }
  }));
  const WindowSnapshot names = driver.top().value();
  std::vector<std::string> uses;
  for (const ControlSnapshot& c : names.controls) uses.push_back(c.use);
  // In order of creation. The second Insert took :2 at once. When "Other" was given ?Insert, the
  // first button had to move, and as :2 was in use it became :3.
  EXPECT_EQ(uses, (std::vector<std::string>{"?Insert:3", "?Insert:2", "?Button", "?TimeMaterials", "?Insert", "?More",
                                            "?Amount:Prompt"}));
  // Choosing one of the two silently would hide a mistake in a test, so the press fails; the exact
  // use name below works.
  EXPECT_FALSE(driver.press("&Insert"));  // the caption fits two buttons: the driver says so
  EXPECT_EQ(must(driver.control("?Insert")).text, "Other");
  must(driver.press("?Insert:2"));
  // A caption is matched as it is shown, with a single ampersand.
  must(driver.press("Time & Materials"));
}

TEST(WindowModel, PostedEventsAndStayOpenWorkAsTheLoopExpects) {
  Driver driver;
  int closeRequests = 0;
  std::vector<std::string> seen;
  must(driver.start([&] {
    Window window("Posting");
    Button& go = window.button("Go");
    while (auto event = window.accept()) {
      seen.push_back(std::string(eventName(event->kind)));
      // The event is queued and arrives at a later accept(), not inside this call. It is handled
      // before start() returns, which is why seen already holds both events.
      if (event->is(EventKind::OpenWindow)) window.post(EventKind::Accepted, &go);
      // The counter goes up on CloseWindow events only, because && does not reach it otherwise.
      // The first close is answered with stayOpen(), the second goes through.
      if (event->is(EventKind::CloseWindow) && ++closeRequests == 1) window.stayOpen();
    }
  }));
  EXPECT_EQ(seen, (std::vector<std::string>{"OpenWindow", "Accepted"}));
  // This succeeds although the window stays open: the result tells that the request was delivered,
  // not that the window went away.
  must(driver.close());
  EXPECT_FALSE(driver.finished());  // the first close was refused
  must(driver.close());
  EXPECT_TRUE(driver.finished());
  EXPECT_EQ(closeRequests, 2);
}

TEST(WindowModel, MouseDownAndDropCarryWhereAndWhat) {
  Driver driver;
  Queue<std::string> rows;
  rows.append("a");
  rows.append("b");
  // Turns each queue entry into a row of two cells, blank for the icon column and the text for the
  // name, to match the two columns below.
  QueueSource<std::string> source(rows, [](const std::string& s) { return Row{{Cell(""), Cell(s)}}; });
  // Overwritten by each event, so the checks below look at the last one an action caused.
  Event last;
  must(driver.start([&] {
    Window window("Tags");
    // The list takes drops that carry this id; the one marked "Elsewhere" below is refused.
    window.list({Column::icon("", 10), {"Name", 40}}, &source).setUse("?Tags").acceptDrop("FromList");
    while (auto event = window.accept()) last = *event;
  }));
  must(driver.click("?Tags", 2, 1, "Ctrl+MouseLeft"));
  EXPECT_EQ(last.kind, EventKind::MouseDown);
  EXPECT_EQ(last.row, 2);
  EXPECT_EQ(last.column, 1);
  EXPECT_EQ(last.key, Key("Ctrl+MouseLeft"));
  EXPECT_EQ(must(driver.control("?Tags")).selection, 1);  // a click does not move the highlight

  must(driver.drop("?Tags", "FromList", "J100"));
  EXPECT_EQ(last.kind, EventKind::Drop);
  EXPECT_EQ(last.dropText, "J100");
  EXPECT_FALSE(driver.drop("?Tags", "Elsewhere", "x"));

  // Works as a double click: unlike the single click above it moves the highlight, and it ends in
  // Accepted with the double-click key.
  must(driver.activate("?Tags", 2));
  EXPECT_EQ(last.kind, EventKind::Accepted);
  EXPECT_EQ(last.key, keys::MouseLeft2);
  EXPECT_EQ(must(driver.control("?Tags")).selection, 2);
}

TEST(WindowModel, DroppedFilesArriveAsPathsInOrderUntilTheControlStopsTakingThem) {
  Driver driver;
  Event last;
  must(driver.start([&] {
    Window window("Attach");
    Button& area = window.button("Drop here").setUse("?Area").acceptDrop(std::string(kFileDrop));
    area.acceptDrop(std::string(kFileDrop));  // asked twice, taken once
    Button& stop = window.button("Stop");
    while (auto event = window.accept()) {
      last = *event;
      // Takes the control off file drops while the window is open, which empties its list of drop
      // ids.
      if (event->accepted(stop)) area.refuseDrop(kFileDrop);
    }
  }));
  EXPECT_EQ(must(driver.control("?Area")).drops, std::vector<std::string>{"~FILE"});
  // The first name has a comma in it, which would split it in two if the paths were joined into
  // one comma-separated text.
  const std::vector<std::string> files{"/plans/Smith, J - site.pdf", "/plans/a.jpg"};
  must(driver.dropFiles("?Area", files));
  EXPECT_EQ(last.kind, EventKind::Drop);
  EXPECT_EQ(last.dropId, "~FILE");
  EXPECT_EQ(last.dropFiles, files);  // a comma stays inside its name

  // The procedure handles the press before this returns, so the next line sees the change.
  must(driver.press("Stop"));
  EXPECT_TRUE(must(driver.control("?Area")).drops.empty());
  EXPECT_FALSE(driver.dropFiles("?Area", files));
}

TEST(Keys, SpellingsOfOneKeyAreEqualAndUnknownNamesRefused) {
  EXPECT_EQ(Key("ctrl+h"), Key("Ctrl+H"));
  // Modifiers may be written in any order and case; the name comes out in one fixed form, Ctrl
  // before Shift.
  EXPECT_EQ(Key("shift+ctrl+f7").name(), "Ctrl+Shift+F7");
  EXPECT_EQ(Key("escape"), keys::Esc);
  // parse() reports an unknown name through its result, while the constructor below throws. Use
  // parse() for text that may be wrong.
  EXPECT_FALSE(Key::parse("Hyper+Q"));
  EXPECT_THROW(Key("F77"), std::invalid_argument);
}

}  // namespace
}  // namespace vlt::ui
