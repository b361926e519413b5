// The library's life cycle: load, INIT, KILL, unload and the auto-entry toggle.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "frame/frame.h"
#include "frame_support.h"
#include "platform/kits/auto_entry_kit.h"
#include "platform/kits/fuzzy_matcher.h"
#include "platform/kits/kit_calls.h"
#include "platform/suite/data_globals.h"
#include "platform/suite/error_manager.h"
#include "platform/suite/ini_manager.h"
#include "platform/suite/libraries.h"
#include "platform/ui/warnings.h"
#include "support/driver.h"
#include "support/temp_company.h"

namespace vltjc {
namespace {

using test::FrameTest;
using vlt::suite::ErrorManager;
using vlt::suite::IniManager;
using vlt::suite::SuiteCall;
using vlt::suite::SuiteLibrary;

// The order counts: the tests compare this list with the recorded calls element by element, for
// INIT and for KILL alike.
const std::vector<std::string> kTenLibraries = {"VLTMISC", "VLTDATA", "VLTAP", "VLTM2", "VLTAR",
                                                "VLTGL",   "VLTIN",   "VLTPR", "VLTPO", "VLTEQ"};

// Init and Kill calls are recorded in one list, so a test picks one kind and keeps the order in
// which the calls came.
std::vector<std::string> namesOf(const std::vector<SuiteCall>& calls, SuiteCall::Entry entry) {
  std::vector<std::string> names;
  for (const SuiteCall& call : calls)
    if (call.entry == entry) names.emplace_back(vlt::suite::libraryName(call.library));
  return names;
}

class LifeCycle : public FrameTest {
 protected:
  void load(std::vector<std::string> commandLine = {}) {
    // The line arrives as a view, so its text is copied into the trace. The callback holds a
    // pointer to the fixture and is still used at unload, which TearDown reaches before the
    // fixture's members are gone.
    libraryLoad({std::move(commandLine), folder_.path(), [this](std::string_view line) { trace_.emplace_back(line); }});
  }
  std::vector<std::string> trace_;
};

// SetUp emptied the record of kit calls, so the list compared here holds the calls made by load
// and nothing before them.
TEST_F(LifeCycle, LoadMakesAndSetsUpTheLibrarysObjectsInOrder) {
  load();
  EXPECT_EQ(vlt::kits::kitCalls(),
            (std::vector<std::string>{"AutoEntry.Construct", "FuzzyMatcher.Construct", "FuzzyMatcher.Init",
                                      "FuzzyMatcher.SetOption 1 on", "FuzzyMatcher.SetOption 2 off",
                                      "Spell.SetProgramPath " + folder_.path().string(),
                                      "AutoEntry.InitGlobals " + (folder_.path() / "EasyAutoEntry.tps").string()}));
  EXPECT_EQ(GlobalErrors(), &libraryErrorManager());
  EXPECT_EQ(INIMgr(), &libraryIniManager());
  EXPECT_TRUE(libraryIniManager().active());
  EXPECT_EQ(libraryIniManager().file(), folder_.path() / "vltjc.INI");
  EXPECT_TRUE(fuzzyMatcher().running());
  EXPECT_TRUE(fuzzyMatcher().option(1));
  EXPECT_FALSE(fuzzyMatcher().option(2));
  EXPECT_EQ(spellLanguage(), "en_US");
  EXPECT_EQ(spellSettingsFile(), folder_.path() / "sol.ini");
  EXPECT_TRUE(autoEntryObject().isOpen());
}

TEST_F(LifeCycle, TheIniManagerFindsItsFileWhateverTheCaseOfItsName) {
  // The stream is a temporary, so the file is written and closed before load looks for it. Its
  // name differs in case from the "vltjc.INI" that the library uses, which matters where the file
  // system tells the two apart.
  std::ofstream(folder_.path() / "VLTJC.INI") << "[Options]\nZoom=2\n";
  load();
  // Section and key names match in any case too: "options" and "ZOOM" find Zoom under [Options].
  EXPECT_EQ(INIMgr()->fetch("options", "ZOOM", "0"), "2");
  EXPECT_TRUE(INIMgr()->update("Options", "Zoom", "3").ok());
  EXPECT_EQ(INIMgr()->fetch("Options", "Zoom", "0"), "3");
}

struct TraceCase {
  std::vector<std::string> commandLine;
  bool traced;
};

class TraceSwitches : public LifeCycle, public ::testing::WithParamInterface<TraceCase> {};

// One trace collects the lines of both phases. A copy taken after load gives the length at which
// to cut, so with four lines at load the unload part begins at index 4.
TEST_P(TraceSwitches, WriteFourLinesAtLoadAndThreeAtUnloadUnlessNetnologWins) {
  load(GetParam().commandLine);
  const std::vector<std::string> atLoad = trace_;
  libraryUnload();
  const std::vector<std::string> atUnload(trace_.begin() + static_cast<std::ptrdiff_t>(atLoad.size()), trace_.end());
  if (!GetParam().traced) {
    EXPECT_TRUE(trace_.empty());
    return;
  }
  EXPECT_EQ(atLoad, (std::vector<std::string>{"[Nettalk Template] NetTalk Template version 8.25",
                                              "[Nettalk Template] Framework version 8.0",
                                              "[Nettalk Template] NetTalk Object version 8.25",
                                              "[Nettalk Template] Template chain: class library"}));
  EXPECT_EQ(atUnload, (std::vector<std::string>{"[Nettalk Template] NetTalk Template version 8.25",
                                                "[Nettalk Template] Framework version 8.0",
                                                "[Nettalk Template] Closing Down NetTalk (Object) version 8.25"}));
}

// A switch has to match as a whole, with its slash but in any case: "/NetTalkLog" counts, while
// "/netallx", "netall" and "/net" do not. "/netnolog" silences the others whether it comes before
// or after them.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, TraceSwitches,
    ::testing::Values(TraceCase{{"/neterrors"}, true}, TraceCase{{"/netall", "/netnolog"}, false},
                      TraceCase{{"/netnolog", "/nettalklog"}, false}, TraceCase{{"report", "/NetTalkLog"}, true},
                      TraceCase{{"/nettalklogerrors"}, true}, TraceCase{{"/netall"}, true}, TraceCase{{}, false},
                      TraceCase{{"/netallx", "netall", "/net"}, false}));

// Covers the two ways a folder can already end in a separator: the root itself, and a path to
// which appending "" adds one.
TEST_F(LifeCycle, TheAutoEntryFileSitsInTheProgramFolderWithOneSeparator) {
  libraryLoad({{}, "/", {}});
  EXPECT_EQ(autoEntryObject().dataFile(), std::filesystem::path("/EasyAutoEntry.tps"));
  // A second load while the library is loaded throws, so the first one has to be undone here.
  libraryUnload();
  libraryLoad({{}, folder_.path() / "", {}});
  EXPECT_EQ(autoEntryObject().dataFile(), folder_.path() / "EasyAutoEntry.tps");
}

// The library goes on using its own managers, but the ten libraries receive the nulls as given,
// not the managers that the library fell back on.
TEST_F(LifeCycle, InitWithNullsKeepsTheLibrarysManagersAndPassesTheNullsOn) {
  load();
  INIT(nullptr, nullptr);
  EXPECT_EQ(GlobalErrors(), &libraryErrorManager());
  EXPECT_EQ(INIMgr(), &libraryIniManager());
  const std::vector<SuiteCall> calls = vlt::suite::suiteCalls();
  EXPECT_EQ(namesOf(calls, SuiteCall::Entry::Init), kTenLibraries);
  for (const SuiteCall& call : calls) {
    EXPECT_EQ(call.errors, nullptr);
    EXPECT_EQ(call.ini, nullptr);
  }
}

// The second INIT is ignored as a whole: it neither replaces the managers nor calls the ten
// libraries again, so the list holds ten names and not twenty.
TEST_F(LifeCycle, InitAdoptsTheCallersManagersOnceAndHandsThemToTheTenLibrariesInOrder) {
  ErrorManager errors, otherErrors;
  IniManager ini, otherIni;
  load();
  INIT(&errors, &ini);
  INIT(&otherErrors, &otherIni);
  EXPECT_EQ(GlobalErrors(), &errors);
  EXPECT_EQ(INIMgr(), &ini);
  const std::vector<SuiteCall> calls = vlt::suite::suiteCalls();
  EXPECT_EQ(namesOf(calls, SuiteCall::Entry::Init), kTenLibraries);
  for (const SuiteCall& call : calls) {
    EXPECT_EQ(call.errors, &errors);
    EXPECT_EQ(call.ini, &ini);
  }
  EXPECT_EQ(vlt::suite::libraryState(SuiteLibrary::VLTDATA).errors, &errors);
}

// Each manager is adopted on its own. The missing one stays the library's own here, yet is passed
// on to the other libraries as null.
TEST_F(LifeCycle, InitAdoptsOnlyTheManagerThatIsGiven) {
  ErrorManager errors;
  load();
  INIT(&errors, nullptr);
  EXPECT_EQ(GlobalErrors(), &errors);
  EXPECT_EQ(INIMgr(), &libraryIniManager());
  EXPECT_EQ(vlt::suite::libraryState(SuiteLibrary::VLTEQ).ini, nullptr);
}

// The second KILL adds no calls, and the first one does not depend on an INIT having run.
TEST_F(LifeCycle, KillEndsTheTenLibrariesOnceEvenWithoutInit) {
  load();
  KILL();
  KILL();
  const std::vector<SuiteCall> calls = vlt::suite::suiteCalls();
  EXPECT_EQ(namesOf(calls, SuiteCall::Entry::Kill), kTenLibraries);
  EXPECT_TRUE(namesOf(calls, SuiteCall::Entry::Init).empty());
  // KILL leaves the library's own objects alone: they end at unload.
  EXPECT_TRUE(autoEntryObject().isOpen());
  EXPECT_TRUE(libraryIniManager().active());
}

TEST_F(LifeCycle, UnloadAfterKillEndsTheLibrarysOwnObjectsButNeverTheCallers) {
  ErrorManager errors;
  IniManager ini;
  // The caller's manager is made active so that the check after unload can tell whether the
  // library ended it by mistake.
  ini.init(folder_.path() / "caller.ini");
  load();
  INIT(&errors, &ini);
  KILL();
  // Drops the calls made by load, INIT and KILL, so that only those of unload are compared.
  vlt::kits::clearKitCalls();
  libraryUnload();
  // The windows are closed and the matcher is ended before either object is destructed.
  // Destruction follows the order of construction, auto entry first, and not the reverse.
  EXPECT_EQ(vlt::kits::kitCalls(),
            (std::vector<std::string>{"Net.CloseCallBackWindow", "AutoEntry.CloseWindow", "FuzzyMatcher.Kill",
                                      "AutoEntry.Destruct", "FuzzyMatcher.Destruct"}));
  EXPECT_EQ(GlobalErrors(), nullptr);
  EXPECT_EQ(INIMgr(), nullptr);
  EXPECT_TRUE(ini.active());
  EXPECT_FALSE(libraryLoaded());
}

// Two full cycles give 2 x 10 calls of each kind, because the record of suite calls runs on across
// loads. A once flag that survived the unload would leave it at 10.
TEST_F(LifeCycle, TheOnceFlagsStartAgainWithTheNextLoad) {
  load();
  INIT(nullptr, nullptr);
  KILL();
  libraryUnload();
  load();
  INIT(nullptr, nullptr);
  KILL();
  const std::vector<SuiteCall> calls = vlt::suite::suiteCalls();
  EXPECT_EQ(namesOf(calls, SuiteCall::Entry::Init).size(), 20u);
  EXPECT_EQ(namesOf(calls, SuiteCall::Entry::Kill).size(), 20u);
}

// INIT, KILL, unload and the spelling settings all need a loaded library, and load needs an
// unloaded one. The failed second load leaves the first in place for TearDown to undo.
TEST_F(LifeCycle, MisusedEntriesAreProgrammerErrors) {
  EXPECT_THROW(INIT(nullptr, nullptr), std::logic_error);
  EXPECT_THROW(KILL(), std::logic_error);
  EXPECT_THROW(libraryUnload(), std::logic_error);
  EXPECT_THROW(spellLanguage(), std::logic_error);
  load();
  EXPECT_THROW(load(), std::logic_error);
}

// The constructor does load and INIT, the destructor KILL and unload, so the inner block is what
// triggers the second half.
TEST_F(LifeCycle, LoadedLibraryRunsTheWholeCycleForItsScope) {
  {
    LoadedLibrary library({{}, folder_.path(), {}});
    EXPECT_TRUE(libraryLoaded());
    EXPECT_EQ(namesOf(vlt::suite::suiteCalls(), SuiteCall::Entry::Init), kTenLibraries);
  }
  EXPECT_FALSE(libraryLoaded());
  EXPECT_EQ(namesOf(vlt::suite::suiteCalls(), SuiteCall::Entry::Kill), kTenLibraries);
}

// The toggle moves the data file from the program folder to the company's folder, and does so
// whether completion is switched off or on.
TEST_F(LifeCycle, ToggleSwitchesCompletionFromTheSuiteSettingAndReopensInTheDataFolder) {
  vlt::test::TempCompany company;
  load();
  vlt::suite::GLO::EASYAUTOENTRY() = 0;
  TOGGLEEASYAUTOENTRYJC();
  EXPECT_FALSE(autoEntryObject().isOn());
  EXPECT_EQ(autoEntryObject().dataFile(), company.folder() / "EasyAutoEntry.tps");
  EXPECT_TRUE(autoEntryObject().isOpen());

  // Any value but 1 would do to show that the setting is not compared with 1; 7 switches
  // completion on.
  vlt::suite::GLO::EASYAUTOENTRY() = 7;
  TOGGLEEASYAUTOENTRYJC();
  EXPECT_TRUE(autoEntryObject().isOn());
  const std::vector<std::string> calls = vlt::kits::kitCalls();
  // Each toggle adds two calls, the status and then the reopening, so the last four belong to the
  // two toggles and the earlier ones to load.
  EXPECT_EQ(std::vector<std::string>(calls.end() - 4, calls.end()),
            (std::vector<std::string>{
                "AutoEntry.SetStatus off 0", "AutoEntry.InitGlobals " + (company.folder() / "EasyAutoEntry.tps").string(),
                "AutoEntry.SetStatus on 0", "AutoEntry.InitGlobals " + (company.folder() / "EasyAutoEntry.tps").string()}));
  // The setting is reached through the suite's globals, so the test does not leave its 7 there.
  vlt::suite::GLO::EASYAUTOENTRY() = 1;
}

// Loading alone is not enough: until INIT has run, and again after unload, raising the warning
// throws instead of showing a box.
TEST_F(LifeCycle, TheListAndFormBasesRaiseTheStandardWarningsFromInitUntilUnload) {
  load();
  EXPECT_THROW(vlt::ui::raiseWarning(vlt::ui::warning::ConfirmCancel), std::logic_error);
  INIT(nullptr, nullptr);

  vlt::ui::Driver driver;
  int answer = 0;
  // The session stops inside raiseWarning while the box waits, so the answer variable is filled
  // only after "Yes" is pressed.
  vlt::testing::must(driver.start([&] { answer = vlt::ui::raiseWarning(vlt::ui::warning::ConfirmCancel); }));
  const test::Box box = test::shownBox(driver);
  EXPECT_EQ(box.title, "Update Cancelled");
  EXPECT_EQ(box.text, "Are you sure you want to cancel?");
  vlt::testing::must(driver.answer("Yes"));
  EXPECT_EQ(answer, vlt::ui::button::Yes);
  vlt::testing::must(driver.end());

  libraryUnload();
  EXPECT_THROW(vlt::ui::raiseWarning(vlt::ui::warning::ConfirmCancel), std::logic_error);
}

}  // namespace
}  // namespace vltjc
