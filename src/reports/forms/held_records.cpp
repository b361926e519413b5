/*
 * Copies held records out as field values, grouped by the address of their table's definition, and
 * keeps them in the session's form keys while a hand-over object lives.
 */
#include "reports/forms/held_records.h"

#include "reports/forms/form_keys.h"

namespace vlt::forms {

const std::vector<HeldRecords::Fields>* HeldRecords::of(const data::TableDef& table) const {
  for (const auto& [def, records] : tables_)
    if (def == &table) return &records;
  return nullptr;
}

void HeldRecords::restore(const data::TableDef& table, const Fields& fields, void* record) {
  // `fields` must have at least as many values as the table has fields, in the same order, as
  // add() makes them.
  for (std::size_t f = 0; f < table.fields.size(); ++f) table.fields[f].access->set(record, fields[f]);
}

HeldRecords& HeldRecords::add(const data::TableDef& table, const void* record) {
  Fields fields;
  fields.reserve(table.fields.size());
  for (const data::FieldDef& field : table.fields) fields.push_back(field.access->get(record));
  for (auto& [def, records] : tables_)
    if (def == &table) {
      records.push_back(std::move(fields));
      return *this;
    }
  tables_.emplace_back(&table, std::vector<Fields>{std::move(fields)});
  return *this;
}

// Hand-overs do not nest: a second one replaces the first one's records, and the end of either
// leaves none.
HeldRecordsHandOver::HeldRecordsHandOver(HeldRecords held) { formKeys().held = std::move(held); }

HeldRecordsHandOver::~HeldRecordsHandOver() { formKeys().held = HeldRecords(); }

}  // namespace vlt::forms
