// User sessions: one user's run of the module, on a thread of its own.
//
// Window procedures run on the session's thread exactly as they would on
// their caller's thread: a procedure builds its window, loops on accept(),
// tears down and returns; a nested window is a nested call. start() queues a
// procedure; the session runs its procedures one after another.
//
// The session holds what belongs to one user: the identity (user ID, and an
// id unique in the process that names the session's record holds), the
// requests between windows, the clipboard, the field-history store, the user's
// window font, and a slot store where any subsystem keeps the flags and queues
// that would be process-wide in a one-user program: state<T>() gives this
// session's T, made on first use. Slots, requests, clipboard, field history
// and font are used from the session's thread (or before its first start()).
//
// A session bound to a company (SessionOptions::company, its data folder)
// binds its thread's data layer to that company under the session's id, so
// the tables its procedures open are that company's and its record holds are
// the session's own; given a shared read, its thread reads that state. The
// session also sets its thread's file boundary
// (platform/runtime/file_boundary.h) to its company, confined when
// SessionOptions::confined says the person is not at this machine.
//
// end() tells a running procedure to close (each window it reaches accept()
// on gets a CloseWindow event, then the window closes), drops procedures not
// yet started, runs the end hooks on the session's thread, releases the
// session's record holds and waits for the thread. A procedure that throws
// (Halt, or a fault) ends the session the same way; the driver reports what
// it threw.
//
// An unattended session is a batch run with nobody there and no driver: a
// message box writes its caption and text to the session's log (stderr
// unless SessionOptions::log says otherwise) and answers its default button,
// file dialogs answer "cancelled", timers run, and a window that would wait
// for a person gets one CloseWindow event and then closes, whatever its
// handler does. wait() returns once its procedures have run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/data/read_snapshot.h"
#include "platform/ui/field_history.h"
#include "platform/ui/requests.h"
#include "platform/ui/style.h"

namespace vlt::ui {

namespace detail {
struct SessionCore;
}

struct SessionOptions {
  std::string userId{};
  // The company's data folder; empty: the session works on no company.
  std::filesystem::path company{};
  bool unattended = false;
  // The person works from elsewhere (a browser): the file names its windows
  // take reach only the company folder and the program's run folders
  // (platform/runtime/file_boundary.h).
  bool confined = false;
  // Where an unattended session writes its messages: one call per message,
  // on the session's thread.
  std::function<void(std::string_view)> log{};
  // The state of the company the session reads: a connection sharing
  // another thread's snapshot (see bindSharedRead); none: its own.
  std::optional<data::SharedRead> state{};
};

class UserSession {
 public:
  explicit UserSession(SessionOptions options = {});
  ~UserSession();
  UserSession(const UserSession&) = delete;
  UserSession& operator=(const UserSession&) = delete;

  void start(std::function<void()> procedure);
  // Waits until nothing runs or waits to run, or the session waits for a
  // person (which an unattended session never does).
  void wait();
  void end();

  const std::string& userId() const { return userId_; }
  // Also the data layer's session id of the session's thread.
  std::uint64_t id() const { return id_; }
  const std::filesystem::path& company() const { return company_; }
  bool unattended() const { return unattended_; }
  // Writes a line to the unattended session's log.
  void log(std::string_view text) const;

  template <class T>
  T& state() {
    std::shared_ptr<void>& slot = slots_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

  Requests& requests() { return requests_; }
  std::string& clipboard() { return clipboard_; }
  FieldHistory& fieldHistory() { return fieldHistory_; }
  const std::optional<Font>& userFont() const { return userFont_; }
  void setUserFont(std::optional<Font> font) { userFont_ = std::move(font); }

  // Runs on the session's thread when the session ends, in the order given.
  void onEnd(std::function<void()> hook);

  // What the user heard or was shown outside windows.
  void beep();
  void showHelp(std::string topic);

  detail::SessionCore& core() { return *core_; }

 private:
  void run();

  std::string userId_;
  std::uint64_t id_;
  std::filesystem::path company_;
  std::optional<data::SharedRead> state_;
  bool unattended_;
  bool confined_;
  std::function<void(std::string_view)> log_;
  std::unique_ptr<detail::SessionCore> core_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> slots_;
  Requests requests_;
  std::string clipboard_;
  FieldHistory fieldHistory_;
  std::optional<Font> userFont_;
  std::vector<std::function<void()>> endHooks_;
  std::thread thread_;
};

// The session whose thread is running; nullptr on any other thread.
UserSession* currentSession();
// The same, for code that only runs in a session: std::logic_error elsewhere.
UserSession& thisSession();

}  // namespace vlt::ui
