/*
 * Keeps a thread waiting on a condition variable until the notice is closed, and counts such
 * threads across the process.
 */
#include "platform/suite/data_message.h"

#include <atomic>

namespace vlt::suite {

namespace {
std::atomic<int> liveNotices{0};
}

DataMessage::DataMessage() {
  ++liveNotices;
  // The thread is the last member declared, so the mutex, condition variable and flag exist before
  // it starts.
  thread_ = std::thread([this] { show(); });
}

DataMessage::~DataMessage() { close(); }

void DataMessage::show() {
  std::unique_lock lock(mutex_);
  closing_.wait(lock, [this] { return closeRequested_; });
}

void DataMessage::close() {
  {
    std::lock_guard lock(mutex_);
    closeRequested_ = true;
  }
  closing_.notify_all();
  // Joinable only until the first join, so a repeated close does not lower the count twice.
  if (thread_.joinable()) {
    thread_.join();
    --liveNotices;
  }
}

bool DataMessage::open() const {
  std::lock_guard lock(mutex_);
  return !closeRequested_;
}

int DataMessage::running() { return liveNotices.load(); }

}  // namespace vlt::suite
