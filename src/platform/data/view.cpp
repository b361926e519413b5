/*
 * Walks the joined rows of a primary file and other files in a chosen order, loading each row into
 * the files' own buffers. The builder methods only collect joins, order, ranges, tests and
 * projection; prepare() turns them into one Query, which is kept until a builder call that changes
 * it drops it. set() or setFrom() then places the cursor, and next() and previous() move it
 * through step(). Without a prepared query a step gives 33, so a view changed in mid-walk must be
 * placed again.
 */
#include "platform/data/view.h"

#include <algorithm>
#include <stdexcept>

#include "platform/data/company.h"

namespace vlt::data {

View::View(FileBase& primary, std::type_index table) : primary_(&primary), table_(table) {}

View::~View() = default;

// Field i of "on" is matched with component i of the key, so a join may use just the first
// components of a key but not more than it has. The file is kept by pointer and must outlive its
// use by the view.
View& View::addJoin(FileBase& file, int key, bool outer, std::vector<FieldRef> on) {
  if (on.size() > file.def().keys.at(key).components.size())
    throw std::logic_error("a join of " + file.name() + " matches more fields than its key has");
  joins_.push_back(Join{&file, key, outer, std::move(on)});
  query_.reset();
  return *this;
}

// A second call replaces the first. The key's terms come before those of addOrder(), whichever was
// called first.
View& View::orderByKey(std::type_index table, int key) {
  if (table != table_) throw std::logic_error("the order of a view must be a key of its primary file");
  orderKey_ = key;
  query_.reset();
  return *this;
}

View& View::addOrder(FieldRef field, unsigned flags) {
  columns_.push_back(OrderColumn{field, flags});
  query_.reset();
  return *this;
}

// Only stored here; prepare() throws if the field is not among the leading terms of the order.
// where() has no such limit.
View& View::addRange(FieldTest test) {
  ranges_.push_back(std::move(test));
  query_.reset();
  return *this;
}

View& View::where(FieldTest test) {
  tests_.push_back(std::move(test));
  query_.reset();
  return *this;
}

View& View::addProjection(std::initializer_list<FieldRef> fields) {
  projection_.insert(projection_.end(), fields.begin(), fields.end());
  query_.reset();
  return *this;
}

View& View::project(const std::vector<FieldRef>& fields) {
  projection_.insert(projection_.end(), fields.begin(), fields.end());
  query_.reset();
  return *this;
}

// Keeps the query, because the filter runs in step() on rows already read. For the same reason
// count() and countBefore() include rows that the filter would reject.
View& View::filter(std::function<bool()> keep) {
  filter_ = std::move(keep);
  return *this;
}

// Source 0 is the primary file and source s is joins_[s - 1]. The first source with the field's
// record type wins, so if a table takes part twice, its fields resolve to the earlier one.
ColumnRef View::resolve(const FieldRef& field, std::size_t sources) const {
  for (std::size_t s = 0; s < sources; ++s) {
    const TableDef& def = s == 0 ? primary_->def() : joins_[s - 1].file->def();
    if (def.recordType != field.record) continue;
    const int index = def.fieldAt(field.offset);
    if (index >= 0) return ColumnRef{static_cast<int>(s), index};
  }
  throw std::logic_error("a view names a field of a file that is not in the view");
}

int View::finish(int code, const Status& status, const std::string* name) {
  return detail::report(code, status, name ? *name : primary_->name());
}

int View::prepare() {
  // Checked on every call, even with a query at hand, since a file may have been closed since the
  // last one.
  if (!primary_->isOpen()) return finish(37);
  for (const Join& join : joins_)
    if (!join.file->isOpen()) return finish(37, {}, &join.file->name());
  if (query_) return 0;

  auto query = std::make_shared<Query>();
  const std::size_t sources = joins_.size() + 1;
  query->sources.push_back(JoinSource{&primary_->def(), false, {}, {}, {}});
  for (std::size_t j = 0; j < joins_.size(); ++j) {
    const Join& join = joins_[j];
    const TableDef& def = join.file->def();
    const KeyDef& key = def.keys.at(join.key);
    JoinSource source{&def, join.outer, {}, {}, {}};
    for (std::size_t i = 0; i < join.on.size(); ++i) {
      // Only the primary file and the joins added before this one are searched: for j = 1 those
      // are sources 0 and 1. A join that names a field of a later join throws.
      source.on.emplace_back(resolve(join.on[i], j + 1), key.components[i].field);
      source.onNoCase.push_back(def.nocase(key, key.components[i]));
    }
    query->sources.push_back(std::move(source));
  }

  if (orderKey_ >= 0) {
    query->orderKey = orderKey_;
    appendKeyOrder(*query, 0, primary_->def(), orderKey_);
  }
  for (const OrderColumn& column : columns_) {
    const ColumnRef ref = resolve(column.field, sources);
    const FieldDef& field = query->sources[ref.source].table->fields[ref.field];
    // Ignoring case is dropped for fields that are not text.
    query->order.push_back(
        OrderTerm{ref, (column.flags & sort::Descending) != 0, (column.flags & sort::NoCase) != 0 && field.isText()});
  }
  // Counts the terms the caller asked for, before the tie-breakers are added. With two addOrder()
  // calls and no key it is 2, and order[2] is the primary record's position; bufferedOrder() and
  // countBefore() rely on this layout.
  leadingTerms_ = query->order.size();
  // Then the positions, so the order is total; the records of a joined file
  // come in the order of its join key within one primary record.
  query->order.push_back(OrderTerm{{0, kRowPosition}});
  for (std::size_t j = 0; j < joins_.size(); ++j) {
    const int source = static_cast<int>(j + 1);
    appendKeyOrder(*query, source, joins_[j].file->def(), joins_[j].key, joins_[j].on.size());
    query->order.push_back(OrderTerm{{source, kRowPosition}});
  }

  for (std::size_t r = 0; r < ranges_.size(); ++r) {
    const ColumnRef ref = resolve(ranges_[r].field, sources);
    bool leading = false;
    // With n ranges, each must name one of the first n leading terms, in whatever sequence they
    // were added. For an order of A, B, C and two ranges, A and B pass, as do two limits on A, but
    // a range on C throws.
    for (std::size_t t = 0; t < ranges_.size() && t < leadingTerms_; ++t)
      leading = leading || (query->order[t].column.source == ref.source && query->order[t].column.field == ref.field);
    if (!leading) throw std::logic_error("a range of a view must limit a leading field of its order");
    // A range compares with the same case rule as its order term, so that its limits agree with
    // the order of the rows; the tests of where() always pass false.
    bool nocase = false;
    for (std::size_t t = 0; t < leadingTerms_; ++t)
      if (query->order[t].column.source == ref.source && query->order[t].column.field == ref.field)
        nocase = query->order[t].nocase;
    query->where.push_back(Condition{ref, ranges_[r].op, ranges_[r].values, nocase});
  }
  for (const FieldTest& test : tests_)
    query->where.push_back(Condition{resolve(test.field, sources), test.op, test.values, false});
  applyProjection(*query);

  // Stored only once complete, so a throw above leaves query_ empty and the next call builds it
  // again.
  query_ = std::move(query);
  cursor_.setQuery(query_);
  return 0;
}

// The fields each source reads: those named, and for paging the source's
// own order terms.
void View::applyProjection(Query& query) const {
  // With no projection the field lists of all sources stay empty.
  if (projection_.empty()) return;
  for (const FieldRef& field : projection_) {
    const ColumnRef column = resolve(field, query.sources.size());
    query.sources[column.source].fields.push_back(column.field);
  }
  for (const OrderTerm& term : query.order) {
    std::vector<int>& fields = query.sources[term.column.source].fields;
    // A source from which no field was named keeps its empty list instead of getting one with
    // nothing but order fields. Positions are not fields and are left out.
    if (term.column.field != kRowPosition && !fields.empty()) fields.push_back(term.column.field);
  }
  for (JoinSource& source : query.sources) {
    // A field may be both named and an order term: naming 4 with an order on 1 and 4 gives 4, 1,
    // 4, which becomes 1, 4.
    std::sort(source.fields.begin(), source.fields.end());
    source.fields.erase(std::unique(source.fields.begin(), source.fields.end()), source.fields.end());
  }
}

// A new walk blanks, at its first row, the fields a projection leaves out.
void View::restart() {
  primary_->projected_.clear();
  for (const Join& join : joins_) join.file->projected_.clear();
}

int View::set() {
  if (int code = prepare(); code) return code;
  restart();
  cursor_.toStart();
  return finish(0);
}

// The buffers' values of the order's leading terms.
std::vector<Value> View::bufferedOrder() const {
  // Needs a prepared query, as it reads query_ and leadingTerms_. Values of joined files come from
  // their own buffers.
  std::vector<Value> values;
  for (std::size_t t = 0; t < leadingTerms_; ++t) {
    const ColumnRef& column = query_->order[t].column;
    FileBase* file = column.source == 0 ? primary_ : joins_[column.source - 1].file;
    values.push_back(file->def().fields[column.field].access->get(file->record_));
  }
  return values;
}

// The caller fills the order's fields in the buffers first; the walk is placed by those values.
int View::setFrom() {
  if (int code = prepare(); code) return code;
  std::vector<Value> values = bufferedOrder();
  restart();
  cursor_.toValues(std::move(values));
  return finish(0);
}

int View::countRows(const ReadSpec& spec, std::int64_t& rows) {
  // Zero is what the caller sees if there is no connection; a failure in prepare() comes earlier
  // and leaves rows untouched.
  rows = 0;
  Status status;
  Connection* connection = detail::connection(status);
  if (!connection) return finish(status.code, status);
  if (status = connection->countRows(*query_, spec, rows); !status.ok()) return finish(status.code, status);
  return finish(0);
}

int View::count(std::int64_t& rows) {
  if (int code = prepare(); code) return code;
  return countRows(ReadSpec{}, rows);
}

int View::countBefore(std::int64_t position, std::int64_t& rows) {
  if (int code = prepare(); code) return code;
  ReadSpec spec;
  spec.backward = true;
  // The values must line up with the order's terms: two leading terms give two values, and the
  // position added next meets order[2].
  spec.from = bufferedOrder();
  spec.from.emplace_back(position);  // the order goes on with the primary record's position
  return countRows(spec, rows);
}

int View::step(bool backward) {
  if (!query_) return finish(33);
  Status status;
  Connection* connection = detail::connection(status);
  if (!connection) return finish(status.code, status);
  while (true) {
    bool found = false;
    if (status = cursor_.step(*connection, backward, found); !status.ok()) return finish(status.code, status);
    if (!found) return finish(33);
    // All files take their part of the row before the filter is asked, since it gets no arguments
    // and can judge only by what the buffers hold. A rejected row sends the loop on in the same
    // direction until one is kept or the rows run out with 33.
    primary_->adopt(cursor_.page(), cursor_.row(), 0);
    for (std::size_t j = 0; j < joins_.size(); ++j)
      joins_[j].file->adopt(cursor_.page(), cursor_.row(), static_cast<int>(j + 1));
    if (!filter_ || filter_()) return finish(0);
  }
}

int View::next() { return step(false); }
int View::previous() { return step(true); }

}  // namespace vlt::data
