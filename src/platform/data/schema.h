// What a table is: its label, prefix, fields and keys, described once from the
// C++ declaration and read by the store to build the schema, the indexes and
// every statement.
//
// A field's value crosses into the store as a neutral Value: integers (every
// integer kind, dates, times, and decimals of up to 18 digits as a count of
// units at their places), doubles (REAL), and text or bytes (STRING, MEMO,
// BLOB, and wider decimals as their canonical text). A STRING is clipped: its
// trailing blanks are never stored. A field reads and writes its record member
// through type-erased accessors, so the store works on any record.
//
// A key is a list of components (field index, descending flag) with options:
// unique or duplicates, case-insensitive text, auto-numbered last component.
// KeyRef<Table> names a key of one table, so handing a key of another table
// to a file manager does not compile.
//
// TableBuilder checks the declaration as it builds it: unknown or repeated
// field names, empty keys, more than one auto-numbered key or an auto-number
// on a field that is not an integer all throw std::logic_error, so a bad
// declaration stops the program at start-up rather than misbehaving later.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/data/columns.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/text.h"

namespace vlt::data {

using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

enum class FieldKind { String, Byte, Short, UShort, Long, ULong, Real, Decimal, Date, Time, Memo, Blob };

// How the store holds a field.
enum class StoreType { Integer, Real, Text, Blob };

// Decimals up to this many digits fit a 64-bit count of units.
inline constexpr int kMaxIntegerDecimalDigits = 18;

// Reads and writes one member of a record.
class FieldAccess {
 public:
  virtual ~FieldAccess() = default;
  virtual Value get(const void* record) const = 0;
  virtual void set(void* record, const Value& value) const = 0;
  virtual void clear(void* record) const = 0;
};

struct FieldDef {
  std::string name;
  FieldKind kind = FieldKind::Long;
  int width = 0;   // characters of a STRING, digits of a DECIMAL
  int places = 0;  // places of a DECIMAL
  std::size_t offset = 0;  // the member's place in its record: identifies it
  std::shared_ptr<const FieldAccess> access;

  StoreType store() const {
    switch (kind) {
      case FieldKind::String:
      case FieldKind::Memo:
        return StoreType::Text;
      case FieldKind::Blob:
        return StoreType::Blob;
      case FieldKind::Real:
        return StoreType::Real;
      case FieldKind::Decimal:
        return width <= kMaxIntegerDecimalDigits ? StoreType::Integer : StoreType::Text;
      default:
        return StoreType::Integer;
    }
  }
  bool isText() const { return kind == FieldKind::String || kind == FieldKind::Memo; }
  bool isInteger() const { return store() == StoreType::Integer; }
};

struct KeyComponent {
  int field = 0;  // index into TableDef::fields
  bool descending = false;
};

namespace key_options {
enum Option : unsigned {
  Duplicates = 0,
  Unique = 1u << 0,
  NoCase = 1u << 1,
  AutoNumber = 1u << 2,
};
constexpr Option operator|(Option a, Option b) { return Option(unsigned(a) | unsigned(b)); }
}  // namespace key_options

struct KeyDef {
  std::string name;
  std::vector<KeyComponent> components;
  bool unique = false;
  bool nocase = false;
  bool autonumber = false;
};

// A field a stored table gains later that takes, once, another field's value
// in the rows the table already holds: a setting that moves out of a shared
// field keeps its stored value. Only rows whose `when` field holds one of
// `whenIn` and whose `from` field is not zero are filled.
struct FieldFill {
  int field = -1;
  int from = -1;
  int when = -1;
  std::vector<std::int64_t> whenIn;
};

struct TableDef {
  std::string label;
  std::string prefix;
  std::vector<FieldDef> fields;
  std::vector<KeyDef> keys;
  std::vector<FieldFill> fills;
  std::type_index recordType = typeid(void);
  // Different for every declaration built, so a store can keep what it
  // derives from one (statements, their text) under a short key.
  std::uint64_t serial = 0;

  // Index of the field with that name (case-insensitive, as the store's
  // column names are), or -1.
  int fieldIndex(std::string_view name) const;
  // Index of the field whose member sits at that offset, or -1.
  int fieldAt(std::size_t offset) const;
  // The auto-numbered key, or -1.
  int autoNumberKey() const;
  // Whether text comparisons on this component ignore case.
  bool nocase(const KeyDef& key, const KeyComponent& component) const {
    return key.nocase && fields.at(component.field).isText();
  }
};

template <class Table>
struct KeyRef {
  int index;
  constexpr explicit KeyRef(int i) : index(i) {}
};

// ---- values of each column type ---------------------------------------------

// A stored value its field cannot take: a number wider than the field's type
// or digits, text where a number belongs. The store only ever holds what this
// layer wrote, so such a value is damage done from outside; reading it never
// wraps it into another number. Thrown first with the value alone (by
// fromValue); the file manager that read the row throws it again naming the
// table, the record and the field (withPlace), so the person can find it.
class StoredValueOutOfRange : public std::runtime_error {
 public:
  StoredValueOutOfRange(std::string value, std::string declared)
      : std::runtime_error(valueText(value, declared)), value_(std::move(value)), declared_(std::move(declared)) {}

