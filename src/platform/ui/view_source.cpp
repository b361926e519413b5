#include "platform/ui/view_source.h"

#include <algorithm>
#include <stdexcept>

#include "platform/runtime/error.h"
#include "platform/runtime/text.h"

namespace vlt::ui {

namespace {

// The anchor names its row by the positions it has: all of the row's records,
// or the primary record only.
bool sameRow(const std::vector<std::int64_t>& row, const std::vector<std::int64_t>& anchor) {
  return anchor.size() <= row.size() && std::equal(anchor.begin(), anchor.end(), row.begin());
}

// Where a row of equal order values lies from the anchor: rows of equal values
// come in record order, so those on the near side have the lower positions
// going forwards and the higher ones going backwards.
bool nearSide(const std::vector<std::int64_t>& row, const std::vector<std::int64_t>& anchor, bool forward) {
  return forward ? row.front() <= anchor.front() : row.front() >= anchor.front();
}

}  // namespace

ViewSource::ViewSource(std::vector<ViewFile> files, std::function<Row()> format, std::size_t pageSize)
    : files_(std::move(files)), format_(std::move(format)), pageSize_(pageSize < 1 ? 1 : pageSize) {
  if (files_.empty()) throw std::logic_error("a list's view needs a primary file");
}

ViewSource::~ViewSource() = default;

void ViewSource::setView(std::unique_ptr<data::View> view, std::vector<OrderColumn> order) {
  view_ = std::move(view);
  order_ = std::move(order);
  total_.reset();
  place_.reset();
}

void ViewSource::measure(std::optional<std::int64_t> before, bool fromEnd) {
  place_.reset();
  if (!view_ || error_) return;
  // Reads stop short of a page only at the ends of the view: a page that is
  // not full holds every row there is, whatever a filter in code passed over.
  if (page_.size() < pageSize_) {
    place_ = ListPlace{0, static_cast<std::int64_t>(page_.size())};
    return;
  }
  if (!total_) {
    std::int64_t rows = 0;
    if (view_->count(rows) != 0) return;
    total_ = rows;
  }
  const auto shown = static_cast<std::int64_t>(page_.size());
  if (fromEnd) before = std::max<std::int64_t>(0, *total_ - shown);
  if (page_.empty()) before = 0;
  // Rows a filter in code passes over are in the store's counts but not in
  // what a move reads, so under one the place is counted afresh.
  if (!before || view_->filtered()) {
    if (page_.empty()) {
      before = 0;
    } else {
      std::int64_t rows = 0;
      putOrder(page_.front().order);
      if (view_->countBefore(page_.front().positions.front(), rows) != 0) return;
      before = rows;
    }
  }
  place_ = ListPlace{*before, std::max(*total_, *before + shown)};
}

Row ViewSource::row(std::size_t position) const {
  if (position < 1 || position > page_.size()) return Row{};
  return page_[position - 1].shown;
}

const std::vector<std::int64_t>& ViewSource::positions(std::size_t row) const {
  if (row < 1 || row > page_.size()) throw std::out_of_range("the list's page has no row " + std::to_string(row));
  return page_[row - 1].positions;
}

ViewSource::PageRow ViewSource::fromBuffers(bool withPositions) const {
  PageRow row;
  for (const OrderColumn& column : order_) {
    const ViewFile& file = files_[static_cast<std::size_t>(column.file)];
    row.order.push_back(file.file->def().fields[static_cast<std::size_t>(column.field)].access->get(file.record));
  }
  if (withPositions) {
    for (const ViewFile& file : files_) row.positions.push_back(file.file->position());
  }
  return row;
}

void ViewSource::putOrder(const std::vector<data::Value>& values) {
  for (std::size_t i = 0; i < order_.size() && i < values.size(); ++i) {
    const ViewFile& file = files_[static_cast<std::size_t>(order_[i].file)];
    file.file->def().fields[static_cast<std::size_t>(order_[i].field)].access->set(file.record, values[i]);
  }
}

bool ViewSource::sameOrder(const std::vector<data::Value>& a, const std::vector<data::Value>& b) const {
  for (std::size_t i = 0; i < order_.size() && i < a.size() && i < b.size(); ++i) {
    const auto* textA = std::get_if<std::string>(&a[i]);
    const auto* textB = std::get_if<std::string>(&b[i]);
    if (order_[i].nocase && textA && textB) {
      if (compareNoCase(*textA, *textB) != 0) return false;
    } else if (a[i] != b[i]) {
      return false;
    }
  }
  return true;
}

std::vector<ViewSource::PageRow> ViewSource::read(const PageRow* anchor, bool forward, bool inclusive,
                                                  std::size_t limit) {
  std::vector<PageRow> out;
  if (limit == 0 || !view_ || error_) return out;
  int code = 0;
  if (anchor) {
    putOrder(anchor->order);
    code = view_->setFrom();
  } else {
    code = view_->set();
  }
  if (code) {
    error_ = code;
    return out;
  }
  bool passed = !anchor || anchor->positions.empty();
  while (out.size() < limit) {
    try {
      code = forward ? view_->next() : view_->previous();
    } catch (const data::StoredValueOutOfRange&) {
      // A row holding a value out of its field's range is passed over, so
      // the list still shows the others; whatever reads that record itself
      // (its form, its report) names the damage.
      continue;
    }
    if (code) {
      if (code != err::RecordNotAvailable) error_ = code;  // not the view running out of rows
      break;
    }
    ++rowsRead_;
    PageRow row = fromBuffers(true);
    if (!passed) {
      if (sameRow(row.positions, anchor->positions)) {
        passed = true;
        if (!inclusive) continue;
      } else if (sameOrder(row.order, anchor->order) && nearSide(row.positions, anchor->positions, forward)) {
        continue;
      } else {
        passed = true;  // the anchor row has gone: this one follows where it was
      }
    }
    row.shown = format_();
    out.push_back(std::move(row));
  }
  if (error_) out.clear();
  return out;
}

// `from` starts at the row to highlight; rows of `before` (nearest first)
// fill the page above it, at least `wantBefore` of them when there are, more
// when `from` runs out before the page is full.
std::size_t ViewSource::place(std::vector<PageRow> before, std::vector<PageRow> from, std::size_t wantBefore) {
  const std::size_t fill = from.size() < pageSize_ ? pageSize_ - from.size() : 0;
  const std::size_t taken = std::min(before.size(), std::max(wantBefore, fill));
  before.resize(taken);
  if (from.size() > pageSize_ - std::min(taken, pageSize_)) from.resize(pageSize_ - std::min(taken, pageSize_));
  page_.clear();
  for (auto row = before.rbegin(); row != before.rend(); ++row) page_.push_back(std::move(*row));
  for (PageRow& row : from) page_.push_back(std::move(row));
  if (page_.empty()) return 0;
  return std::min(taken + 1, page_.size());
}

std::size_t ViewSource::empty() {
  page_.clear();
  place_.reset();
  offPage_.reset();
  return 0;
}

// Nothing at or after the place asked for: the last page, unless the view failed.
std::size_t ViewSource::afterTheEnd() { return error_ ? empty() : toEnd(); }

std::size_t ViewSource::toStart() {
  error_ = 0;
  offPage_.reset();
  page_ = read(nullptr, true, true, pageSize_);
  measure(0);
  return page_.empty() ? 0 : 1;
}

std::size_t ViewSource::toEnd() {
  error_ = 0;
  offPage_.reset();
  std::vector<PageRow> rows = read(nullptr, false, true, pageSize_);
  page_.assign(std::make_move_iterator(rows.rbegin()), std::make_move_iterator(rows.rend()));
  measure(std::nullopt, true);
  return page_.size();
}

std::size_t ViewSource::locate() {
  error_ = 0;
  offPage_.reset();
  const PageRow anchor = fromBuffers(false);
  std::vector<PageRow> from = read(&anchor, true, true, pageSize_);
  if (from.empty()) return afterTheEnd();
  std::vector<PageRow> before = read(&from.front(), false, false, pageSize_ - from.size());
  const std::size_t highlight = place(std::move(before), std::move(from), 0);
  measure();
  return highlight;
}

std::size_t ViewSource::around(std::size_t index) {
  // The primary record names the row: the joined buffers may hold anything
  // (a form read other records into them). A primary buffer that holds no
  // record read from the table counts by its values only.
  PageRow anchor = fromBuffers(true);
  anchor.positions.resize(anchor.positions.front() == 0 ? 0 : 1);
  return aroundRow(anchor, index);
}

std::size_t ViewSource::aroundRow(const PageRow& anchor, std::size_t index) {
  error_ = 0;
  offPage_.reset();
  std::vector<PageRow> from = read(&anchor, true, true, pageSize_);
  if (from.empty()) return afterTheEnd();
  const std::size_t wantBefore = std::min(index < 1 ? 0 : index - 1, pageSize_ - 1);
  std::vector<PageRow> before = read(&from.front(), false, false, std::max(wantBefore, pageSize_ - from.size()));
  const std::size_t highlight = place(std::move(before), std::move(from), wantBefore);
  measure();
  return highlight;
}

std::size_t ViewSource::refresh(std::size_t index) {
  total_.reset();  // rows other stations added or removed count from here
  if (page_.empty()) return toStart();
  error_ = 0;
  offPage_.reset();
  const PageRow top = page_.front();
  std::vector<PageRow> from = read(&top, true, true, pageSize_);
  if (from.empty()) return afterTheEnd();
  std::vector<PageRow> before = read(&from.front(), false, false, pageSize_ - from.size());
  const std::size_t added = before.size();
  place(std::move(before), std::move(from), 0);
  measure();
  return page_.empty() ? 0 : std::clamp<std::size_t>(index + added, 1, page_.size());
}

std::size_t ViewSource::move(std::size_t index, int rows) {
  if (offPage_) index = backToHighlight();
  if (page_.empty()) return toStart();
  error_ = 0;
  const long long target = static_cast<long long>(index) + rows;
  const long long size = static_cast<long long>(page_.size());
  if (target >= 1 && target <= size) return static_cast<std::size_t>(target);
  const std::int64_t moved = shift(static_cast<int>(target > size ? target - size : target - 1));
  if (error_) return empty();
  return static_cast<std::size_t>(std::clamp<long long>(target - moved, 1, static_cast<long long>(page_.size())));
}

std::int64_t ViewSource::shift(int rows) {
  if (rows > 0) {
    const PageRow last = page_.back();
    std::vector<PageRow> more = read(&last, true, false, static_cast<std::size_t>(rows));
    if (error_) return 0;
    for (PageRow& row : more) page_.push_back(std::move(row));
    const std::size_t dropped = page_.size() > pageSize_ ? page_.size() - pageSize_ : 0;
    page_.erase(page_.begin(), page_.begin() + static_cast<std::ptrdiff_t>(dropped));
    if (dropped) measure(after(static_cast<std::int64_t>(dropped)));
    return static_cast<std::int64_t>(dropped);
  }
  const PageRow first = page_.front();
  std::vector<PageRow> more = read(&first, false, false, static_cast<std::size_t>(-static_cast<std::int64_t>(rows)));
  if (error_) return 0;
  const auto added = static_cast<std::int64_t>(more.size());
  page_.insert(page_.begin(), std::make_move_iterator(more.rbegin()), std::make_move_iterator(more.rend()));
  if (page_.size() > pageSize_) page_.resize(pageSize_);
  if (added) measure(after(-added));
  return -added;
}

std::size_t ViewSource::scroll(std::size_t index, int rows) {
  if (page_.empty()) return 0;
  if (!offPage_) {
    const std::size_t at = std::clamp<std::size_t>(index, 1, page_.size());
    offPage_ = OffPage{page_[at - 1], at};
  }
  error_ = 0;
  shift(rows);
  if (error_) return empty();
  for (std::size_t row = 0; row < page_.size(); ++row) {
    if (page_[row].positions != offPage_->row.positions) continue;
    offPage_.reset();
    return row + 1;
  }
  return 0;
}

std::size_t ViewSource::backToHighlight() {
  if (!offPage_) return 0;
  OffPage kept = std::move(*offPage_);
  offPage_.reset();
  // The primary record names the row, as around the buffers' record.
  kept.row.positions.resize(1);
  return aroundRow(kept.row, kept.index);
}

std::optional<std::int64_t> ViewSource::after(std::int64_t shift) const {
  if (!place_) return std::nullopt;
  return std::max<std::int64_t>(0, place_->before + shift);
}

void ViewSource::reformat(std::size_t row) {
  if (row >= 1 && row <= page_.size()) page_[row - 1].shown = format_();
}

int ViewSource::load(std::size_t row) { return loadPositions(positions(row)); }

int ViewSource::loadOffPage() { return offPage_ ? loadPositions(offPage_->row.positions) : 0; }

int ViewSource::loadPositions(const std::vector<std::int64_t>& at) {
  for (std::size_t f = 0; f < files_.size(); ++f) {
    data::FileBase& file = *files_[f].file;
    if (at[f] == 0) {
      file.clear();  // an outer join without a match
      continue;
    }
    if (const int code = file.reget(at[f])) return code;
  }
  vlt::clearError();
  return 0;
}

}  // namespace vlt::ui
