// Work made side by side and used in order.
//
// makeInOrder makes items 0 … count-1 on up to `threads` threads and hands
// each to `take`, on the calling thread, in index order: what `take` does
// (and what it ends up with) is the same whatever the number of threads.
// At most `ahead` made items wait to be taken, so memory stays bounded. A
// failure, of `make` or of `take`, ends the work at its index, as a run on
// one thread would; an exception thrown by `make` is thrown again to the
// caller at that index.
#pragma once

#include <sched.h>

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/runtime/result.h"

namespace vlt {

// The cores this process may run on.
inline unsigned usableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  const int count = CPU_COUNT(&set);
  return count > 0 ? static_cast<unsigned>(count) : 1;
}

template <class T>
Result<void> makeInOrder(std::size_t count, unsigned threads, std::size_t ahead,
                         const std::function<Result<T>(std::size_t)>& make,
                         const std::function<Result<void>(std::size_t, const T&)>& take) {
  if (threads <= 1 || count <= 1) {
    for (std::size_t i = 0; i < count; ++i) {
      Result<T> made = make(i);
      if (!made) return made.error();
      if (Result<void> taken = take(i, *made); !taken) return taken;
    }
    return {};
  }
  if (ahead < threads) ahead = threads;

  struct Slot {
    std::optional<Result<T>> made;
    std::exception_ptr thrown;
  };
  std::vector<Slot> slots(ahead);
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t next = 0;   // the next index a thread takes up
  std::size_t taken = 0;  // the next index to hand on
  bool stop = false;

  auto work = [&] {
    for (;;) {
      std::size_t index;
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return stop || next >= count || next < taken + ahead; });
        if (stop || next >= count) return;
        index = next++;
      }
      Slot slot;
      try {
        slot.made.emplace(make(index));
      } catch (...) {
        slot.thrown = std::current_exception();
      }
      {
        std::lock_guard lock(mutex);
        slots[index % ahead] = std::move(slot);
      }
      changed.notify_all();
    }
  };
  std::vector<std::jthread> workers;
  workers.reserve(threads);
  // Every way out stops the threads before the state they share goes.
  struct Stopper {
    std::mutex& mutex;
    std::condition_variable& changed;
    bool& stop;
    std::vector<std::jthread>& workers;
    ~Stopper() {
      {
        std::lock_guard lock(mutex);
        stop = true;
      }
      changed.notify_all();
      workers.clear();
    }
  } stopper{mutex, changed, stop, workers};
  for (unsigned i = 0; i < threads; ++i) workers.emplace_back(work);

  for (std::size_t i = 0; i < count; ++i) {
    Slot slot;
    {
      std::unique_lock lock(mutex);
      Slot& waiting = slots[i % ahead];
      changed.wait(lock, [&] { return waiting.made || waiting.thrown; });
      slot = std::move(waiting);
      waiting = Slot{};
      taken = i + 1;
    }
    changed.notify_all();
    if (slot.thrown) std::rethrow_exception(slot.thrown);
    if (!*slot.made) return slot.made->error();
    if (Result<void> handed = take(i, **slot.made); !handed) return handed;
  }
  return {};
}

}  // namespace vlt
