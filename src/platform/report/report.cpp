#include "platform/report/report.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>

#include <fmt/format.h>

#include "platform/report/page_file.h"
#include "platform/report/text_meter.h"
#include "platform/runtime/text.h"

namespace vlt::report {

namespace {

constexpr std::string_view kPageToken = "{page}";
constexpr std::string_view kPagesToken = "{pages}";

// Room made for a page's items when it starts: a report page holds about
// this many, which then take a few allocations rather than one per doubling.
constexpr std::size_t kItemsPerPage = 160;

bool hasToken(std::string_view text, std::string_view token) { return text.find(token) != std::string_view::npos; }

void replaceAll(std::string& text, std::string_view token, std::string_view by) {
  for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + by.size()))
    text.replace(at, token.size(), by);
}

Decimal toDecimal(const Value& value) {
  if (const auto* number = std::get_if<Decimal>(&value)) return *number;
  if (const auto* date = std::get_if<DateValue>(&value)) return Decimal(date->day);
  if (const auto* time = std::get_if<TimeValue>(&value)) return Decimal(time->time);
  return Decimal::parse(std::get<std::string>(value)).valueOr(Decimal());
}

// The font a control prints with, its face already the family that prints it.
Font controlFont(const Control& control, const Font& bandFont) {
  Font font = control.font ? *control.font : bandFont;
  if (const std::string_view family = familyName(font.face); family != font.face) font.face = family;
  if (control.color) font.color = *control.color;
  return font;
}

// Where a number's decimal point is: its '.', or the end of its digits
// when it has none (so "(1,234)" and "1,234.50" line up).
std::size_t decimalPoint(std::string_view text) {
  std::size_t point = text.rfind('.');
  if (point != std::string_view::npos) return point;
  std::size_t lastDigit = text.find_last_of("0123456789");
  return lastDigit == std::string_view::npos ? text.size() : lastDigit + 1;
}

// Whether fitting `before` into its box lost any of its text (trailing
// blanks are no loss: fixed-width values carry them).
bool lostText(std::string_view before, std::string_view after) {
  std::size_t end = before.find_last_not_of(' ');
  return (end == std::string_view::npos ? std::string_view() : before.substr(0, end + 1)) != after;
}

// Whether every word of `text` fits `width` on a line of its own.
bool wordsFit(const Font& font, std::string_view text, int width) {
  for (std::size_t at = text.find_first_not_of(' '); at != std::string_view::npos;
       at = text.find_first_not_of(' ', at)) {
    std::size_t end = std::min(text.find(' ', at), text.size());
    if (textWidth(font, text.substr(at, end - at)) > width) return false;
    at = end;
  }
  return width > 0;
}

// Trailing blanks of a fixed-width value take room but show nothing: they
// go before a text too wide for its box is fitted. True when some went.
bool trimTrailingBlanks(std::string& text) {
  std::size_t end = text.find_last_not_of(' ');
  std::size_t keep = end == std::string::npos ? 0 : end + 1;
  if (keep == text.size()) return false;
  text.resize(keep);
  return true;
}

// The lines of a text one under the other from the top of its box `r`;
// `grow` makes the band (`height`) tall enough for all of them.
template <class Add>
void layOutLines(std::vector<std::string> lines, const Font& font, Align align, const Rect& r,
                 std::vector<Font>& fonts, int& height, bool grow, Add& add) {
  int step = lineHeight(font);
  int fontAt = fontIndex(fonts, font);
  for (std::size_t i = 0; i < lines.size(); ++i)
    add(TextRun{.text = std::move(lines[i]), .font = fontAt, .x = r.x, .y = r.y + static_cast<int>(i) * step,
                .width = r.width, .height = step, .align = align, .band = {}, .control = {}});  // named once added
  if (grow) height = std::max(height, r.y + static_cast<int>(lines.size()) * step);
}

int itemTop(const Item& item) {
  return std::visit(
      [](const auto& it) {
        if constexpr (std::is_same_v<std::decay_t<decltype(it)>, LineItem>)
          return std::min(it.y1, it.y2);
        else
          return it.y;
      },
      item);
}

void shift(Item& item, int dx, int dy) {
  std::visit([&](auto& it) {
    if constexpr (std::is_same_v<std::decay_t<decltype(it)>, LineItem>) {
      it.x1 += dx, it.x2 += dx, it.y1 += dy, it.y2 += dy;
    } else {
      it.x += dx, it.y += dy;
    }
  }, item);
}

}  // namespace

