/*
 * Turns the JSON messages of one browser page into calls on a driver and answers each with a JSON
 * object: a screen, a list of PDFs or one file's bytes. A message enters through handle(), which
 * chooses by its type; an "act" goes action by action through act(), where members are checked
 * before the driver is called. Failures travel back as Result values, and refuse() turns them into
 * a logged screen with a reason. sentPictures_ and helpShown_ remember between calls what the page
 * has had, so building a screen changes state too.
 */
#include "app/serve/browser_session.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <optional>
#include <system_error>
#include <vector>

#include "app/serve/base64.h"
#include "app/serve/browser_view.h"
#include "app/serve/dropped_files.h"
#include "app/serve/file_offers.h"
#include "app/serve/main_menu.h"
#include "app/serve/server_memory.h"
#include "platform/data/company.h"
#include "platform/kits/file_hand_off.h"
#include "platform/runtime/file.h"
#include "platform/runtime/file_boundary.h"
#include "platform/runtime/text.h"
#include "platform/suite/attachment_store.h"
#include "platform/ui/bar_list.h"
#include "platform/ui/event.h"
#include "platform/ui/icon_resources.h"
#include "platform/ui/snapshot.h"

namespace vltjc::serve {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::size_t kMaxName = 200;

// A member that must be a string of bounded length; empty when absent and
// not required.
vlt::Result<std::string> textMember(const json& object, const char* name, std::size_t limit, bool required) {
  const auto found = object.find(name);
  if (found == object.end()) {
    if (required) return vlt::fail(fmt::format("\"{}\" is missing", name));
    return std::string();
  }
  // "required" asks only that the member is there: an empty string passes even then. A member that
  // is present but null or a number fails here even when it is optional.
  if (!found->is_string()) return vlt::fail(fmt::format("\"{}\" is not text", name));
  const std::string& text = found->get_ref<const std::string&>();
  if (text.size() > limit) return vlt::fail(fmt::format("\"{}\" is {} bytes long; at most {} are taken", name, text.size(), limit));
  return text;
}

vlt::Result<int> numberMember(const json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end() || !found->is_number_integer()) return vlt::fail(fmt::format("\"{}\" is not a whole number", name));
  const auto value = found->get<long long>();
  // Read as long long so that the range is tested before narrowing: 3000000000 is refused here
  // instead of turning into some other int.
  if (value < INT_MIN || value > INT_MAX) return vlt::fail(fmt::format("\"{}\" is out of range", name));
  return static_cast<int>(value);
}

bool isPicture(const fs::path& file) {
  std::string ext = vlt::lower(file.extension().string());
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".gif";
}

// Answers image/jpeg for whatever is not .png or .gif, so it holds only for files isPicture() has
// let through. An extension added there needs its type here.
std::string pictureType(const fs::path& file) {
  std::string ext = vlt::lower(file.extension().string());
  if (ext == ".png") return "image/png";
  if (ext == ".gif") return "image/gif";
  return "image/jpeg";
}

// Takes a bare file name only, so that joined to the company folder it names an entry directly in
// it. "Plan.PDF" passes, for the extension is lowered first; ".pdf" does not, since a name that
// only starts with a dot has no extension.
bool isPdfName(std::string_view name) {
  // A NUL is refused because file calls stop at it: "x", NUL, ".pdf" has the right extension but
  // would open "x".
  if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string_view::npos ||
      name.find('\0') != std::string_view::npos)
    return false;
  return vlt::lower(fs::path(std::string(name)).extension().string()) == ".pdf";
}

}  // namespace

