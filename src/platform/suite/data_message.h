// DISPLAYDATAMESSAGE: the shared utilities' notice that a report is still
// gathering its data, kept on a thread of its own while the report reads.
//
// One notice belongs to one run: the run opens it and closes it (its own
// flag, never a process-wide one), and closing also waits for the notice's
// thread to end. The destructor closes it, so every way out of a run, early
// or late, ends the thread. The notice shows nothing on its own here: the
// host's window layer may watch open() while it stands.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace vlt::suite {

class DataMessage {
 public:
  // Starts the notice's thread.
  DataMessage();
  ~DataMessage();
  DataMessage(const DataMessage&) = delete;
  DataMessage& operator=(const DataMessage&) = delete;

  // Sets the run's close flag and waits for the thread; again does nothing.
  void close();
  bool open() const;

  // How many notices' threads run in the process now.
  static int running();

 private:
  void show();

  mutable std::mutex mutex_;
  std::condition_variable closing_;
  bool closeRequested_ = false;
  std::thread thread_;
};

}  // namespace vlt::suite