Report::Report(ReportSetup setup, std::filesystem::path pageFolder)
    : setup_(std::move(setup)), folder_(std::move(pageFolder)) {
  namer_ = [folder = folder_](int page) -> Result<std::filesystem::path> { return namePageFile(folder, page); };
}

Band& Report::addBand(Band band) {
  if (find(band.name())) throw std::invalid_argument("the report already has a band " + band.name());
  bands_.push_back(std::move(band));
  return bands_.back();
}

void Report::setPageForm(Band band) { form_ = std::move(band); }
void Report::setPageHeader(Band band) { header_ = std::move(band); }
void Report::setPageFooter(Band band) { footer_ = std::move(band); }

void Report::visitBands(const std::function<void(Band&)>& visit) { forEachBand(visit); }

Band* Report::find(std::string_view name) {
  for (Band& band : bands_)
    if (band.name() == name) return &band;
  for (std::optional<Band>* page : {&form_, &header_, &footer_})
    if (*page && (*page)->name() == name) return &**page;
  return nullptr;
}

std::string Report::printedTitle() const {
  const auto isTitle = [](std::string_view name) {
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) name.remove_prefix(dot + 1);
    return vlt::compareNoCase(name, "title") == 0 || vlt::compareNoCase(name, "reportTitle") == 0;
  };
  for (const std::optional<Band>* page : {&header_, &form_}) {
    if (!*page) continue;
    for (const Control& control : (*page)->controls())
      if (isTitle(control.name())) return control.formatted();
  }
  return {};
}

Band& Report::band(std::string_view name) {
  if (Band* found = find(name)) return *found;
  throw std::out_of_range("the report has no band " + std::string(name));
}

int Report::groupIndex(std::string_view name) const {
  for (std::size_t i = 0; i < groups_.size(); ++i)
    if (groups_[i].def.name == name) return static_cast<int>(i);
  return -1;
}

void Report::addBreak(BreakGroup group) {
  if (group.name.empty() || groupIndex(group.name) >= 0)
    throw std::invalid_argument("break group names must be given and unique: " + group.name);
  for (const std::string& name : {group.header, group.footer})
    if (!name.empty() && !find(name)) throw std::invalid_argument("break group " + group.name + ": no band " + name);
  Group made;
  made.def = std::move(group);
  if (!made.def.parent.empty()) {
    made.parent = groupIndex(made.def.parent);
    if (made.parent < 0) throw std::invalid_argument("break group " + made.def.name + ": no parent " + made.def.parent);
    made.depth = groups_[made.parent].depth + 1;
  }
  groups_.push_back(std::move(made));
}

Value Report::breakValue(std::string_view group) const {
  int index = groupIndex(group);
  if (index < 0) throw std::out_of_range("the report has no break group " + std::string(group));
  return groups_[index].current.value_or(Value{});
}

// Bands are laid out only onto a started page, so its sheet is known.
int Report::bodyWidth() const { return page_->size.width - setup_.margins.left - setup_.margins.right; }

// ---- layout of one band -------------------------------------------------

Report::Laid Report::layOut(const Band& band) const {
  Laid laid;
  laid.height = std::max(band.height, 0);
  // Mostly one item per control, and the band's background.
  laid.items.reserve(band.controls().size() + 1);
  laid.tokens.reserve(band.controls().size() + 1);
  const Font& bandFont = band.font ? *band.font : setup_.font;
  if (band.background) {
    laid.items.emplace_back(BoxItem{0, 0, bodyWidth(), 0, std::nullopt, 0, band.background});
    laid.tokens.push_back(false);
  }
  for (const Control& control : band.controls())
    if (!control.hidden) layOutControl(control, bandFont, laid);
  for (Item& item : laid.items)
    if (auto* run = std::get_if<TextRun>(&item)) run->band = band.name();
  if (band.background) std::get<BoxItem>(laid.items.front()).height = laid.height;
  return laid;
}