  // The same damage, placed: "table JCLimits, record LimitID 10, field FPTO".
  StoredValueOutOfRange withPlace(std::string table, std::string record, std::string field) const;

  const std::string& table() const { return table_; }
  const std::string& record() const { return record_; }
  const std::string& field() const { return field_; }

 private:
  StoredValueOutOfRange(const StoredValueOutOfRange& from, std::string table, std::string record, std::string field);
  static std::string valueText(const std::string& value, const std::string& declared);

  std::string value_, declared_, table_, record_, field_;
};

namespace detail {

template <class T>
struct IsDayCount : std::false_type {};
template <class Tag>
struct IsDayCount<DayCount<Tag>> : std::true_type {};

// Inline: every integer and decimal field of every row read goes through them.
inline std::int64_t asInteger(const Value& value) {
  if (const auto* n = std::get_if<std::int64_t>(&value)) return *n;
  if (const auto* r = std::get_if<double>(&value)) return static_cast<std::int64_t>(*r);
  return 0;
}
inline double asReal(const Value& value) {
  if (const auto* r = std::get_if<double>(&value)) return *r;
  if (const auto* n = std::get_if<std::int64_t>(&value)) return static_cast<double>(*n);
  return 0.0;
}
vlt::Decimal asDecimal(const Value& value, int digits, int places);

// An integer field's stored value, checked to fit the member's type: a
// number, or nothing (blank); anything else throws StoredValueOutOfRange.
[[noreturn]] void integerOutOfRange(const Value& value, std::string declared);
std::int64_t storedNumber(const Value& value, const char* declared);

template <class M>
const char* integerTypeName() {
  if constexpr (std::is_same_v<M, std::uint8_t>) return "BYTE";
  else if constexpr (std::is_same_v<M, std::int16_t>) return "SHORT";
  else if constexpr (std::is_same_v<M, std::uint16_t>) return "USHORT";
  else if constexpr (std::is_same_v<M, std::int32_t>) return "LONG";
  else if constexpr (std::is_same_v<M, std::uint32_t>) return "ULONG";
  else return "integer";
}

template <class M>
M checkedInteger(const Value& value, const char* declared) {
  const std::int64_t* stored = std::get_if<std::int64_t>(&value);
  const std::int64_t number = stored ? *stored : storedNumber(value, declared);
  if (!std::in_range<M>(number)) integerOutOfRange(value, declared);
  return static_cast<M>(number);
}

}  // namespace detail

// The store's value of a field member.
template <class M>
Value toValue(const M& member) {
  if constexpr (vlt::IsText<M>::value) {
    return member.str();
  } else if constexpr (vlt::IsDecimalField<M>::value) {
    if constexpr (M::digits <= kMaxIntegerDecimalDigits)
      return static_cast<std::int64_t>(member.value().units());
    else
      return member.value().toString();
  } else if constexpr (detail::IsDayCount<M>::value) {
    return std::int64_t{member.value};
  } else if constexpr (std::is_same_v<M, MEMO> || std::is_same_v<M, BLOB>) {
    return member.value;
  } else if constexpr (std::is_same_v<M, double>) {
    return member;
  } else {
    static_assert(std::is_integral_v<M>, "not a column type");
    return static_cast<std::int64_t>(member);
  }
}

// Stores a value of the store into a field member; an absent value (the
// columns of an outer join without a match) clears it.
template <class M>
void fromValue(M& member, const Value& value) {
  if constexpr (vlt::IsText<M>::value) {
    if (const auto* text = std::get_if<std::string>(&value))
      member = *text;
    else
      member.clear();
  } else if constexpr (vlt::IsDecimalField<M>::value) {
    const vlt::Decimal stored = M::digits <= kMaxIntegerDecimalDigits
                                    ? vlt::Decimal::fromUnits(detail::storedNumber(value, "DECIMAL"), M::places)
                                    : detail::asDecimal(value, M::digits, M::places);
    try {
      member = stored;
    } catch (const vlt::DecimalOverflow&) {
      throw StoredValueOutOfRange(stored.toString(), "DECIMAL(" + std::to_string(M::digits) + "," +
                                                         std::to_string(M::places) + ")");
    }
  } else if constexpr (detail::IsDayCount<M>::value) {
    member.value = detail::checkedInteger<std::int32_t>(value, "date or time");
  } else if constexpr (std::is_same_v<M, MEMO> || std::is_same_v<M, BLOB>) {
    if (const auto* text = std::get_if<std::string>(&value))
      member.value = *text;
    else
      member.value.clear();
  } else if constexpr (std::is_same_v<M, double>) {
    member = detail::asReal(value);
  } else {
    member = detail::checkedInteger<M>(value, detail::integerTypeName<M>());
  }
}

// Reads and writes a member of type M at a fixed place in a record. Keyed on
// the member's type alone, so every table with a STRING<10> shares one set
// of these functions instead of instantiating its own.
template <class M>
class MemberAccess final : public FieldAccess {
 public:
  explicit MemberAccess(std::size_t offset) : offset_(offset) {}
  Value get(const void* record) const override { return toValue(*member(const_cast<void*>(record))); }
  void set(void* record, const Value& value) const override { fromValue(*member(record), value); }
  void clear(void* record) const override { *member(record) = M{}; }

