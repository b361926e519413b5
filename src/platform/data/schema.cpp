/*
 * Builds checked table descriptions out of declarations, and converts or refuses the stored values
 * that the header's inline paths hand on. Fields are checked and added to def_ as they arrive;
 * keys and fills wait as text until finish() turns their names into field indexes, so they may be
 * declared ahead of the fields they name. A value that does not fit throws StoredValueOutOfRange
 * with its text alone, and withPlace makes a second exception from it that also says where the
 * value lies.
 */
#include "platform/data/schema.h"

#include <atomic>
#include <stdexcept>

#include <fmt/format.h>

namespace vlt::data {

int TableDef::fieldIndex(std::string_view name) const {
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (vlt::equalNoCase(fields[i].name, name)) return static_cast<int>(i);
  return -1;
}

int TableDef::fieldAt(std::size_t offset) const {
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i].offset == offset) return static_cast<int>(i);
  return -1;
}

// finish() asks this before it appends the key at hand, so a hit there means an earlier key is
// already auto-numbered.
int TableDef::autoNumberKey() const {
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (keys[i].autonumber) return static_cast<int>(i);
  return -1;
}

namespace detail {

// An integer counts units at `places`: 12345 with 2 places gives 123.45. `digits` serves only the
// error text here; whether the number fits the field is found out when fromValue assigns the
// result.
vlt::Decimal asDecimal(const Value& value, int digits, int places) {
  if (const auto* n = std::get_if<std::int64_t>(&value)) return vlt::Decimal::fromUnits(*n, places);
  const auto* text = std::get_if<std::string>(&value);
  if (!text || text->empty()) return vlt::Decimal::fromUnits(0, places);
  auto parsed = vlt::Decimal::parse(*text);
  // The store only ever holds text this layer wrote; anything else is damage.
  if (!parsed) throw StoredValueOutOfRange(fmt::format("\"{}\"", *text), fmt::format("DECIMAL({},{})", digits, places));
  return *parsed;
}

// Text is shown in quotes, so a stored "12" can be told from the number 12 in the message.
void integerOutOfRange(const Value& value, std::string declared) {
  std::string shown;
  if (const auto* n = std::get_if<std::int64_t>(&value)) shown = std::to_string(*n);
  else if (const auto* r = std::get_if<double>(&value)) shown = fmt::format("{}", *r);
  else if (const auto* text = std::get_if<std::string>(&value)) shown = fmt::format("\"{}\"", *text);
  throw StoredValueOutOfRange(std::move(shown), std::move(declared));
}

// Not a stored integer: an absent value (the columns of an outer join
// without a match) reads as zero; anything else cannot be this field's.
std::int64_t storedNumber(const Value& value, const char* declared) {
  // checkedInteger has already ruled this case out, but fromValue calls here directly for decimals
  // kept as integers.
  if (const auto* n = std::get_if<std::int64_t>(&value)) return *n;
  if (std::holds_alternative<std::monostate>(value)) return 0;
  // No return follows because integerOutOfRange is declared [[noreturn]].
  integerOutOfRange(value, declared);
}

}  // namespace detail

// Static because it runs while the runtime_error base is being built, before value_ and declared_
// exist.
std::string StoredValueOutOfRange::valueText(const std::string& value, const std::string& declared) {
  return fmt::format("a stored value out of range: {} does not fit the field's {}", value, declared);
}

// The base is initialised first, so the message is formatted from table, record and field before
// they are moved into the members.
StoredValueOutOfRange::StoredValueOutOfRange(const StoredValueOutOfRange& from, std::string table,
                                             std::string record, std::string field)
    : std::runtime_error(fmt::format("the company's database holds a value out of range: table {}, record {}, "
                                     "field {} holds {}, which does not fit its {}",
                                     table, record, field, from.value_, from.declared_)),
      value_(from.value_),
      declared_(from.declared_),
      table_(std::move(table)),
      record_(std::move(record)),
      field_(std::move(field)) {}

StoredValueOutOfRange StoredValueOutOfRange::withPlace(std::string table, std::string record,
                                                       std::string field) const {
  return StoredValueOutOfRange(*this, std::move(table), std::move(record), std::move(field));
}

TableBuilderBase::TableBuilderBase(std::string label, std::string prefix, std::type_index record) {
  def_.label = std::move(label);
  def_.prefix = std::move(prefix);
  def_.recordType = record;
}

void TableBuilderBase::addField(std::string name, FieldKind kind, int width, int places, std::size_t offset,
                                std::shared_ptr<const FieldAccess> access) {
  if (name.empty()) throw std::logic_error(fmt::format("table {}: a field without a name", def_.label));
  // The lookup ignores case, so "Id" after "ID" counts as declared twice.
  if (def_.fieldIndex(name) >= 0)
    throw std::logic_error(fmt::format("table {}: field {} declared twice", def_.label, name));
  def_.fields.push_back(FieldDef{std::move(name), kind, width, places, offset, std::move(access)});
}