void Report::layOutControl(const Control& control, const Font& bandFont, Laid& laid) const {
  const Rect& r = control.rect;
  // Items go straight into their place: a run moved twice more costs as
  // much as laying it out.
  auto add = [&]<class Kind>(Kind&& item, bool token = false) {
    Item& added = laid.items.emplace_back(std::forward<Kind>(item));
    if (auto* run = std::get_if<TextRun>(&added)) run->control = control.name();
    laid.tokens.push_back(token);
  };
  switch (control.kind()) {
    case Control::Kind::Text:
    case Control::Kind::Field:
    case Control::Kind::Total: {
      Font font = controlFont(control, bandFont);
      TextRun run{.text = {},
                  .font = fontIndex(laid.fonts, font),
                  .x = r.x,
                  .y = r.y,
                  .width = r.width,
                  .height = r.height > 0 ? r.height : lineHeight(font),
                  .align = control.align == Align::Decimal ? Align::Right : control.align,
                  .band = {},      // the band's, once laid out
                  .control = {}};  // the control's, once added
      bool token = control.kind() == Control::Kind::Text &&
                   (hasToken(control.caption, kPageToken) || hasToken(control.caption, kPagesToken));
      run.text = singleLineOf(control.formatted());
      if (!token) {
        // One measure serves the fit and the decimal point; only a text too
        // wide for its control is measured again, once fitted.
        bool decimal = control.align == Align::Decimal;
        Extent extent = textExtent(font, run.text, decimal ? decimalPoint(run.text) : run.text.size());
        if (extent.width > r.width && trimTrailingBlanks(run.text))
          extent = textExtent(font, run.text, decimal ? decimalPoint(run.text) : run.text.size());
        if (extent.width > r.width) {
          // A text prints whole, in narrower or smaller letters when it must;
          // a text that no smaller size holds wraps within its box, the band
          // growing to hold its lines. A right-aligned text (a number, whose
          // lines would not line up with the column's), and one with a word
          // wider than the box (it would break letter by letter), is cut at
          // the box's edge.
          if (std::optional<Font> smaller = fontToFit(font, run.text, r.width)) {
            run.font = fontIndex(laid.fonts, *smaller);
            extent = textExtent(*smaller, run.text, decimal ? decimalPoint(run.text) : run.text.size());
          } else if (!decimal && run.align != Align::Right && wordsFit(font, run.text, r.width)) {
            layOutLines(wrapText(font, run.text, r.width), font, run.align, r, laid.fonts, laid.height, true, add);
            break;
          } else {
            std::string fitted = fitText(font, run.text, r.width);
            run.cut = lostText(run.text, fitted);
            run.text = std::move(fitted);
            extent = textExtent(font, run.text, decimal ? decimalPoint(run.text) : run.text.size());
          }
        }
        if (decimal) {
          int right = std::clamp(r.width - control.decimalOffset + (extent.width - extent.offset), 0, r.width);
          run.width = extent.width <= right ? right : r.width;
        }
      }
      add(std::move(run), token);
      break;
    }
    case Control::Kind::TextBox: {
      Font font = controlFont(control, bandFont);
      std::vector<std::string> lines = wrapText(font, control.formatted(), r.width);
      std::size_t room =
          control.grow ? lines.size() : static_cast<std::size_t>(std::max(r.height / lineHeight(font), 1));
      bool linesLost = lines.size() > room;
      lines.resize(std::min(lines.size(), room));
      Align align = control.align == Align::Decimal ? Align::Left : control.align;
      layOutLines(std::move(lines), font, align, r, laid.fonts, laid.height, control.grow, add);
      // A box that cannot grow shows the lines it has room for: its last
      // line stands for the ones it lost.
      if (linesLost) std::get<TextRun>(laid.items.back()).cut = true;
      break;
    }
    case Control::Kind::Line:
      add(LineItem{r.x, r.y, r.x + r.width, r.y + r.height, control.thickness,
                   control.color.value_or(colors::Black)});
      break;
    case Control::Kind::Box:
      add(BoxItem{r.x, r.y, r.width, r.height, control.border, control.thickness, control.fill});
      break;
    case Control::Kind::Image:
      add(ImageItem{control.file, r.x, r.y, r.width, r.height});
      break;
  }
}

// ---- pages --------------------------------------------------------------

void Report::place(Laid&& laid, Point origin) {
  Page& page = *page_;
  // A band holds a font or two, used by many runs: each is looked up among
  // the page's fonts once, when a run first uses it (so the page lists its
  // fonts in the order its runs use them).
  pageFontOf_.assign(laid.fonts.size(), -1);
  for (std::size_t i = 0; i < laid.items.size(); ++i) {
    Item& item = laid.items[i];
    shift(item, origin.x, origin.y);
    if (auto* run = std::get_if<TextRun>(&item)) {
      const Font& font = laid.fonts[run->font];
      if (laid.tokens[i]) {
        replaceAll(run->text, kPageToken, std::to_string(page.number));
        if (hasToken(run->text, kPagesToken)) {
          run->pending = true;
          pagePending_.push_back({font, run->width, run->text});
        } else {
          std::string fitted = fitText(font, run->text, run->width);
          run->cut = lostText(run->text, fitted);
          run->text = std::move(fitted);
        }
      }
      int& onPage = pageFontOf_[run->font];
      if (onPage < 0) onPage = fontIndex(page.fonts, font);
      run->font = onPage;
    }
    page.items.push_back(std::move(item));
  }
}

