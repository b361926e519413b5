// Writing a record from a form or an edited list row, and telling the person
// why it failed.
//
// writeRecord inserts the buffer, or updates the current record with it, and
// raises the standard warning of a failure: a duplicate unique key (24, with
// the key's name, "JCH:KEYJOBID"), a record that another station changed since
// it was read (38), any other failure of an insert (14) or of an update (15,
// with the table's name). It returns the run time's code: the caller stays
// where it is, and after 38 reads the record again. deleteRecord removes the
// current record and raises 17 with the table's name when that fails.
//
// duplicatedKey finds the unique key on which another record holds the
// buffer's values. It reads through a file manager of its own, so neither the
// buffer nor the current record of the caller's file manager moves; `own` is
// the position of the record being saved (0 for a new one), which does not
// count as another.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/data/file.h"

namespace vlt::ui {

template <class T>
std::string duplicatedKey(data::File<T>& file, std::int64_t own) {
  data::File<T> probe(file.name());
  if (probe.open(data::kReadOnly) != 0) return {};
  std::string found;
  const data::TableDef& def = file.def();
  for (std::size_t k = 0; k < def.keys.size() && found.empty(); ++k) {
    if (!def.keys[k].unique) continue;
    probe.record = file.record;
    if (probe.fetch(data::KeyRef<T>(static_cast<int>(k))) == 0 && probe.position() != own)
      found = def.prefix + ":" + def.keys[k].name;
  }
  (void)probe.close();
  return found;
}

// The key name comes from `duplicated`, asked only when the write found one.
[[nodiscard]] int writeRecord(data::FileBase& file, bool insert, const std::function<std::string()>& duplicated);
[[nodiscard]] int deleteRecord(data::FileBase& file);

}  // namespace vlt::ui