// Both lists grow together: finish() pairs a key with its options by position. The components are
// copied because the view may not outlive the call.
void TableBuilderBase::addKey(std::string name, std::string_view components, key_options::Option options) {
  pendingKeys_.emplace_back(std::move(name), std::string(components));
  pendingOptions_.push_back(options);
}

void TableBuilderBase::addFill(std::string_view field, std::string_view from, std::string_view when,
                               std::vector<std::int64_t> whenIn) {
  pendingFills_.push_back({std::string(field), std::string(from), std::string(when), std::move(whenIn)});
}

// To be run once for each builder: def_ keeps its keys and the pending lists are not emptied, so a
// second run would refuse the first key as declared twice.
TableDef TableBuilderBase::finish() {
  using namespace key_options;
  if (def_.label.empty()) throw std::logic_error("a table without a label");
  if (def_.fields.empty()) throw std::logic_error(fmt::format("table {} has no fields", def_.label));
  for (const PendingFill& pending : pendingFills_) {
    FieldFill fill{def_.fieldIndex(pending.field), def_.fieldIndex(pending.from), def_.fieldIndex(pending.when),
                   pending.whenIn};
    if (fill.field < 0 || fill.from < 0 || fill.when < 0 || fill.whenIn.empty())
      throw std::logic_error(fmt::format("table {}: the fill of {} names no field or no value", def_.label,
                                         pending.field));
    def_.fills.push_back(std::move(fill));
  }
  for (std::size_t k = 0; k < pendingKeys_.size(); ++k) {
    const auto& [name, list] = pendingKeys_[k];
    const unsigned options = pendingOptions_[k];
    KeyDef key;
    key.name = name;
    // Each option is one bit: Unique | AutoNumber is 5, which sets unique and autonumber and
    // leaves nocase false. AutoNumber alone does not make a key unique.
    key.unique = options & Unique;
    key.nocase = options & NoCase;
    key.autonumber = options & AutoNumber;
    for (const KeyDef& other : def_.keys)
      if (vlt::equalNoCase(other.name, name))
        throw std::logic_error(fmt::format("table {}: key {} declared twice", def_.label, name));
    std::string_view rest = list;
    // For "-Day, Id" the first pass yields Day descending and leaves " Id"; the second trims that
    // and finds no comma. The body runs at least once, so an empty list, like a trailing comma,
    // yields an empty part, which matches no field and throws.
    while (true) {
      const std::size_t comma = rest.find(',');
      std::string_view part = vlt::trimmed(rest.substr(0, comma));
      KeyComponent component;
      if (!part.empty() && part.front() == '-') {
        component.descending = true;
        part = vlt::trimmed(part.substr(1));
      } else if (!part.empty() && part.front() == '+') {
        part = vlt::trimmed(part.substr(1));
      }
      component.field = def_.fieldIndex(part);
      if (component.field < 0)
        throw std::logic_error(
            fmt::format("table {}: key {} names \"{}\", which is not a field", def_.label, name, part));
      // Wide decimals are stored as text, whose order is not the numbers'.
      if (def_.fields[component.field].kind == FieldKind::Decimal &&
          def_.fields[component.field].store() == StoreType::Text)
        throw std::logic_error(fmt::format("table {}: key {} orders by {}, a decimal of more than {} digits",
                                           def_.label, name, part, kMaxIntegerDecimalDigits));
      // Direction is not compared, so "Id,-Id" is a repeat too.
      for (const KeyComponent& seen : key.components)
        if (seen.field == component.field)
          throw std::logic_error(fmt::format("table {}: key {} repeats {}", def_.label, name, part));
      key.components.push_back(component);
      // Must come before the prefix is removed: npos + 1 wraps to 0, and the last part would be
      // read again.
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
    if (key.autonumber) {
      if (def_.autoNumberKey() >= 0)
        throw std::logic_error(fmt::format("table {}: more than one auto-numbered key", def_.label));
      // back() is valid because the loop above has stored at least one component.
      const FieldDef& last = def_.fields[key.components.back().field];
      // Decimals of up to 18 digits also count as isInteger(), hence the separate test of the
      // kind.
      if (!last.isInteger() || last.kind == FieldKind::Decimal)
        throw std::logic_error(
            fmt::format("table {}: key {} numbers {}, which is not an integer", def_.label, name, last.name));
    }
    def_.keys.push_back(std::move(key));
  }
  // Shared by all builders and atomic, so tables built on different threads still get different
  // serials. The first is 1; 0 stays the mark of a TableDef that finish() has not numbered.
  static std::atomic<std::uint64_t> built{0};
  def_.serial = ++built;
  return def_;
}

}  // namespace vlt::data