void Report::ensurePage() {
  if (page_) return;
  ++pagesStarted_;
  page_.emplace();
  page_->number = pagesStarted_;
  page_->size = sheetSize(paperSize(setup_.paper, setup_.customPaper), setup_.orientation);
  page_->orientation = setup_.orientation;
  page_->items.reserve(kItemsPerPage);
  pageHasBody_ = false;
  pagePending_.clear();
  const Margins& m = setup_.margins;
  if (form_) {
    place(layOut(*form_), form_->at.value_or(Point{m.left, m.top}));
    tally(*form_);
  }
  int bodyTop = m.top;
  if (header_) {
    Point at = header_->at.value_or(Point{m.left, m.top});
    Laid laid = layOut(*header_);
    bodyTop = at.y + laid.height;
    place(std::move(laid), at);
    tally(*header_);
  }
  bodyBottom_ = page_->size.height - m.bottom;
  if (footer_) bodyBottom_ = footer_->at ? footer_->at->y : bodyBottom_ - footer_->height;
  cursor_ = bodyTop;
}

void Report::endPage() {
  if (!page_) return;
  if (footer_) {
    Point at = footer_->at.value_or(Point{setup_.margins.left, bodyBottom_});
    place(layOut(*footer_), at);
    tally(*footer_);
  }
  resetTotals(TotalReset::When::Page, {});
  Page page = std::move(*page_);
  page_.reset();
  Result<std::filesystem::path> file = namer_(page.number);
  if (!file) return keepError(file.error());
  if (Result<void> written = keepPage(*file, page); !written) return keepError(written.error());
  files_.push_back(*file);
  if (!pagePending_.empty()) pendingFiles_.emplace_back(files_.size() - 1, std::move(pagePending_));
}

void Report::newPage() {
  if (page_ && pageHasBody_) endPage();
}

void Report::emit(Band& band) {
  if (band.pageBreakBefore) newPage();
  bool visible = std::any_of(band.controls().begin(), band.controls().end(),
                             [](const Control& control) { return !control.hidden; });
  if (band.height > 0 || visible) {
    ensurePage();
    Laid laid = layOut(band);
    if (cursor_ + laid.height > bodyBottom_ && pageHasBody_) {
      endPage();
      ensurePage();
    }
    // Taller than what is left of an empty page: print what fits, between
    // lines of text, and carry the rest over.
    while (cursor_ + laid.height > bodyBottom_ && bodyBottom_ > cursor_) {
      int cut = bodyBottom_ - cursor_;
      for (bool moved = true; moved;) {
        moved = false;
        for (const Item& item : laid.items)
          if (const auto* run = std::get_if<TextRun>(&item); run && run->y < cut && run->y + run->height > cut) {
            cut = run->y;
            moved = true;
          }
      }
      if (cut <= 0) break;  // a first line taller than the body: nothing to split
      Laid head, rest;
      head.height = cut;
      rest.height = laid.height - cut;
      head.fonts = rest.fonts = laid.fonts;
      for (std::size_t i = 0; i < laid.items.size(); ++i) {
        Item item = std::move(laid.items[i]);  // laid takes the rest after
        auto* box = std::get_if<BoxItem>(&item);
        if (box && box->y < cut && box->y + box->height > cut) {
          BoxItem lower = *box;
          lower.y = 0;
          lower.height = box->y + box->height - cut;
          box->height = cut - box->y;
          rest.items.emplace_back(lower);
          rest.tokens.push_back(false);
        }
        Laid& part = itemTop(item) < cut ? head : rest;
        if (&part == &rest) shift(item, 0, -cut);
        part.items.push_back(std::move(item));
        part.tokens.push_back(laid.tokens[i]);
      }
      place(std::move(head), {setup_.margins.left, cursor_});
      pageHasBody_ = true;
      laid = std::move(rest);
      if (laid.items.empty()) {
        laid.height = 0;
        break;
      }
      endPage();
      ensurePage();
    }
    if (!laid.items.empty() || laid.height > 0) {
      const int height = laid.height;
      place(std::move(laid), {setup_.margins.left, cursor_});
      cursor_ += height;
      pageHasBody_ = true;
    }
  }
  tally(band);
  if (band.pageBreakAfter) newPage();
}

