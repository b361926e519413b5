// Lists over views: the browse that every list of the module is built on.
//
// A BrowseList puts a list control in a window and shows a view of a primary
// file and its joined files a page at a time (view_source.h): a list over a
// million rows reads the rows a person sees, and a few more.
//
// - Columns show fields of the view's files through their pictures, or values
//   the row-formatting hook fills; icon columns show only icons.
// - Sort orders: each a key of the primary file with its ranges, its typed
//   tests, its filter and its locator. resetSort chooses the order at each
//   reset. A click on a column header sorts by that column (without regard to
//   case where the column asks for it), a second click reverses, a third
//   returns to the sort order; the ranges, tests and filters stay.
// - Locators: an incremental locator takes the characters typed on the list
//   (Backspace takes one back) and highlights the first row at or after them;
//   an entry locator does the same with the text accepted in its entry.
//   Text typed into an incremental locator's box is searched for as well;
//   typing after a click into the box or after Ctrl+A on the list (a front
//   end sends it after a pause in the typing) is a new search. Under
//   a header sort the locator works on the sorted column. An order marked
//   noCase sorts and locates its text fields without regard to case.
// - Rows: after each row is read the buffers hold it; the columns make its
//   cells and setQueueRecord may change any cell's value, icon and colours.
//   validateRecord is a filter in code over the buffers. Even rows get the
//   stripe colour. After every move the highlighted row's records stand in
//   the buffers as the file managers' current records.
// - Requests: the list works in the mode the procedure gives it. Maintenance:
//   Insert, Change and Delete call the update procedure with GLOBALREQUEST 1,
//   2 or 3 (the highlighted record in the buffers for 2 and 3); when it
//   answers "completed" the list reads again and highlights the record the
//   form left in the buffers (after a delete, the row that took its place),
//   when "cancelled" nothing changes. Without an update procedure for deletes
//   the list asks standard warning 32 and deletes through the file manager
//   (17 when that fails). Select (4): the Select button shows; it, a double
//   click or Enter chooses the highlighted row: its records in the buffers,
//   GLOBALRESPONSE "completed", the window closes. View (6): no insert,
//   change or delete; their buttons are hidden.
// - The wheel: the page scrolls and the highlight stays on its record (the
//   buffers keep it), even where the page no longer shows it. A click on a
//   row highlights that row; a key, a button or anything else that works on
//   the highlighted record first brings the page back to it.
// - Tags (tags.h): Space and the tag button toggle the highlighted row and
//   move down; a click in the tag column toggles that row and leaves the
//   highlight; "untag all" clears them. The tag column shows "~checkon.ico" or
//   "~checkoff.ico". confirmTag, when set, may stop a toggle (a question
//   first).
// - Popup menu: a right click on a row highlights it and offers the list's
//   buttons (dimmed when disabled) and the procedure's own items.
// - Edit in place: entries the procedure made for some columns edit the
//   highlighted row (Change) or a new one (Insert) instead of a form: Tab
//   goes to the next cell, Enter saves through the file manager (with the
//   standard warnings of write_record.h), Esc cancels; leaving the row for
//   the list or the list's buttons cancels too. With Enter acting as Tab (the
//   shared setting ENTERTAB) Enter goes to the next cell as well. Row by row:
//   a saved row hands the editing on, Tab past the last cell and Enter to the
//   next row, Up and Down to the same cell of the row above or below (at
//   either end of the list the editing stops), and leaving the row for
//   anything else saves it instead of cancelling. cellLeft is told of every
//   move out of a cell but Esc (a key, or a click into another cell of the
//   row), before the row is saved. A row that cannot be left (cellLeft says
//   no, or it was not saved) keeps what was typed and the focus, and what
//   turned away from it (a button pressed, another field clicked, the
//   window's close) does not happen; only the session's end closes the
//   window then. saveRefused, when set, tells the person why a row was not
//   saved instead of the standard warning.
//
// The procedure passes every event of its window to take(), which handles
// the list's own and says so. NewSelection of the list goes to the procedure
// too, with the buffers on the new row; the list posts one after each move it
// makes itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "platform/data/view.h"
#include "platform/ui/binding.h"
#include "platform/ui/list.h"
#include "platform/ui/view_source.h"
#include "platform/ui/window.h"
#include "platform/ui/write_record.h"

