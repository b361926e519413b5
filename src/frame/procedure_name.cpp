#include "frame/frame.h"
#include "platform/suite/error_manager.h"

namespace vltjc {

// The manager is remembered so the name is cleared where it was set, even
// when INIT adopted another manager in between.
ProcedureName::ProcedureName(std::string name) : errors_(GlobalErrors()) {
  if (errors_) errors_->setProcedureName(std::move(name));
}

ProcedureName::~ProcedureName() {
  if (errors_) errors_->clearProcedureName();
}

}  // namespace vltjc
