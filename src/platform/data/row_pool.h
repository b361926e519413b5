// Row sets the thread has finished with, kept to be filled again.
//
// A read fills a row set of values; text values keep their buffers when a
// row set is refilled with rows of the same layout (a value then replaces
// one of its own kind), so reusing one spares an allocation per text value
// per row. A row set handed out here goes back to the thread's pool when the
// last reference to it is dropped (a page the walk has left, a record that
// is no longer current); the pool hands out one last filled with the layout
// asked for when it has one. The pool keeps a few sets up to a bound on their
// values, so an idle thread holds no more than a few megabytes.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/data/backend.h"

namespace vlt::data {

std::shared_ptr<RowSet> reusableRowSet(std::uint64_t layout);

}  // namespace vlt::data
