// One state of the company for a run of reads.
//
// While a ReadSnapshot lives, the calling thread's reads (fetches, walks,
// views, counts) all see the company's tables as they stood at the first of
// them, however other connections change the tables meanwhile: a figure
// computed from several tables never mixes two states. The reads also cost
// less, for the store begins and ends one read for all of them instead of
// one for each statement.
//
// A write of the thread (a transaction, or a single write outside one) ends
// the shared read first, so the write works on the latest state; the reads
// after it share a new one. Snapshots nest: the outermost one ends the
// shared read. Other connections are never held up: they go on reading and
// writing, and see nothing of the snapshot. A snapshot belongs to the
// thread's binding: rebinding the thread ends it with the old connection.
#pragma once

#include <cstdint>

namespace vlt::data {

class ReadSnapshot {
 public:
  ReadSnapshot();
  ~ReadSnapshot();
  ReadSnapshot(const ReadSnapshot&) = delete;
  ReadSnapshot& operator=(const ReadSnapshot&) = delete;

 private:
  bool held_ = false;
  std::uint64_t generation_ = 0;
};

}  // namespace vlt::data
