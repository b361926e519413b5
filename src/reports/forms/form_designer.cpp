/*
 * Runs the designer window over a layout file, with entries for name, filter, order and copies, a
 * list of the form's fields, and an outline of the bands and their items. The loop in run passes
 * each accepted control to its handler, which asks the editor to make the change. The editor's
 * layout is what counts: the entry variables and the outline are copies, put right from it after a
 * change or a refusal. The window must be built before the loop starts, since the handlers use the
 * control pointers set there.
 */
#include "reports/forms/form_designer.h"

#include <filesystem>
#include <string>
#include <vector>

#include "platform/kits/report_builder/runtime_session.h"
#include "platform/runtime/shown_file_name.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/controls.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/list.h"
#include "platform/ui/message.h"
#include "platform/ui/popup.h"
#include "platform/ui/requests.h"
#include "platform/ui/row_source.h"
#include "platform/ui/window.h"
#include "reports/forms/designer_part_forms.h"
#include "reports/forms/form_print.h"
#include "reports/forms/layout_editor.h"

namespace vlt::forms {

namespace ui = vlt::ui;
using report_builder::Band;
using report_builder::BandKind;
using report_builder::Item;
using report_builder::ItemKind;

namespace {

constexpr const char* kDesignerCaption = "Report Designer";
// The popup numbers its choices from 1 in this order, and addBand casts the choice less one to
// BandKind, so the order must match the enumerators. Detail is choice 3 and becomes kind 2.
constexpr const char* kBandMenu = "Page Header|Group Header|Detail|Group Footer|Summary|Page Footer";

// The dictionary, each entry indented by its level.
class DesignerDictionaryRows : public ui::RowSource {
 public:
  explicit DesignerDictionaryRows(const std::vector<DictionaryEntry>& entries) : entries_(entries) {}
  std::size_t count() const override { return entries_.size(); }
  ui::Row row(std::size_t position) const override {
    // List positions count from 1 and the vector from 0; a position outside the vector makes at()
    // throw.
    const DictionaryEntry& e = entries_.at(position - 1);
    // Level 1 is the outermost and has depth 0. A negative level is indented like its positive
    // twin: 3 and -3 both give depth 2, which is four spaces. Level 0 is not indented either.
    const int depth = e.level < 0 ? -e.level - 1 : (e.level > 0 ? e.level - 1 : 0);
    return ui::Row{{ui::Cell(std::string(2 * static_cast<std::size_t>(depth), ' ') + e.caption),
                    ui::Cell(e.icon == kFieldIcon ? e.name : std::string()), ui::Cell(e.picture)}};
  }
  static constexpr int kFieldIcon = 5;

 private:
  const std::vector<DictionaryEntry>& entries_;
};

// Shows the outline through a reference to the window's vector, so assigning a new outline to that
// vector changes the rows without attaching the list again.
class DesignerOutlineRows : public ui::RowSource {
 public:
  explicit DesignerOutlineRows(const std::vector<OutlineLine>& lines) : lines_(lines) {}
  std::size_t count() const override { return lines_.size(); }
  ui::Row row(std::size_t position) const override { return ui::Row{{ui::Cell(lines_.at(position - 1).text)}}; }

 private:
  const std::vector<OutlineLine>& lines_;
};

class DesignerWindow {
 public:
  DesignerWindow(report_builder::LayoutFile& file, const FormMember& member, const report_builder::BindScope& names)
      : member_(member),
        editor_(file, names),
        entries_(dictionaryEntries(member)),
        dictionaryRows_(entries_),
        outlineRows_(outline_),
        window_(kDesignerCaption) {}

  int run();

 private:
  void build();
  void refresh(int band, int item);
  void showError(const Error& error, const char* caption) { ui::Message(error.message, caption, ui::Icon::Exclamation); }
  // The band of the highlighted outline line, -1 when the layout has none.
  int selectedBand() const;
  const OutlineLine* selectedLine() const;
  void acceptName();
  void acceptFilter();
  void acceptOrder();
  void acceptCopies();
  void addField();
  void addItem(ItemKind kind);
  void addBand();
  void editSelected();
  void deleteSelected();
  bool save();
  bool saveAs();
  // Whether the window may close: asks about unsaved changes.
  bool mayClose();