namespace vlt::ui {

class Window;
class Button;
class Entry;
class Tags;
struct Event;

enum class Locator { Incremental, Step, Entry };

class BrowseList;

class SortOrder {
 public:
  // Limits the order's leading field to the variable's value (or between two
  // variables' values), read at each reset.
  template <class R, class M, class V>
  SortOrder& range(M R::*field, const V& value);
  template <class R, class M, class V>
  SortOrder& range(M R::*field, const V& low, const V& high);
  SortOrder& filter(std::function<bool()> keep);
  // A typed test on a field of the view (data::eq, data::ne, ...), which the
  // store evaluates: unlike a filter in code it leaves the rows it drops out
  // of the list's counts, so the scrollbar tells the rows shown.
  SortOrder& where(data::FieldTest test);
  // A field of any file of the view that orders the rows the key leaves
  // equal; several follow one another in the order given.
  template <class R, class M>
  SortOrder& then(M R::*field, unsigned flags = data::sort::Ascending);
  // The field the locator fills, and the entry that shows its text (an entry
  // locator reads it).
  template <class R, class M>
  SortOrder& locator(M R::*field, Locator kind = Locator::Incremental, Entry* entry = nullptr);
  // The order's text fields sort, and its locator finds, without regard to
  // case: typing "a" finds "A100" even where the key itself minds case.
  SortOrder& noCase();

 private:
  friend class BrowseList;
  explicit SortOrder(BrowseList& browse) : browse_(browse) {}

  BrowseList& browse_;
  std::function<void(data::View&)> applyOrder_;
  std::vector<OrderColumn> columns_;
  // Each range: applied to a view (as a range, or as a test when a header
  // sort leads), and put into the buffers for a locator.
  std::vector<std::function<void(data::View&, bool asRange)>> ranges_;
  std::vector<std::function<void()>> rangeStarts_;
  std::function<bool()> keep_;
  std::vector<data::FieldTest> tests_;
  Locator kind_ = Locator::Incremental;
  std::function<bool(std::string_view)> locate_;  // puts the text into the locator's field
  Entry* entry_ = nullptr;
};

class BrowseList {
 public:
  template <class T>
  BrowseList(Window& window, data::File<T>& primary, std::size_t pageSize = 20);
  // The list control placed in a group or tab of the window.
  template <class T>
  BrowseList(Window& window, ControlHost& where, data::File<T>& primary, std::size_t pageSize = 20);
  ~BrowseList();
  BrowseList(const BrowseList&) = delete;
  BrowseList& operator=(const BrowseList&) = delete;

  template <class T, class... Members>
  BrowseList& join(data::File<T>& file, data::KeyRef<T> key, Members... on);
  template <class T, class... Members>
  BrowseList& outerJoin(data::File<T>& file, data::KeyRef<T> key, Members... on);

  // A column showing a field of the view; sortFlags say how its header sorts
  // (data::sort::NoCase for text without regard to case).
  template <class R, class M>
  BrowseList& column(Column column, M R::*field, unsigned sortFlags = data::sort::Ascending);
  // A column showing a variable as it is when each row is read, or (unbound)
  // what setQueueRecord puts in; its header does not sort.
  BrowseList& column(Column column, Binding value = {});
  // A click on the header of `column` (1-based) orders by these fields, all
  // in the click's direction, instead of by the column's own: a name shown
  // whole sorts by its parts. Typing on the list then fills the first.
  template <class R, class... M>
  BrowseList& sortHeaderBy(int column, unsigned sortFlags, M R::*... fields);

  template <class T>
  SortOrder& addSortOrder(data::KeyRef<T> key);
  SortOrder& sortOrder(int number);
  int currentSort() const { return sort_; }

