/*
 * Runs a list over a database view: bound columns are formatted from the record buffers into a
 * page of rows, and window events move, search, sort, tag or edit them. open() builds the view
 * through rebuild() and currentView(), and show() selects a row and reads its records back. take()
 * is the way in for events: it deals with a row being edited first, then returns a scrolled page
 * to its highlight where needed, then hands on to keys, mouse, buttons or the locator. Reading any
 * row overwrites the shared buffers, so paths that read other rows must reload the highlighted
 * one.
 */
#include "platform/ui/browse.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/ui/message.h"
#include "platform/ui/popup.h"
#include "platform/ui/requests.h"
#include "platform/ui/tags.h"
#include "platform/ui/warnings.h"
#include "platform/ui/window.h"

namespace vlt::ui {

namespace {

bool usable(const Button* button) { return button && button->visible() && button->enabled(); }

}  // namespace

SortOrder& SortOrder::filter(std::function<bool()> keepRow) {
  keep_ = std::move(keepRow);
  return *this;
}

// Tests add up, each being given to the view, while filter() keeps just the last function it was
// given.
SortOrder& SortOrder::where(data::FieldTest test) {
  tests_.push_back(std::move(test));
  return *this;
}

// Rebuilds the order with case ignored on text fields. The column flags and the flags given to the
// view are set together, because the source receives the columns as the description of the view's
// order.
SortOrder& SortOrder::noCase() {
  std::vector<std::pair<data::FieldRef, unsigned>> fields;
  for (OrderColumn& column : columns_) {
    const data::TableDef& def = browse_.files_[static_cast<std::size_t>(column.file)].file->def();
    const data::FieldDef& field = def.fields[static_cast<std::size_t>(column.field)];
    column.nocase = field.isText();
    fields.emplace_back(data::FieldRef{def.recordType, field.offset},
                        (column.descending ? data::sort::Descending : 0u) | (column.nocase ? data::sort::NoCase : 0u));
  }
  applyOrder_ = [fields = std::move(fields)](data::View& view) {
    for (const auto& [field, flags] : fields) view.orderBy(field, flags);
  };
  return *this;
}

// A page size below 1 is raised to 1. The alerted keys reach takeListKey() as AlertKey events, so
// a key handled there has to be alerted here or by an option such as tagging().
BrowseList::BrowseList(Window& window, ControlHost& where, data::FileBase& primary, void* record,
                       std::function<std::unique_ptr<data::View>()> make, std::size_t pageSize)
    : window_(window), list_(where.list({})), makeView_(std::move(make)), pageSize_(pageSize < 1 ? 1 : pageSize) {
  // The primary file must stay first: deleting and editing in place write to files_.front().
  files_.push_back(ViewFile{&primary, record});
  for (const Key& key :
       {keys::Down, keys::Up, keys::PgDn, keys::PgUp, keys::Home, keys::End, keys::Enter, keys::Backspace, keys::SelectAll})
    list_.alert(key);
}

// The window may outlive the list: its control must not read a source that is gone.
BrowseList::~BrowseList() { list_.setRows(nullptr); }

void BrowseList::addFile(data::FileBase& file, void* record, std::function<void(data::View&)> join) {
  // The source is made once, from the files known at the first rebuild(), so joins must be
  // complete before the list opens.
  if (source_) throw std::logic_error("a file joined a list's view after the list was opened");
  files_.push_back(ViewFile{&file, record});
  joins_.push_back(std::move(join));
}

// The binding and the visible column are added together, so index c in columns_ belongs to column
// c + 1 as the user and events count them.
BrowseList& BrowseList::column(Column shown, Binding value) {
  columns_.push_back(BoundColumn{value, {}, {}, 0, {}});
  list_.addColumn(std::move(shown));
  return *this;
}

SortOrder& BrowseList::sortOrder(int number) {
  if (number < 1 || number > static_cast<int>(orders_.size()))
    throw std::out_of_range("the list has no sort order " + std::to_string(number));
  return *orders_[static_cast<std::size_t>(number - 1)];
}

// Before opening there is nothing to update; the first show() sets the buttons from the request
// stored here.
BrowseList& BrowseList::setRequest(int request) {
  request_ = request;
  if (opened_) updateButtons();
  return *this;
}

BrowseList& BrowseList::selectButton(Button& button) {
  select_ = &button;
  return *this;
}

BrowseList& BrowseList::insertButton(Button& button) {
  insert_ = &button;
  button.addKey(keys::Insert);
  return *this;
}

BrowseList& BrowseList::changeButton(Button& button) {
  change_ = &button;
  return *this;
}

BrowseList& BrowseList::deleteButton(Button& button) {
  delete_ = &button;
  button.addKey(keys::Delete);
  return *this;
}

// With deletes false the procedure serves inserts and changes, and a delete is confirmed and done
// by deleteHere().
BrowseList& BrowseList::updateProcedure(std::function<void()> procedure, bool deletes) {
  update_ = std::move(procedure);
  updateDeletes_ = deletes;
  return *this;
}

// The id function takes no row, so it must read the record buffers, and callers load the row
// before using it. The column counts from 1.
BrowseList& BrowseList::tagging(Tags& tags, std::function<std::int64_t()> id, int column, Button* toggle,
                                Button* untagAll) {
  tags_ = &tags;
  tagId_ = std::move(id);
  tagColumn_ = column;
  tagToggle_ = toggle;
  untagAll_ = untagAll;
  list_.alert(keys::Space);
  return *this;
}

BrowseList& BrowseList::popupItem(std::string text, std::function<void()> action) {
  popupItems_.emplace_back(std::move(text), std::move(action));
  return *this;
}

// The order of these calls is the Tab order of the cells. Each entry stays hidden until
// startEditing() shows it.
BrowseList& BrowseList::editInPlace(int column, Entry& entry) {
  editCells_.push_back(EditCell{column, &entry});
  entry.hide();
  entry.alert(keys::Enter).alert(keys::Esc).alert(keys::Tab).alert(keys::Up).alert(keys::Down);
  return *this;
}

BrowseList& BrowseList::editRowByRow(bool on) {
  rowByRow_ = on;
  return *this;
}

BrowseList& BrowseList::enterActsAsTab(bool on) {
  enterAsTab_ = on;
  return *this;
}

BrowseList& BrowseList::startAtCurrent(bool on) {
  startAtCurrent_ = on;
  return *this;
}

BrowseList& BrowseList::stripe(Color evenRows) {
  list_.stripe(evenRows);
  return *this;
}

std::size_t BrowseList::selection() const { return list_.selection(); }

std::uint64_t BrowseList::rowsRead() const { return source_ ? source_->rowsRead() : 0; }

const std::vector<std::int64_t>& BrowseList::positions(std::size_t row) const {
  if (!source_) throw std::logic_error("the list has not been opened");
  return source_->positions(row);
}

// ---- reading

Row BrowseList::format() {
  // Formats whatever the buffers hold now, so the row's records must have been read just before.
  Row row;
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    Cell cell;
    const Binding& value = columns_[c].value;
    if (value.bound()) cell.value = value.isNumber() ? CellValue(value.number()) : CellValue(value.text());
    if (tags_ && static_cast<int>(c) + 1 == tagColumn_)
      cell.icon = tags_->has(tagId_()) ? "~checkon.ico" : "~checkoff.ico";
    row.cells.push_back(std::move(cell));
  }
  // Runs after the bound values and tag icons are set, so it can override any of them.
  if (setQueueRecord) setQueueRecord(row);
  return row;
}

