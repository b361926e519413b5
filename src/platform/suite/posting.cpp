/*
 * Counts backup calls in per-session state, and keeps one poster function for the whole program,
 * which installing, testing and running reach through the same mutex.
 */
#include "platform/suite/posting.h"

#include <mutex>
#include <utility>

#include "platform/ui/session.h"

namespace vlt::suite {

namespace {

struct BackupCalls {
  int count = 0;
};

struct InstalledPoster {
  std::mutex lock;
  std::function<void()> poster;
};

InstalledPoster& installedPoster() {
  static InstalledPoster instance;
  return instance;
}

}  // namespace

void PREPOSTBACKUP() { ++ui::thisSession().state<BackupCalls>().count; }

int prePostBackups() { return ui::thisSession().state<BackupCalls>().count; }

void POSTINGCONTROL() {
  std::function<void()> poster;
  {
    // The poster is copied out under the lock and run after it is released, so a poster that
    // installs another one does not deadlock on this non-recursive mutex.
    const std::lock_guard guard(installedPoster().lock);
    poster = installedPoster().poster;
  }
  if (poster) poster();
}

void installPostingControl(std::function<void()> poster) {
  const std::lock_guard guard(installedPoster().lock);
  installedPoster().poster = std::move(poster);
}

bool postingControlInstalled() {
  const std::lock_guard guard(installedPoster().lock);
  return static_cast<bool>(installedPoster().poster);
}

}  // namespace vlt::suite
