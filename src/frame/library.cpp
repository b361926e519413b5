// The library's life cycle: its own objects from load to unload, the once-only
// INIT and KILL, and the two references the rest of the library reads.
#include <atomic>
#include <memory>
#include <stdexcept>

#include "budget/files_in_use.h"
#include "frame/frame.h"
#include "platform/kits/auto_entry_kit.h"
#include "platform/kits/fuzzy_matcher.h"
#include "platform/kits/spell_settings.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/suite/error_manager.h"
#include "platform/suite/ini_manager.h"
#include "platform/suite/libraries.h"
#include "platform/ui/warnings.h"
#include "reports/detail/detail_listing_report.h"

namespace vltjc {

namespace {

using vlt::suite::ErrorManager;
using vlt::suite::IniManager;

constexpr std::string_view kTemplateLine = "[Nettalk Template] NetTalk Template version 8.25";
constexpr std::string_view kFrameworkLine = "[Nettalk Template] Framework version 8.0";
constexpr std::string_view kObjectLine = "[Nettalk Template] NetTalk Object version 8.25";
constexpr std::string_view kChainLine = "[Nettalk Template] Template chain: class library";
constexpr std::string_view kClosingLine = "[Nettalk Template] Closing Down NetTalk (Object) version 8.25";
constexpr std::string_view kAutoEntryFile = "EasyAutoEntry.tps";

struct Library {
  std::filesystem::path folder;
  bool trace = false;
  // Made in this order at load.
  std::unique_ptr<vlt::kits::AutoEntryKit> autoEntry;
  std::unique_ptr<vlt::kits::FuzzyMatcher> fuzzy;
  std::unique_ptr<ErrorManager> errors;
  std::unique_ptr<IniManager> ini;
  std::string language;
  std::filesystem::path spellSettings;
  bool initDone = false;
  bool killDone = false;
};

// Load and unload run on the host's thread; the references are read anywhere.
std::atomic<Library*> loaded{nullptr};
std::atomic<ErrorManager*> globalErrors{nullptr};
std::atomic<IniManager*> iniManager{nullptr};

Library& library() {
  Library* current = loaded.load();
  if (!current) throw std::logic_error("the job-cost library is not loaded");
  return *current;
}

bool hasFlag(const std::vector<std::string>& commandLine, std::string_view flag) {
  for (const std::string& argument : commandLine)
    if (vlt::lower(argument) == flag) return true;
  return false;
}

bool traceAsked(const std::vector<std::string>& commandLine) {
  if (hasFlag(commandLine, "/netnolog")) return false;
  for (std::string_view flag : {"/nettalklog", "/nettalklogerrors", "/neterrors", "/netall"})
    if (hasFlag(commandLine, flag)) return true;
  return false;
}

void setUp(Library& lib) {
  // The error manager reads each thread's own error state when asked, so it
  // needs nothing from the loading thread.
  lib.ini->init(lib.folder / "vltjc.INI");
  iniManager = lib.ini.get();
  ErrorManager* none = nullptr;
  globalErrors.compare_exchange_strong(none, lib.errors.get());

  lib.fuzzy->init();
  lib.fuzzy->setOption(1, true);
  lib.fuzzy->setOption(2, false);

  vlt::kits::setSpellProgramPath(lib.folder);
  lib.spellSettings = vlt::kits::spellSettingsFile("sol.ini");
  lib.language = "en_US";

  if (lib.trace) {
    for (std::string_view line : {kTemplateLine, kFrameworkLine, kObjectLine, kChainLine})
      vlt::kits::netDebugTrace(line);
  }

  // A folder that is the root already ends in its separator; the join never doubles it.
  lib.autoEntry->initGlobals(lib.folder / kAutoEntryFile);
}

void shutDown(Library& lib) {
  vlt::kits::NetCloseCallBackWindow();
  if (lib.trace) {
    for (std::string_view line : {kTemplateLine, kFrameworkLine, kClosingLine}) vlt::kits::netDebugTrace(line);
  }
  lib.autoEntry->closeWindow();
  lib.fuzzy->kill();
  lib.ini->kill();
  iniManager = nullptr;
  globalErrors = nullptr;
}

}  // namespace

void libraryLoad(LibraryOptions options) {
  if (loaded.load()) throw std::logic_error("the job-cost library is already loaded");
  auto lib = std::make_unique<Library>();
  lib->folder = (options.folder.empty() ? std::filesystem::current_path() : std::filesystem::absolute(options.folder))
                    .lexically_normal();
  // The suite's settings files (VTSetup.ini) sit beside the library's own.
  vlt::suite::setINIPATH(lib->folder);
  lib->trace = traceAsked(options.commandLine);
  vlt::kits::setTraceSink(std::move(options.trace));

  lib->autoEntry = std::make_unique<vlt::kits::AutoEntryKit>();
  lib->fuzzy = std::make_unique<vlt::kits::FuzzyMatcher>();
  lib->errors = std::make_unique<ErrorManager>();
  lib->ini = std::make_unique<IniManager>();
  setUp(*lib);
  registerDetailListingPrinter();
  // No window writes over a file the company's records use.
  guardCompanyFilesInUse();
  loaded = lib.release();
}

void libraryUnload() {
  std::unique_ptr<Library> lib(loaded.load());
  if (!lib) throw std::logic_error("the job-cost library is unloaded but was not loaded");
  shutDown(*lib);
  // The list and form bases must not reach warnings of an unloaded library.
  vlt::ui::setWarningHandler(nullptr);
  loaded = nullptr;
  vlt::kits::setTraceSink(nullptr);
  lib->ini.reset();
  lib->errors.reset();
  lib->autoEntry.reset();
}

bool libraryLoaded() { return loaded.load() != nullptr; }

void INIT(ErrorManager* errors, IniManager* ini) {
  Library& lib = library();
  if (lib.initDone) return;
  lib.initDone = true;
  if (errors) globalErrors = errors;
  if (ini) iniManager = ini;
  // Every table reports to the thread's last error, which GlobalErrors reads:
  // no table keeps a manager of its own, so none needs attaching here.
  vlt::ui::setWarningHandler(
      [](int number, std::string_view text1, std::string_view text2) { return ShowStandardWarning(number, text1, text2); });
  for (vlt::suite::SuiteLibrary suite : vlt::suite::kSuiteLibraries) vlt::suite::INIT(suite, errors, ini);
}

void KILL() {
  Library& lib = library();
  if (lib.killDone) return;
  lib.killDone = true;
  for (vlt::suite::SuiteLibrary suite : vlt::suite::kSuiteLibraries) vlt::suite::KILL(suite);
}

void TOGGLEEASYAUTOENTRYJC() {
  Library& lib = library();
  lib.autoEntry->setStatus(vlt::suite::GLO::EASYAUTOENTRY() != 0, 0);
  // Without a company there is no data folder to point the kit at; it keeps its file.
  const std::filesystem::path data = vlt::suite::DATAPATH();
  if (!data.empty()) lib.autoEntry->initGlobals(data / kAutoEntryFile);
}

LoadedLibrary::LoadedLibrary(LibraryOptions options, ErrorManager* errors, IniManager* ini) {
  libraryLoad(std::move(options));
  INIT(errors, ini);
}

LoadedLibrary::~LoadedLibrary() {
  if (!libraryLoaded()) return;  // unloaded early by hand: nothing left to end
  KILL();
  libraryUnload();
}

ErrorManager* GlobalErrors() { return globalErrors.load(); }
IniManager* INIMgr() { return iniManager.load(); }

ErrorManager& libraryErrorManager() { return *library().errors; }
IniManager& libraryIniManager() { return *library().ini; }
vlt::kits::AutoEntryKit& autoEntryObject() { return *library().autoEntry; }
const vlt::kits::FuzzyMatcher& fuzzyMatcher() { return *library().fuzzy; }
std::string spellLanguage() { return library().language; }
std::filesystem::path spellSettingsFile() { return library().spellSettings; }

}  // namespace vltjc
