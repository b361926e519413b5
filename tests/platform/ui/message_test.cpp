// Message boxes, popup menus, file dialogs and the calendar as the driver sees and answers them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "demo_window.h"
#include "platform/runtime/datetime.h"
#include "platform/ui/date_dialog.h"
#include "platform/ui/driver.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/popup.h"
#include "platform/ui/window.h"
#include "support/driver.h"

namespace vlt::ui {
namespace {

using testing::must;

// Collects the captions in the order of the window's controls, ampersands included, so a test
// checks both the order and the hot keys.
std::vector<std::string> buttonsOf(const WindowSnapshot& window) {
  std::vector<std::string> out;
  for (const ControlSnapshot& c : window.controls)
    if (c.kind == ControlKind::Button) out.push_back(c.text);
  return out;
}

// One case: what is asked, what must appear, how it is answered and the number that must come
// back. For a button set that number is the button's code; for a caption list it is the position,
// counted from 1.
struct Asked {
  demo::Question question;
  std::vector<std::string> shown;  // the buttons, in order
  std::string press;               // a caption, "<Enter>" or "<Close>"
  int answer;
};

class MessageBox : public ::testing::TestWithParam<Asked> {};

// Opens the demonstration window, has its "Ask" button raise the box, and follows the answer back
// into both the state and the window.
TEST_P(MessageBox, ShowsItsButtonsAndAnswersWithTheCodeOrPosition) {
  const Asked& a = GetParam();
  demo::DemoState state;
  state.question = a.question;
  Driver driver;
  must(driver.start([&] { demo::DemoWindow(state); }));
  must(driver.press("Ask"));

  const WindowSnapshot box = driver.top().value();
  EXPECT_EQ(box.kind, "message");
  EXPECT_EQ(box.title, "Question");
  EXPECT_EQ(buttonsOf(box), a.shown);
  EXPECT_EQ(must(driver.control("?Image")).icon, "question");
  // The demonstration window asks a two-line question when it is given captions, and a single line
  // for a button set.
  EXPECT_EQ(must(driver.control("?Text")).text, a.question.captions.empty() ? "Go on?" : "Go on?\nReally?");

  if (a.press == "<Enter>") must(driver.key("Enter"));
  else if (a.press == "<Close>") must(driver.close());
  else must(driver.answer(a.press));
  // The box must be gone and the window beneath on top again before the answer is looked at.
  EXPECT_EQ(driver.top().value().title, "Demo Jobs");
  EXPECT_EQ(state.answer, a.answer);
  EXPECT_EQ(must(driver.control("?Answer")).text, std::to_string(a.answer));
}

using namespace button;
// The empty captions mark this as a button set. A default of 0 names no particular button.
demo::Question set(int buttons, int defaultButton = 0) { return {buttons, "", defaultButton}; }
// With a caption list the default is a position, not a button code.
demo::Question list(std::string captions, int defaultButton = 0) { return {0, std::move(captions), defaultButton}; }

// The codes are separate bits, so a set is their sum by "or" and the answer is a single one of
// them: "&No" in a Yes and No set gives 4, though it is the second button. A caption may be
// pressed with or without its ampersand.
INSTANTIATE_TEST_SUITE_P(
    Sets, MessageBox,
    ::testing::Values(Asked{set(OK), {"OK"}, "OK", 1}, Asked{set(OK | Cancel), {"OK", "Cancel"}, "Cancel", 64},
                      Asked{set(Yes | No), {"&Yes", "&No"}, "Yes", 2}, Asked{set(Yes | No), {"&Yes", "&No"}, "&No", 4},
                      Asked{set(Yes | No | Cancel), {"&Yes", "&No", "Cancel"}, "Cancel", 64},
                      Asked{set(Abort | Retry | Ignore), {"&Abort", "&Retry", "&Ignore"}, "Abort", 8},
                      Asked{set(Abort | Retry | Ignore), {"&Abort", "&Retry", "&Ignore"}, "Retry", 16},
                      Asked{set(Abort | Retry | Ignore), {"&Abort", "&Retry", "&Ignore"}, "Ignore", 32},
                      Asked{set(Retry | Cancel), {"&Retry", "Cancel"}, "Retry", 16},
                      // Enter presses the default; closing presses Cancel, or OK when alone, else nothing
                      Asked{set(Yes | No, No), {"&Yes", "&No"}, "<Enter>", 4},
                      Asked{set(Yes | No | Cancel), {"&Yes", "&No", "Cancel"}, "<Close>", 64},
                      Asked{set(OK), {"OK"}, "<Close>", 1}, Asked{set(Yes | No), {"&Yes", "&No"}, "<Close>", 0}));

// The same captions give other numbers here: with "&No|&Yes" and default 2, Enter presses "&Yes"
// and answers 2. Closing "&Finish|&Cancel" counts as pressing Cancel, position 2, while a list
// without a Cancel answers 0.
INSTANTIATE_TEST_SUITE_P(
    CaptionLists, MessageBox,
    ::testing::Values(Asked{list("&Yes|&No|&Ignore"), {"&Yes", "&No", "&Ignore"}, "No", 2},
                      Asked{list("&Keep Amount|&Zero Amount|&Cancel"), {"&Keep Amount", "&Zero Amount", "&Cancel"}, "Cancel", 3},
                      Asked{list("&No|&Yes", 2), {"&No", "&Yes"}, "<Enter>", 2},
                      Asked{list("&Finish|&Cancel"), {"&Finish", "&Cancel"}, "<Close>", 2},
                      Asked{list("100%|101%"), {"100%", "101%"}, "<Close>", 0}));

// A box its caller gave no caption takes the title of the window it is
// shown over (a nameless one is passed over), and the program's over none;
// a caption given is kept.
TEST(MessageBoxTitle, IsTheCallersOrTheWindowsBelowOrTheProgramsName) {
  Driver driver;
  must(driver.start([] {
    Window named("Job Setup");
    Button& nameless = named.button("Nameless");
    Button& untitled = named.button("Untitled");
    Button& titled = named.button("Titled");
    while (auto event = named.accept()) {
      // An empty caption counts as none given, just like the omitted one in the nameless window
      // below.
      if (event->accepted(untitled)) Message("Record Is Already Held Saving JCHeader", "", Icon::Exclamation);
      if (event->accepted(titled)) Message("Please first tag one or more jobs.", "No Jobs Tagged");
      // Only the "Nameless" button goes on to open the inner window; other events return to the
      // outer accept.
      if (!event->accepted(nameless)) continue;
      Window inner{""};
      Button& ask = inner.button("Ask");
      while (auto asked = inner.accept())
        if (asked->accepted(ask)) {
          Message("Over a nameless window");
          // Ends the inner loop once the box is answered, so the outer window is on top again for
          // the last title check.
          inner.close();
        }
    }
  }));
  must(driver.press("Untitled"));
  EXPECT_EQ(driver.top().value().title, "Job Setup");
  EXPECT_EQ(must(driver.control("?Text")).text, "Record Is Already Held Saving JCHeader");
  must(driver.answer("OK"));
  must(driver.press("Titled"));
  EXPECT_EQ(driver.top().value().title, "No Jobs Tagged");
  must(driver.answer("OK"));
  must(driver.press("Nameless"));
  must(driver.press("Ask"));
  // The window directly beneath has an empty title, so the box takes the one from the window under
  // that.
  EXPECT_EQ(driver.top().value().title, "Job Setup");
  must(driver.answer("OK"));
  EXPECT_EQ(driver.top().value().title, "Job Setup");

  // A second session with no window at all, so the box has only the program's name to fall back
  // on.
  Driver alone;
  must(alone.start([] { Message("Nothing is open"); }));
  EXPECT_EQ(alone.top().value().kind, "message");
  EXPECT_EQ(alone.top().value().title, "Job Cost");
  must(alone.answer("OK"));
  EXPECT_TRUE(alone.finished());
}

TEST(Beep, IsCountedForTheSession) {
  Driver driver;
  must(driver.start([] {
    beep();
    beep();
  }));
  EXPECT_EQ(driver.beeps(), 2);
}

TEST(Popup, NumbersItsItemsAndRefusesDimmedOnes) {
  Driver driver;
  // Starts at -1, which is no possible answer, so a popup that never returned would show.
  int picked = -1;
  // The separator takes no number but the dimmed item does: Copy is 1, Cut 2, Paste 3 and Select
  // All 4.
  auto run = [&] { picked = popup("Copy|Cut|-|~Paste|Select All"); };
  must(driver.start(run));
  EXPECT_EQ(driver.top().value().kind, "menu");
  // Refusing the dimmed item leaves the menu open, so the next pick still finds it.
  EXPECT_FALSE(driver.pickMenu("Paste"));
  must(driver.pickMenu("Select All"));
  EXPECT_EQ(picked, 4);

  must(driver.start(run));
  must(driver.key("Esc"));
  // Leaving the menu without a choice answers 0, which is why the items count from 1.
  EXPECT_EQ(picked, 0);
}

class FileDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folder.
    folder = std::filesystem::temp_directory_path() / ("vlt-ui-files-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
  Driver driver;
};

TEST_F(FileDialog, SavesUnderTheTypedNameInTheInitialFolder) {
  std::optional<std::filesystem::path> chosen;
  must(driver.start([&] {
    chosen = askFile({"PDF File Name and Location", "PDF Files|*.pdf|All Files|*.*", folder / "Job Cost Analysis Report.pdf",
                      FileRequest::Mode::Save});
  }));
  const WindowSnapshot dialog = driver.top().value();
  EXPECT_EQ(dialog.kind, "file");
  EXPECT_EQ(dialog.title, "PDF File Name and Location");
  EXPECT_EQ(must(driver.control("?Filter")).text, "PDF Files|*.pdf|All Files|*.*");
  // The starting path is split: the dialog shows its file name, and the folder part becomes the
  // place where a bare name is saved.
  EXPECT_EQ(must(driver.control("?FileName")).text, "Job Cost Analysis Report.pdf");

  must(driver.type("?FileName", ""));
  must(driver.press("Save"));  // no name: a beep, and the dialog stays
  EXPECT_EQ(driver.beeps(), 1);
  EXPECT_EQ(driver.top().value().kind, "file");

  must(driver.type("?FileName", "Other.pdf"));
  must(driver.press("Save"));
  EXPECT_TRUE(driver.finished());
  EXPECT_EQ(chosen, folder / "Other.pdf");
}

TEST_F(FileDialog, CancelAnswersNothingAndOpenManyGivesEveryName) {
  std::optional<std::filesystem::path> one;
  must(driver.start([&] { one = askFile({"Open", "", folder, FileRequest::Mode::Open}); }));
  must(driver.type("?FileName", "a.txt"));
  must(driver.press("Cancel"));
  // The name typed before Cancel must not come back as a choice.
  EXPECT_FALSE(one.has_value());

  std::vector<std::filesystem::path> many;
  must(driver.start([&] { many = askFiles({"Attach", "", folder, FileRequest::Mode::OpenMany}); }));
  must(driver.type("?FileName", "a.txt|/elsewhere/b.txt"));
  must(driver.press("Open"));
  // The bar separates the names. A bare name is joined to the initial folder, while an absolute
  // one is kept as typed.
  EXPECT_EQ(many, (std::vector<std::filesystem::path>{folder / "a.txt", "/elsewhere/b.txt"}));
}

// Every name the dialog takes passes the session's file boundary: a refused
// one is told, naming it, and the dialog stays for another. A confined
// session's dialog (a browser's) takes names inside its company only.
TEST_F(FileDialog, ANameTheBoundaryRefusesIsToldAndTheDialogStays) {
  Driver confined(SessionOptions{.userId = "ADM", .company = folder, .confined = true});
  std::optional<std::filesystem::path> chosen;
  must(confined.start([&] { chosen = askFile({"Export Report", "", folder, FileRequest::Mode::Save}); }));
  const struct {
    const char* name;
    const char* why;
  } refused[] = {{"company.db", "is the company's own database"},
                 {"company.db-wal", "is the company's own database"},
                 {"../outside.txt", "is outside the company folder"},
                 {"/dev/null", "is outside the company folder"}};
  for (const auto& name : refused) {
    must(confined.type("?FileName", name.name));
    must(confined.press("Save"));
    const WindowSnapshot box = confined.top().value();
    // Without the box there would be no text to read, so the test stops here and names the case.
    ASSERT_EQ(box.kind, "message") << name.name;
    const std::string told = must(confined.control("?Text")).text;
    EXPECT_THAT(told, ::testing::StartsWith("The file \""));
    // The closing quote directly after the typed name ties the name to its reason, while whatever
    // path stands before it is left open.
    EXPECT_THAT(told, ::testing::HasSubstr(std::string(name.name) + "\" " + name.why)) << told;
    must(confined.answer("OK"));
    EXPECT_EQ(confined.top().value().kind, "file") << name.name;
  }
  // Leaves the subfolder again, so it still lies inside the company. The dots alone are not
  // refused, and the answer comes back with them resolved.
  must(confined.type("?FileName", "sub/../Export.txt"));
  must(confined.press("Save"));
  EXPECT_TRUE(confined.finished());
  EXPECT_EQ(chosen, folder / "Export.txt");
}

TEST(Calendar, StartsOnTheDateAndAnswersTheChosenOneOrNothing) {
  // Fixes today's date, which the second half of the test needs for an empty date and for the
  // "&Today" button.
  const ScopedClock pinned(vlt::date(3, 15, 2026), 0);
  Driver driver;
  std::optional<std::int32_t> chosen;
  must(driver.start([&] { chosen = selectDate(vlt::date(1, 2, 2025)); }));
  EXPECT_EQ(driver.top().value().title, "Select a Date");
  EXPECT_EQ(driver.top().value().kind, "calendar");
  // The month is shown without a leading zero, but one with a zero can be typed, as the next step
  // does.
  EXPECT_EQ(must(driver.control("?Date")).text, "1/02/2025");
  must(driver.type("?Date", "02/28/2025"));
  must(driver.key("Enter"));
  EXPECT_EQ(chosen, vlt::date(2, 28, 2025));

  must(driver.start([&] { chosen = selectDate(0); }));  // no date yet: today
  EXPECT_EQ(must(driver.control("?Date")).text, "3/15/2026");
  must(driver.type("?Date", "04/01/2026"));
  // Replaces the typed April date in the field but leaves the dialog open, so it can still be
  // cancelled.
  must(driver.press("&Today"));
  EXPECT_EQ(must(driver.control("?Date")).text, "3/15/2026");
  must(driver.press("Cancel"));
  // chosen still held the February date from the first run, so an empty result shows that Cancel
  // really answered nothing.
  EXPECT_EQ(chosen, std::nullopt);
}

}  // namespace
}  // namespace vlt::ui
