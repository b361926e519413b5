// A line of an import file may hold anything: NUL, stray quotes, bytes of
// any encoding, any length. Splitting, converting and checking it never
// crash; a well-formed line gives one value per layout item; a comma or tab
// line without quotes splits exactly at its separators, and a fixed line's
// values put together are the line itself.
//
// Input: one byte choosing the format (C, T, F) and the kind, the layout
// text, a NUL, then the line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "budget/import/import_line.h"

namespace {

void checkImportLine(bool condition) {
  if (!condition) std::abort();
}

std::vector<std::string> plainFields(std::string_view line, char separator, std::size_t count) {
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  std::vector<std::string> fields;
  std::size_t from = 0;
  while (fields.size() < count) {
    if (from > line.size()) {
      fields.emplace_back();
      continue;
    }
    const std::size_t stop = line.find(separator, from);
    fields.emplace_back(line.substr(from, stop == std::string_view::npos ? std::string_view::npos : stop - from));
    from = stop == std::string_view::npos ? line.size() + 1 : stop + 1;
  }
  return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static constexpr char kFormats[] = {'C', 'T', 'F'};
  const char letter = kFormats[data[0] % 3];
  const vltjc::ImportFormat format = vltjc::importFormatOf(static_cast<std::uint8_t>(letter));
  const vltjc::ImportKind kind = (data[0] & 4) ? vltjc::ImportKind::BillingPhase : vltjc::ImportKind::Estimate;
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t stop = rest.find('\0');
  const std::string_view layoutText = rest.substr(0, stop);
  const std::string_view line = stop == std::string_view::npos ? std::string_view() : rest.substr(stop + 1);
  const std::vector<vltjc::ImportLayoutItem> items = vltjc::importLayoutItems(layoutText);

  const vltjc::ImportSplit split = vltjc::splitImportLine(line, format, items);
  if (split.ok()) checkImportLine(split.values.size() == items.size());
  const vltjc::ImportSplit again = vltjc::splitImportLine(line, format, items);
  checkImportLine(again.malformed == split.malformed && again.values == split.values);

  if (split.ok() && line.find('"') == std::string_view::npos) {
    if (format == vltjc::ImportFormat::Comma) checkImportLine(split.values == plainFields(line, ',', items.size()));
    if (format == vltjc::ImportFormat::Tab) checkImportLine(split.values == plainFields(line, '\t', items.size()));
    if (format == vltjc::ImportFormat::Fixed) {
      std::string joined;
      for (const std::string& value : split.values) joined += value;
      std::string_view trimmed = line;
      while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
      checkImportLine(trimmed.starts_with(joined));
    }
  }

  auto imported = vltjc::readImportLine(line, format, items, kind);
  if (!split.ok()) checkImportLine(!imported.ok());
  if (!imported.ok() || kind != vltjc::ImportKind::Estimate) return 0;
  vltjc::ImportLine checked = imported.value();
  vltjc::ImportCheckRules rules;
  rules.layoutHasDescription = vltjc::importLayoutHas(items, 'D');
  rules.missingCode = static_cast<vltjc::MissingCodeRule>((data[0] >> 3) % 3);
  rules.codeInDictionary = [](std::string_view code) { return code.size() % 2 == 0; };
  rules.vendorExists = [](std::uint32_t vendor) { return vendor % 2 == 0; };
  std::vector<vltjc::NewImportCode> newCodes;
  const vltjc::ImportLineCheck check = vltjc::CheckImportLine(checked, rules, newCodes);
  checkImportLine(check.text.size() <= 50 * 4);
  checkImportLine(newCodes.size() <= 1);
  if (check.status == vltjc::ImportLineStatus::Rejected) checkImportLine(newCodes.empty() && !check.text.empty());
  return 0;
}