// Members are initialised in the order the class declares them: company_ and user_ come before
// boundary_, driver_ and offers_, which read them. The parameters have been moved from by then, so
// the later initialisers must use the members.
BrowserSession::BrowserSession(fs::path company, std::string user, Log log, std::chrono::milliseconds limit)
    : company_(std::move(company)),
      user_(std::move(user)),
      log_(std::move(log)),
      boundary_{.company = company_, .confined = true},
      driver_(vlt::ui::SessionOptions{.userId = user_, .company = company_, .confined = true}, limit),
      offers_(std::make_shared<FileOffers>(company_, kMaxDownload)) {
  // What the windows open for the person goes to this browser, never to the server's screen.
  vlt::kits::receiveFilesIn(driver_.session(), [offers = offers_](const fs::path& file) { return offers->take(file); });
  driver_.showRuns(kRunShownEvery);
  // The session's connection keeps a small page cache: a server holds one
  // for each person signed in, for hours, and reports read past any cache.
  vlt::Result<void> started = driver_.start([log = log_, user = user_] {
    // A cache limit that cannot be set is only logged; the menu opens all the same. The lambda
    // works on its own copies of the log and the user's name, not on the members.
    if (const int code = vlt::data::setCacheLimitKib(kCacheKib); code != 0)
      log(fmt::format("the page cache of {}'s session could not be bounded (error {})", user, code));
    MainMenu();
  });
  if (!started)
    log_(fmt::format("the main menu for {} did not open: {}", user_, started.error().message));
}

BrowserSession::~BrowserSession() { end(); }

void BrowserSession::end() {
  if (ended_) return;
  // Set before driver_.end() so that the destructor's call after an explicit end() returns at
  // once. A fault while ending is logged and the flag stays set, so there is no second try.
  ended_ = true;
  if (vlt::Result<void> ended = driver_.end(); !ended)
    log_(fmt::format("the session of {} ended with a fault: {}", user_, ended.error().message));
  // The session's thread has gone: what it freed goes back to the system.
  giveBackFreedMemory();
}

bool BrowserSession::finished() { return ended_ || driver_.finished(); }

// True means the page has the icon already or gets it with this screen, and screen() then does not
// look for a file of that name. The name is noted only once its bytes are in `pictures`, so an
// unknown one is looked up again next time.
bool BrowserSession::sendIcon(const std::string& icon, json& pictures) {
  if (icon.empty()) return false;
  if (sentPictures_.contains(icon)) return true;
  const std::optional<std::string_view> png = vlt::ui::iconResource(icon);
  if (!png) return false;
  pictures[icon] = "data:image/png;base64," + base64(*png);
  sentPictures_.insert(icon);
  return true;
}

// Each call uses up what is new: a picture or help topic put into this answer is left out of later
// ones, so the result has to reach the page. Only the pictures can be had again, through
// forgetPictures().
json BrowserSession::screen() {
  vlt::ui::Driver::Screen shown = driver_.screen();
  json pictures = json::object();
  for (const vlt::ui::WindowSnapshot& window : shown.windows)
    for (const vlt::ui::ControlSnapshot& control : window.controls) {
      // Icons drawn into the program: the cells of icon columns and images
      // that name one.
      for (const auto& row : control.rows)
        for (const vlt::ui::CellSnapshot& cell : row) sendIcon(cell.icon, pictures);
      if (control.kind != vlt::ui::ControlKind::Image || control.icon.empty()) continue;
      if (sendIcon(control.icon, pictures)) continue;
      const fs::path file(control.icon);
      // A name already sent is skipped before the file is read. One that could not be read is not
      // noted, so it is tried again with the next screen.
      if (!isPicture(file) || sentPictures_.contains(control.icon)) continue;
      vlt::Result<fs::path> admitted = boundary_.admit(file, vlt::FileAccess::Read);
      if (!admitted) continue;  // shown as missing, as the page shows a picture it cannot have
      vlt::Result<std::optional<std::string>> bytes = vlt::readBytes(*admitted);
      if (!bytes || !bytes.value()) continue;  // the page shows the picture as missing
      // The key is the name as the control gives it, not the admitted path, for that is the name
      // the window's snapshot carries.
      pictures[control.icon] = "data:" + pictureType(file) + ";base64," + base64(**bytes);
      sentPictures_.insert(control.icon);
    }
  json windows = vlt::ui::toJson(shown.windows);
  // Has to come before the windows go into the answer: until then a file dialog still holds the
  // folder as the server names it.
  for (json& window : windows) showForBrowser(window, company_);
  json out = {{"type", "screen"},
              {"windows", std::move(windows)},
              {"active", shown.active},
              {"serial", shown.serial},
              {"working", shown.working},
              {"pictures", std::move(pictures)},
              {"finished", finished()}};
  if (json offered = offers_->announce(); !offered.empty()) out["offers"] = std::move(offered);
  // Help topics the person asked for (F1) since the last screen: the page
  // names them, for no help viewer is installed.
  const std::vector<std::string> topics = driver_.helpTopics();
  if (topics.size() > helpShown_) {
    // helpShown_ counts how many topics of the driver's list have been sent. With 3 sent and 5 in
    // the list, those at index 3 and 4 go out and the count becomes 5.
    out["help"] = std::vector<std::string>(topics.begin() + static_cast<std::ptrdiff_t>(helpShown_), topics.end());
    helpShown_ = topics.size();
  }
  if (std::exception_ptr failure = driver_.failure()) {
    // An exception_ptr gives its message only when rethrown. The two handlers together keep the
    // session's exception from leaving screen().
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      out["failure"] = e.what();
    } catch (...) {
      out["failure"] = "the session stopped on an unknown fault";
    }
  }
  return out;
}

