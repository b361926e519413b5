#include "platform/ui/session.h"

#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "platform/data/company.h"
#include "platform/runtime/file_boundary.h"
#include "platform/runtime/halt.h"
#include "platform/ui/session_core.h"

namespace vlt::ui {

namespace {

thread_local UserSession* runningSession = nullptr;

std::string describe(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const Halt& halt) {
    return "the procedure halted: " + halt.message();
  } catch (const std::exception& e) {
    return std::string("the procedure threw: ") + e.what();
  } catch (...) {
    return "the procedure threw an unknown exception";
  }
}

}  // namespace

// The id comes from the data layer's counter: holds are owned by the id, so it
// must never equal the id of another binding of this process.
UserSession::UserSession(SessionOptions options)
    : userId_(std::move(options.userId)),
      id_(data::newSessionId()),
      company_(std::move(options.company)),
      state_(std::move(options.state)),
      unattended_(options.unattended),
      confined_(options.confined),
      log_(std::move(options.log)),
      core_(std::make_unique<detail::SessionCore>()) {
  thread_ = std::thread([this] { run(); });
}

UserSession::~UserSession() { end(); }

void UserSession::start(std::function<void()> procedure) {
  std::lock_guard lock(core_->mutex);
  if (core_->ending) throw std::logic_error("a procedure was started in a user session that has ended");
  core_->pending.push_back(std::move(procedure));
  core_->busy = true;
  core_->changed.notify_all();
}

void UserSession::wait() {
  detail::SessionCore& core = *core_;
  std::unique_lock lock(core.mutex);
  core.changed.wait(lock, [&] { return core.settled(); });
}

void UserSession::log(std::string_view text) const {
  if (log_) log_(text);
  else fmt::print(stderr, "{}\n", text);
}

void UserSession::end() {
  {
    std::lock_guard lock(core_->mutex);
    core_->ending = true;
    core_->pending.clear();
    core_->changed.notify_all();
  }
  if (thread_.joinable()) thread_.join();
}

void UserSession::onEnd(std::function<void()> hook) {
  std::lock_guard lock(core_->mutex);
  endHooks_.push_back(std::move(hook));
}

void UserSession::beep() {
  std::lock_guard lock(core_->mutex);
  ++core_->beeps;
}

void UserSession::showHelp(std::string topic) {
  std::lock_guard lock(core_->mutex);
  core_->helpTopics.push_back(std::move(topic));
}

void UserSession::run() {
  runningSession = this;
  detail::SessionCore& core = *core_;
  std::optional<data::ThreadCompany> company;
  if (!company_.empty()) company.emplace(data::Company(company_), id_);
  // The file names this session's windows and reports take pass its boundary.
  setFileBoundary({.company = company_, .confined = confined_});
  if (company && state_) data::bindSharedRead(*std::exchange(state_, std::nullopt), id_);
  for (;;) {
    std::function<void()> procedure;
    {
      std::unique_lock lock(core.mutex);
      core.changed.wait(lock, [&] { return core.ending || !core.pending.empty(); });
      if (core.ending) break;
      procedure = std::move(core.pending.front());
      core.pending.pop_front();
    }
    std::exception_ptr failure;
    try {
      procedure();
    } catch (...) {
      failure = std::current_exception();
    }
    std::lock_guard lock(core.mutex);
    core.screen.clear();
    core.active = -1;
    if (failure) {
      // A halt or a fault ends the user's session in order, as the host would.
      core.failure = failure;
      core.failureText = describe(failure);
      core.ending = true;
      core.pending.clear();
    }
    // An ending session stays busy until its end hooks have run.
    core.busy = !core.pending.empty() || core.ending;
    core.changed.notify_all();
  }
  std::vector<std::function<void()>> hooks;
  {
    std::lock_guard lock(core.mutex);
    hooks = endHooks_;
  }
  for (auto& hook : hooks) {
    try {
      hook();
    } catch (...) {
      // One failing hook must not keep the others (record holds) from running.
    }
  }
  slots_.clear();  // what the slots hold belongs to this thread
  company.reset();  // frees the session's holds and unbinds the thread
  std::lock_guard lock(core.mutex);
  core.busy = false;
  core.stopped = true;
  core.changed.notify_all();
  runningSession = nullptr;
}

UserSession* currentSession() { return runningSession; }

UserSession& thisSession() {
  if (!runningSession) throw std::logic_error("no user session runs on this thread");
  return *runningSession;
}

int& GLOBALREQUEST() { return thisSession().requests().request; }
int& GLOBALRESPONSE() { return thisSession().requests().response; }
int& VCRREQUEST() { return thisSession().requests().vcr; }

int takeRequest() {
  Requests& requests = thisSession().requests();
  const int request = requests.request;
  requests.request = 0;
  requests.response = 0;
  return request;
}

}  // namespace vlt::ui
