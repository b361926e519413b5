// A view: a primary file with joined files, walked in one order.
//
// Joins match the leading components of a joined file's key to fields of the
// files before it (an inner join drops a primary record without a match; an
// outer join keeps it and clears the joined buffer). The order is a key of
// the primary file or explicit columns, or a key followed by columns; joined
// records of one primary record follow in their join key's order. Range
// limits on the order's leading fields and typed tests (eq, ne, lt, le, gt,
// ge, between, in) are evaluated by the store, their values always passed as
// parameters; a filter is C++ code reading the buffers and is applied after
// each row is read. Each row read fills every buffer of the view and makes
// that record current in its file manager, so update() works after a view
// read as after a file read.
//
// A projection names the fields the loop reads: of each file with a field
// named, the store gives only those fields and the ones the view's order
// needs to page on, and every other field of that file stays blank or zero
// in its buffer (a field the code writes itself between two rows keeps what
// it wrote until the walk starts again). Files with no field named are read
// whole. A record read through a projection can be removed, but updated only
// after reget() has read it whole, so its blanks are never written.
//
// Rows stream in pages (see Cursor): a view over a million ledger lines
// never holds more than a page. set() positions at the start of the order,
// setFrom() at the buffers' values of the order's columns; next() and
// previous() give 33 past the end. Every file of the view must be open (37).
// Changing the view's set-up takes effect at the next set().
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/data/file.h"

namespace vlt::data {

namespace sort {
enum Flag : unsigned { Ascending = 0, Descending = 1u << 0, NoCase = 1u << 1 };
}

// A typed test on a field: the field, an operator and the values it compares
// with, already in the store's form.
struct FieldTest {
  FieldRef field;
  Op op = Op::Eq;
  std::vector<Value> values;
};

namespace detail {
// The store's form of a value compared with a field of type M. Text is only
// clipped, never cut to the field's width, so a longer value matches nothing;
// a decimal is rounded to the field's places, as storing it would be.
template <class M, class V>
Value testValue(const V& value) {
  if constexpr (vlt::IsText<M>::value)
    return vlt::clip(std::string_view(value));
  else
    return toValue(M(value));
}
template <class R, class M, class V>
FieldTest test(M R::*member, Op op, std::initializer_list<V> values) {
  FieldTest out{fieldRef(member), op, {}};
  for (const V& value : values) out.values.push_back(testValue<M>(value));
  return out;
}
}  // namespace detail

template <class R, class M, class V>
FieldTest eq(M R::*member, const V& value) {
  return FieldTest{fieldRef(member), Op::Eq, {detail::testValue<M>(value)}};
}
template <class R, class M, class V>
FieldTest ne(M R::*member, const V& value) {
  return FieldTest{fieldRef(member), Op::Ne, {detail::testValue<M>(value)}};
}
template <class R, class M, class V>
FieldTest lt(M R::*member, const V& value) {
  return FieldTest{fieldRef(member), Op::Lt, {detail::testValue<M>(value)}};
}
template <class R, class M, class V>
FieldTest le(M R::*member, const V& value) {
  return FieldTest{fieldRef(member), Op::Le, {detail::testValue<M>(value)}};
}
template <class R, class M, class V>
FieldTest gt(M R::*member, const V& value) {
  return FieldTest{fieldRef(member), Op::Gt, {detail::testValue<M>(value)}};
}
template <class R, class M, class V>
FieldTest ge(M R::*member, const V& value) {
  return FieldTest{fieldRef(member), Op::Ge, {detail::testValue<M>(value)}};
}
template <class R, class M, class V>
FieldTest between(M R::*member, const V& low, const V& high) {
  return FieldTest{fieldRef(member), Op::Between, {detail::testValue<M>(low), detail::testValue<M>(high)}};
}
template <class R, class M, class V>
FieldTest in(M R::*member, const std::vector<V>& values) {
  FieldTest out{fieldRef(member), Op::In, {}};
  for (const V& value : values) out.values.push_back(detail::testValue<M>(value));
  return out;
}
template <class R, class M, class V>
FieldTest in(M R::*member, std::initializer_list<V> values) {
  return detail::test(member, Op::In, values);
}

class View {
 public:
  template <class T>
  explicit View(File<T>& primary) : View(static_cast<FileBase&>(primary), typeid(T)) {}
  // A view whose files are chosen at run time (a report form's tables).
  explicit View(FileBase& primary) : View(primary, primary.def().recordType) {}
  ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // on: fields of the files already in the view, matched in order to the
  // leading components of `key`.
  template <class T, class... Members>
  View& join(File<T>& file, KeyRef<T> key, Members... on) {
    return addJoin(file, key.index, false, {fieldRef(on)...});
  }
  template <class T, class... Members>
  View& outerJoin(File<T>& file, KeyRef<T> key, Members... on) {
    return addJoin(file, key.index, true, {fieldRef(on)...});
  }
  // The same, with the file, its key (an index into its keys) and the
  // fields matched chosen at run time.
  View& joinBy(FileBase& file, int key, bool outer, std::vector<FieldRef> on) {
    return addJoin(file, key, outer, std::move(on));
  }

