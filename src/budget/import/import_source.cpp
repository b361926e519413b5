#include "budget/import/import_source.h"

#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/session.h"

namespace vltjc {

ImportSourceSession& importSourceSession() { return vlt::ui::thisSession().state<ImportSourceSession>(); }

std::filesystem::path importFilePath(const vlt::tables::JCLimitsRecord& source) {
  const std::filesystem::path named(vlt::clip(fileToImport(source).str()));
  if (named.empty() || named.is_absolute()) return named;
  return vlt::suite::DATAPATH() / named;
}

}  // namespace vltjc