// Builds a fresh view and fills in the columns it is ordered by. A header sort replaces the chosen
// order's fields, but that order's ranges, tests and filter still apply.
std::unique_ptr<data::View> BrowseList::currentView(std::vector<OrderColumn>& columns) {
  SortOrder* order = orders_.empty() ? nullptr : orders_[static_cast<std::size_t>(sort_ - 1)].get();
  std::unique_ptr<data::View> view = makeView_();
  for (const auto& join : joins_) join(*view);
  if (header_) {
    const BoundColumn& by = columns_[static_cast<std::size_t>(header_->column - 1)];
    by.orderBy(*view, (by.sortFlags & data::sort::NoCase) | (header_->descending ? data::sort::Descending : 0u));
    // Each column is a copy, so setting its direction leaves the header's own definition unchanged
    // for the next click.
    for (OrderColumn column : by.sortBy) {
      column.descending = header_->descending;
      columns.push_back(column);
    }
  } else if (order) {
    order->applyOrder_(*view);
    columns = order->columns_;
  }
  if (order) {
    // Under a header sort a range no longer limits a leading field: it becomes a test.
    for (const auto& range : order->ranges_) range(*view, !header_);
    for (const data::FieldTest& test : order->tests_) view->where(test);
  }
  // The order's own filter runs before validateRecord. The order is held by pointer, which stays
  // good when orders_ grows because the vector holds owning pointers.
  view->filter(
      [this, order] { return (!order || !order->keep_ || order->keep_()) && (!validateRecord || validateRecord()); });
  return view;
}

