// The tab "Design User Defined Report" of the analysis definition form: the
// column designer (column_designer.h) on two striped lists, "Available
// Columns" and "Used Columns", with the heading line of the report and a
// sample of the report's heading.
//
//   - Add: the right-arrow button, a double click on an available column,
//     or an available column dropped on the used list; remove: the
//     left-arrow button, a double click on a used column, or a used column
//     dropped on the available list. With no column to take,
//     "Please select a column to add." / "... to remove." ("Select Column").
//   - The four move buttons move the highlighted used column to the top, up,
//     down or to the bottom; it stays highlighted.
//   - The sample heading: the company's name, the heading line (editable),
//     today's date and the time, and the used columns' captions side by side
//     from x 20, each as wide as its column, laid out again after every
//     change.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/event.h"
#include "platform/ui/list.h"
#include "reportdefs/column_designer.h"

namespace vltjc {

class ColumnDesignerTab {
 public:
  // Places the tab's controls in `tab`; `heading` is the report's heading line.
  ColumnDesignerTab(vlt::ui::Tab& tab, vlt::Text<200>& heading);
  ~ColumnDesignerTab();

  // The designer on a stored layout (blank: the default layout), with the
  // company's name for the sample heading.
  void load(std::string_view layout, std::string companyName);
  // True when the event was the designer's.
  bool take(const vlt::ui::Event& event);
  std::string layout() const;
  // The heading line's entry, for the form's auto-entry fields.
  vlt::ui::Entry& headingEntry() { return *heading_; }

 private:
  class Rows;
  void add();
  void remove();
  void move(std::optional<std::size_t> (ColumnDesigner::*how)(std::size_t));
  void layOutSample();

  std::unique_ptr<ColumnDesigner> designer_;
  std::unique_ptr<Rows> availableRows_, usedRows_;
  std::string companyName_;
  vlt::ui::List* available_ = nullptr;
  vlt::ui::List* used_ = nullptr;
  vlt::ui::Button* add_ = nullptr;
  vlt::ui::Button* remove_ = nullptr;
  vlt::ui::Button* top_ = nullptr;
  vlt::ui::Button* up_ = nullptr;
  vlt::ui::Button* down_ = nullptr;
  vlt::ui::Button* bottom_ = nullptr;
  vlt::ui::Entry* heading_ = nullptr;
  vlt::ui::Display* company_ = nullptr;
  vlt::ui::Display* date_ = nullptr;
  vlt::ui::Display* time_ = nullptr;
  vlt::ui::List* sample_ = nullptr;
};

}  // namespace vltjc
