/*
 * Shows the layouts stored for one menu entry in a window, to be printed, designed or newly made.
 * layoutsOf() reads the forms folder into a vector, LayoutRows lends that vector to the list, and
 * handOver() puts the chosen file into the suite's shared REPORTBUILDER() record. That record has
 * to be filled before form.open() is called, and the folder is read again afterwards.
 */
#include "app/serve/designed_forms.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/kits/report_builder/layout_file.h"
#include "platform/runtime/shown_file_name.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/list.h"
#include "platform/ui/message.h"
#include "platform/ui/row_source.h"
#include "platform/ui/window.h"

namespace vltjc::serve {

namespace {

namespace fs = std::filesystem;
namespace ui = vlt::ui;

constexpr const char* kFormsFolder = "Forms";
constexpr int kEditLayout = 1;

struct LayoutRow {
  std::string file;
  std::string name;  // the layout's name, or what keeps the file from being read
};

// Keeps a reference, not a copy: the list shows what the vector holds at the moment, and the
// vector must outlive this object.
class LayoutRows : public ui::RowSource {
 public:
  explicit LayoutRows(const std::vector<LayoutRow>& rows) : rows_(rows) {}
  std::size_t count() const override { return rows_.size(); }
  ui::Row row(std::size_t position) const override {
    // Positions count from 1, so position 1 is rows_[0]; at() throws for position 0 or one past
    // the end.
    const LayoutRow& r = rows_.at(position - 1);
    return ui::Row{{ui::Cell(r.name), ui::Cell(r.file)}};
  }

 private:
  const std::vector<LayoutRow>& rows_;
};

fs::path formsFolder() { return vlt::suite::DATAPATH() / kFormsFolder; }

// The folder's layouts of `type`, by file name; a folder that is not there
// holds none.
std::vector<LayoutRow> layoutsOf(std::string_view type) {
  std::vector<LayoutRow> rows;
  std::error_code error;
  for (const fs::directory_entry& item : fs::directory_iterator(formsFolder(), error)) {
    if (!item.is_regular_file(error) || item.path().extension() != ".form") continue;
    const std::string file = item.path().filename().string();
    vlt::Result<vlt::report_builder::LayoutFile> read = vlt::report_builder::LayoutFile::open(item.path());
    if (!read) {
      // A file that cannot be read has no known type, so it is listed under every type, with the
      // reason in place of its name.
      rows.push_back({file, read.error().message});
      continue;
    }
    if (read->layout().type != type) continue;
    rows.push_back({file, vlt::clip(read->layout().name)});
  }
  std::sort(rows.begin(), rows.end(), [](const LayoutRow& a, const LayoutRow& b) { return a.file < b.file; });
  return rows;
}

// Hands the layout (none: a new one) to the form's procedure as the suite's
// menu does; false, after saying so, when the names do not fit the hand-over.
bool handOver(const std::string& file, int editAction) {
  vlt::suite::ReportBuilderRun& run = vlt::suite::REPORTBUILDER();
  const std::string folder = formsFolder().string();
  // Both lengths are tested before anything is written, so a refusal leaves the shared record as
  // it was. The fields have a fixed width.
  if (folder.size() > run.searchPath.width || file.size() > run.fileName.width) {
    ui::Message(fmt::format("The forms folder {} or the file name {} is too long for the report designer.",
                            vlt::shownFileName(formsFolder()), file),
                "Designed Forms", ui::Icon::Exclamation);
    return false;
  }
  run.searchPath = folder;
  run.fileName = file;
  run.editAction = editAction;
  return true;
}

}  // namespace

void DesignedForms(const MenuEntry& form) {
  std::vector<LayoutRow> layouts = layoutsOf(form.procedure);
  const LayoutRows rows(layouts);

  ui::Window window(std::string(form.caption));
  ui::List& list = window.list({ui::Column("Name", 160), ui::Column("File", 100)}, &rows).setUse("?List");
  ui::Button& print = window.button("&Print").setUse("?Print").setDefault();
  ui::Button& design = window.button("&Design").setUse("?Design");
  ui::Button& fresh = window.button("&New").setUse("?New");
  ui::Button& close = window.button("Close").setUse("?Close");
  const auto refresh = [&] {
    // Assigned into the same vector that `rows` refers to, which keeps the row source valid; the
    // list is then given its rows anew.
    layouts = layoutsOf(form.procedure);
    list.setRows(&rows);
    print.disable(layouts.empty());
    design.disable(layouts.empty());
  };
  refresh();
  window.select(list);

  while (auto event = window.accept()) {
    const bool printing = event->accepted(print) || event->accepted(list);
    if (printing || event->accepted(design)) {
      const std::size_t at = list.selection();
      // The selection counts from 1 and 0 means none. With no layouts no value passes, so
      // layouts[at - 1] stays in range.
      if (at == 0 || at > layouts.size()) continue;
      // Printing hands over 0 and designing 1; accepting the list itself counts as printing.
      if (handOver(layouts[at - 1].file, printing ? 0 : kEditLayout)) form.open();
      refresh();
    }
    if (event->accepted(fresh)) {
      if (handOver({}, kEditLayout)) form.open();
      refresh();
    }
    if (event->accepted(close)) window.close();
  }
}

}  // namespace vltjc::serve