// Lets resetSort choose the order first; a number outside 1 to the count of orders keeps the
// present one. The source is made once and afterwards just receives new views.
void BrowseList::rebuild() {
  if (resetSort) {
    const int chosen = resetSort();
    if (chosen >= 1 && chosen <= static_cast<int>(orders_.size())) sort_ = chosen;
  }
  std::vector<OrderColumn> columns;
  std::unique_ptr<data::View> view = currentView(columns);
  if (!source_) {
    source_ = std::make_unique<ViewSource>(
        files_, [this] { return format(); }, pageSize_);
    list_.setRows(source_.get());
  }
  source_->setView(std::move(view), std::move(columns));
}

// Walks a view of its own, so the page on screen is not moved. The visitor runs while each row's
// records are in the buffers, and the highlighted record is read back at the end.
int BrowseList::eachRow(const std::function<void(const Row&)>& visit) {
  if (!opened_) open();
  std::vector<OrderColumn> columns;
  std::unique_ptr<data::View> view = currentView(columns);
  int code = view->set();
  while (code == 0 && (code = view->next()) == 0) visit(format());
  reloadHighlight();
  // Running out of records is the normal end of the walk and is returned as 0; other codes reach
  // the caller as errors.
  return code == vlt::err::RecordNotAvailable ? 0 : code;
}

// Common last step after the page changes: select, report a read error, reload the buffers and set
// the buttons. With tell false no NewSelection is posted, for moves the procedure should not react
// to.
void BrowseList::show(std::size_t highlight, bool tell) {
  list_.select(highlight);
  if (source_->error()) raiseWarning(warning::ViewOpenError);
  syncHighlight(tell);
}

// The buffers hold the highlighted row's records, read again so that they
// are the file managers' current records too.
void BrowseList::syncHighlight(bool tell) {
  reloadHighlight();
  updateButtons();
  if (tell) window_.post(EventKind::NewSelection, &list_);
}

// Row 0 means no highlighted row on the page; the source is then asked for the one scrolled out of
// sight.
void BrowseList::reloadHighlight() {
  const std::size_t row = selection();
  if (row > 0)
    (void)source_->load(row);
  else
    (void)source_->loadOffPage();
}

// The rows move and the highlighted record stays in the buffers: reading the
// rows that came into view filled them, so they are read back.
void BrowseList::scroll(int rows) {
  const std::size_t highlight = source_->scroll(selection(), rows);
  // A highlight of 0 with rows present means the record was scrolled off the page. In an empty
  // list it simply means there is none.
  if (highlight > 0 || list_.count() == 0)
    list_.select(highlight);
  else
    list_.highlightOffPage();
  if (source_->error()) raiseWarning(warning::ViewOpenError);
  reloadHighlight();
}

// Brings the page back to a highlight that was scrolled away. It must come before selection() is
// used as the row to work on, since that would otherwise be 0.
void BrowseList::settle() {
  if (source_ && source_->highlightOffPage()) show(source_->backToHighlight(), false);
}

// What works on the highlighted record, or moves from it: a key, a button,
// a drop. The wheel, a click on a row, the focus, a timer and the window's
// size leave the page where it was scrolled to.
bool BrowseList::turnsBack(const Event& event) const {
  return event.is(EventKind::AlertKey) || event.is(EventKind::Accepted) || event.is(EventKind::Drop);
}