void Report::print(std::string_view name) {
  if (finished_) throw std::logic_error("print after the report finished");
  auto printed = std::find_if(bands_.begin(), bands_.end(), [&](const Band& band) { return band.name() == name; });
  if (printed == bands_.end())
    throw std::out_of_range("the report has no band " + std::string(name) + " to print (page bands print themselves)");
  checkBreaks(*printed);
  emit(*printed);
}

// ---- totals and breaks --------------------------------------------------

template <class Visit>
void Report::forEachBand(Visit visit) {
  for (Band& band : bands_) visit(band);
  for (std::optional<Band>* page : {&form_, &header_, &footer_})
    if (*page) visit(**page);
}

void Report::tally(const Band& printed) {
  forEachBand([&](Band& band) {
    for (Control& control : band.controls()) {
      if (!control.tally_) continue;
      Control::Tally& tally = *control.tally_;
      if (std::find(tally.bands.begin(), tally.bands.end(), printed.name()) == tally.bands.end()) continue;
      tally.add(tally.kind == TotalKind::Count || !control.source ? Decimal() : toDecimal(control.source()));
    }
  });
}

void Report::resetTotals(TotalReset::When when, std::string_view group) {
  forEachBand([&](Band& band) {
    for (Control& control : band.controls())
      if (control.tally_ && control.tally_->reset.when == when &&
          (when != TotalReset::When::Group || control.tally_->reset.group == group))
        control.tally_->clear();
  });
}

template <class Which>
void Report::closeOpenGroups(Which which) {
  std::vector<int> open;
  for (int i = 0; i < static_cast<int>(groups_.size()); ++i)
    if (groups_[i].current && which(i)) open.push_back(i);
  std::sort(open.begin(), open.end(), [&](int a, int b) { return groups_[a].depth > groups_[b].depth; });
  for (int i : open) closeGroup(i);
}

void Report::checkBreaks(const Band& printed) {
  if (printed.group.empty()) return;
  int leaf = groupIndex(printed.group);
  if (leaf < 0) throw std::out_of_range("band " + printed.name() + " names no break group of the report");
  std::vector<int> chain;
  for (int i = leaf; i >= 0; i = groups_[i].parent) chain.insert(chain.begin(), i);

  // A group of another branch that is still open ends where this one begins.
  closeOpenGroups([&](int i) { return std::find(chain.begin(), chain.end(), i) == chain.end(); });

  std::vector<Value> keys;
  for (int i : chain) keys.push_back(groups_[i].def.key ? groups_[i].def.key() : Value{});
  std::size_t first = chain.size();
  for (std::size_t k = 0; k < chain.size() && first == chain.size(); ++k)
    if (!groups_[chain[k]].current || !sameValue(*groups_[chain[k]].current, keys[k])) first = k;
  if (first == chain.size()) return;
  for (std::size_t k = chain.size(); k-- > first;)
    if (groups_[chain[k]].current) closeGroup(chain[k]);
  for (std::size_t k = first; k < chain.size(); ++k) openGroup(chain[k], keys[k]);
}

void Report::openGroup(int index, Value key) {
  groups_[index].current = std::move(key);
  if (!groups_[index].def.header.empty()) emit(band(groups_[index].def.header));
}

void Report::closeGroup(int index) {
  if (!groups_[index].def.footer.empty()) emit(band(groups_[index].def.footer));
  resetTotals(TotalReset::When::Group, groups_[index].def.name);
  groups_[index].current.reset();
}

// ---- the end ------------------------------------------------------------

void Report::keepError(Error error) {
  if (!error_) error_ = std::move(error);
}

void Report::closeBreaks() {
  closeOpenGroups([](int) { return true; });
}

Result<void> Report::finish() {
  if (!finished_) {
    closeBreaks();
    endPage();
    finished_ = true;

    std::string count = std::to_string(pagesStarted_);
    for (const auto& [index, runs] : pendingFiles_) {
      std::vector<std::pair<std::string, std::string>> texts;
      for (const PendingRun& run : runs) {
        std::string final = run.text;
        replaceAll(final, kPagesToken, count);
        texts.emplace_back(run.text, fitText(run.font, final, run.width));
      }
      if (Result<void> done = finishPageFile(files_[index], texts); !done) keepError(done.error());
    }
  }
  if (error_) return *error_;
  return {};
}

}  // namespace vlt::report
