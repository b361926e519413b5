// One line of an import file split into the fields of its layout.
//
// Comma files: a field that starts with a double quote runs to the closing
// quote, commas inside it included; a doubled quote inside it is one quote
// followed by a blank (the second quote becomes a blank), and a field that is
// only a pair of quotes is empty. Tab files split at tabs; fixed-position
// files take each field's length in characters. In every format a field that
// starts with a double quote loses its first and last character. Fields are
// not trimmed; a line with fewer fields than the layout leaves the rest empty,
// and so does a separator that ends the line ("100,," is 100 and two empty
// fields).
//
// A line the rules cannot read is malformed, and says why, rather than
// shifting its fields: in a comma or tab file a quoted field without its
// closing quote, and in a comma file text between a closing quote and the
// next comma.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "budget/import/import_layout.h"

namespace vltjc {

enum class ImportFormat { Comma, Tab, Fixed };

// The format of a source's JCL.PRINTORDER letter: C comma, T tab, any other
// fixed position.
ImportFormat importFormatOf(std::uint8_t printOrder);

struct ImportSplit {
  std::vector<std::string> values;  // one per layout item, when well formed
  std::string malformed;            // what is wrong, empty when well formed
  bool ok() const { return malformed.empty(); }
};

ImportSplit splitImportLine(std::string_view line, ImportFormat format, std::span<const ImportLayoutItem> items);

}  // namespace vltjc
