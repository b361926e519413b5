// The records a form holds open, handed to a keyed report form so that the
// document prints them as they stand, saved or not: a new order or line,
// an edited amount, the contract the document is for. Printing writes
// nothing.
//
// The print step makes its rows from these records in place of the stored
// ones of their tables (form_view.h): the held records of the view's primary
// table are its rows, a joined table that is held gives its held records
// that match the join, any other its stored records. A hand-over without
// records of the primary table prints the stored rows.
//
// The caller hands them to the forms it opens while a HeldRecordsHandOver
// lives (the session's form keys hold them, form_keys.h):
//
//   HeldRecords held;
//   held.hold(Access_JCCOH, JCCOH).hold(JCHeader, jobForTheDocument);
//   const HeldRecordsHandOver handOver(std::move(held));
//   openProcedure("PrintOwnerChangeOrderDW");
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/data/schema.h"

namespace vlt::forms {

class HeldRecords {
 public:
  using Fields = std::vector<data::Value>;  // a record's fields, in its table's order

  template <class FileT>
  HeldRecords& hold(const FileT& file, const typename FileT::Record& record) {
    return add(file.def(), &record);
  }
  bool empty() const { return tables_.empty(); }
  // The table's held records; nullptr when none is held.
  const std::vector<Fields>* of(const data::TableDef& table) const;
  // The first held record of the file's table.
  template <class FileT>
  std::optional<typename FileT::Record> first(const FileT& file) const {
    const std::vector<Fields>* held = of(file.def());
    if (!held || held->empty()) return std::nullopt;
    typename FileT::Record record{};
    restore(file.def(), held->front(), &record);
    return record;
  }
  // Puts a held record's fields into a record of its table.
  static void restore(const data::TableDef& table, const Fields& fields, void* record);

 private:
  HeldRecords& add(const data::TableDef& table, const void* record);
  std::vector<std::pair<const data::TableDef*, std::vector<Fields>>> tables_;
};

// Hands records to the report forms opened while it lives; none afterwards,
// however the caller's print ends.
class HeldRecordsHandOver {
 public:
  explicit HeldRecordsHandOver(HeldRecords held);
  ~HeldRecordsHandOver();
  HeldRecordsHandOver(const HeldRecordsHandOver&) = delete;
  HeldRecordsHandOver& operator=(const HeldRecordsHandOver&) = delete;
};

}  // namespace vlt::forms
