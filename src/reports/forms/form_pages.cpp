/*
 * Turns a designed layout into the bands of a report and runs a form's rows through them, with
 * group breaks, totals and, when asked, tab-separated export lines. printLayout makes a
 * LayoutPrinter, whose prepare compiles the group keys and items and hands over the bands before
 * run fetches the first row. Values reach the page through closures that read the record buffers
 * when the report asks for them, so the buffers must hold the right row at each print. Images puts
 * the previous row back while group footers print. An error inside a closure lands in a RunState
 * shared with the printer, which ends the run with it.
 */
#include "reports/forms/form_pages.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/picture.h"
#include "platform/runtime/text.h"
#include "reports/forms/form_keys.h"

namespace vlt::forms {

namespace {

using report_builder::BandKind;
using report_builder::ItemKind;
using report_builder::Layout;

report::Font reportFont(const report_builder::Font& font) {
  report::Font out;
  out.face = font.name;
  out.size = font.size;
  out.weight = font.bold ? report::kWeightBold : report::kWeightNormal;
  out.italic = font.italic;
  return out;
}

report::Align reportAlign(report_builder::Align align) {
  switch (align) {
    case report_builder::Align::Center: return report::Align::Center;
    case report_builder::Align::Right: return report::Align::Right;
    default: return report::Align::Left;
  }
}

// A value as its picture shows it.
Result<std::string> shown(const ExpressionValue& value, const std::string& picture) {
  if (const auto* text = std::get_if<std::string>(&value)) return picture.empty() ? *text : format(*text, picture);
  if (const auto* date = std::get_if<DateValue>(&value)) {
    // Day 0 stands for no date and prints as nothing, whatever the picture.
    if (date->day == 0) return std::string();
    return formatDate(date->day, picture.empty() ? "@d2" : picture);
  }
  // Text and dates have returned by now. std::get throws for any other kind than a number, so a
  // new kind of value needs its own branch above.
  const Decimal& number = std::get<Decimal>(value);
  return picture.empty() ? number.toString() : format(number, picture);
}

// The first error met while the report laid out a value: its sources cannot
// return one, so the run looks here after each row.
struct RunState {
  std::optional<Error> error;
  void keep(Error e) {
    // Later errors are dropped, so the run ends with the one that came first.
    if (!error) error = std::move(e);
  }
};

// A total item's running sum or count; `group` -1 for the summary. With
// `once`, a row counts only when that key differs from the last counted one.
struct Tally {
  std::shared_ptr<const CompiledExpression> value;
  report_builder::Total total = report_builder::Total::None;
  int group = -1;
  std::unique_ptr<CompiledExpression> once{};
  Decimal sum{};
  long long count = 0;
  std::optional<ExpressionValue> lastOnce{};
  // Forgetting the last key matters as much as clearing the numbers: when key 7 ends one group and
  // also begins the next, it must count in both.
  void restart() {
    sum = Decimal(0);
    count = 0;
    lastOnce.reset();
  }
};

// The records and kept values the previous and the current row left: of
// each imaged table, the fields the layout reads (`slots`), as nothing else
// prints.
class Images {
 public:
  Images(const FormMember& member, const report_builder::BindScope& names, const std::vector<int>& slots) {
    for (const std::string& label : member.imaged) {
      const FormTable* table = memberTableNamed(member, label);
      if (!table) continue;
      const data::TableDef& def = *table->table;
      const void* record = memberTable(def).record;
      std::vector<std::size_t> fields;
      // A slot belongs to this table when it is bound to the very buffer this thread uses for it.
      // The field's position then comes from pointer distance, which holds only while the bound
      // field points into the table definition's own array.
      for (int slot : slots)
        if (const data::FieldDef* field = names.boundField(slot); field && names.boundRecord(slot) == record)
          fields.push_back(static_cast<std::size_t>(field - def.fields.data()));
      // Several items may read the same field; sorting first lets unique drop the repeats, so each
      // field is saved once a row.
      std::sort(fields.begin(), fields.end());
      fields.erase(std::unique(fields.begin(), fields.end()), fields.end());
      if (!fields.empty()) tables_.push_back(Imaged{&def, std::move(fields)});
    }
    previous_.resize(tables_.size());
    current_.resize(tables_.size());
  }
  // Must run exactly once for each row fetched, before any band prints. After the third row,
  // previous holds row 2 and current holds row 3.
  void save() {
    for (std::size_t t = 0; t < tables_.size(); ++t) {
      const void* record = memberTable(*tables_[t].def).record;
      // The swap makes the last row the previous one and leaves the older image's storage to be
      // overwritten with the new row.
      std::swap(previous_[t], current_[t]);
      current_[t].resize(tables_[t].fields.size());
      for (std::size_t f = 0; f < tables_[t].fields.size(); ++f)
        current_[t][f] = tables_[t].def->fields[tables_[t].fields[f]].access->get(record);
    }
    previousKeys_ = std::move(currentKeys_);
    currentKeys_ = formKeys();
  }
  void restorePrevious() { restore(previous_, previousKeys_); }
  void restoreCurrent() { restore(current_, currentKeys_); }

