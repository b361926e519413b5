#include "platform/data/row_pool.h"

#include <vector>

namespace vlt::data {

namespace {

// At most this many sets, holding at most this many values in all: room for
// the two pages of a long walk over a wide table and the records of a few
// fetches.
constexpr std::size_t kKept = 8;
constexpr std::size_t kValuesKept = std::size_t{1} << 17;

struct Pool {
  std::vector<RowSet*> free;
  std::size_t values = 0;
  ~Pool();
};

// Set once the thread's pool is gone: row sets let go later (by file
// managers that outlive it at thread exit) are then simply freed. A plain
// flag has no destructor, so it can be read at any point of thread exit.
thread_local bool poolGone = false;
thread_local Pool pool;

Pool::~Pool() {
  poolGone = true;
  for (RowSet* rows : free) delete rows;
}

void giveBack(RowSet* rows) {
  if (poolGone || pool.free.size() >= kKept || pool.values + rows->values.capacity() > kValuesKept) {
    delete rows;
    return;
  }
  pool.values += rows->values.capacity();
  pool.free.push_back(rows);
}

}  // namespace

std::shared_ptr<RowSet> reusableRowSet(std::uint64_t layout) {
  RowSet* rows = nullptr;
  if (!poolGone && !pool.free.empty()) {
    auto chosen = pool.free.end() - 1;  // else the last given back
    for (auto at = pool.free.begin(); at != pool.free.end(); ++at)
      if ((*at)->layout == layout) chosen = at;
    rows = *chosen;
    pool.free.erase(chosen);
    pool.values -= rows->values.capacity();
  } else {
    rows = new RowSet();
  }
  rows->layout = layout;
  return std::shared_ptr<RowSet>(rows, giveBack);
}

}  // namespace vlt::data
