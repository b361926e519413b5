/*
 * Maps names in report expressions to slots and reads their current values. Binding appends to
 * three parallel lists and records the slot under the upper-cased name; find turns a name into its
 * slot and kind, and value reads that slot on each call, from a record buffer or through a getter.
 * The free functions translate a table field into the type and value that expressions use.
 */
#include "platform/kits/report_builder/bind_scope.h"

#include <stdexcept>
#include <utility>

#include "platform/runtime/text.h"

namespace vlt::report_builder {

// The kind chosen here must agree with what fieldValue returns, since find reports it before a
// value is read. Integer sizes are the digits of the largest value: 255 has 3, 65535 has 5,
// 4294967295 has 10. A date keeps size 0.
BoundName describeField(const data::TableDef& table, const data::FieldDef& field) {
  BoundName bound{table.prefix + ":" + field.name, ValueKind::Number, 0, 0};
  switch (field.kind) {
    case data::FieldKind::String:
    case data::FieldKind::Memo:
    case data::FieldKind::Blob:
      bound.kind = ValueKind::Text;
      bound.size = field.width;
      break;
    case data::FieldKind::Date:
      bound.kind = ValueKind::Date;
      break;
    case data::FieldKind::Decimal:
      bound.size = field.width;
      bound.places = field.places;
      break;
    case data::FieldKind::Byte: bound.size = 3; break;
    case data::FieldKind::Short:
    case data::FieldKind::UShort: bound.size = 5; break;
    case data::FieldKind::Long:
    case data::FieldKind::ULong:
    case data::FieldKind::Time: bound.size = 10; break;
    case data::FieldKind::Real:
      bound.size = 15;
      bound.places = 6;
      break;
  }
  return bound;
}

ExpressionValue fieldValue(const data::FieldDef& field, const void* record) {
  const data::Value stored = field.access->get(record);
  switch (field.kind) {
    case data::FieldKind::String:
    case data::FieldKind::Memo:
    case data::FieldKind::Blob:
      if (const auto* text = std::get_if<std::string>(&stored)) return *text;
      // A stored value that is not text reads as empty, so the result still has the kind Text.
      return std::string();
    case data::FieldKind::Date:
      return DateValue{static_cast<int32_t>(data::detail::asInteger(stored))};
    case data::FieldKind::Decimal:
      return data::detail::asDecimal(stored, field.width, field.places);
    case data::FieldKind::Real:
      // A REAL meets the reports' exact arithmetic at six places.
      return Decimal::fromDouble(data::detail::asReal(stored), 6);
    default:
      // The integer kinds end here, Time included, which therefore takes part in expressions as a
      // plain number.
      return Decimal(static_cast<long long>(data::detail::asInteger(stored)));
  }
}

void BindScope::bindField(const data::TableDef& table, std::string_view field, const void* record) {
  const int index = table.fieldIndex(field);
  if (index < 0) throw std::logic_error("bound field " + table.prefix + ":" + std::string(field) + " does not exist");
  const data::FieldDef& def = table.fields[static_cast<std::size_t>(index)];
  BoundName name = describeField(table, def);
  const std::string key = upper(name.name);
  // Checked before anything is appended, so a repeated name leaves the lists at equal length and
  // the first binding in place.
  if (slots_.contains(key)) return;
  slots_.emplace(key, static_cast<int>(names_.size()));
  names_.push_back(std::move(name));
  // Keeps the address of the field description, so the table and its fields must outlive the scope
  // just as the buffer must.
  fields_.push_back(FieldSource{&def, record});
  values_.emplace_back();
}

void BindScope::bindValue(BoundName name, std::function<ExpressionValue()> read) {
  const std::string key = upper(name.name);
  if (slots_.contains(key)) return;
  slots_.emplace(key, static_cast<int>(names_.size()));
  names_.push_back(std::move(name));
  // An empty source keeps the slots aligned; its null field sends value to the getter.
  fields_.emplace_back();
  values_.push_back(std::move(read));
}

std::optional<ExpressionNames::Found> BindScope::find(std::string_view name) const {
  const auto slot = slots_.find(upper(name));
  if (slot == slots_.end()) return std::nullopt;
  return Found{slot->second, names_[static_cast<std::size_t>(slot->second)].kind};
}

// Expects a slot that find returned; the index is not checked here, unlike in boundField.
ExpressionValue BindScope::value(int slot) const {
  const std::size_t at = static_cast<std::size_t>(slot);
  if (fields_[at].field) return fieldValue(*fields_[at].field, fields_[at].record);
  return values_[at]();
}

}  // namespace vlt::report_builder
