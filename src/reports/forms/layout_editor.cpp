/*
 * Edits the report layout that a layout file object owns. The setters and the add and change
 * methods work on a copy, which keep() puts in place of the file's layout only when its shape is
 * accepted and it differs. Filters, orders, bands and items are also checked against the form's
 * names beforehand, so a refusal returns its error with the layout untouched. A kept change sets
 * the changed flag, and only a successful save clears it.
 */
#include "reports/forms/layout_editor.h"

#include <algorithm>
#include <utility>

#include "platform/kits/report_builder/layout_check.h"
#include "platform/runtime/text.h"

namespace vlt::forms {

namespace {

using report_builder::Band;
using report_builder::BandKind;
using report_builder::Item;
using report_builder::ItemKind;
using report_builder::Layout;

std::string bandCaption(const Band& band) {
  switch (band.kind) {
    case BandKind::PageHeader: return "Page Header";
    case BandKind::GroupHeader: return "Group Header (" + band.key + ")";
    case BandKind::Detail: return "Detail";
    case BandKind::GroupFooter: return "Group Footer (" + band.key + ")";
    case BandKind::Summary: return "Summary";
    case BandKind::PageFooter: return "Page Footer";
  }
  return {};
}

// Positions come from callers as signed numbers, and -1 stands for "no item" in the outline, so
// both ends are tested before a position is used as an index.
bool validBand(const Layout& layout, int band) { return band >= 0 && band < static_cast<int>(layout.bands.size()); }

bool validItem(const Layout& layout, int band, int item) {
  return validBand(layout, band) && item >= 0 && item < static_cast<int>(layout.bands[band].items.size());
}

Error noSuchPart() { return fail("there is no such band or item in the layout"); }

}  // namespace

std::string describeItem(const Item& item) {
  switch (item.kind) {
    case ItemKind::Text: return "Text '" + item.text + "'";
    case ItemKind::Field: return "Field " + item.name + (item.picture.empty() ? "" : " " + item.picture);
    case ItemKind::Expression: return "Expression " + item.expression;
    case ItemKind::Line: return "Line";
    case ItemKind::Box: return "Box";
  }
  return {};
}

// Each line carries the band and item positions that the editing methods take. They hold only
// until a band or item is added or removed, after which the outline must be made again.
std::vector<OutlineLine> LayoutEditor::outline() const {
  std::vector<OutlineLine> lines;
  const Layout& l = layout();
  for (int b = 0; b < static_cast<int>(l.bands.size()); ++b) {
    lines.push_back({b, -1, bandCaption(l.bands[b])});
    for (int i = 0; i < static_cast<int>(l.bands[b].items.size()); ++i)
      lines.push_back({b, i, "    " + describeItem(l.bands[b].items[i])});
  }
  return lines;
}

Result<void> LayoutEditor::keep(Layout edited) {
  if (Result<void> shape = report_builder::checkShape(edited); !shape) return shape;
  // An edit that alters nothing succeeds without setting the changed flag, so entering the same
  // name again does not make the layout count as unsaved.
  if (edited == layout()) return {};
  file_.layout() = std::move(edited);
  changed_ = true;
  return {};
}

Result<void> LayoutEditor::setName(std::string name) {
  Layout edited = layout();
  edited.name = clip(name);
  return keep(std::move(edited));
}

Result<void> LayoutEditor::setFilter(std::string filter) {
  // The length is that of the text as given, before clip, and is tested before the filter is
  // checked against the names.
  if (filter.size() > report_builder::kMaxFilterLength)
    return fail("Filter: is longer than " + std::to_string(report_builder::kMaxFilterLength) + " characters");
  if (Result<void> checked = report_builder::checkFilter(filter, names_); !checked) return checked;
  Layout edited = layout();
  edited.filter = clip(filter);
  return keep(std::move(edited));
}

Result<void> LayoutEditor::setOrder(std::string order) {
  if (order.size() > report_builder::kMaxFilterLength)
    return fail("Order: is longer than " + std::to_string(report_builder::kMaxFilterLength) + " characters");
  // Compiling serves only as the test here: the keys are dropped and the layout keeps the order as
  // text.
  if (Result<std::vector<report_builder::OrderKey>> keys = report_builder::compileOrder(order, names_); !keys)
    return keys.error();
  Layout edited = layout();
  edited.order = clip(order);
  return keep(std::move(edited));
}

Result<void> LayoutEditor::setCopies(int copies) {
  Layout edited = layout();
  // There is no range test at this point; a number of copies can be refused only by the shape
  // check in keep().
  edited.copies = copies;
  return keep(std::move(edited));
}

Result<void> LayoutEditor::checkBand(const Band& band) const {
  // The band is tried in an otherwise default layout of the same type, so the answer concerns this
  // band and not the others. Its shape is tested first, then its contents against the form's
  // names.
  Layout alone;
  alone.type = layout().type;
  alone.bands.push_back(band);
  if (Result<void> shape = report_builder::checkShape(alone); !shape) return shape;
  return report_builder::checkBand(band, names_);
}

Result<void> LayoutEditor::checkItem(int band, const Item& item) const {
  if (!validBand(layout(), band)) return noSuchPart();
  // The item is tried as the only one in a copy of its band, so the items already there cannot
  // cause a refusal. The whole band with all its items is tested again when keep() checks the
  // edited layout.
  Band alone = layout().bands[band];
  alone.items = {item};
  return checkBand(alone);
}

Result<int> LayoutEditor::addBand(Band band) {
  if (Result<void> checked = checkBand(band); !checked) return checked.error();
  Layout edited = layout();
  // Finds the first band of a later kind, so a new band goes behind those of its own kind: in page
  // header, detail, page footer, a second detail band gets position 2. This relies on BandKind
  // listing its values in print order.
  const auto after = std::find_if(edited.bands.begin(), edited.bands.end(),
                                  [&](const Band& b) { return b.kind > band.kind; });
  // Taken before the insert, which makes the iterator invalid.
  const int position = static_cast<int>(after - edited.bands.begin());
  edited.bands.insert(after, std::move(band));
  if (Result<void> kept = keep(std::move(edited)); !kept) return kept.error();
  return position;
}

Result<void> LayoutEditor::changeBand(int band, Band edited) {
  if (!validBand(layout(), band)) return noSuchPart();
  // Another kind in the same place could break the order of the bands that addBand relies on.
  if (edited.kind != layout().bands[band].kind) return fail("a band keeps its kind");
  if (Result<void> checked = checkBand(edited); !checked) return checked;
  Layout changed = layout();
  changed.bands[band] = std::move(edited);
  return keep(std::move(changed));
}

Result<int> LayoutEditor::addItem(int band, Item item) {
  if (Result<void> checked = checkItem(band, item); !checked) return checked.error();
  Layout edited = layout();
  edited.bands[band].items.push_back(std::move(item));
  const int position = static_cast<int>(edited.bands[band].items.size()) - 1;
  if (Result<void> kept = keep(std::move(edited)); !kept) return kept.error();
  return position;
}

Result<void> LayoutEditor::changeItem(int band, int item, Item edited) {
  if (!validItem(layout(), band, item)) return noSuchPart();
  if (Result<void> checked = checkItem(band, edited); !checked) return checked;
  Layout changed = layout();
  changed.bands[band].items[item] = std::move(edited);
  return keep(std::move(changed));
}

void LayoutEditor::remove(int band, int item) {
  Layout edited = layout();
  // A negative item means the whole band goes, together with its items. Positions behind the
  // removed part move down by one.
  if (item < 0) {
    if (!validBand(edited, band)) return;
    edited.bands.erase(edited.bands.begin() + band);
  } else {
    if (!validItem(edited, band, item)) return;
    auto& items = edited.bands[band].items;
    items.erase(items.begin() + item);
  }
  // Removal does not pass through keep(): the part was found, so the layout has surely changed and
  // the flag is set without a comparison.
  file_.layout() = std::move(edited);
  changed_ = true;
}

Item LayoutEditor::fieldItem(int band, const DictionaryEntry& entry) const {
  Item item;
  item.kind = ItemKind::Field;
  item.name = entry.name;
  item.picture = entry.picture;
  // Starts at the furthest right edge among the band's items, but no further than where the new
  // item's width still fits in the measure. Items ending at 500 and 1200 give 1200 if there is
  // room. An empty band or an invalid position leaves the default place. The item is only built
  // here; addItem puts it in the layout.
  if (validBand(layout(), band))
    for (const Item& other : layout().bands[band].items)
      item.x = std::max(item.x, std::min(report_builder::kMaxMeasure - item.width, other.x + other.width));
  return item;
}

Result<void> LayoutEditor::save() {
  // A failed write leaves both flags as they were, so the changes still count as unsaved.
  if (Result<void> written = file_.save(); !written) return written;
  changed_ = false;
  saved_ = true;
  return {};
}

Result<void> LayoutEditor::saveAs(const std::filesystem::path& file, bool replace) {
  if (Result<void> written = file_.saveAs(file, replace); !written) return written;
  changed_ = false;
  saved_ = true;
  return {};
}

}  // namespace vlt::forms