  // The list's mode: SelectRecord, ViewRecord, anything else maintenance.
  BrowseList& setRequest(int request);
  BrowseList& selectButton(Button& button);
  BrowseList& insertButton(Button& button);
  BrowseList& changeButton(Button& button);
  BrowseList& deleteButton(Button& button);
  // Called with GLOBALREQUEST set; `deletes`: also for Delete (else the list
  // deletes by itself).
  BrowseList& updateProcedure(std::function<void()> procedure, bool deletes = true);
  // `id` gives the tag id of the record in the buffers.
  BrowseList& tagging(Tags& tags, std::function<std::int64_t()> id, int column, Button* toggle = nullptr,
                      Button* untagAll = nullptr);
  BrowseList& popupItem(std::string text, std::function<void()> action);
  // Edit in place: `entry` (bound to the column's field) edits column `column`.
  BrowseList& editInPlace(int column, Entry& entry);
  BrowseList& editRowByRow(bool on = true);
  BrowseList& enterActsAsTab(bool on = true);
  // Opening highlights the record in the buffers instead of the first row.
  BrowseList& startAtCurrent(bool on = true);
  BrowseList& stripe(Color evenRows);
  // Whether a click on a column header sorts (on unless told).
  BrowseList& sortHeaders(bool on);

  // Hooks, named after the framework's.
  std::function<void(Row&)> setQueueRecord;   // the row as read; change cells
  std::function<bool()> validateRecord;       // false drops the row
  std::function<int()> resetSort;             // the sort order for this reset (0 keeps it)
  std::function<bool(const Event&)> takeKey;  // a key on the list; true when handled
  std::function<void()> primeFields;          // a new record edited in place
  // The cell of `column` edited in place is left by a move; the buffers
  // hold the row as edited. false keeps the focus in the cell.
  std::function<bool(int column)> cellLeft;
  // An edited row was not written: the run time's code (after 89 the cells
  // show the record as the other station left it).
  std::function<void(int code)> saveRefused;
  std::function<bool()> confirmTag;           // the row to toggle in the buffers; false leaves its tag

  bool take(const Event& event);
  void open();
  // Reads again around the highlighted record (filters or ranges changed).
  void reset();
  // Reads again around the record in the buffers and highlights it.
  void resetFromBuffer();
  void ask(int request);
  // Every row of the list's view (not only the page shown), in its order and
  // under its filters, made as the list makes its rows; the buffers hold the
  // highlighted row again afterwards. 0, or the code of the read that failed.
  [[nodiscard]] int eachRow(const std::function<void(const Row&)>& visit);

  List& list() { return list_; }
  std::size_t selection() const;
  bool selected() const { return selected_; }
  bool editing() const { return editing_ != 0; }
  // Rows the view has handed the list so far.
  std::uint64_t rowsRead() const;
  // The record positions of a page row (1-based), one per file of the view.
  const std::vector<std::int64_t>& positions(std::size_t row) const;

 private:
  friend class SortOrder;
  struct BoundColumn {
    Binding value;
    std::vector<OrderColumn> sortBy;  // none: the header does not sort
    std::function<void(data::View&, unsigned)> orderBy;
    unsigned sortFlags = 0;
    Binding locate;  // what typing fills under this column's header sort
  };
  struct HeaderSort {
    int column = 0;  // 1-based
    bool descending = false;
  };
  struct EditCell {
    int column;
    Entry* entry;
  };

  BrowseList(Window& window, ControlHost& where, data::FileBase& primary, void* record,
             std::function<std::unique_ptr<data::View>()> make, std::size_t pageSize);
  template <class R>
  R* recordOf();
  template <class R, class M>
  OrderColumn columnOf(M R::*field);
  void addFile(data::FileBase& file, void* record, std::function<void(data::View&)> join);

  Row format();
  std::unique_ptr<data::View> currentView(std::vector<OrderColumn>& columns);
  void rebuild();
  void show(std::size_t highlight, bool tell = true);
  void syncHighlight(bool tell);
  // The buffers hold the highlighted row's records, on the page or off it.
  void reloadHighlight();
  void scroll(int rows);
  // The page back to the highlighted row when it scrolled away from it.
  void settle();
  bool turnsBack(const Event& event) const;
  void updateButtons();
  bool loadHighlighted();
  bool takeButton(const Control& control);
  void takeListKey(const Event& event);
  void activate();
  void takeMouse(const Event& event);
  void sortByHeader(int column);
  void locate(std::string text);
  void toggleTag(std::size_t row, bool moveDown);
  void choose();
  void deleteHere();
  void showPopup();
  void startEditing(int request, std::size_t cell = 0);
  bool takeEditing(const Event& event);
  bool leavesEditing(const Event& event) const;
  // False when the row stays in editing.
  bool leaveEditing();
  void editOnwards(std::size_t cell, int rows);
  bool saveEdited();
  void finishEditing(bool save);

