// The files a browser session's windows gave to their user, waiting for the
// browser to fetch them.
//
// take() is the session's file receiver (platform/kits/file_hand_off.h): on
// the session's thread it copies a finished file that lies in the company
// folder or in a private run folder of this program (the temporary
// "vltjc-run-" folders the reports work in) and holds it under a number of
// its own, for the run folder is removed once the run ends. Anything else is
// refused with the opener's "access denied", and a file larger than the
// session's download limit with "not enough memory"; nothing is ever started
// on the server. At most kKept files wait; the oldest is dropped for a newer.
//
// sendable() is the one test for every file a browser is offered, listed or
// sent: a regular file, in the company folder or a run folder, and never the
// company's store under any name (a hard link to company.db or its -wal made
// by a careless backup is still the store). A name outside is refused before
// anything tells whether it exists.
//
// On the server's thread, announce() lists the files taken since the last
// call (number, name, size) for the screen message, and fetch(number) gives
// one file's name and bytes, once: a fetched file is dropped.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/runtime/result.h"

namespace vltjc::serve {

class FileOffers {
 public:
  static constexpr std::size_t kKept = 8;

  struct File {
    std::string name;
    std::string bytes;
  };

  FileOffers(std::filesystem::path company, std::uintmax_t largest)
      : company_(std::move(company)), largest_(largest) {}

  int take(const std::filesystem::path& file);
  vlt::Result<std::filesystem::path> sendable(const std::filesystem::path& file) const;
  nlohmann::json announce();
  vlt::Result<File> fetch(std::uint64_t number);

 private:
  struct Offer {
    std::uint64_t number;
    File file;
    bool announced = false;
  };

  const std::filesystem::path company_;
  const std::uintmax_t largest_;
  std::mutex lock_;
  std::deque<Offer> offers_;
  std::uint64_t next_ = 1;
};

}  // namespace vltjc::serve
