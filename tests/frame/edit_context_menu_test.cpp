// The right-click menu of entry fields: its items, and what Copy, Cut, Paste
// and the caller's items do.
#include <gtest/gtest.h>

#include "frame/frame.h"
#include "frame_support.h"
#include "platform/ui/session.h"
#include "platform/ui/window.h"
#include "support/driver.h"

namespace vltjc {
namespace {

using vlt::testing::must;

// The order of the first five values matters: the test uses them as indexes into its array of
// fields, so Entry is 0 and Password is 4. Nothing would be 5, past the end of that array, and is
// turned into a null pointer before the array is read.
enum class Focus { Entry, UpperEntry, Button, TextBox, Password, Nothing };

// The cases fill this struct by position, so moving or inserting a member shifts the values of
// every case below.
struct MenuCase {
  std::string name;
  Focus focus;
  std::string text;
  // Positions count from 1 and the end is included: {1, 10} in "Foundation Work" covers
  // "Foundation". An end of 0 means a bare cursor, so {2, 0} in "AB" stands between A and B.
  TextSelection selection;
  std::string clipboard;
  std::string extras;
  std::string menu;  // items as shown, "~" before a dimmed one; "" for no menu
  std::string pick;  // an item, or "" to dismiss the menu
  // 0 stands for Copy, Cut or Paste done, and also for a button or text box in focus. A caller's
  // item gives its place among the caller's items, separators not counted. -1 means that no menu
  // came up for an entry, that it was dismissed or that nothing had focus.
  int result;
  std::string value;  // the field's text afterwards
  std::string clipboardAfter;
  TextSelection selectionAfter;
};

// The result starts at -2, which no case expects, so a session that never gets past the menu call
// cannot look like a dismissed menu.
struct Outcome {
  int result = -2;
  std::string value;
  std::string clipboard;
  TextSelection selection;
};

// Joins the menu's buttons in the notation of MenuCase, keeping their "&" marks: an enabled Copy
// and a dimmed Paste give "&Copy|~&Paste". Controls of other kinds are skipped, which is why a
// separator leaves no gap in the expected text.
std::string itemsOf(const vlt::ui::WindowSnapshot& menu) {
  std::string items;
  for (const vlt::ui::ControlSnapshot& item : menu.controls) {
    if (item.kind != vlt::ui::ControlKind::Button) continue;
    if (!items.empty()) items += "|";
    items += (item.enabled ? "" : "~") + item.text;
  }
  return items;
}

class EditMenu : public test::FrameTest, public ::testing::WithParamInterface<MenuCase> {};

// The session runs until a menu waits for input, and the test then inspects and answers it from
// outside. The outcome is declared before the driver so that it outlives the session that writes
// to it.
TEST_P(EditMenu, OffersAndDoesWhatTheFieldAndClipboardAllow) {
  const MenuCase& c = GetParam();
  Outcome out;
  vlt::ui::Driver driver;
  must(driver.start([&] {
    // Each field gets a string of its own, so an edit that lands in the wrong field shows up as an
    // unchanged value in the right one.
    std::string plain = c.text, upper = c.text, notes = c.text, password = c.text;
    vlt::ui::Window window("Job");
    auto& entry = window.entry(plain, "@s40");
    auto& upperEntry = window.entry(upper, "@s40").setCase(vlt::ui::TextCase::Upper);
    auto& box = window.textBox(notes);
    auto& ok = window.button("OK");
    auto& passwordEntry = window.entry(password, "@s20").setMasked();
    // Must list the controls in the order of Focus, not in the order in which the window creates
    // them: the button is third here but fourth in the window.
    vlt::ui::Control* fields[] = {&entry, &upperEntry, &ok, &box, &passwordEntry};
    vlt::ui::Control* field = c.focus == Focus::Nothing ? nullptr : fields[static_cast<int>(c.focus)];
    window.session().clipboard() = c.clipboard;
    if (field) {
      window.select(*field);
      setTextSelection(*field, c.selection);
    }
    out.result = EditContextMenu(window, c.extras);
    // With the button, the text box or nothing in focus this reads the plain entry's text, which
    // has to stay as it was.
    out.value = c.focus == Focus::UpperEntry ? upper : c.focus == Focus::Password ? password : plain;
    out.clipboard = window.session().clipboard();
    // The selection is read while the window still exists, since the controls end with this
    // function.
    if (field) out.selection = textSelection(*field);
  }));
  // Without a menu nothing waits for an answer, so the session must already have run to its end.
  if (c.menu.empty()) {
    EXPECT_TRUE(driver.finished()) << "a menu was shown";
  } else {
    const std::optional<vlt::ui::WindowSnapshot> menu = driver.top();
    ASSERT_TRUE(menu && menu->kind == "menu");
    EXPECT_EQ(itemsOf(*menu), c.menu);
    // The menu call returns only after this step, so the outcome is compared below and not before.
    must(c.pick.empty() ? driver.close() : driver.pickMenu(c.pick));
  }
  EXPECT_EQ(out.result, c.result);
  EXPECT_EQ(out.value, c.value);
  EXPECT_EQ(out.clipboard, c.clipboardAfter);
  if (c.focus != Focus::Nothing) {
    EXPECT_EQ(out.selection, c.selectionAfter);
  }
}

// Trailing blanks are dropped from what is pasted but stay on the clipboard: "Walls  " over {12,
// 15} gives "Foundation Walls", with the cursor at 12 + 5 = 17. A clipboard of blanks alone dims
// Paste, and extras of blanks alone add no item. With all three standard items dimmed the menu
// comes up only if the caller adds items.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditMenu,
    ::testing::Values(
        MenuCase{"CopyTheSelection", Focus::Entry, "Foundation Work", {1, 10}, "", "",
                 "&Copy|Cu&t|~&Paste", "Copy", 0, "Foundation Work", "Foundation", {1, 10}},
        MenuCase{"CutTheSelection", Focus::Entry, "Foundation Work", {11, 15}, "", "",
                 "&Copy|Cu&t|~&Paste", "Cut", 0, "Foundation", " Work", {11, 0}},
        MenuCase{"CutASelectionMadeBackwards", Focus::Entry, "Foundation Work", {15, 11}, "x", "",
                 "&Copy|Cu&t|&Paste", "Cut", 0, "Foundation", " Work", {11, 0}},
        MenuCase{"PasteOverTheSelection", Focus::Entry, "Foundation Work", {12, 15}, "Walls  ", "",
                 "&Copy|Cu&t|&Paste", "Paste", 0, "Foundation Walls", "Walls  ", {17, 0}},
        MenuCase{"PasteAtTheStartWithoutSelection", Focus::Entry, "Work", {1, 0}, "Site ", "",
                 "~&Copy|~Cu&t|&Paste", "Paste", 0, "SiteWork", "Site ", {5, 0}},
        MenuCase{"PasteAtTheCursor", Focus::Entry, "AB", {2, 0}, "x", "", "~&Copy|~Cu&t|&Paste", "Paste", 0, "AxB",
                 "x", {3, 0}},
        MenuCase{"PasteIntoAnUpperCaseField", Focus::UpperEntry, "X", {2, 0}, "abc", "", "~&Copy|~Cu&t|&Paste",
                 "Paste", 0, "XABC", "abc", {5, 0}},
        // A password is pasted into as typed, and never copied out.
        MenuCase{"PasteIntoAPasswordAtTheCursor", Focus::Password, "pw", {2, 0}, "X9", "", "~&Copy|~Cu&t|&Paste",
                 "Paste", 0, "pX9w", "X9", {4, 0}},
        MenuCase{"PasteOverAPasswordSelection", Focus::Password, "secret", {1, 6}, "n3w", "", "~&Copy|~Cu&t|&Paste",
                 "Paste", 0, "n3w", "n3w", {4, 0}},
        MenuCase{"APasswordSelectionIsNotCopied", Focus::Password, "secret", {1, 6}, "", "", "", "", -1, "secret", "",
                 {1, 6}},
        MenuCase{"NothingToOfferShowsNoMenu", Focus::Entry, "Work", {1, 0}, "   ", "  ", "", "", -1, "Work", "   ",
                 {1, 0}},
        MenuCase{"OnlyTheCallersItemsAreUsable", Focus::Entry, "Work", {1, 0}, "", "Upper Case|Lower Case",
                 "~&Copy|~Cu&t|~&Paste|Upper Case|Lower Case", "Lower Case", 2, "Work", "", {1, 0}},
        MenuCase{"SeparatorsAreNoItems", Focus::Entry, "Work", {1, 4}, "", "Notes|-|History",
                 "&Copy|Cu&t|~&Paste|Notes|History", "History", 2, "Work", "", {1, 4}},
        MenuCase{"ADismissedMenuChangesNothing", Focus::Entry, "Work", {1, 4}, "x", "", "&Copy|Cu&t|&Paste", "", -1,
                 "Work", "x", {1, 4}},
        MenuCase{"AButtonGetsNoMenu", Focus::Button, "Work", {1, 4}, "x", "", "", "", 0, "Work", "x", {1, 4}},
        MenuCase{"AMultiLineTextGetsNoMenu", Focus::TextBox, "Work", {1, 4}, "x", "", "", "", 0, "Work", "x", {1, 4}},
        MenuCase{"NoFocusLeavesTheClickToTheCaller", Focus::Nothing, "Work", {1, 0}, "x", "", "", "", -1, "Work", "x",
                 {1, 0}}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return info.param.name; });

TEST(EditMenuWindow, ARightClickInAFieldOpensItsMenu) {
  vlt::ui::Driver driver;
  std::string job = "Foundation";
  int result = -2;
  must(driver.start([&] {
    vlt::ui::Window window("Job");
    window.alert(vlt::ui::keys::MouseRight);
    auto& entry = window.entry(job, "@s40").setUse("?JobName");
    window.button("OK");
    window.session().clipboard() = "New ";
    // The loop ends once the window is closed, which happens only after a menu item was chosen.
    while (auto event = window.accept()) {
      if (event->is(vlt::ui::EventKind::AlertKey) && event->key == vlt::ui::keys::MouseRight) {
        // Puts the cursor before the first letter, so the pasted text comes first; "New " loses
        // its blank and the field ends as "NewFoundation".
        setTextSelection(entry, {1, 0});
        result = EditContextMenu(window);
        // A negative result means that nothing was picked, so the window stays open for another
        // click.
        if (result < 0) continue;
        window.close();
      }
    }
  }));
  must(driver.key("MouseRight", "?JobName"));
  must(driver.pickMenu("Paste"));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(job, "NewFoundation");
}

}  // namespace
}  // namespace vltjc
