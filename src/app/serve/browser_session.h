// One browser's user session: the windows of the module for a person at a
// browser, worked through the same driver the tests use.
//
// A BrowserSession owns a driver whose user session is bound to the company
// under the signed-in user and runs the main menu. The page sends what the
// person did as JSON messages; handle() checks each before anything reaches
// the session, and answers with the window stack as it then stands:
//
//   {"type":"act","actions":[{"action":"type","control":"?JCH:JobName","text":"Depot"},
//                            {"action":"key","key":"Enter"}]}
//   {"type":"files"}                      the PDFs of the company folder, newest
//                                         first: name, size in bytes, modified
//                                         (seconds since 1970, UTC)
//   {"type":"download","name":"X.pdf"}    one of them, base64
//   {"type":"offer","number":3}           a file the windows gave the person
//   {"type":"screen"}                     the screen as it stands
//   {"type":"screen","after":41}          the next screen: once the session has
//                                         published one after screen 41, or
//                                         settles, or within kNextScreenWait
//
// A file the windows give to the person (a PDF to view, an export, the
// universal batch's merged PDF) is not opened on the server: the session
// keeps a copy (file_offers.h), the next screen names it under "offers"
// (number, name, size) and the page fetches it with "offer", once.
//
// Two actions carry what a person drags:
//
//   {"action":"drop","control":"?AssignedList","drag":"FromList2"}
//       a row dragged from another list (its row picked first) onto the
//       control, under the drag id the control takes drops from
//   {"action":"dropFiles","control":"?Tab11",
//    "files":[{"name":"plan.pdf","data":"<base64>","modified":1700000000000}]}
//       files dropped from the person's machine (modified: milliseconds
//       since 1970, as the browser gives it, optional)
//
// Dropped files are checked before anything is written: the control must
// take dropped files, at most kMaxDroppedFiles files of at most kMaxUpload
// bytes together, each proper base64. They are then kept in the company
// folder's "Dropped Files" folder under names made safe (dropped_files.h)
// and handed to the control by full path, as the desktop hands files
// dropped from its file manager; the files written are removed again when
// the window refuses the drop.
//
// An action names a control of the window that waits for input by its use
// ("?OK"); the driver refuses a control that is unknown, hidden or disabled,
// a list row or column out of range, a choice the drop list does not offer,
// and a key that names no key. Here, before that: a message that is not an
// object of the known types, an unknown action, more than kMaxActions
// actions, a text longer than kMaxText bytes, and a file name typed into a
// file dialog that the file boundary refuses (platform/runtime/file_boundary.h:
// the session is confined, so every name any of its windows takes reaches
// only the company folder and the program's run folders). A refusal answers
// with the screen as it was and its reason, {"type":"screen",...,
// "refused":reason}, writes a line to the log, and leaves the session as it
// was; the actions after a refused one in the same message are not done.
// Text too large or too deep to be a message of the page is refused so
// before it is parsed (page_message.h).
//
// The screen message carries the snapshots (snapshot.h) of every open
// window (a file dialog as browser_view.h shows it), oldest first, the index of the one that waits for input (-1 for
// none), and the pictures the windows show (the previewer's pages) that this
// connection has not had yet, as data URLs keyed by their file name.
// forgetPictures() makes the next screen send them all again (a new page).
// A screen also names the help topics asked for (F1) since the one before.
//
// A run shows while it works: the session publishes the screen at most once
// per kRunShownEvery while a window runs on its timer (a report's progress
// window), and such a screen makes the running window the active one, which
// takes actions (Cancel, Esc) at its next tick. Each screen carries its
// "serial" and "working": true while the session does not wait for the
// person (a run, or work between windows); the page then asks for the next
// one with "after", so an action that starts a long run is answered at once
// with the run's first screen, and the page follows the run screen by screen.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/runtime/file_boundary.h"
#include "platform/ui/driver.h"

namespace vltjc::serve {

class FileOffers;

using Log = std::function<void(std::string_view)>;

class BrowserSession {
 public:
  static constexpr std::size_t kMaxText = 4096;
  static constexpr std::size_t kMaxActions = 16;
  // The largest PDF handed to the browser.
  static constexpr std::uintmax_t kMaxDownload = 64u << 20;
  // How often a run's screen is made while it works, and how long a request
  // for the next screen waits for one.
  static constexpr std::chrono::milliseconds kRunShownEvery{100};
  static constexpr std::chrono::milliseconds kNextScreenWait{1000};
  // What one drop of files may bring, all files together, and how many.
  static constexpr std::size_t kMaxUpload = 10u << 20;
  static constexpr std::size_t kMaxDroppedFiles = 16;
  // The largest message a page sends: a drop of files, base64 in JSON.
  static constexpr std::size_t kMaxMessage = kMaxUpload / 3 * 4 + (256u << 10);
  // The page cache of the session's connection to the company, in KiB.
  static constexpr int kCacheKib = 4096;

  // Starts the main menu for `user` (a user of the company) in a session of
  // its own. `limit` bounds how long one action may keep the session busy
  // before the page is answered with the screen as it stands.
  BrowserSession(std::filesystem::path company, std::string user, Log log,
                 std::chrono::milliseconds limit = std::chrono::minutes(2));
  ~BrowserSession();
  BrowserSession(const BrowserSession&) = delete;
  BrowserSession& operator=(const BrowserSession&) = delete;

  const std::string& user() const { return user_; }
  nlohmann::json handle(const nlohmann::json& message);
  // The answer to a message refused before it reached handle() (too large,
  // too deep): logged, and the screen as it stands with "refused": reason.
  nlohmann::json refuse(std::string reason);
  nlohmann::json screen();
  void forgetPictures() { sentPictures_.clear(); }
  // The main menu was closed (or the procedure failed): nothing runs any more.
  bool finished();
  // Ends the user session: its windows close without saving, its holds are
  // released. Also done by the destructor.
  void end();

 private:
  vlt::Result<void> act(const nlohmann::json& action);
  vlt::Result<void> checkFileNames(std::string_view typed);
  nlohmann::json nextScreen(const nlohmann::json& message);
  vlt::Result<void> dropFiles(const std::string& control, const nlohmann::json& files);
  nlohmann::json files();
  nlohmann::json download(const nlohmann::json& message);
  nlohmann::json offered(const nlohmann::json& message);

  std::filesystem::path company_;
  std::string user_;
  Log log_;
  // What the person's names may reach: the company folder and run folders.
  vlt::FileBoundary boundary_;
  vlt::ui::Driver driver_;
  std::shared_ptr<FileOffers> offers_;
  std::set<std::string> sentPictures_;
  // Puts an icon built into the program into `pictures` once; false when
  // none is built in under that name.
  bool sendIcon(const std::string& icon, nlohmann::json& pictures);
  std::size_t helpShown_ = 0;
  bool ended_ = false;
};

}  // namespace vltjc::serve