  // Kept as a reference for the preview, so the caller's form member must outlive the window.
  const FormMember& member_;
  LayoutEditor editor_;
  // The order of these members matters. The entries and the outline stand before the row sources
  // that refer to them, and the window stands after those, so it is destroyed first and its lists
  // do not outlive their rows.
  const std::vector<DictionaryEntry> entries_;
  std::vector<OutlineLine> outline_;
  DesignerDictionaryRows dictionaryRows_;
  DesignerOutlineRows outlineRows_;
  ui::Window window_;
  // The entries are bound to these variables and not to the layout, so a text the editor refuses
  // can be replaced by the value the layout still holds.
  std::string name_, filter_, order_;
  int copies_ = 1;
  ui::Entry* nameEntry_ = nullptr;
  ui::Entry* filterEntry_ = nullptr;
  ui::Entry* orderEntry_ = nullptr;
  ui::Spin* copiesSpin_ = nullptr;
  ui::List* dictionary_ = nullptr;
  ui::List* layout_ = nullptr;
  ui::Button *addField_ = nullptr, *addText_ = nullptr, *addExpression_ = nullptr, *addLine_ = nullptr,
             *addBox_ = nullptr, *addBand_ = nullptr, *edit_ = nullptr, *delete_ = nullptr, *save_ = nullptr,
             *saveAs_ = nullptr, *preview_ = nullptr, *close_ = nullptr;
};

void DesignerWindow::build() {
  const report_builder::Layout& l = editor_.layout();
  // Filled before the controls are made, so the window opens with the layout's present values.
  name_ = l.name;
  filter_ = l.filter;
  order_ = l.order;
  copies_ = l.copies;
  window_.setTitle(std::string(kDesignerCaption) + " - " + name_);
  window_.setSize(560, 340);
  window_.prompt("Report &Name:");
  nameEntry_ = &window_.entry(name_, "@s64").setUse("?ReportName");
  window_.prompt("&Filter:");
  filterEntry_ = &window_.entry(filter_, "@s1024").setUse("?Filter");
  window_.prompt("&Order:");
  orderEntry_ = &window_.entry(order_, "@s1024").setUse("?Order");
  window_.prompt("&Copies:");
  copiesSpin_ = &window_.spin(copies_, "@n3", 1, report_builder::kMaxCopies);
  copiesSpin_->setUse("?Copies");
  ui::Group& fields = window_.group("Fields");
  dictionary_ = &fields.list({ui::Column("Field", 160), ui::Column("Name", 110), ui::Column("Picture", 40)},
                             &dictionaryRows_)
                     .setUse("?Dictionary");
  addField_ = &fields.button("Add &Field").setUse("?AddField");
  ui::Group& bands = window_.group("Layout");
  layout_ = &bands.list({ui::Column("Band / Item", 240)}, &outlineRows_).setUse("?Layout");
  addBand_ = &bands.button("Add &Band").setUse("?AddBand");
  addText_ = &bands.button("Add &Text").setUse("?AddText");
  addExpression_ = &bands.button("Add &Expression").setUse("?AddExpression");
  addLine_ = &bands.button("Add &Line").setUse("?AddLine");
  addBox_ = &bands.button("Add B&ox").setUse("?AddBox");
  edit_ = &bands.button("&Edit").setUse("?Edit");
  delete_ = &bands.button("&Delete").setUse("?Delete");
  save_ = &window_.button("&Save").setUse("?Save");
  saveAs_ = &window_.button("Save &As...").setUse("?SaveAs");
  preview_ = &window_.button("&Preview").setUse("?Preview");
  close_ = &window_.button("&Close").setUse("?Close");
  // Fills the outline for the first time and highlights the line of the first band; item -1 stands
  // for the band itself.
  refresh(0, -1);
}

// Rebuilds the outline after a change and highlights the line of the given band and item. Pointers
// got earlier from selectedLine are invalid afterwards, because the vector they point into is
// replaced.
void DesignerWindow::refresh(int band, int item) {
  outline_ = editor_.outline();
  // When no line matches, as after the last band is removed, the highlight goes to the first line.
  std::size_t position = 1;
  for (std::size_t i = 0; i < outline_.size(); ++i)
    if (outline_[i].band == band && outline_[i].item == item) position = i + 1;
  layout_->select(position);
  window_.setTitle(std::string(kDesignerCaption) + " - " + editor_.layout().name);
}

const OutlineLine* DesignerWindow::selectedLine() const {
  const std::size_t selected = layout_->selection();
  return selected == 0 || selected > outline_.size() ? nullptr : &outline_[selected - 1];
}

int DesignerWindow::selectedBand() const {
  const OutlineLine* line = selectedLine();
  return line ? line->band : -1;
}

void DesignerWindow::acceptName() {
  // On a refusal the entry gets the layout's name back and is selected, so the user can try again
  // at once.
  if (Result<void> set = editor_.setName(name_); !set) {
    showError(set.error(), "Report Name");
    name_ = editor_.layout().name;
    window_.select(*nameEntry_);
    return;
  }
  // Read back from the layout, so that entry and title show the name as the editor holds it.
  name_ = editor_.layout().name;
  window_.setTitle(std::string(kDesignerCaption) + " - " + name_);
}

void DesignerWindow::acceptFilter() {
  if (Result<void> set = editor_.setFilter(filter_); !set) {
    showError(set.error(), "Filter");
    filter_ = editor_.layout().filter;
    window_.select(*filterEntry_);
  }
}

void DesignerWindow::acceptOrder() {
  if (Result<void> set = editor_.setOrder(order_); !set) {
    showError(set.error(), "Order");
    order_ = editor_.layout().order;
    window_.select(*orderEntry_);
  }
}

void DesignerWindow::acceptCopies() {
  // The spin control is given the limits 1 and kMaxCopies, but the editor decides; a number it
  // refuses is replaced by the layout's.
  if (Result<void> set = editor_.setCopies(copies_); !set) {
    showError(set.error(), "Copies");
    copies_ = editor_.layout().copies;
  }
}

void DesignerWindow::addField() {
  const std::size_t selected = dictionary_->selection();
  // The dictionary also lists entries that are not fields, such as headings, and these cannot be
  // placed in a band.
  if (selected == 0 || entries_[selected - 1].icon != DesignerDictionaryRows::kFieldIcon) {
    ui::Message("Please highlight a field of the dictionary.", "Add Field", ui::Icon::Exclamation);
    return;
  }
  // The target is the band of the highlighted outline line, whether that line is the band itself
  // or one of its items.
  const int band = selectedBand();
  if (band < 0) {
    ui::Message("Please add a band to put the field in.", "Add Field", ui::Icon::Exclamation);
    return;
  }
  // The editor makes the item from the dictionary entry, so no form is shown. The index it returns
  // lets refresh highlight the new item.
  Result<int> added = editor_.addItem(band, editor_.fieldItem(band, entries_[selected - 1]));
  if (!added) {
    showError(added.error(), "Add Field");
    return;
  }
  refresh(band, *added);
}

void DesignerWindow::addItem(ItemKind kind) {
  const int band = selectedBand();
  if (band < 0) {
    ui::Message("Please add a band to put the item in.", "Add Item", ui::Icon::Exclamation);
    return;
  }
  Item item;
  item.kind = kind;
  // The form checks each OK against the chosen band, so a refused item can be corrected there
  // without typing it again.
  std::optional<Item> edited =
      editReportItem(item, [&](const Item& candidate) { return editor_.checkItem(band, candidate); });
  if (!edited) return;
  // The result is tested although the form has checked the item, so a refusal at this point is
  // shown as well.
  Result<int> added = editor_.addItem(band, *edited);
  if (!added) {
    showError(added.error(), "Add Item");
    return;
  }
  refresh(band, *added);
}

void DesignerWindow::addBand() {
  const int picked = ui::popup(kBandMenu);
  // 0 means the popup was left without a choice.
  if (picked == 0) return;
  Band band;
  band.kind = static_cast<BandKind>(picked - 1);
  // Only a group band needs its form at once, for the group key; other kinds are added with the
  // default height and can be edited later.
  if (report_builder::isGroupBand(band.kind)) {
    std::optional<Band> edited =
        editReportBand(band, [&](const Band& candidate) { return editor_.checkBand(candidate); });
    if (!edited) return;
    band = *edited;
  }
  Result<int> added = editor_.addBand(band);
  if (!added) {
    showError(added.error(), "Add Band");
    return;
  }
  refresh(*added, -1);
}

void DesignerWindow::editSelected() {
  const OutlineLine* line = selectedLine();
  if (!line) return;
  // Band and item are copied because the line points into the outline, which refresh replaces at
  // the end.
  const int band = line->band;
  const int item = line->item;
  // A negative item marks the band's own line, so the band form opens in place of the item form.
  if (item < 0) {
    std::optional<Band> edited = editReportBand(editor_.layout().bands[band], [&](const Band& candidate) {
      return editor_.checkBand(candidate);
    });
    if (!edited) return;
    if (Result<void> changed = editor_.changeBand(band, *edited); !changed) showError(changed.error(), "Report Band");
  } else {
    std::optional<Item> edited = editReportItem(editor_.layout().bands[band].items[item], [&](const Item& candidate) {
      return editor_.checkItem(band, candidate);
    });
    if (!edited) return;
    if (Result<void> changed = editor_.changeItem(band, item, *edited); !changed)
      showError(changed.error(), "Report Item");
  }
  refresh(band, item);
}

void DesignerWindow::deleteSelected() {
  const OutlineLine* line = selectedLine();
  if (!line) return;
  const int band = line->band;
  const int item = line->item;
  editor_.remove(band, item);
  // Highlights the item before the deleted one: after item 2 that is item 1. After item 0, or
  // after a whole band, it asks for the line of the band at that index.
  refresh(band, item > 0 ? item - 1 : -1);
}

bool DesignerWindow::save() {
  // A layout that has no file yet needs a name first, so Save acts as Save As.
  if (!editor_.file().hasFile()) return saveAs();
  if (Result<void> written = editor_.save(); !written) {
    ui::Message(written.error().message, kDesignerCaption, ui::Icon::Hand);
    return false;
  }
  return true;
}

bool DesignerWindow::saveAs() {
  ui::FileRequest request;
  request.title = "Save Report As";
  request.filter = "Report Forms|*.form|All Files|*.*";
  // A new report starts in the folder the caller named.
  request.initial = editor_.file().hasFile()
                        ? editor_.file().path()
                        : report_builder::reportFileName(suite::REPORTBUILDER().searchPath.str(), "report.form");
  request.mode = ui::FileRequest::Mode::Save;
  const std::optional<std::filesystem::path> chosen = ui::askFile(request);
  if (!chosen) return false;
  // With an error code exists() does not throw; a path that cannot be tested counts as not there,
  // and no question is asked.
  std::error_code ignored;
  const bool exists = std::filesystem::exists(*chosen, ignored);
  // Choosing the layout's own file needs no question. For another existing file No is the default
  // button, so a hasty Enter does not overwrite it.
  if (exists && chosen != editor_.file().path() &&
      ui::Message(shownFileName(*chosen) + " already exists.|Do you want to replace it?", "Save As", ui::Icon::Question,
                  ui::button::Yes | ui::button::No, ui::button::No) != ui::button::Yes)
    return false;
  // The editor is told whether the file was there, which is also what the user has just agreed to
  // replace.
  if (Result<void> written = editor_.saveAs(*chosen, exists); !written) {
    ui::Message(written.error().message, kDesignerCaption, ui::Icon::Hand);
    return false;
  }
  // Updates the title too. The band is read before the outline is rebuilt, and the highlight moves
  // from an item to its band.
  refresh(selectedBand(), -1);
  return true;
}

// True lets the window close. Yes closes it only if the save succeeds, so a cancelled Save As or a
// failed write keeps the window and its changes; No drops them, and Cancel stays.
bool DesignerWindow::mayClose() {
  if (!editor_.changed()) return true;
  const int answer = ui::Message("Save the changes to " + editor_.layout().name + "?", kDesignerCaption,
                                 ui::Icon::Question, ui::button::Yes | ui::button::No | ui::button::Cancel,
                                 ui::button::Yes);
  if (answer == ui::button::Yes) return save();
  return answer == ui::button::No;
}

int DesignerWindow::run() {
  build();
  while (auto event = window_.accept()) {
    if (event->is(ui::EventKind::CloseWindow)) {
      // A forced close cannot be refused, so it skips the question, and unsaved changes are then
      // lost.
      if (!window_.closeForced() && !mayClose()) window_.stayOpen();
      continue;
    }
    if (!event->is(ui::EventKind::Accepted)) continue;
    // The lists also send Accepted for other actions than a double click, and those must not add a
    // field or open a form.
    const bool doubleClick = event->key == ui::keys::MouseLeft2;
    if (event->control == nameEntry_) acceptName();
    else if (event->control == filterEntry_) acceptFilter();
    else if (event->control == orderEntry_) acceptOrder();
    else if (event->control == copiesSpin_) acceptCopies();
    else if (event->control == addField_ || (event->control == dictionary_ && doubleClick)) addField();
    else if (event->control == addText_) addItem(ItemKind::Text);
    else if (event->control == addExpression_) addItem(ItemKind::Expression);
    else if (event->control == addLine_) addItem(ItemKind::Line);
    else if (event->control == addBox_) addItem(ItemKind::Box);
    else if (event->control == addBand_) addBand();
    else if (event->control == edit_ || (event->control == layout_ && doubleClick)) editSelected();
    else if (event->control == delete_) deleteSelected();
    else if (event->control == save_) save();
    // The print step on the layout as it stands in the designer, saved or not.
    else if (event->control == preview_) previewReportForm(member_, editor_.layout(), editor_.file().path());
    else if (event->control == saveAs_) saveAs();
    else if (event->control == close_) window_.close();
  }
  // The caller's answer rests on what the editor reports as saved, not on the button that ended
  // the window.
  return editor_.saved() ? ui::RequestCompleted : ui::RequestCancelled;
}

}  // namespace

// Returns once the window has closed; the file, the form member and the names are used by
// reference until then.
int ReportDesigner::design(report_builder::LayoutFile& file, const FormMember& member,
                           const report_builder::BindScope& names) {
  DesignerWindow window(file, member, names);
  return window.run();
}

}  // namespace vlt::forms