json BrowserSession::refuse(std::string reason) {
  log_(fmt::format("refused from {}: {}", user_, reason));
  json out = screen();
  out["refused"] = std::move(reason);
  return out;
}

vlt::Result<void> BrowserSession::checkFileNames(std::string_view typed) {
  std::optional<vlt::ui::WindowSnapshot> top = driver_.top();
  // Without a window, or with one that is not a file dialog, the typed text is no file name and
  // passes.
  if (!top || top->kind != "file") return {};
  // Refused as typed, so the page says so at once; the dialog checks the
  // names it takes again, through the session's own boundary.
  vlt::Result<const vlt::ui::ControlSnapshot*> shown = top->find("?Folder");
  const fs::path folder = shown ? fs::path((*shown)->text) : fs::path();
  for (std::string_view listed : vlt::ui::barItems(typed)) {
    const std::string name = vlt::ui::trimmed(listed);
    if (name.empty()) continue;
    const fs::path path(name);
    // A bare name is taken within the dialog's folder, one with a folder part as typed. With
    // ?Folder at "/srv/company/Reports", "plan.pdf" is tested as "/srv/company/Reports/plan.pdf"
    // and "../plan.pdf" as it stands.
    const fs::path file = path.has_parent_path() || folder.empty() ? path : folder / path;
    if (vlt::Result<fs::path> admitted = boundary_.admit(file, vlt::FileAccess::Read); !admitted)
      return admitted.error();
  }
  return {};
}

