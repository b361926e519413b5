// Layout texts are stored in import sources and may have been written by
// any program. Loading never crashes; a loaded layout saves to a text that
// loads back to the same rows, and saving that again gives the same text.
//
// Input: one byte choosing the kind (odd: billing phases), then the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "budget/import/import_layout.h"

namespace {

void checkImportLayout(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const vltjc::ImportKind kind = (data[0] & 1) ? vltjc::ImportKind::BillingPhase : vltjc::ImportKind::Estimate;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  std::string_view trimmed = text;
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
  vltjc::ImportLayout layout;
  vltjc::LoadImportLayout(text, kind, layout);
  checkImportLayout(layout.size() == trimmed.size() / 3);
  vltjc::NumberImportLayout(layout);

  const auto saved = vltjc::SaveImportLayout(layout, kind);
  checkImportLayout(saved.ok() == (layout.size() <= vltjc::kMaxImportFields));
  if (!saved) return 0;
  checkImportLayout(saved->size() == layout.size() * 3);
  vltjc::ImportLayout reloaded;
  vltjc::LoadImportLayout(*saved, kind, reloaded);
  vltjc::NumberImportLayout(reloaded);
  checkImportLayout(reloaded == layout);
  checkImportLayout(vltjc::SaveImportLayout(reloaded, kind).value() == *saved);

  // Every move keeps the same rows, numbered 1..n.
  const std::size_t row = layout.empty() ? 0 : data[0] % layout.size() + 1;
  const std::size_t moved = vltjc::moveImportLayoutRow(reloaded, row, static_cast<vltjc::ImportLayoutMove>((data[0] >> 1) % 4));
  checkImportLayout(moved <= layout.size() && (moved == 0) == layout.empty());
  checkImportLayout(reloaded.size() == layout.size());
  for (std::size_t i = 0; i < reloaded.size(); ++i) checkImportLayout(reloaded[i].FQNUMBER == i + 1);
  return 0;
}