 private:
  struct Imaged {
    const data::TableDef* def;
    std::vector<std::size_t> fields;
  };
  void restore(const std::vector<std::vector<data::Value>>& images, const FormKeys& keys) {
    for (std::size_t t = 0; t < tables_.size(); ++t) {
      void* record = memberTable(*tables_[t].def).record;
      // An image that was never filled is empty and leaves the record alone. After the first save
      // only the current image has values; the previous one gets its first at the second save.
      for (std::size_t f = 0; f < tables_[t].fields.size() && f < images[t].size(); ++f)
        tables_[t].def->fields[tables_[t].fields[f]].access->set(record, images[t][f]);
    }
    // The keys are assigned without such a check, so restorePrevious may be called only once two
    // rows have been saved.
    formKeys() = keys;
  }
  std::vector<Imaged> tables_;
  std::vector<std::vector<data::Value>> previous_, current_;
  FormKeys previousKeys_, currentKeys_;
};

// Call prepare once, then run. The member, layout, names and report are kept by reference and must
// outlive the printer.
class LayoutPrinter {
 public:
  LayoutPrinter(const FormMember& member, const Layout& layout, const report_builder::BindScope& names,
                report::Report& report, ExportLines* exported)
      : member_(member), layout_(layout), names_(names), report_(report), exported_(exported) {}

  Result<void> prepare();
  Result<int> run(FormRows& rows, const RowsPrinted& rowPrinted);

 private:
  struct Group {
    std::string key;
    std::unique_ptr<CompiledExpression> compiled;
    std::vector<std::string> headers, footers;  // report band names
    // The key value the group was last opened with; empty until its first row.
    std::optional<ExpressionValue> current;
  };

  Result<report::Band> makeBand(std::size_t index, int group);
  Result<report::Control> makeControl(std::size_t band, std::size_t item, int group);
  int groupOf(const std::string& key);
  void print(const std::vector<std::string>& bands);
  void closeGroups(std::size_t from);
  void tallyRow();

  // A detail band's field or expression, as an export cell.
  struct ExportCell {
    std::size_t band;
    int x;
    // The field name or expression text, used as the column's heading.
    std::string name;
    std::function<std::string()> read;
  };
  void exportLine(const std::function<std::string(const ExportCell&)>& cellText);