// Finds the action by its name and makes one driver call for it. A check that fails returns before
// that call, so a malformed action does not reach the windows.
vlt::Result<void> BrowserSession::act(const json& action) {
  if (!action.is_object()) return vlt::fail("an action is not an object");
  vlt::Result<std::string> kind = textMember(action, "action", kMaxName, true);
  if (!kind) return kind.error();
  vlt::Result<std::string> control = textMember(action, "control", kMaxName, false);
  if (!control) return control.error();
  const std::string& name = *control;
  const std::string& what = *kind;

  auto needControl = [&]() -> vlt::Result<void> {
    if (name.empty()) return vlt::fail(fmt::format("\"{}\" names no control", what));
    return {};
  };
  auto withText = [&](auto&& then) -> vlt::Result<void> {
    vlt::Result<std::string> text = textMember(action, "text", kMaxText, true);
    if (!text) return text.error();
    return then(*text);
  };
  auto withNumber = [&](const char* member, auto&& then) -> vlt::Result<void> {
    vlt::Result<int> number = numberMember(action, member);
    if (!number) return number.error();
    return then(*number);
  };
  auto mouseButton = [&]() -> vlt::Result<std::string> {
    vlt::Result<std::string> button = textMember(action, "button", kMaxName, false);
    if (!button) return button.error();
    return button->empty() ? std::string("MouseLeft") : *button;
  };

  if (what == "close") return driver_.close();
  if (what == "key") {
    vlt::Result<std::string> key = textMember(action, "key", kMaxName, true);
    if (!key) return key.error();
    return driver_.key(*key, name);
  }
  if (what == "answer" || what == "pickMenu")
    return withText([&](const std::string& text) { return what == "answer" ? driver_.answer(text) : driver_.pickMenu(text); });
  // The actions above work without a control, and a key may come with an empty one. Everything
  // below relies on a name that is not empty, so an action that needs a control belongs after this
  // line. An unknown action without a control is refused here too, not at the end.
  if (vlt::Result<void> named = needControl(); !named) return named;
  if (what == "focus") return driver_.focus(name);
  if (what == "press") return driver_.press(name);
  if (what == "pickTab") return driver_.pickTab(name);
  if (what == "pickRadio") return driver_.pickRadio(name);
  if (what == "type" || what == "complete")
    return withText([&](const std::string& text) -> vlt::Result<void> {
      if (vlt::Result<void> inside = checkFileNames(text); !inside) return inside;
      return what == "type" ? driver_.type(name, text) : driver_.complete(name, text);
    });
  if (what == "drop") {
    vlt::Result<std::string> drag = textMember(action, "drag", kMaxName, true);
    if (!drag) return drag.error();
    // Files come with their contents, through "dropFiles".
    if (*drag == vlt::ui::kFileDrop) return vlt::fail("files are dropped with \"dropFiles\"");
    vlt::Result<std::string> text = textMember(action, "text", kMaxText, false);
    if (!text) return text.error();
    return driver_.drop(name, *drag, *text);
  }
  if (what == "dropFiles") {
    const auto files = action.find("files");
    if (files == action.end() || !files->is_array()) return vlt::fail("\"files\" is not a list");
    return dropFiles(name, *files);
  }
  if (what == "choose") return withText([&](const std::string& text) { return driver_.choose(name, text); });
  if (what == "pick" || what == "activate")
    return withNumber("row", [&](int row) { return what == "pick" ? driver_.pick(name, row) : driver_.activate(name, row); });
  if (what == "scroll") return withNumber("rows", [&](int rows) { return driver_.scroll(name, rows); });
  if (what == "check") {
    const auto on = action.find("on");
    if (on == action.end() || !on->is_boolean()) return vlt::fail("\"on\" is not true or false");
    return driver_.check(name, on->get<bool>());
  }
  if (what == "click" || what == "clickHeader") {
    vlt::Result<std::string> button = mouseButton();
    if (!button) return button.error();
    // The column is read for both actions, the row for "click" only: a header click needs no
    // "row", and one sent along is ignored.
    return withNumber("column", [&](int column) -> vlt::Result<void> {
      if (what == "clickHeader") return driver_.clickHeader(name, column, *button);
      return withNumber("row", [&](int row) { return driver_.click(name, row, column, *button); });
    });
  }
  return vlt::fail(fmt::format("there is no action \"{}\"", what));
}