void BrowseList::updateButtons() {
  // Insert stays enabled in an empty list, as it needs no highlighted record; the others work on
  // one.
  const bool rows = list_.count() > 0;
  const bool view = request_ == ViewRecord;
  if (select_) select_->hide(request_ != SelectRecord).disable(!rows);
  if (insert_) insert_->hide(view);
  if (change_) change_->hide(view).disable(!rows);
  if (delete_) delete_->hide(view).disable(!rows);
  if (tagToggle_) tagToggle_->disable(!rows);
}

void BrowseList::open() {
  if (opened_) return;
  // Set before rebuild(), so a callback that calls open() from there returns at once instead of
  // building twice.
  opened_ = true;
  rebuild();
  show(startAtCurrent_ ? source_->around(1) : source_->toStart());
}

// Rebuilds with the highlighted record kept. It is loaded first because around() finds its place
// from the buffers, and the row number keeps it at the same height on the page.
void BrowseList::reset() {
  if (!opened_) return open();
  settle();
  const std::size_t row = selection();
  if (row > 0) (void)source_->load(row);
  rebuild();
  show(row > 0 ? source_->around(row) : source_->toStart());
}

// Unlike reset(), does not load the highlighted row, which would overwrite the record the caller
// put in the buffers to be found.
void BrowseList::resetFromBuffer() {
  if (!opened_) {
    startAtCurrent_ = true;
    return open();
  }
  const std::size_t row = selection();
  show(source_->around(row > 0 ? row : 1));
}

// Makes sure the buffers hold the highlighted record as it is now. On false the caller must stop,
// since there is no record to work on.
bool BrowseList::loadHighlighted() {
  settle();
  const std::size_t row = selection();
  if (row == 0) {
    beep();
    return false;
  }
  if (source_->load(row) != 0) {
    // Another station removed it: the list shows what is there now.
    beep();
    show(source_->refresh(row));
    return false;
  }
  return true;
}

// ---- events

bool BrowseList::take(const Event& event) {
  // True means the event is used up here; false lets the procedure see it too. A first event other
  // than OpenWindow also opens the list.
  if (event.is(EventKind::OpenWindow) || !opened_) {
    open();
    if (event.is(EventKind::OpenWindow)) {
      // A window that opens on a locator box that only shows what is typed
      // on the list gives the focus to the list, as selecting the box does.
      const SortOrder* order = orders_.empty() ? nullptr : orders_[static_cast<std::size_t>(sort_ - 1)].get();
      if (order && order->entry_ && order->kind_ != Locator::Entry && window_.focused() == order->entry_)
        window_.select(list_);
      return false;
    }
  }
  // A press whose focus moved away from a row that could not be left goes
  // with the refused turn.
  if (Control* refused = std::exchange(refusedTurn_, nullptr);
      refused && editing_ && event.control == refused && !event.is(EventKind::Selected))
    return true;
  // Editing comes first: a click on the list or a button must settle the edited row before it can
  // act, or the typed values would be overwritten by the next read.
  if (editing_) {
    if (takeEditing(event)) return true;
    if (leavesEditing(event) && !leaveEditing()) {
      // The row keeps what was typed and the focus; what turned away from it
      // does not happen (the session's end closes the window all the same).
      if (event.is(EventKind::CloseWindow)) window_.stayOpen();
      if (event.is(EventKind::Selected)) refusedTurn_ = event.control;
      window_.select(*editCells_[editCell_].entry);
      return true;
    }
  }
  // A row picked on the list (by the window or the procedure) is the
  // highlight again.
  if (!list_.highlightIsOffPage()) source_->forgetOffPage();
  if (turnsBack(event)) settle();
  Control* control = event.control;
  if (control == &list_) {
    switch (event.kind) {
      case EventKind::Scrolled:
        scroll(event.rows);
        return true;
      case EventKind::NewSelection:
        // The highlight moved off the located row: the locator starts afresh.
        if (selection() == 0 || source_->positions(selection()) != typedAt_) typed_.clear();
        // This event is itself the NewSelection, so telling the window again would post another
        // without end.
        syncHighlight(false);
        return false;
      case EventKind::AlertKey:
        takeListKey(event);
        return true;
      case EventKind::Accepted:
        activate();
        return true;
      case EventKind::MouseDown:
        takeMouse(event);
        return true;
      default:
        return false;
    }
  }
  if (!control) return false;
  if (event.is(EventKind::Accepted) && takeButton(*control)) return true;
  if (!orders_.empty()) {
    const SortOrder& order = *orders_[static_cast<std::size_t>(sort_ - 1)];
    if (order.entry_ && control == order.entry_) {
      if (order.kind_ == Locator::Entry && event.is(EventKind::Accepted)) {
        locate(order.entry_->value().text());
        return true;
      }
      if (order.kind_ != Locator::Entry && event.is(EventKind::Accepted)) {
        // Typed into the box before it handed the focus on: a search too.
        typed_ = order.entry_->value().text();
        locate(typed_);
        return true;
      }
      if (order.kind_ != Locator::Entry && event.is(EventKind::Selected)) {
        // It only shows what was typed on the list: the focus goes on there,
        // and what is typed next is a new search.
        typed_.clear();
        window_.select(list_);
        return true;
      }
    }
  }
  return false;
}