  const FormMember& member_;
  const Layout& layout_;
  const report_builder::BindScope& names_;
  report::Report& report_;
  // Outermost first. A group's position is also its number in Tally, so the order must not change
  // once items are made.
  std::vector<Group> groups_;
  std::vector<std::string> details_, summaries_;
  // Shared with the report's sources, which the report reads until it is
  // finished, after the printer is gone.
  std::vector<std::shared_ptr<Tally>> tallies_;
  std::shared_ptr<RunState> state_ = std::make_shared<RunState>();
  // Null when no export is wanted.
  ExportLines* exported_;
  std::vector<ExportCell> exportCells_;
};

// Finds the group of a key or adds it as the new innermost one, so the order of first calls
// decides the nesting.
int LayoutPrinter::groupOf(const std::string& key) {
  for (std::size_t g = 0; g < groups_.size(); ++g)
    if (groups_[g].key == key) return static_cast<int>(g);
  groups_.push_back(Group{key, nullptr, {}, {}, std::nullopt});
  return static_cast<int>(groups_.size() - 1);
}

Result<void> LayoutPrinter::prepare() {
  // Groups: the headers' keys in their order, then the footers' own keys
  // from the last footer (the outermost) in.
  for (const report_builder::Band& band : layout_.bands)
    if (band.kind == BandKind::GroupHeader) groupOf(clip(band.key));
  // With headers A, B and footers C, B, A in the layout, the headers give A 0 and B 1; walking the
  // footers backwards meets A and B again and adds C as 2, the innermost.
  for (auto band = layout_.bands.rbegin(); band != layout_.bands.rend(); ++band)
    if (band->kind == BandKind::GroupFooter) groupOf(clip(band->key));
  for (Group& group : groups_) {
    Result<CompiledExpression> compiled = compileExpression(group.key, names_);
    if (!compiled) return Error{"group key \"" + group.key + "\": " + compiled.error().message};
    group.compiled = std::make_unique<CompiledExpression>(std::move(compiled).value());
  }
  for (std::size_t b = 0; b < layout_.bands.size(); ++b) {
    const report_builder::Band& source = layout_.bands[b];
    // All keys are registered by now, so this only looks the number up. Bands outside the groups
    // get -1, which is how a summary's totals are marked.
    const int group = report_builder::isGroupBand(source.kind) ? groupOf(clip(source.key)) : -1;
    Result<report::Band> band = makeBand(b, group);
    if (!band) return band.error();
    // Taken before the band is moved into the report, since run prints bands by this name.
    const std::string name = band->name();
    switch (source.kind) {
      // Page bands are set on the report and kept in no list here, so run never prints them
      // itself.
      case BandKind::PageHeader: report_.setPageHeader(std::move(band).value()); break;
      case BandKind::PageFooter: report_.setPageFooter(std::move(band).value()); break;
      case BandKind::Detail:
        report_.addBand(std::move(band).value());
        details_.push_back(name);
        break;
      case BandKind::Summary:
        report_.addBand(std::move(band).value());
        summaries_.push_back(name);
        break;
      case BandKind::GroupHeader:
        report_.addBand(std::move(band).value());
        groups_[static_cast<std::size_t>(group)].headers.push_back(name);
        break;
      case BandKind::GroupFooter:
        report_.addBand(std::move(band).value());
        groups_[static_cast<std::size_t>(group)].footers.push_back(name);
        break;
    }
  }
  // Columns follow the bands in layout order and go left to right within each: items at x 300 and
  // 100 of one band come out as 100, 300. Items at the same x keep their design order.
  std::stable_sort(exportCells_.begin(), exportCells_.end(), [](const ExportCell& a, const ExportCell& b) {
    return a.band != b.band ? a.band < b.band : a.x < b.x;
  });
  // The heading line comes after the sort, or its names would not stand over the columns that
  // exportLine writes for the rows.
  if (exported_) exportLine([](const ExportCell& cell) { return cell.name; });
  return {};
}

Result<report::Band> LayoutPrinter::makeBand(std::size_t index, int group) {
  const report_builder::Band& source = layout_.bands[index];
  // The index keeps the names apart even for bands of the same kind and key; the first band is
  // "band1".
  report::Band band("band" + std::to_string(index + 1), source.height);
  for (std::size_t i = 0; i < source.items.size(); ++i) {
    Result<report::Control> control = makeControl(index, i, group);
    if (!control) return control.error();
    band.add(std::move(control).value());
  }
  return band;
}

// Builds one printed item. Expressions and pictures are checked here, so a mistake in the design
// stops prepare with the item's place instead of surfacing at some row.
Result<report::Control> LayoutPrinter::makeControl(std::size_t band, std::size_t index, int group) {
  const report_builder::Band& source = layout_.bands[band];
  const report_builder::Item& item = source.items[index];
  // Counted from 1, for error messages.
  const std::string place =
      std::string(report_builder::bandKindName(source.kind)) + " band " + std::to_string(band + 1) + ", item " +
      std::to_string(index + 1);
  const std::string name = "item" + std::to_string(index + 1);
  const report::Rect rect{item.x, item.y, item.width, item.height};
  report::Control control = report::Control::text(name, rect, "");
  switch (item.kind) {
    case ItemKind::Text: control = report::Control::text(name, rect, item.text); break;
    case ItemKind::Line: control = report::Control::line(name, rect); break;
    case ItemKind::Box: control = report::Control::box(name, rect); break;
    case ItemKind::Field:
    case ItemKind::Expression: {
      // A field is compiled as an expression made of its name alone, so both kinds share one path
      // from here.
      const std::string text = item.kind == ItemKind::Field ? clip(item.name) : item.expression;
      Result<CompiledExpression> compiled = compileExpression(text, names_);
      if (!compiled) return Error{place + ": " + compiled.error().message};
      if (!item.picture.empty())
        if (Result<Picture> picture = Picture::parse(item.picture); !picture)
          return Error{place + ": the picture \"" + item.picture + "\" " + picture.error().message};
      auto value = std::make_shared<const CompiledExpression>(std::move(compiled).value());
      // A total works only in a group footer or the summary. In any other band the setting is
      // ignored and the item prints the current row's value.
      const bool totalled = item.total != report_builder::Total::None &&
                            (source.kind == BandKind::GroupFooter || source.kind == BandKind::Summary);
      std::shared_ptr<RunState> state = state_;
      report::Source read;
      if (totalled) {
        auto made = std::make_shared<Tally>(Tally{.value = value, .total = item.total, .group = group});
        if (!item.once.empty()) {
          Result<CompiledExpression> once = compileExpression(item.once, names_);
          if (!once) return Error{place + ", once: " + once.error().message};
          made->once = std::make_unique<CompiledExpression>(std::move(once).value());
        }
        tallies_.push_back(std::move(made));
        std::shared_ptr<const Tally> tally = tallies_.back();
        // The closure reads the tally when the footer or summary prints, not now. A value that
        // cannot be shown prints as blank and leaves its error for the run.
        read = [tally, picture = item.picture, state]() -> report::Value {
          const ExpressionValue total = tally->total == report_builder::Total::Count
                                            ? ExpressionValue(Decimal(tally->count))
                                            : ExpressionValue(tally->sum);
          Result<std::string> text = shown(total, picture);
          if (!text) state->keep(text.error());
          return text ? *text : std::string();
        };
      } else {
        // The same closure feeds the page and the export cell, so both show a value in the same
        // form.
        auto valueText = [value, picture = item.picture, state]() -> std::string {
          Result<ExpressionValue> evaluated = value->evaluate();
          if (!evaluated) {
            state->keep(evaluated.error());
            return std::string();
          }
          Result<std::string> shownText = shown(*evaluated, picture);
          if (!shownText) state->keep(shownText.error());
          return shownText ? *shownText : std::string();
        };
        // A row's line carries its groups' headings too: a job's notes are
        // exported each with the job they belong to.
        if (source.kind == BandKind::Detail || source.kind == BandKind::GroupHeader)
          exportCells_.push_back({band, item.x, text, valueText});
        read = [valueText]() -> report::Value { return valueText(); };
      }
      control = report::Control::field(name, rect, std::move(read), {}, reportAlign(item.align));
      break;
    }
  }
  // Fields and expressions were given their alignment when made; fixed text gets it here.
  if (item.kind == ItemKind::Text) control.withAlign(reportAlign(item.align));
  control.withFont(reportFont(item.font));
  return control;
}

void LayoutPrinter::print(const std::vector<std::string>& bands) {
  for (const std::string& band : bands) report_.print(band);
}

// Prints the footers of the groups from the innermost out to `from`, each
// followed by a fresh start of its totals.
void LayoutPrinter::closeGroups(std::size_t from) {
  // The test compares before it decrements, which keeps the unsigned index from passing zero: with
  // three groups and `from` 1 it closes 2, then 1.
  for (std::size_t g = groups_.size(); g-- > from;) {
    // The footers read the tallies while they print, so the restart has to follow. Summary tallies
    // have group -1, match no group here and run on to the end.
    print(groups_[g].footers);
    for (auto& tally : tallies_)
      if (tally->group == static_cast<int>(g)) tally->restart();
  }
}

// Adds the row in the buffers to every tally. An expression that fails is kept as the run's error
// and the tally is skipped.
void LayoutPrinter::tallyRow() {
  for (auto& tally : tallies_) {
    if (tally->once) {
      Result<ExpressionValue> key = tally->once->evaluate();
      if (!key) {
        state_->keep(key.error());
        continue;
      }
      // Only the last counted key is compared, not all keys seen: 7, 7, 8, 7 counts three rows.
      // Rows must arrive sorted by the key for each to count once.
      if (tally->lastOnce && compareFormValues(*tally->lastOnce, *key) == 0) continue;
      tally->lastOnce = std::move(key).value();
    }
    ++tally->count;
    // A count needs no value, so its expression is not evaluated.
    if (tally->total != report_builder::Total::Sum) continue;
    Result<ExpressionValue> value = tally->value->evaluate();
    if (!value) {
      state_->keep(value.error());
      continue;
    }
    // Text or a date adds nothing to a sum and raises no error.
    if (const auto* number = std::get_if<Decimal>(&*value)) tally->sum = tally->sum + *number;
  }
}

void LayoutPrinter::exportLine(const std::function<std::string(const ExportCell&)>& cellText) {
  std::string line;
  for (const ExportCell& cell : exportCells_) {
    // Comparing addresses finds the first cell, so tabs stand only between cells.
    if (&cell != &exportCells_.front()) line += '\t';
    line += cellText(cell);
  }
  exported_->push_back(std::move(line));
}

// Returns the number of rows printed. For each row the order is fixed: save it, close the groups
// that ended, open the new ones, tally, then print the details.
Result<int> LayoutPrinter::run(FormRows& rows, const RowsPrinted& rowPrinted) {
  Images images(member_, names_, layoutSlots(layout_, names_));
  int printed = 0;
  while (true) {
    Result<bool> row = rows.next();
    if (!row) return row.error();
    if (!*row) break;
    images.save();
    // The outermost group whose key changed; all of them on the first row.
    std::vector<ExpressionValue> keys;
    // The number of groups means no change. Every key is still evaluated after the first change,
    // because the opening loop below stores them all.
    std::size_t changed = groups_.size();
    for (std::size_t g = 0; g < groups_.size(); ++g) {
      Result<ExpressionValue> key = groups_[g].compiled->evaluate();
      if (!key) return key.error();
      keys.push_back(std::move(key).value());
      const std::optional<ExpressionValue>& was = groups_[g].current;
      // An outer change carries the inner groups along: from job 1, phase A to job 2, phase A,
      // `changed` is 0 and both groups close and open again.
      if (changed == groups_.size() && (!was || compareFormValues(*was, keys.back()) != 0)) changed = g;
    }
    if (printed > 0 && changed < groups_.size()) {
      // The buffers already hold the new row, while the footers belong to the last row of the
      // group that ended. The new row must be back before its headers print.
      images.restorePrevious();
      closeGroups(changed);
      images.restoreCurrent();
    }
    for (std::size_t g = changed; g < groups_.size(); ++g) {
      groups_[g].current = keys[g];
      print(groups_[g].headers);
    }
    // After the closing, so that the row counts in the group it opens and not in the one just
    // ended.
    tallyRow();
    print(details_);
    if (exported_) exportLine([](const ExportCell& cell) { return cell.read(); });
    ++printed;
    if (state_->error) return *state_->error;
    // A false answer from the caller ends the run at once: no closing footers or summaries print,
    // and the rows so far are returned.
    if (rowPrinted && !rowPrinted(printed)) return printed;
  }
  // With no rows, neither footers nor summaries print and the result is 0.
  if (printed > 0) {
    // The view has moved past the last printed row (onto rows the filter
    // turned away, or its end): that row is what the closing bands show.
    images.restoreCurrent();
    closeGroups(0);
    print(summaries_);
  }
  // The closing bands print after the loop's last check, so an error from them is caught here.
  if (state_->error) return *state_->error;
  return printed;
}

}  // namespace

report::ReportSetup layoutSetup(const Layout& layout) {
  report::ReportSetup setup;
  setup.title = layout.name;
  switch (layout.paper) {
    case report_builder::Paper::Legal: setup.paper = report::Paper::Legal; break;
    case report_builder::Paper::A4: setup.paper = report::Paper::A4; break;
    default: setup.paper = report::Paper::Letter; break;
  }
  setup.orientation = layout.orientation == report_builder::Orientation::Landscape ? report::Orientation::Landscape
                                                                                   : report::Orientation::Portrait;
  setup.margins = report::Margins{layout.margins.left, layout.margins.top, layout.margins.right, layout.margins.bottom};
  setup.copies = layout.copies;
  return setup;
}

// The slots the layout's keys, fields, expressions and `once` keys read. Text that does not
// compile adds nothing and raises no error here; prepare is what reports a bad field or
// expression.
std::vector<int> layoutSlots(const Layout& layout, const report_builder::BindScope& names) {
  std::vector<int> slots;
  const auto add = [&](std::string_view text) {
    if (Result<CompiledExpression> compiled = compileExpression(text, names)) compiled->addSlotsRead(slots);
  };
  for (const report_builder::Band& band : layout.bands) {
    if (report_builder::isGroupBand(band.kind)) add(band.key);
    for (const report_builder::Item& item : band.items) {
      if (item.kind == ItemKind::Field) add(clip(item.name));
      if (item.kind == ItemKind::Expression) add(item.expression);
      if (!item.once.empty()) add(item.once);
    }
  }
  return slots;
}

// An error in the layout returns before any row is fetched, though some bands may already be in
// the report. With `exported` set, its first new line is the headings, followed by one line for
// each row.
Result<int> printLayout(const FormMember& member, const Layout& layout, const report_builder::BindScope& names,
                        FormRows& rows, report::Report& report, const RowsPrinted& rowPrinted,
                        ExportLines* exported) {
  LayoutPrinter printer(member, layout, names, report, exported);
  if (Result<void> prepared = printer.prepare(); !prepared) return prepared.error();
  return printer.run(rows, rowPrinted);
}

}  // namespace vlt::forms
