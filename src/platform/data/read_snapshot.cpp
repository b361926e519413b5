#include "platform/data/read_snapshot.h"

#include "platform/data/backend.h"
#include "platform/data/company.h"

namespace vlt::data {

// A store that cannot be opened holds nothing: the reads then fail on their
// own and say why.
ReadSnapshot::ReadSnapshot() {
  Status status;
  if (Connection* connection = detail::connection(status)) {
    connection->holdReads();
    held_ = true;
    generation_ = detail::bindingGeneration();
  }
}

ReadSnapshot::~ReadSnapshot() {
  if (!held_ || !threadCompany() || detail::bindingGeneration() != generation_) return;
  Status status;
  if (Connection* connection = detail::connection(status)) connection->releaseReads();
}

}  // namespace vlt::data