// Works in two passes: the first checks and decodes all files in memory, the second writes them. A
// bad last file thus refuses the drop before the first one is on disk.
vlt::Result<void> BrowserSession::dropFiles(const std::string& control, const json& files) {
  std::optional<vlt::ui::WindowSnapshot> top = driver_.top();
  vlt::Result<const vlt::ui::ControlSnapshot*> target =
      top ? top->find(control) : vlt::Result<const vlt::ui::ControlSnapshot*>(vlt::fail("no window waits for input"));
  if (!target) return target.error();
  const std::vector<std::string>& drops = (*target)->drops;
  if (std::find(drops.begin(), drops.end(), vlt::ui::kFileDrop) == drops.end() || !(*target)->visible ||
      !(*target)->enabled)
    return vlt::fail(fmt::format("{} takes no dropped files", control));
  if (files.empty()) return vlt::fail("no files were dropped");
  if (files.size() > kMaxDroppedFiles)
    return vlt::fail(fmt::format("{} files were dropped; at most {} are taken at once", files.size(), kMaxDroppedFiles));
  struct Dropped {
    std::string name;
    std::string bytes;
    std::optional<std::chrono::system_clock::time_point> modified;
  };
  std::vector<Dropped> dropped;
  std::size_t total = 0;
  for (const json& file : files) {
    if (!file.is_object()) return vlt::fail("a dropped file is not an object");
    vlt::Result<std::string> name = textMember(file, "name", 4 * kMaxName, true);
    if (!name) return name.error();
    const auto data = file.find("data");
    if (data == file.end() || !data->is_string()) return vlt::fail(fmt::format("\"{}\" comes without its bytes", *name));
    const std::string& text = data->get_ref<const std::string&>();
    const std::string tooLarge = fmt::format("the dropped files are larger than {} MB together", kMaxUpload >> 20);
    // Refused on its length before a byte is decoded.
    if (text.size() / 4 * 3 > kMaxUpload + 2) return vlt::fail(tooLarge);
    std::optional<std::string> bytes = fromBase64(text);
    if (!bytes) return vlt::fail(fmt::format("the bytes of \"{}\" are not base64", *name));
    total += bytes->size();
    // The limit holds for the sum: of two files of 6 MB each, the first passes and the second is
    // refused at 12 MB.
    if (total > kMaxUpload) return vlt::fail(tooLarge);
    std::optional<std::chrono::system_clock::time_point> modified;
    if (const auto when = file.find("modified"); when != file.end()) {
      // From 1970 to the end of 9999: a time the clock can hold.
      constexpr std::int64_t kLatest = 253'402'300'799'999;
      // Anything that is not a whole number, null included, becomes -1 and fails the range test
      // together with the negative times.
      const std::int64_t milliseconds = when->is_number_integer() ? when->get<std::int64_t>() : -1;
      if (milliseconds < 0 || milliseconds > kLatest) return vlt::fail("\"modified\" is not a time");
      modified = std::chrono::system_clock::time_point(std::chrono::milliseconds(milliseconds));
    }
    dropped.push_back({*name, std::move(*bytes), modified});
  }
  // Once written the files stay, like files copied into the folder: the
  // window may already be working on them when a later step fails.
  std::vector<std::string> paths;
  for (const Dropped& file : dropped) {
    vlt::Result<fs::path> kept = keepDroppedFile(company_ / vlt::suite::kDroppedFiles, file.name, file.bytes, file.modified);
    if (!kept) return kept.error();
    log_(fmt::format("{} dropped \"{}\" ({} bytes)", user_, kept->filename().string(), file.bytes.size()));
    // The control gets the path keepDroppedFile() answered with, not the name from the message,
    // since the two may differ.
    paths.push_back(kept->string());
  }
  return driver_.dropFiles(control, paths);
}

json BrowserSession::handle(const json& message) {
  if (!message.is_object()) return refuse("a message is not an object");
  const auto type = message.find("type");
  if (type == message.end() || !type->is_string()) return refuse("a message has no type");
  const std::string& kind = type->get_ref<const std::string&>();
  if (kind == "screen") return nextScreen(message);
  if (kind == "files") return files();
  if (kind == "download") return download(message);
  if (kind == "offer") return offered(message);
  // Only a piece of the type goes into the reason: unlike the members textMember() reads, its
  // length has no limit of its own here.
  if (kind != "act") return refuse(fmt::format("there is no message \"{}\"", vlt::sub(kind, 1, 40)));
  const auto actions = message.find("actions");
  if (actions == message.end() || !actions->is_array()) return refuse("\"actions\" is not a list");
  if (actions->size() > kMaxActions)
    return refuse(fmt::format("{} actions in one message; at most {} are taken", actions->size(), kMaxActions));
  if (ended_) return refuse("the session has ended");
  // Stops at the first refusal but takes nothing back: of three actions with the second refused,
  // the first has been done and the third is not tried. An empty list simply answers with the
  // screen.
  for (const json& action : *actions)
    if (vlt::Result<void> done = act(action); !done) return refuse(done.error().message);
  return screen();
}