// Buttons that were not set are null and match no control. False means the control is none of the
// list's own.
bool BrowseList::takeButton(const Control& control) {
  if (&control == select_)
    choose();
  else if (&control == insert_)
    ask(InsertRecord);
  else if (&control == change_)
    ask(ChangeRecord);
  else if (&control == delete_)
    ask(DeleteRecord);
  else if (tags_ && &control == tagToggle_)
    toggleTag(selection(), true);
  else if (tags_ && &control == untagAll_) {
    tags_->clear();
    // Clearing the tags changes no row by itself; the page is read again so the icons are
    // formatted anew.
    show(source_->refresh(selection()));
  } else {
    return false;
  }
  return true;
}

void BrowseList::takeListKey(const Event& event) {
  if (takeKey && takeKey(event)) return;
  const Key& key = event.key;
  if (tags_ && key == keys::Space) return toggleTag(selection(), true);
  if (key == keys::SelectAll) {
    // The locator's text as a whole: the next character replaces it.
    typed_.clear();
    return;
  }
  if (!event.text.empty()) {
    const Locator kind = orders_.empty() ? Locator::Entry : orders_[static_cast<std::size_t>(sort_ - 1)]->kind_;
    if (kind == Locator::Entry && !header_) return;
    // A step locator searches for the latest character alone, the others for the text so far:
    // typing S, then m, looks for "m" or for "Sm".
    typed_ = kind == Locator::Step ? event.text : typed_ + event.text;
    return locate(typed_);
  }
  if (key == keys::Backspace) {
    if (typed_.empty()) return;
    // The cut is counted in characters and converted to bytes, so a last character of several
    // bytes goes whole.
    typed_.erase(characterBytes(typed_, characterCount(typed_) - 1));
    return locate(typed_);
  }
  if (key == keys::Enter) return activate();
  // Any key that gets this far ends the search, so the next character typed starts a new one.
  typed_.clear();
  const int page = static_cast<int>(pageSize_);
  if (key == keys::Home) return show(source_->toStart());
  if (key == keys::End) return show(source_->toEnd());
  int rows = 0;
  if (key == keys::Down) rows = 1;
  if (key == keys::Up) rows = -1;
  if (key == keys::PgDn) rows = page;
  if (key == keys::PgUp) rows = -page;
  if (rows) show(source_->move(selection(), rows));
}

// A double click or Enter on a row: choose it in select mode, else change it.
void BrowseList::activate() {
  if (request_ == SelectRecord)
    choose();
  else if (request_ != ViewRecord && (!change_ || usable(change_)))
    ask(ChangeRecord);
}

