// A record buffer's fields as the store holds them, for comparing a record
// written with the one read back.
#pragma once

#include <vector>

#include "platform/data/schema.h"

namespace vlt::test {

inline std::vector<vlt::data::Value> bufferValues(const vlt::data::TableDef& def, const void* record) {
  std::vector<vlt::data::Value> values;
  for (const vlt::data::FieldDef& field : def.fields) values.push_back(field.access->get(record));
  return values;
}

}  // namespace vlt::test
