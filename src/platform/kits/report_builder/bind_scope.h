// The names one run of a report form binds: what its filter, order, group
// keys and items may refer to.
//
// A name stands either for a field of a record buffer (read through the
// table's field descriptions, so it is always the buffer's value as it stands
// when the expression is evaluated) or for a value the form keeps itself
// (the company name, a key handed over), read through a getter. Each carries
// its type, size and places as the designer shows them. Names are matched
// without regard to case; binding a name twice keeps the first.
//
// A scope belongs to one run on one thread and is dropped with it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/data/schema.h"
#include "platform/runtime/expression.h"

namespace vlt::report_builder {

struct BoundName {
  std::string name;
  ValueKind kind = ValueKind::Number;
  int size = 0;    // characters of a text, digits of a number
  int places = 0;  // places of a number
};

class BindScope : public ExpressionNames {
 public:
  // A field of `table`, read from `record` (the buffer must outlive the scope).
  // Throws std::logic_error when the table has no such field: a form's
  // declaration is wrong, not the user's input.
  void bindField(const data::TableDef& table, std::string_view field, const void* record);
  void bindValue(BoundName name, std::function<ExpressionValue()> read);

  std::optional<Found> find(std::string_view name) const override;
  ExpressionValue value(int slot) const override;

  const std::vector<BoundName>& names() const { return names_; }
  // The table field a slot reads and the buffer it reads it from; nullptr
  // for a value the form keeps.
  const data::FieldDef* boundField(int slot) const { return fields_.at(static_cast<std::size_t>(slot)).field; }
  const void* boundRecord(int slot) const { return fields_.at(static_cast<std::size_t>(slot)).record; }
  std::size_t size() const { return names_.size(); }

 private:
  struct FieldSource {
    const data::FieldDef* field = nullptr;
    const void* record = nullptr;
  };
  std::vector<BoundName> names_;
  std::vector<FieldSource> fields_;                       // per slot; field null for a value
  std::vector<std::function<ExpressionValue()>> values_;  // per slot
  std::unordered_map<std::string, int> slots_;            // upper-cased name -> slot
};

// How a field of a table reads in an expression.
BoundName describeField(const data::TableDef& table, const data::FieldDef& field);
ExpressionValue fieldValue(const data::FieldDef& field, const void* record);

}  // namespace vlt::report_builder
