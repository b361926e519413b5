// The rows a report form prints: its member's view, narrowed by the
// layout's filter and put in the layout's order.
//
// The view is the member's tables joined as the member declares them, every
// join an outer join, so there is one row per deepest joined row and blank
// fields where a record is missing. The filter is compiled over the run's
// bound names and tested on every row; the parts it joins with AND that
// compare a field of the primary table with a constant or a value the form
// keeps (the key handed over) also go to the store as typed conditions, so a
// filter on one job reads that job's rows only. The order's keys are bound
// names or expressions, each optionally descending; keys that are fields of
// the primary table are read in that order from the store, and any other key
// makes the rows sorted in memory, stably, once they are all read. One such
// order still comes from the store: leading fields of the primary table that
// hold one of its unique keys, then fields of the first joined table that a
// key of it has right after the fields it is joined on (a job's budget lines
// by their entry mask): that table is then joined by that key, which gives
// the rows in the order the sort would.
//
// Told which bound names the run reads besides the filter's and the order's
// (readOnly), the store gives only those fields of each table and sorted rows
// keep only them, so a wide job or budget line costs its few printed fields.
//
// Records an open form hands over (held_records.h) stand in for the stored
// ones of their tables: the rows are then the held records of the primary
// table, each joined as the view joins it to the held records of a joined
// table that is held (those whose join key matches) or to the stored ones
// of any other, in its join key's order; the filter tests each row and the
// order sorts them in memory.
//
// A user restricted to the jobs he manages gets those jobs' rows alone
// (onlyJobs): a typed condition on the primary table's job field goes to the
// store with the filter's, and held records of other jobs are passed over.
//
// A filter beginning with "=" is an expression whose value is the filter.
// When it cannot be worked out (or the filter does not compile), the person
// is told ("<error>:" and the expression, stop icon) and the filter becomes
// "0 = 1", which no row passes.
//
//   FormRows rows(member, names);
//   if (auto opened = rows.open(layout.filter, layout.order); !opened) ...;
//   while (auto row = rows.next(); row && *row) { ...the buffers hold the row... }
#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/view.h"
#include "platform/kits/report_builder/bind_scope.h"
#include "platform/kits/report_builder/layout_check.h"
#include "platform/runtime/expression.h"
#include "platform/runtime/result.h"
#include "reports/forms/form_members.h"
#include "reports/forms/held_records.h"

namespace vlt::forms {

inline constexpr const char* kNoRowFilter = "0 = 1";

// Two values as a filter compares them: texts without trailing blanks, dates
// as their day numbers.
std::strong_ordering compareFormValues(const ExpressionValue& a, const ExpressionValue& b);

class FormRows {
 public:
  // The names must be bound over this thread's buffers (bindMember) and
  // outlive the rows. `eachRow` runs when a row stands in the buffers, before
  // the filter tests it (the subcontract's words). `held`, when it holds
  // records of the view's primary table, gives the rows; it must outlive
  // them.
  FormRows(const FormMember& member, const report_builder::BindScope& names, std::function<void()> eachRow = {},
           const HeldRecords* held = nullptr);
  ~FormRows();
  FormRows(const FormRows&) = delete;
  FormRows& operator=(const FormRows&) = delete;

  // The slots of the bound names the run reads besides the filter's and the
  // order's, given before open(); without it whole records are read. Records
  // an `eachRow` step or held records give are always whole.
  void readOnly(std::vector<int> slots) { reads_ = std::move(slots); }
  // Only these jobs' rows (the member's jobField among them), for a user
  // restricted to the jobs he manages; given before open(). The store is
  // asked for their rows alone, and held records of other jobs are passed
  // over. A member over no job's records is not narrowed.
  void onlyJobs(std::vector<std::string> jobs);
  // Applies filter and order and starts at the first row. An order that does
  // not compile, or a view the store cannot read, is an error; a failing
  // filter is told and replaced (above).
  Result<void> open(std::string_view filter, std::string_view order);
  // The filter in force after open().
  const std::string& filter() const { return filter_; }
  // The conditions open() handed to the store (for the person who asks why a
  // print is fast or slow, and for tests).
  std::size_t storeConditions() const { return storeConditions_; }
  bool sortsInMemory() const { return sorted_; }

  // True with the next row in the buffers, false at the end; an error when
  // the store fails or a value is too large.
  Result<bool> next();

 private:
  struct Stored;
  Result<bool> read();
  Result<bool> passes() const;
  Result<void> readAllSorted();
  Result<void> readHeld();
  // The row in the buffers joins the sorted rows.
  Result<void> keepRow();
  void sortRows();
  // The records of the view's table `table` whose join key starts with
  // `key`: its held ones when it has any, else its stored ones in that key's
  // order.
  Result<std::vector<HeldRecords::Fields>> joinedRecords(std::size_t table, const std::vector<data::Value>& key);
  Result<void> compileOrderKeys(std::string_view order);
  // Decides how the rows come in the order: from the store, through a join
  // key (orderJoinKey_), or sorted in memory.
  void planOrder();
  std::optional<int> orderingJoinKey(std::size_t leading) const;
  void chooseFields();
  void buildView();
  void pushDown();
  // The primary table's job field, when the rows are narrowed to jobs_.
  const data::FieldDef* narrowingJobField() const;
  bool heldRowOfShownJob() const;
  void applyOrder();

  const FormMember& member_;
  const report_builder::BindScope& names_;
  std::function<void()> eachRow_;
  const HeldRecords* held_;
  std::unique_ptr<data::View> view_;
  std::string filter_;
  std::optional<CompiledExpression> test_;
  std::vector<report_builder::OrderKey> order_;
  std::size_t storeConditions_ = 0;
  bool sorted_ = false;
  std::vector<Stored> rows_;  // the sorted rows
  std::optional<std::vector<int>> reads_;
  std::optional<std::vector<std::string>> jobs_;  // sorted
  // Per table of the view, the fields read and kept; all of them when empty.
  std::vector<std::vector<std::size_t>> fields_;
  int orderJoinKey_ = -1;  // the first joined table's key that gives the order, or -1
  std::size_t at_ = 0;
};

}  // namespace vlt::forms