// Row 0 is the header line. Clicks below the last row do nothing.
void BrowseList::takeMouse(const Event& event) {
  if (event.row == 0) {
    if (event.key == keys::MouseLeft) sortByHeader(event.column);
    return;
  }
  if (event.row < 1 || static_cast<std::size_t>(event.row) > list_.count()) return;
  if (event.key == keys::MouseRight) {
    if (static_cast<std::size_t>(event.row) == selection()) return showPopup();
    // The procedure sees the new highlight (and sets its buttons) before the menu shows.
    list_.select(static_cast<std::size_t>(event.row));
    syncHighlight(true);
    // The click is posted again behind the NewSelection. When it returns, its row is the
    // highlighted one and the popup opens.
    window_.post(event);
    return;
  }
  if (event.key == keys::MouseLeft && tags_ && event.column == tagColumn_)
    toggleTag(static_cast<std::size_t>(event.row), false);
}

BrowseList& BrowseList::sortHeaders(bool on) {
  sortHeaders_ = on;
  return *this;
}

void BrowseList::sortByHeader(int column) {
  if (!sortHeaders_ || column < 1 || column > static_cast<int>(columns_.size()) ||
      columns_[static_cast<std::size_t>(column - 1)].sortBy.empty())
    return;
  // Clicks on one header go through ascending, descending and none: column 2 gives {2, false}, {2,
  // true}, then no header sort and the chosen order again. Another header starts at ascending.
  if (!header_ || header_->column != column)
    header_ = HeaderSort{column, false};
  else if (!header_->descending)
    header_->descending = true;
  else
    header_.reset();
  list_.markSorted(header_ ? header_->column : 0, header_ && header_->descending ? -1 : 1);
  typed_.clear();
  reset();
}

// Moves to the first place matching the text by preparing the buffers as a starting key: the
// order's fields are cleared, the searched field is set, then the source positions from them. A
// header sort takes precedence over the chosen order.
void BrowseList::locate(std::string text) {
  if (header_) {
    const BoundColumn& sorted = columns_[static_cast<std::size_t>(header_->column - 1)];
    // The rest of the header's fields start from their lowest values.
    for (const OrderColumn& column : sorted.sortBy) {
      const ViewFile& file = files_[static_cast<std::size_t>(column.file)];
      file.file->def().fields[static_cast<std::size_t>(column.field)].access->clear(file.record);
    }
    if (!sorted.locate.setText(text)) return;
  } else {
    if (orders_.empty()) return;
    SortOrder& order = *orders_[static_cast<std::size_t>(sort_ - 1)];
    if (!order.locate_) return;
    // The rest of the order starts from its lowest values, within the ranges.
    for (const OrderColumn& column : order.columns_) {
      const ViewFile& file = files_[static_cast<std::size_t>(column.file)];
      file.file->def().fields[static_cast<std::size_t>(column.field)].access->clear(file.record);
    }
    // Must follow the clearing, which also emptied any range field among the order's columns, and
    // comes before the searched text is set.
    for (const auto& start : order.rangeStarts_) start();
    if (!order.locate_(text)) return;
    if (order.entry_ && order.kind_ != Locator::Entry) (void)order.entry_->value().setText(text);
  }
  show(source_->locate());
  // Remembers where the search landed. show() posts a NewSelection, and take() keeps the typed
  // text when the highlight is still on this record.
  typedAt_ = selection() > 0 ? source_->positions(selection()) : std::vector<std::int64_t>{};
}

// Loads the row first because the tag id and confirmTag work from the buffers. Row 0 or a failed
// read changes no tag.
void BrowseList::toggleTag(std::size_t row, bool moveDown) {
  if (row == 0 || !tags_ || source_->load(row) != 0) return;
  if (confirmTag && !confirmTag()) return syncHighlight(false);
  tags_->toggle(tagId_());
  source_->reformat(row);
  // The key and the button step down so several rows can be tagged in turn. A mouse click may be
  // on another row than the highlight, whose record is then read back.
  if (moveDown)
    show(source_->move(selection(), 1));
  else
    syncHighlight(false);
}

// Completes select mode: the chosen record is left in the buffers and the response is set before
// the window closes.
void BrowseList::choose() {
  if (!loadHighlighted()) return;
  selected_ = true;
  GLOBALRESPONSE() = RequestCompleted;
  window_.close();
}

// ---- requests

