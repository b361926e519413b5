/*
 * Turns a member's view, filter and order into rows that appear one at a time in this thread's
 * record buffers, which the compiled filter, the order keys and the caller's bound names all read.
 * Opening settles the filter text first, then the order, and from these decides whether the rows
 * come straight from the store, are read whole and sorted in memory, or are built from held
 * records. Stepping then either advances the store's view, testing the filter as it goes, or puts
 * kept rows back into the buffers. The choice of fields and the job restriction must be given
 * before opening, because they shape the view. A row is valid until the next step overwrites the
 * buffers.
 */
#include "reports/forms/form_view.h"

#include <algorithm>
#include <compare>
#include <stdexcept>
#include <utility>

#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/ui/message.h"

namespace vlt::forms {

namespace {

using report_builder::BindScope;

// The join of the view's table `t` ("JCCOD:JobID, JCCOD:CostCode"): for
// each of its join key's leading fields, the table above it and the field
// there whose value it matches.
struct JoinField {
  // Both members are positions: the table's place in member.view, below the joined table's own,
  // and the field's place in that table's fields, not its offset in the record.
  std::size_t table;
  std::size_t field;
};
// The result keeps the order of the names in linkedOn, and callers match entry i with component i
// of the join key, so reordering the names changes what is joined.
std::vector<JoinField> joinFields(const FormMember& member, std::size_t t) {
  std::vector<JoinField> fields;
  std::string_view linkedOn = member.view[t].linkedOn;
  while (!linkedOn.empty()) {
    const std::size_t comma = linkedOn.find(',');
    const std::string_view name = trimmed(linkedOn.substr(0, comma));
    // Without the test for npos, adding 1 would wrap to 0 and the last name would be parsed again
    // without end.
    linkedOn = comma == std::string_view::npos ? std::string_view() : linkedOn.substr(comma + 1);
    const std::size_t colon = name.find(':');
    bool found = false;
    // The first table above with that prefix and field wins. A name without a colon skips the
    // search and ends in the throw below, as does one whose table comes later in the view.
    for (std::size_t above = 0; above < t && colon != std::string_view::npos && !found; ++above) {
      const data::TableDef& def = *member.view[above].table;
      const int field = def.prefix == name.substr(0, colon) ? def.fieldIndex(name.substr(colon + 1)) : -1;
      if (field < 0) continue;
      fields.push_back({above, static_cast<std::size_t>(field)});
      found = true;
    }
    if (!found) throw std::logic_error("form " + member.type + " joins on " + std::string(name) + ", not in its view");
  }
  return fields;
}

// The same join as joinFields finds, in the same order, but given as record type and offset, the
// form the view takes.
std::vector<data::FieldRef> linkedFields(const FormMember& member, std::size_t t) {
  std::vector<data::FieldRef> fields;
  for (const JoinField& join : joinFields(member, t)) {
    const data::TableDef& def = *member.view[join.table].table;
    fields.push_back(data::FieldRef{def.recordType, def.fields[join.field].offset});
  }
  return fields;
}

// The position in table.keys, by exact name. A key that does not exist is a mistake in the
// member's declaration, so it throws rather than returning an error to show.
int keyIndex(const data::TableDef& table, std::string_view key) {
  for (std::size_t k = 0; k < table.keys.size(); ++k)
    if (table.keys[k].name == key) return static_cast<int>(k);
  throw std::logic_error("table " + table.label + " has no key " + std::string(key));
}

// The store's form of a value compared with a field, when it converts
// exactly; a value that would have to be rounded or cut is left to the
// filter alone, so the store never narrows the rows more than the filter.
std::optional<data::Value> exactStoreValue(const data::FieldDef& field, const ExpressionValue& value) {
  // A text field takes a text value alone, without its trailing blanks; a number or date compared
  // with it is left to the filter.
  if (field.isText()) {
    if (const auto* text = std::get_if<std::string>(&value)) return clip(*text);
    return std::nullopt;
  }
  if (std::holds_alternative<std::string>(value)) return std::nullopt;
  // A date takes part as its day number, the same reading compareFormValues gives it.
  const Decimal number = std::holds_alternative<DateValue>(value) ? Decimal(std::get<DateValue>(value).day)
                                                                  : std::get<Decimal>(value);
  switch (field.kind) {
    case data::FieldKind::Real:
    case data::FieldKind::Blob:
      return std::nullopt;
    case data::FieldKind::Decimal: {
      // For a field of width 9 with 2 places, 12.5 goes to the store as 1250 units. 12.345 is
      // refused because rounding changes it, and 12345678 because its 8 integer digits exceed the
      // 7 the field has room for.
      if (field.width > data::kMaxIntegerDecimalDigits || number.round(field.places) != number) return std::nullopt;
      if (number.integerDigits() > field.width - field.places) return std::nullopt;
      return static_cast<std::int64_t>(number.rescaled(field.places).units());
    }
    default:
      // Fractions are refused, and 18 digits is the limit because every 18-digit number fits a
      // 64-bit integer while some 19-digit ones do not.
      if (number.truncate(0) != number || number.integerDigits() > 18) return std::nullopt;
      return static_cast<std::int64_t>(number.toInt64());
  }
}

// Two field values as a join matches them: texts without trailing blanks.
data::Value joinValue(const data::Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return clip(*text);
  return value;
}

data::Op storeOp(Relation relation) {
  switch (relation) {
    case Relation::Equal: return data::Op::Eq;
    case Relation::NotEqual: return data::Op::Ne;
    case Relation::Less: return data::Op::Lt;
    case Relation::Greater: return data::Op::Gt;
    case Relation::LessEqual: return data::Op::Le;
    case Relation::GreaterEqual: return data::Op::Ge;
  }
  return data::Op::Eq;
}

}  // namespace

// One text operand makes the whole comparison a text one, in which a number or date on the other
// side counts as empty text. Otherwise dates and numbers mix freely, a date standing for its day
// number. Text comparison is case-sensitive, and "A12" equals "A12" followed by blanks.
std::strong_ordering compareFormValues(const ExpressionValue& a, const ExpressionValue& b) {
  if (kindOf(a) == ValueKind::Text || kindOf(b) == ValueKind::Text) {
    const auto* x = std::get_if<std::string>(&a);
    const auto* y = std::get_if<std::string>(&b);
    return clip(x ? *x : std::string()) <=> clip(y ? *y : std::string());
  }
  const auto number = [](const ExpressionValue& v) {
    return std::holds_alternative<DateValue>(v) ? Decimal(std::get<DateValue>(v).day) : std::get<Decimal>(v);
  };
  return number(a) <=> number(b);
}

// A kept row. For a table with a list in fields_, its values stand in that list's order; otherwise
// they are the whole record in the definition's field order. The keys run parallel to order_, so
// sorting needs no buffers.
struct FormRows::Stored {
  std::vector<std::vector<data::Value>> records;  // per table of the view
  std::vector<ExpressionValue> keys;
};

// Nothing is read until open(). The member is kept by reference too, so it must live as long as
// the rows.
FormRows::FormRows(const FormMember& member, const BindScope& names, std::function<void()> eachRow,
                   const HeldRecords* held)
    : member_(member), names_(names), eachRow_(std::move(eachRow)), held_(held) {}

// Defined here because Stored is incomplete in the header, and destroying the vector of them needs
// the full type.
FormRows::~FormRows() = default;

// Needs planOrder() and chooseFields() to have run, since it takes the join key from the one and
// the projection from the other.
void FormRows::buildView() {
  view_ = std::make_unique<data::View>(memberTable(*member_.view.front().table).file);
  for (std::size_t t = 1; t < member_.view.size(); ++t) {
    const FormTable& table = member_.view[t];
    // orderJoinKey_ may replace the declared key of the first joined table alone. It begins with
    // the same joined fields, so the linked fields still line up with its components.
    const int key = t == 1 && orderJoinKey_ >= 0 ? orderJoinKey_ : keyIndex(*table.table, table.joinKey);
    view_->joinBy(memberTable(*table.table).file, key, true, linkedFields(member_, t));
  }
  std::vector<data::FieldRef> projection;
  for (std::size_t t = 0; t < fields_.size(); ++t) {
    const data::TableDef& def = *member_.view[t].table;
    for (std::size_t field : fields_[t]) projection.push_back(data::FieldRef{def.recordType, def.fields[field].offset});
  }
  // With no projection, whole records are read.
  if (!projection.empty()) view_->project(projection);
}

void FormRows::chooseFields() {
  fields_.assign(member_.view.size(), {});
  // An eachRow_ step may read fields that no slot list mentions, so its presence keeps the records
  // whole, as does never calling readOnly().
  if (!reads_ || eachRow_) return;
  std::vector<int> slots = *reads_;
  // The filter and the order read the buffers as well; without their slots they would work on
  // fields the store never delivered.
  if (test_) test_->addSlotsRead(slots);
  for (const report_builder::OrderKey& key : order_) key.expression.addSlotsRead(slots);
  for (std::size_t t = 0; t < member_.view.size(); ++t) {
    const data::TableDef& def = *member_.view[t].table;
    // The buffer's address tells which table a slot belongs to, so two tables with fields of the
    // same name are not confused.
    const void* record = memberTable(def).record;
    std::vector<std::size_t>& fields = fields_[t];
    for (int slot : slots)
      if (const data::FieldDef* field = names_.boundField(slot); field && names_.boundRecord(slot) == record)
        fields.push_back(static_cast<std::size_t>(field - def.fields.data()));
    // A table none of whose fields is read still gives its rows: one field
    // of its first key stands for the record rather than all of them.
    if (fields.empty() && !def.keys.empty() && !def.keys.front().components.empty())
      fields.push_back(static_cast<std::size_t>(def.keys.front().components.front().field));
    // Several slots can name one field. Fields 7, 2 and 7 become 2 and 7, so none is projected or
    // kept twice.
    std::sort(fields.begin(), fields.end());
    fields.erase(std::unique(fields.begin(), fields.end()), fields.end());
  }
}

// Once the filter text is settled, the method takes one of two ways: held records of the primary
// table are joined, tested and sorted here, or a store view is planned and set. Errors in the
// order or the store are returned, while filter errors are shown and leave a filter that passes
// nothing.
Result<void> FormRows::open(std::string_view filter, std::string_view order) {
  filter_ = std::string(trimmed(filter));
  // The filter's value when it is an expression giving one.
  if (filter_.starts_with("=")) {
    const std::string expression = filter_.substr(1);
    Result<CompiledExpression> compiled = compileExpression(expression, names_);
    Result<ExpressionValue> value = compiled ? compiled->evaluate() : Result<ExpressionValue>(compiled.error());
    // A number or date is no filter text, so it joins the failures reported below.
    if (value && !std::holds_alternative<std::string>(*value)) value = Error{"the filter expression must give a text"};
    if (!value) {
      ui::Message(value.error().message + ":|" + expression, "", ui::Icon::Hand);
      filter_ = kNoRowFilter;
    } else {
      // The resulting text may itself be empty, which means no filter at all: test_ stays unset
      // and the rows all pass.
      filter_ = std::string(trimmed(std::get<std::string>(*value)));
    }
  }
  test_.reset();
  if (!filter_.empty()) {
    Result<CompiledExpression> compiled = compileExpression(filter_, names_);
    if (!compiled) {
      ui::Message(compiled.error().message + ":|" + filter_, "", ui::Icon::Hand);
      filter_ = kNoRowFilter;
      // The replacement is compiled so that test_ receives a value whichever way the filter went.
      compiled = compileExpression(filter_, names_);
    }
    test_.emplace(std::move(compiled).value());
  }
  // Clears what an earlier open() left, so that old rows, field lists or a join key cannot leak
  // into this run.
  rows_.clear();
  at_ = 0;
  fields_.clear();
  orderJoinKey_ = -1;
  // On this way fields_ stays empty, which makes keepRow() and next() handle whole records, and no
  // view is built.
  if (held_ && held_->of(*member_.view.front().table)) {
    storeConditions_ = 0;
    if (Result<void> compiled = compileOrderKeys(order); !compiled) return compiled;
    sorted_ = true;
    if (filter_ == kNoRowFilter) return {};
    return readHeld();
  }
  if (Result<void> compiled = compileOrderKeys(order); !compiled) return compiled;
  // The order of these steps matters: the plan needs the compiled order, the field choice needs
  // the filter and order, the view needs both results, and conditions and sorting need the view.
  // They must all be in place before set().
  planOrder();
  chooseFields();
  buildView();
  pushDown();
  applyOrder();
  // The view is left unset here; next() makes the same test and never touches it.
  if (filter_ == kNoRowFilter) return {};
  if (const int code = view_->set(); code != 0)
    return Error{"the rows of " + member_.type + " could not be read (error " + std::to_string(code) + ")"};
  // A sorted run reads all its rows now, so store and filter errors surface from open(); an
  // unsorted one reads them as next() is called.
  if (sorted_) return readAllSorted();
  return {};
}

// Clipping and sorting serve the binary search in heldRowOfShownJob(). An empty list still counts
// as a restriction, so held rows of a member with a job field are then all passed over.
void FormRows::onlyJobs(std::vector<std::string> jobs) {
  for (std::string& job : jobs) job = clip(job);
  std::sort(jobs.begin(), jobs.end());
  jobs_ = std::move(jobs);
}

// nullptr means no narrowing. A job field that is named but does not exist throws, so a wrong
// declaration cannot silently lift the restriction.
const data::FieldDef* FormRows::narrowingJobField() const {
  if (!jobs_ || member_.jobField.empty()) return nullptr;
  const data::TableDef& primary = *member_.view.front().table;
  const int field = primary.fieldIndex(member_.jobField);
  if (field < 0) throw std::logic_error("form " + member_.type + " names no job field " + member_.jobField);
  return &primary.fields[static_cast<std::size_t>(field)];
}

// Reads the job from the primary table's buffer, so the row must have been restored there first.
bool FormRows::heldRowOfShownJob() const {
  const data::FieldDef* field = narrowingJobField();
  if (!field) return true;
  const data::Value value = field->access->get(memberTable(*member_.view.front().table).record);
  const auto* job = std::get_if<std::string>(&value);
  return job && std::binary_search(jobs_->begin(), jobs_->end(), clip(*job));
}

void FormRows::pushDown() {
  storeConditions_ = 0;
  const data::TableDef& primary = *member_.view.front().table;
  if (const data::FieldDef* job = narrowingJobField()) {
    std::vector<data::Value> shown(jobs_->begin(), jobs_->end());
    // read() does not test the job again, so on the store's way this condition alone keeps other
    // jobs' rows out. It must not become optional like the filter's conditions below.
    view_->where(data::FieldTest{data::FieldRef{primary.recordType, job->offset}, data::Op::In, std::move(shown)});
    ++storeConditions_;
  }
  if (!test_) return;
  const void* primaryRecord = memberTable(primary).record;
  // A slot with no field behind it does not change from row to row, so its present value can serve
  // as a constant.
  const auto fixed = [&](int slot) { return names_.boundField(slot) == nullptr; };
  // These conditions merely save reading: the filter is still tested on the rows that come back,
  // so a comparison on a joined table or with an inexact value can be skipped without changing the
  // result.
  for (const RequiredComparison& required : requiredComparisons(*test_, fixed)) {
    const data::FieldDef* field = names_.boundField(required.slot);
    if (!field || names_.boundRecord(required.slot) != primaryRecord) continue;
    const std::optional<data::Value> value = exactStoreValue(*field, required.value);
    if (!value) continue;
    view_->where(data::FieldTest{data::FieldRef{primary.recordType, field->offset}, storeOp(required.relation), {*value}});
    ++storeConditions_;
  }
}

Result<void> FormRows::compileOrderKeys(std::string_view order) {
  Result<std::vector<report_builder::OrderKey>> keys = report_builder::compileOrder(order, names_);
  if (!keys) return Error{"the order \"" + std::string(order) + "\": " + keys.error().message};
  order_ = std::move(keys).value();
  return {};
}

namespace {

// The field an order key names when it is a field of the table whose buffer
// is `record`; nullptr otherwise.
const data::FieldDef* keyField(const report_builder::OrderKey& key, const BindScope& names, const void* record) {
  // A key that is an expression rather than a bare name has no slot, so it never counts as a
  // field.
  const std::optional<int> slot = key.expression.nameSlot();
  if (!slot || names.boundRecord(*slot) != record) return nullptr;
  return names.boundField(*slot);
}

// Whether the store orders the field's values as the sort compares them.
bool storeOrdersAsSort(const data::FieldDef& field) {
  // For the kinds answered with false, orderingJoinKey() gives up and the rows are sorted in
  // memory.
  switch (field.kind) {
    case data::FieldKind::Real:
    case data::FieldKind::Memo:
    case data::FieldKind::Blob:
      return false;
    default:
      return true;
  }
}

}  // namespace

// Counts the leading keys that are primary fields. If that is all of them, or there are none, the
// store's order suffices. Ordering by two primary fields and then one of the first joined table
// gives leading = 2, and a join key is sought for the third. Failing that, the rows are sorted in
// memory.
void FormRows::planOrder() {
  const void* primaryRecord = memberTable(*member_.view.front().table).record;
  std::size_t leading = 0;
  while (leading < order_.size() && keyField(order_[leading], names_, primaryRecord)) ++leading;
  orderJoinKey_ = -1;
  sorted_ = false;
  if (leading == order_.size()) return;
  if (const std::optional<int> key = orderingJoinKey(leading)) {
    orderJoinKey_ = *key;
    return;
  }
  sorted_ = true;
}

// A sort by the leading keys (fields of the primary table) and then by the
// rest (fields of the first joined table) keeps, among equal keys, the rows
// in the view's order: a primary record's joined records in their join key's
// order, and that key's records in the order they were stored. Joined by a key
// that has the rest's fields right after the joined ones, and no other
// component, the view gives the same rows in the same order, provided the
// leading keys keep each primary record's rows together: they hold a unique
// key of it.
std::optional<int> FormRows::orderingJoinKey(std::size_t leading) const {
  if (member_.view.size() < 2) return std::nullopt;
  const data::TableDef& primary = *member_.view.front().table;
  const void* primaryRecord = memberTable(primary).record;
  std::vector<int> ordered;
  for (std::size_t k = 0; k < leading; ++k)
    ordered.push_back(static_cast<int>(keyField(order_[k], names_, primaryRecord) - primary.fields.data()));
  // The unique key's fields may stand anywhere among the leading ones, with others between them:
  // ordering by a name and then a unique number still tells the records apart.
  const bool identifies = std::any_of(primary.keys.begin(), primary.keys.end(), [&](const data::KeyDef& key) {
    return key.unique && std::all_of(key.components.begin(), key.components.end(), [&](const data::KeyComponent& c) {
             return std::find(ordered.begin(), ordered.end(), c.field) != ordered.end();
           });
  });
  if (!identifies) return std::nullopt;

  const FormTable& joined = member_.view[1];
  const data::TableDef& def = *joined.table;
  const std::vector<JoinField> on = joinFields(member_, 1);
  const data::KeyDef& declared = def.keys[static_cast<std::size_t>(keyIndex(def, joined.joinKey))];
  // If the declared key had components beyond the joined fields, they would set the order of rows
  // the sort finds equal, and another key would lose that order.
  if (declared.components.size() != on.size()) return std::nullopt;
  const void* record = memberTable(def).record;
  std::vector<std::pair<int, bool>> rest;  // field, descending
  for (std::size_t k = leading; k < order_.size(); ++k) {
    const data::FieldDef* field = keyField(order_[k], names_, record);
    // An expression, a field of another table, or a primary field after the joined ones ends the
    // attempt.
    if (!field || !storeOrdersAsSort(*field)) return std::nullopt;
    rest.emplace_back(static_cast<int>(field - def.fields.data()), order_[k].descending);
  }
  for (std::size_t k = 0; k < def.keys.size(); ++k) {
    const data::KeyDef& key = def.keys[k];
    // The sort distinguishes case, so a key that ignores it would order differently. With one
    // joined field A and an order on B, the key A, B fits; A, B, C has a component too many, and
    // B, A fails the comparison below.
    if (key.components.size() != on.size() + rest.size() || key.nocase) continue;
    bool fits = true;
    for (std::size_t c = 0; c < on.size() && fits; ++c) fits = key.components[c].field == declared.components[c].field;
    for (std::size_t r = 0; r < rest.size() && fits; ++r) {
      const data::KeyComponent& component = key.components[on.size() + r];
      fits = component.field == rest[r].first && component.descending == rest[r].second;
    }
    if (fits) return static_cast<int>(k);
  }
  return std::nullopt;
}

void FormRows::applyOrder() {
  // The sort follows anyway, and being stable it leaves ties in the view's own order.
  if (sorted_) return;
  const data::TableDef& primary = *member_.view.front().table;
  const void* primaryRecord = memberTable(primary).record;
  for (const report_builder::OrderKey& key : order_) {
    const data::FieldDef* field = keyField(key, names_, primaryRecord);
    if (!field) break;  // the rest come through the join key
    view_->orderBy(data::FieldRef{primary.recordType, field->offset},
                   key.descending ? data::sort::Descending : data::sort::Ascending);
  }
}

// Without a filter the row passes. A failing evaluation goes back as an error instead of counting
// as a rejected row.
Result<bool> FormRows::passes() const {
  if (!test_) return true;
  return test_->test();
}

// Advances past rejected rows, so the buffers hold a passing row exactly when this returns true.
Result<bool> FormRows::read() {
  while (true) {
    const int code = view_->next();
    if (code == err::RecordNotAvailable) return false;
    if (code != 0) return Error{"the rows of " + member_.type + " could not be read (error " + std::to_string(code) + ")"};
    if (eachRow_) eachRow_();
    Result<bool> kept = passes();
    if (!kept) return kept.error();
    if (*kept) return true;
  }
}

Result<void> FormRows::keepRow() {
  Stored stored;
  for (std::size_t t = 0; t < member_.view.size(); ++t) {
    const data::TableDef& def = *member_.view[t].table;
    const MemberTable table = memberTable(def);
    // On the held way fields_ has no entry for the table, which the size test catches before
    // indexing.
    if (t >= fields_.size() || fields_[t].empty()) {
      stored.records.push_back(table.file.encode());
      continue;
    }
    std::vector<data::Value>& values = stored.records.emplace_back();
    values.reserve(fields_[t].size());
    for (std::size_t field : fields_[t]) values.push_back(def.fields[field].access->get(table.record));
  }
  // The keys must be worked out now, while the row is in the buffers; the next read overwrites
  // them.
  for (const report_builder::OrderKey& key : order_) {
    Result<ExpressionValue> value = key.expression.evaluate();
    if (!value) return value.error();
    stored.keys.push_back(std::move(value).value());
  }
  rows_.push_back(std::move(stored));
  return {};
}

Result<void> FormRows::readAllSorted() {
  while (true) {
    Result<bool> row = read();
    if (!row) return row.error();
    if (!*row) break;
    if (Result<void> kept = keepRow(); !kept) return kept;
  }
  sortRows();
  return {};
}

Result<std::vector<HeldRecords::Fields>> FormRows::joinedRecords(std::size_t t,
                                                                  const std::vector<data::Value>& values) {
  const data::TableDef& def = *member_.view[t].table;
  const data::KeyDef& key = def.keys[static_cast<std::size_t>(keyIndex(def, member_.view[t].joinKey))];
  std::vector<HeldRecords::Fields> matches;
  if (const std::vector<HeldRecords::Fields>* held = held_->of(def)) {
    for (const HeldRecords::Fields& record : *held) {
      bool same = true;
      // The caller has already passed values through joinValue(), so the record's side is treated
      // the same way and trailing blanks do not prevent a match. Held matches keep the order in
      // which they are held.
      for (std::size_t i = 0; i < values.size() && same; ++i)
        same = joinValue(record[key.components[i].field]) == values[i];
      if (same) matches.push_back(record);
    }
    return matches;
  }
  // This separate view reads through the table's shared buffer, so what stood there is lost;
  // readHeld() restores the buffers before testing any row.
  data::FileBase& file = memberTable(def).file;
  data::View view(file);
  for (std::size_t i = 0; i < values.size(); ++i)
    view.where(data::FieldTest{data::FieldRef{def.recordType, def.fields[key.components[i].field].offset},
                               data::Op::Eq, {values[i]}});
  for (const data::KeyComponent& component : key.components)
    view.orderBy(data::FieldRef{def.recordType, def.fields[component.field].offset},
                 component.descending ? data::sort::Descending : data::sort::Ascending);
  int code = view.set();
  while (code == 0 && (code = view.next()) == 0) matches.push_back(file.encode());
  // The loop ends on the first non-zero code, whether from set() or next(); anything but the
  // normal end of the rows is a failure.
  if (code != err::RecordNotAvailable)
    return Error{"the rows of " + member_.type + " could not be read (error " + std::to_string(code) + ")"};
  return matches;
}

// Joins table by table, lengthening the rows by one record each time. Two held records, the first
// with three matches and the second with none, give four rows: three joined and one with a blank
// record.
Result<void> FormRows::readHeld() {
  using Row = std::vector<HeldRecords::Fields>;
  std::vector<Row> rows;
  for (const HeldRecords::Fields& record : *held_->of(*member_.view.front().table)) rows.push_back({record});
  for (std::size_t t = 1; t < member_.view.size(); ++t) {
    const std::vector<JoinField> join = joinFields(member_, t);
    data::FileBase& file = memberTable(*member_.view[t].table).file;
    file.clear();
    const HeldRecords::Fields blank = file.encode();  // an outer join's missing record
    std::vector<Row> joined;
    for (const Row& row : rows) {
      std::vector<data::Value> values;
      // A row holds one record per table joined so far, in view order, so the join's table
      // position indexes it directly.
      for (const JoinField& field : join) values.push_back(joinValue(row[field.table][field.field]));
      Result<std::vector<HeldRecords::Fields>> found = joinedRecords(t, values);
      if (!found) return found.error();
      std::vector<HeldRecords::Fields> matches = std::move(found).value();
      if (matches.empty()) matches.push_back(blank);
      for (HeldRecords::Fields& match : matches) {
        Row longer = row;
        longer.push_back(std::move(match));
        joined.push_back(std::move(longer));
      }
    }
    rows = std::move(joined);
  }
  for (const Row& row : rows) {
    for (std::size_t t = 0; t < member_.view.size(); ++t) {
      const data::TableDef& def = *member_.view[t].table;
      // The buffers of all tables are filled before anything else, because the job check, the
      // eachRow_ step, the filter and the order keys read them.
      HeldRecords::restore(def, row[t], memberTable(def).record);
    }
    if (!heldRowOfShownJob()) continue;
    if (eachRow_) eachRow_();
    Result<bool> kept = passes();
    if (!kept) return kept.error();
    if (!*kept) continue;
    if (Result<void> stored = keepRow(); !stored) return stored;
  }
  sortRows();
  return {};
}

// The first key that differs decides, and descending reverses that key alone. Rows equal in all
// keys stay in the order they were read.
void FormRows::sortRows() {
  std::stable_sort(rows_.begin(), rows_.end(), [&](const Stored& a, const Stored& b) {
    for (std::size_t k = 0; k < order_.size(); ++k) {
      const std::strong_ordering order = compareFormValues(a.keys[k], b.keys[k]);
      if (order != 0) return order_[k].descending ? order > 0 : order < 0;
    }
    return false;
  });
}

Result<bool> FormRows::next() {
  // Must come first: after a filter that passes nothing, the view was never set.
  if (filter_ == kNoRowFilter) return false;
  if (!sorted_) return read();
  if (at_ >= rows_.size()) return false;
  const Stored& row = rows_[at_++];
  for (std::size_t t = 0; t < member_.view.size(); ++t) {
    const data::TableDef& def = *member_.view[t].table;
    void* record = memberTable(def).record;
    // Just the chosen fields are written back; the record's other fields keep whatever they held,
    // so a slot the run reads has to be named in readOnly().
    if (t < fields_.size() && !fields_[t].empty()) {
      for (std::size_t f = 0; f < fields_[t].size(); ++f) def.fields[fields_[t][f]].access->set(record, row.records[t][f]);
      continue;
    }
    for (std::size_t f = 0; f < def.fields.size(); ++f) def.fields[f].access->set(record, row.records[t][f]);
  }
  // What this step works out is not stored with the row, so it runs again for the restored one.
  // The filter was settled when the row was kept and is not tested again.
  if (eachRow_) eachRow_();
  return true;
}

}  // namespace vlt::forms