json BrowserSession::nextScreen(const json& message) {
  const auto after = message.find("after");
  if (after == message.end()) return screen();
  // A parsed whole number from 0 up counts as unsigned; -1, 4.5 and "41" are refused.
  if (!after->is_number_unsigned()) return refuse("\"after\" is not a screen's serial number");
  // How the wait ended does not matter: the screen as it then stands is the answer, and its serial
  // tells the page whether it is a newer one.
  if (!ended_) driver_.awaitScreen(after->get<std::uint64_t>(), kNextScreenWait);
  return screen();
}

json BrowserSession::files() {
  struct Listed {
    std::string name;
    fs::file_time_type modified;
    std::uintmax_t size;
  };
  std::vector<Listed> listed;
  std::error_code error;
  // A company folder that cannot be opened gives an iterator already at its end, so the page gets
  // an empty list and not a refusal.
  for (const fs::directory_entry& entry : fs::directory_iterator(company_, error)) {
    const std::string name = entry.path().filename().string();
    std::error_code kindError;
    // is_regular_file() follows links, so a link to a regular file would pass it; is_symlink() is
    // what leaves it out.
    if (!isPdfName(name) || !entry.is_regular_file(kindError) || entry.is_symlink(kindError)) continue;
    if (!offers_->sendable(entry.path())) continue;  // never the store under another name
    std::error_code statError;
    const fs::file_time_type modified = entry.last_write_time(statError);
    const std::uintmax_t size = statError ? 0 : entry.file_size(statError);
    if (statError) continue;  // gone or unreadable since the folder was read
    listed.push_back({name, modified, size});
  }
  // Newest first: the PDF just made is the one looked for.
  std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
    return a.modified != b.modified ? a.modified > b.modified : a.name < b.name;
  });
  json files = json::array();
  for (const Listed& file : listed) {
    // The epoch of file_clock is up to the library; to_sys() moves the time to the system clock,
    // which counts from 1970.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::file_clock::to_sys(file.modified).time_since_epoch());
    files.push_back({{"name", file.name}, {"size", file.size}, {"modified", seconds.count()}});
  }
  return {{"type", "files"}, {"files", std::move(files)}};
}

json BrowserSession::download(const json& message) {
  vlt::Result<std::string> name = textMember(message, "name", kMaxName, true);
  if (!name) return refuse(name.error().message);
  if (!isPdfName(*name)) return refuse(fmt::format("\"{}\" is not the name of a PDF in the company folder", *name));
  // The name need not come from a list files() has sent, so the file has to pass sendable() again
  // here.
  const vlt::Result<fs::path> file = offers_->sendable(company_ / *name);
  if (!file) return refuse(fmt::format("there is no PDF \"{}\"", *name));
  std::error_code error;
  // On failure file_size() returns the largest uintmax_t, so a file that has gone is refused here
  // as well. The test stands before readBytes(), which takes the whole file into memory.
  if (fs::file_size(*file, error) > kMaxDownload || error) return refuse(fmt::format("\"{}\" is too large to send", *name));
  vlt::Result<std::optional<std::string>> bytes = vlt::readBytes(*file);
  if (!bytes || !bytes.value()) return refuse(fmt::format("\"{}\" cannot be read", *name));
  return {{"type", "file"}, {"name", *name}, {"data", base64(**bytes)}};
}

json BrowserSession::offered(const json& message) {
  const auto number = message.find("number");
  if (number == message.end() || !number->is_number_unsigned()) return refuse("\"number\" is not a file's number");
  // The page gives a number, never a name or path; a fetch() that fails becomes an ordinary
  // refusal with its reason.
  vlt::Result<FileOffers::File> file = offers_->fetch(number->get<std::uint64_t>());
  if (!file) return refuse(file.error().message);
  return {{"type", "file"}, {"name", file->name}, {"data", base64(file->bytes)}};
}

}  // namespace vltjc::serve