void BrowseList::ask(int request) {
  if (request_ == ViewRecord) {
    beep();
    return;
  }
  // With edit cells defined, inserts and changes happen in the list itself; deletes still take the
  // route below.
  if (!editCells_.empty() && request != DeleteRecord) return startEditing(request);
  settle();
  const std::size_t row = selection();
  // An insert needs no existing record, so it works in an empty list.
  if (request != InsertRecord && !loadHighlighted()) return;
  if (request == DeleteRecord && (!update_ || !updateDeletes_)) return deleteHere();
  if (!update_) return;
  GLOBALREQUEST() = request;
  update_();
  if (GLOBALRESPONSE() != RequestCompleted) {
    // The form may have primed or read other records into the buffers.
    reloadHighlight();
    return;
  }
  // After a delete the page is filled again at the same row. Otherwise it is placed around the
  // record the form left in the buffers, at row 1 if nothing was highlighted.
  show(request == DeleteRecord ? source_->refresh(row) : source_->around(row > 0 ? row : 1));
}

void BrowseList::deleteHere() {
  const std::size_t row = selection();
  if (raiseWarning(warning::ConfirmDelete) != button::OK) return;
  if (deleteRecord(*files_.front().file) != 0) return;
  show(source_->refresh(row));
}

// Builds the menu text and the list of actions side by side, so item n runs actions[n - 1]. Hidden
// buttons are left out, and disabled ones are listed dimmed with a leading '~'.
void BrowseList::showPopup() {
  std::string items;
  std::vector<std::function<void()>> actions;
  auto add = [&](const std::string& text, bool dimmed, std::function<void()> action) {
    items += (items.empty() ? "" : "|") + std::string(dimmed ? "~" : "") + text;
    actions.push_back(std::move(action));
  };
  const std::pair<Button*, int> standard[] = {
      {select_, SelectRecord}, {insert_, InsertRecord}, {change_, ChangeRecord}, {delete_, DeleteRecord}};
  for (const auto& [button, request] : standard) {
    if (!button || !button->visible()) continue;
    add(button->text(), !button->enabled(), [this, request = request] {
      if (request == SelectRecord)
        choose();
      else
        ask(request);
    });
  }
  // The separator has no action, so the number picked must count the items without it.
  if (!popupItems_.empty() && !items.empty()) items += "|-";
  for (const auto& [text, action] : popupItems_) add(text, false, action);
  if (items.empty()) return;
  const int picked = popup(items);
  if (picked >= 1 && picked <= static_cast<int>(actions.size())) actions[static_cast<std::size_t>(picked - 1)]();
}

// ---- edit in place

void BrowseList::startEditing(int request, std::size_t cell) {
  data::FileBase& primary = *files_.front().file;
  if (request == InsertRecord) {
    // The buffer is emptied before primeFields, so its starting values are not wiped.
    primary.clear();
    if (primeFields) primeFields();
  } else if (!loadHighlighted()) {
    return;
  }
  // Holds the request while a row is edited and 0 otherwise; saveEdited() chooses between insert
  // and update by it.
  editing_ = request;
  editCell_ = cell < editCells_.size() ? cell : 0;
  for (const EditCell& each : editCells_) each.entry->unhide();
  window_.select(*editCells_[editCell_].entry);
}

// Handles events of the edit cells. False for another control lets take() decide whether the
// person is leaving the row.
bool BrowseList::takeEditing(const Event& event) {
  std::size_t cell = 0;
  while (cell < editCells_.size() && editCells_[cell].entry != event.control) ++cell;
  if (cell == editCells_.size()) return false;
  if (event.is(EventKind::Selected) && cell != editCell_) {
    // Clicked from one cell into another: the cell behind was left as by Tab.
    if (cellLeft && !cellLeft(editCells_[editCell_].column)) {
      window_.select(*editCells_[editCell_].entry);
      return true;
    }
    editCell_ = cell;
  }
  if (!event.is(EventKind::AlertKey)) return false;
  editCell_ = cell;
  Key key = event.key;
  if (key == keys::Esc) {
    finishEditing(false);
    return true;
  }
  if (key == keys::Enter && enterAsTab_) key = keys::Tab;
  const bool vertical = key == keys::Up || key == keys::Down;
  if (vertical && !rowByRow_) return true;
  // cellLeft can veto the move, which keeps the focus in the cell. Esc was handled above and so is
  // never held back.
  if (cellLeft && !cellLeft(editCells_[cell].column)) return true;
  // With three cells, Tab goes from the first to the second and third; on the third it saves the
  // row, and row by row editing goes on to the next.
  if (key == keys::Tab && cell + 1 < editCells_.size()) {
    editCell_ = cell + 1;
    window_.select(*editCells_[editCell_].entry);
  } else if (rowByRow_ && editing_ == ChangeRecord) {
    // Up and Down keep the same cell in the neighbouring row, while Tab or Enter starts at the
    // first cell of the row below.
    editOnwards(vertical ? cell : 0, key == keys::Up ? -1 : 1);
  } else {
    finishEditing(true);
  }
  return true;
}