  Window& window_;
  List& list_;
  std::vector<ViewFile> files_;
  std::function<std::unique_ptr<data::View>()> makeView_;
  std::vector<std::function<void(data::View&)>> joins_;
  std::vector<BoundColumn> columns_;
  std::vector<std::unique_ptr<SortOrder>> orders_;
  std::function<std::string(std::int64_t)> duplicatedKey_;
  std::unique_ptr<ViewSource> source_;
  std::size_t pageSize_;
  int sort_ = 1;
  std::optional<HeaderSort> header_;
  std::string typed_;                  // the incremental locator's text
  std::vector<std::int64_t> typedAt_;  // the row it located
  int request_ = 0;
  bool opened_ = false;
  bool startAtCurrent_ = false;
  bool sortHeaders_ = true;
  bool selected_ = false;
  Button* select_ = nullptr;
  Button* insert_ = nullptr;
  Button* change_ = nullptr;
  Button* delete_ = nullptr;
  std::function<void()> update_;
  bool updateDeletes_ = true;
  Tags* tags_ = nullptr;
  std::function<std::int64_t()> tagId_;
  int tagColumn_ = 0;
  Button* tagToggle_ = nullptr;
  Button* untagAll_ = nullptr;
  std::vector<std::pair<std::string, std::function<void()>>> popupItems_;
  std::vector<EditCell> editCells_;
  int editing_ = 0;  // the request being edited in place
  Control* refusedTurn_ = nullptr;  // focused by a turn from the row that was refused
  std::size_t editCell_ = 0;  // the cell that has the focus
  bool rowByRow_ = false;
  bool enterAsTab_ = false;
};

// ---- templates

template <class R, class M, class V>
SortOrder& SortOrder::range(M R::*field, const V& value) {
  ranges_.push_back([field, &value](data::View& view, bool asRange) {
    if (asRange)
      view.range(field, value);
    else
      view.where(data::eq(field, value));
  });
  rangeStarts_.push_back([this, field, &value] { browse_.recordOf<R>()->*field = value; });
  return *this;
}

template <class R, class M, class V>
SortOrder& SortOrder::range(M R::*field, const V& low, const V& high) {
  ranges_.push_back([field, &low, &high](data::View& view, bool asRange) {
    if (asRange)
      view.range(field, low, high);
    else
      view.where(data::between(field, low, high));
  });
  rangeStarts_.push_back([this, field, &low] { browse_.recordOf<R>()->*field = low; });
  return *this;
}

template <class R, class M>
SortOrder& SortOrder::then(M R::*field, unsigned flags) {
  OrderColumn column = browse_.columnOf(field);
  const data::FieldDef& def =
      browse_.files_[static_cast<std::size_t>(column.file)].file->def().fields[static_cast<std::size_t>(column.field)];
  column.descending = (flags & data::sort::Descending) != 0;
  column.nocase = (flags & data::sort::NoCase) != 0 && def.isText();
  columns_.push_back(column);
  applyOrder_ = [keyOrder = std::move(applyOrder_), field, flags](data::View& view) {
    keyOrder(view);
    view.orderBy(field, flags);
  };
  return *this;
}

template <class R, class M>
SortOrder& SortOrder::locator(M R::*field, Locator locatorKind, Entry* shows) {
  kind_ = locatorKind;
  entry_ = shows;
  locate_ = [this, field](std::string_view text) { return Binding(browse_.recordOf<R>()->*field).setText(text).ok(); };
  return *this;
}

template <class T>
BrowseList::BrowseList(Window& window, data::File<T>& primary, std::size_t pageSize)
    : BrowseList(window, window, primary, pageSize) {}

template <class T>
BrowseList::BrowseList(Window& window, ControlHost& where, data::File<T>& primary, std::size_t pageSize)
    : BrowseList(
          window, where, primary, &primary.record, [&primary] { return std::make_unique<data::View>(primary); },
          pageSize) {
  duplicatedKey_ = [&primary](std::int64_t own) { return duplicatedKey(primary, own); };
}

template <class T, class... Members>
BrowseList& BrowseList::join(data::File<T>& file, data::KeyRef<T> key, Members... on) {
  addFile(file, &file.record, [&file, key, on...](data::View& view) { view.join(file, key, on...); });
  return *this;
}

template <class T, class... Members>
BrowseList& BrowseList::outerJoin(data::File<T>& file, data::KeyRef<T> key, Members... on) {
  addFile(file, &file.record, [&file, key, on...](data::View& view) { view.outerJoin(file, key, on...); });
  return *this;
}

template <class R>
R* BrowseList::recordOf() {
  for (const ViewFile& file : files_)
    if (file.file->def().recordType == typeid(R)) return static_cast<R*>(file.record);
  throw std::logic_error("a list names a field of a file that is not in its view");
}

template <class R, class M>
OrderColumn BrowseList::columnOf(M R::*field) {
  const data::FieldRef ref = data::fieldRef(field);
  for (std::size_t f = 0; f < files_.size(); ++f) {
    const data::TableDef& def = files_[f].file->def();
    if (def.recordType != ref.record) continue;
    return OrderColumn{static_cast<int>(f), def.fieldAt(ref.offset), false, false};
  }
  throw std::logic_error("a list names a field of a file that is not in its view");
}

template <class R, class M>
BrowseList& BrowseList::column(Column shown, M R::*field, unsigned sortFlags) {
  OrderColumn sortBy = columnOf(field);
  const data::FieldDef& def =
      files_[static_cast<std::size_t>(sortBy.file)].file->def().fields[static_cast<std::size_t>(sortBy.field)];
  sortBy.nocase = (sortFlags & data::sort::NoCase) != 0 && def.isText();
  columns_.push_back(BoundColumn{Binding(recordOf<R>()->*field),
                                 {sortBy},
                                 [field](data::View& view, unsigned flags) { view.orderBy(field, flags); },
                                 sortFlags,
                                 Binding(recordOf<R>()->*field)});
  list_.addColumn(std::move(shown));
  return *this;
}

template <class R, class... M>
BrowseList& BrowseList::sortHeaderBy(int column, unsigned sortFlags, M R::*... fields) {
  static_assert(sizeof...(M) > 0, "a header sorts by at least one field");
  if (column < 1 || column > static_cast<int>(columns_.size()))
    throw std::out_of_range("the list has no column " + std::to_string(column));
  BoundColumn& bound = columns_[static_cast<std::size_t>(column - 1)];
  bound.sortBy.clear();
  (
      [&] {
        OrderColumn by = columnOf(fields);
        const data::FieldDef& def =
            files_[static_cast<std::size_t>(by.file)].file->def().fields[static_cast<std::size_t>(by.field)];
        by.nocase = (sortFlags & data::sort::NoCase) != 0 && def.isText();
        bound.sortBy.push_back(by);
      }(),
      ...);
  bound.orderBy = [fields...](data::View& view, unsigned flags) { (view.orderBy(fields, flags), ...); };
  bound.sortFlags = sortFlags;
  bound.locate = Binding(recordOf<R>()->*std::get<0>(std::tuple{fields...}));
  return *this;
}

template <class T>
SortOrder& BrowseList::addSortOrder(data::KeyRef<T> key) {
  if (files_.front().file->def().recordType != typeid(typename T::Record))
    throw std::logic_error("a list's sort order must be a key of its primary file");
  auto order = std::unique_ptr<SortOrder>(new SortOrder(*this));
  order->applyOrder_ = [key](data::View& view) { view.order(key); };
  const data::TableDef& def = files_.front().file->def();
  const data::KeyDef& keyDef = def.keys.at(static_cast<std::size_t>(key.index));
  for (const data::KeyComponent& component : keyDef.components)
    order->columns_.push_back(OrderColumn{0, component.field, component.descending, def.nocase(keyDef, component)});
  orders_.push_back(std::move(order));
  return *orders_.back();
}

}  // namespace vlt::ui