 private:
  M* member(void* record) const { return std::launder(reinterpret_cast<M*>(static_cast<char*>(record) + offset_)); }
  std::size_t offset_;
};

// Where a member sits in its record. One default-constructed record of each
// type serves as the measure, so no pointer arithmetic on null is needed; it
// is built out of line, once, rather than inside every member type's
// function (a record of a few hundred fields is large).
template <class Record>
[[gnu::noinline]] const Record& offsetProbe() {
  static const Record probe{};
  return probe;
}

template <class Record, class M>
std::size_t memberOffset(M Record::*member) {
  const Record& probe = offsetProbe<Record>();
  return static_cast<std::size_t>(reinterpret_cast<const char*>(&(probe.*member)) -
                                  reinterpret_cast<const char*>(&probe));
}

// A field named by its member: the record type and the member's place.
struct FieldRef {
  std::type_index record = typeid(void);
  std::size_t offset = 0;
};

template <class Record, class M>
FieldRef fieldRef(M Record::*member) {
  return FieldRef{typeid(Record), memberOffset(member)};
}

// ---- building a description ---------------------------------------------------

class TableBuilderBase {
 public:
  TableBuilderBase(std::string label, std::string prefix, std::type_index record);

 protected:
  void addField(std::string name, FieldKind kind, int width, int places, std::size_t offset,
                std::shared_ptr<const FieldAccess> access);
  void addKey(std::string name, std::string_view components, key_options::Option options);
  void addFill(std::string_view field, std::string_view from, std::string_view when,
               std::vector<std::int64_t> whenIn);
  TableDef finish();

 private:
  struct PendingFill {
    std::string field, from, when;
    std::vector<std::int64_t> whenIn;
  };
  TableDef def_;
  std::vector<PendingFill> pendingFills_;  // checked once all fields are known
  std::vector<std::pair<std::string, std::string>> pendingKeys_;  // checked once all fields are known
  std::vector<key_options::Option> pendingOptions_;
};

template <class Record>
class TableBuilder : public TableBuilderBase {
 public:
  TableBuilder(std::string label, std::string prefix)
      : TableBuilderBase(std::move(label), std::move(prefix), typeid(Record)) {}

  // Out of line: a declaration chains hundreds of these calls in one
  // function, which the optimiser would otherwise have to digest whole.
  template <class M>
  [[gnu::noinline]] TableBuilder& field(const char* name, M Record::*member) {
    auto [kind, width, places] = describe<M>();
    const std::size_t offset = memberOffset(member);
    addField(name, kind, width, places, offset, std::make_shared<MemberAccess<M>>(offset));
    return *this;
  }

  // components: field names separated by commas, "-" before a descending one.
  [[gnu::noinline]] TableBuilder& key(const char* name, std::string_view components,
                                      key_options::Option options) {
    addKey(name, components, options);
    return *this;
  }

  // A field filled once from another when the stored table gains it (FieldFill).
  [[gnu::noinline]] TableBuilder& fill(std::string_view field, std::string_view from, std::string_view when,
                                       std::vector<std::int64_t> whenIn) {
    addFill(field, from, when, std::move(whenIn));
    return *this;
  }

  TableDef build() { return finish(); }

 private:
  struct Shape {
    FieldKind kind;
    int width;
    int places;
  };
  template <class M>
  static constexpr Shape describe() {
    if constexpr (vlt::IsText<M>::value) {
      return {FieldKind::String, static_cast<int>(M::width), 0};
    } else if constexpr (vlt::IsDecimalField<M>::value) {
      return {FieldKind::Decimal, M::digits, M::places};
    } else if constexpr (std::is_same_v<M, DayCount<DateTag>>) {
      return {FieldKind::Date, 0, 0};
    } else if constexpr (std::is_same_v<M, DayCount<TimeTag>>) {
      return {FieldKind::Time, 0, 0};
    } else if constexpr (std::is_same_v<M, MEMO>) {
      return {FieldKind::Memo, 0, 0};
    } else if constexpr (std::is_same_v<M, BLOB>) {
      return {FieldKind::Blob, 0, 0};
    } else if constexpr (std::is_same_v<M, double>) {
      return {FieldKind::Real, 0, 0};
    } else if constexpr (std::is_same_v<M, std::uint8_t>) {
      return {FieldKind::Byte, 0, 0};
    } else if constexpr (std::is_same_v<M, std::int16_t>) {
      return {FieldKind::Short, 0, 0};
    } else if constexpr (std::is_same_v<M, std::uint16_t>) {
      return {FieldKind::UShort, 0, 0};
    } else if constexpr (std::is_same_v<M, std::int32_t>) {
      return {FieldKind::Long, 0, 0};
    } else if constexpr (std::is_same_v<M, std::uint32_t>) {
      return {FieldKind::ULong, 0, 0};
    } else {
      static_assert(sizeof(M) == 0, "not a column type of declare.h");
    }
  }
};

}  // namespace vlt::data