// The person turns from the row being edited: to the list or its buttons,
// or, row by row, to anything else of the window.
bool BrowseList::leavesEditing(const Event& event) const {
  if (rowByRow_) {
    const bool ownCell = std::any_of(editCells_.begin(), editCells_.end(),
                                     [&](const EditCell& cell) { return cell.entry == event.control; });
    // A NewSelection does not count as leaving, since it can come from the list's own moves rather
    // than from the person.
    return event.is(EventKind::CloseWindow) || (event.control && !ownCell && !event.is(EventKind::NewSelection));
  }
  const bool ownButton = event.control && (event.control == select_ || event.control == insert_ ||
                                           event.control == change_ || event.control == delete_);
  return event.control == &list_ || ownButton;
}

// Outside row by row editing, turning away discards what was typed. Row by row it saves, and
// editing_ still being set afterwards shows that the save was refused.
bool BrowseList::leaveEditing() {
  if (!rowByRow_) {
    finishEditing(false);
    return true;
  }
  if (cellLeft && !cellLeft(editCells_[editCell_].column)) return false;
  finishEditing(true);
  return editing_ == 0;
}

// Saves the row and edits the one `rows` away in the same cell, without
// telling the procedure of each move: a new selection would end the editing.
void BrowseList::editOnwards(std::size_t cell, int rows) {
  const std::size_t row = selection();
  const std::vector<std::int64_t> was = row > 0 ? source_->positions(row) : std::vector<std::int64_t>{};
  if (!saveEdited()) return;
  // The page is placed around the saved record first, because the change may have moved it in the
  // order; the step is then taken from its new place.
  show(source_->around(row > 0 ? row : 1), false);
  show(source_->move(selection(), rows), false);
  // At the first or last row the move ends on the same record. The row is already saved, so
  // editing stops without saving again.
  if (selection() == 0 || source_->positions(selection()) == was) return finishEditing(false);
  startEditing(ChangeRecord, cell);
}

bool BrowseList::saveEdited() {
  data::FileBase& primary = *files_.front().file;
  // With saveRefused set, the record is written directly and the code goes to that callback.
  // Otherwise writeRecord() does the write and asks about duplicate keys, with position 0 standing
  // for a record not yet in the file.
  const bool insert = editing_ == InsertRecord;
  const int code = saveRefused ? (insert ? primary.insert() : primary.update())
                               : writeRecord(primary, insert, [&] { return duplicatedKey_(insert ? 0 : primary.position()); });
  // Another station's changes show in the cells; the person edits on.
  if (code == err::RecordChanged) (void)primary.reget(primary.position());
  if (code != 0 && saveRefused) saveRefused(code);
  return code == 0;
}

void BrowseList::finishEditing(bool save) {
  const std::size_t row = selection();
  // A refused save returns with editing_ and the cells untouched, so the person can correct the
  // row; leaveEditing() relies on this.
  if (save && !saveEdited()) return;
  editing_ = 0;
  for (const EditCell& cell : editCells_) cell.entry->hide();
  window_.select(list_);
  // After a save the page follows the record to its place. After a cancel the highlighted row is
  // read again, which replaces the typed values in the buffers.
  if (save)
    show(source_->around(row > 0 ? row : 1));
  else if (row > 0)
    (void)source_->load(row);
}

}  // namespace vlt::ui