  // The order of a key of the primary file; columns given by orderBy() after
  // it follow the key's components.
  template <class T>
  View& order(KeyRef<T> key) {
    return orderByKey(typeid(T), key.index);
  }
  template <class R, class M>
  View& orderBy(M R::*member, unsigned flags = sort::Ascending) {
    return addOrder(fieldRef(member), flags);
  }
  View& orderBy(FieldRef field, unsigned flags = sort::Ascending) { return addOrder(field, flags); }

  // Limits on the order's leading fields: one value, or from low to high.
  template <class R, class M, class V>
  View& range(M R::*member, const V& value) {
    return addRange(eq(member, value));
  }
  template <class R, class M, class V>
  View& range(M R::*member, const V& low, const V& high) {
    return addRange(between(member, low, high));
  }

  // The rows its first page reads (kFirstPage unless said): a walk whose
  // ranges mostly hold more rows reads them in one statement, where a small
  // first page is followed by a larger one read in a statement per order term.
  View& firstPage(int rows) {
    cursor_.setFirstPage(rows);
    return *this;
  }

  View& where(FieldTest test);
  View& filter(std::function<bool()> keep);
  bool filtered() const { return static_cast<bool>(filter_); }

  // Reads only these fields (and the order's) of the files they belong to;
  // further calls add fields.
  template <class... Members>
  View& project(Members... fields) {
    static_assert(sizeof...(Members) > 0, "a projection names at least one field");
    return addProjection({fieldRef(fields)...});
  }
  // The same, with the fields chosen at run time.
  View& project(const std::vector<FieldRef>& fields);

  [[nodiscard]] int set();
  [[nodiscard]] int setFrom();
  // How many rows the view holds, or how many come before the row of the
  // buffers' order values whose primary record is at `position`, counted by
  // the store: ranges and tests count, a filter in code is not asked.
  [[nodiscard]] int count(std::int64_t& rows);
  [[nodiscard]] int countBefore(std::int64_t position, std::int64_t& rows);
  [[nodiscard]] int next();
  [[nodiscard]] int previous();

 private:
  struct Join {
    FileBase* file;
    int key;
    bool outer;
    std::vector<FieldRef> on;
  };
  struct OrderColumn {
    FieldRef field;
    unsigned flags;
  };

  View(FileBase& primary, std::type_index table);
  View& addJoin(FileBase& file, int key, bool outer, std::vector<FieldRef> on);
  View& orderByKey(std::type_index table, int key);
  View& addOrder(FieldRef field, unsigned flags);
  View& addRange(FieldTest test);
  View& addProjection(std::initializer_list<FieldRef> fields);
  void applyProjection(Query& query) const;
  ColumnRef resolve(const FieldRef& field, std::size_t sources) const;
  int prepare();
  void restart();
  int step(bool backward);
  std::vector<Value> bufferedOrder() const;
  int countRows(const ReadSpec& spec, std::int64_t& rows);
  int finish(int code, const Status& status = {}, const std::string* name = nullptr);

  FileBase* primary_;
  std::type_index table_;
  std::vector<Join> joins_;
  int orderKey_ = -1;
  std::vector<OrderColumn> columns_;
  std::vector<FieldTest> ranges_;
  std::vector<FieldTest> tests_;
  std::vector<FieldRef> projection_;
  std::function<bool()> filter_;

  std::shared_ptr<Query> query_;  // built at set() from the set-up above
  std::size_t leadingTerms_ = 0;  // order terms the caller chose, before the positions
  Cursor cursor_{kFirstPage};

  // Rows of a view's first page: a view is mostly read through its range to
  // the end, and a range of a few dozen rows then takes one read.
  static constexpr int kFirstPage = 32;
};

}  // namespace vlt::data
