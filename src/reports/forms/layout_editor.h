// What the report designer does to a layout, apart from its window: the
// outline of bands and items it shows, and every change, each checked before
// it is kept.
//
// A change that the file could not hold, or whose expression does not compile
// over the form's bound names, is refused with the reason and leaves the
// layout as it was, so the designer never keeps what could not be saved or
// printed. Bands stay in the order of their kinds (page header, group
// headers, detail, group footers, summary, page footer).
//
//   LayoutEditor editor(file, names);
//   if (Result<void> set = editor.setFilter("JCCOH:COID = 12"); !set) show(set.error());
//   editor.addItem(band, fieldItem);
//   editor.save();
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/kits/report_builder/layout.h"
#include "platform/kits/report_builder/layout_file.h"
#include "platform/runtime/expression.h"
#include "platform/runtime/result.h"
#include "reports/forms/form_members.h"

namespace vlt::forms {

// A line of the outline: a band (item -1) or one of its items.
struct OutlineLine {
  int band = 0;
  int item = -1;
  std::string text;
};

class LayoutEditor {
 public:
  // The file and the names must outlive the editor.
  LayoutEditor(report_builder::LayoutFile& file, const ExpressionNames& names) : file_(file), names_(names) {}

  const report_builder::Layout& layout() const { return file_.layout(); }
  const report_builder::LayoutFile& file() const { return file_; }
  // Changed since opened or last saved.
  bool changed() const { return changed_; }
  // Saved at least once.
  bool saved() const { return saved_; }

  std::vector<OutlineLine> outline() const;

  Result<void> setName(std::string name);
  Result<void> setFilter(std::string filter);
  Result<void> setOrder(std::string order);
  Result<void> setCopies(int copies);

  // The new band's position among the bands.
  Result<int> addBand(report_builder::Band band);
  Result<void> changeBand(int band, report_builder::Band edited);
  // The new item's position in its band.
  Result<int> addItem(int band, report_builder::Item item);
  Result<void> changeItem(int band, int item, report_builder::Item edited);
  // An item, or a band with its items (item -1). Nothing when there is none.
  void remove(int band, int item);
  // Whether `item`, in a band of `band`'s kind, would be kept.
  Result<void> checkItem(int band, const report_builder::Item& item) const;
  Result<void> checkBand(const report_builder::Band& band) const;

  // A field from the dictionary: its name and picture, placed after the
  // band's last item.
  report_builder::Item fieldItem(int band, const DictionaryEntry& entry) const;

  Result<void> save();
  Result<void> saveAs(const std::filesystem::path& file, bool replace);

 private:
  // Keeps `edited` when the file could hold it.
  Result<void> keep(report_builder::Layout edited);

  report_builder::LayoutFile& file_;
  const ExpressionNames& names_;
  bool changed_ = false;
  bool saved_ = false;
};

// How an item reads in the outline ("Field JCCOH:COID @n10").
std::string describeItem(const report_builder::Item& item);

}  // namespace vlt::forms
