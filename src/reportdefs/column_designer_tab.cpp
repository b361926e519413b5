/*
 * Connects a ColumnDesigner to the controls of a form tab. The constructor only places the
 * controls; load() creates the designer, and until then the lists count no rows, layout() is empty
 * and take() refuses events. take() passes an event on to add(), remove() or move(), which change
 * the designer, set the highlight in the lists and lay out the sample heading again. Lists count
 * their rows from 1 and the designer from 0, so the calls between them add or subtract 1.
 */
#include "reportdefs/column_designer_tab.h"

#include <cstdint>
#include <vector>

#include "platform/runtime/datetime.h"
#include "platform/runtime/picture.h"
#include "platform/ui/key.h"
#include "platform/ui/message.h"
#include "platform/ui/row_source.h"
#include "platform/ui/style.h"

namespace vltjc {

namespace ui = vlt::ui;

namespace {

// What a list is dragged from and dropped onto.
constexpr std::string_view kFromAvailable = "AvailableColumn";
constexpr std::string_view kFromUsed = "UsedColumn";
// The sample heading's captions start this far in.
constexpr int kSampleIndent = 20;

}  // namespace

// One of the designer's lists: caption and width of each column.
class ColumnDesignerTab::Rows : public ui::RowSource {
 public:
  // Keeps a reference to the tab's pointer, not to the designer itself, because load() puts a new
  // designer in that pointer and the lists must follow it.
  Rows(const std::unique_ptr<ColumnDesigner>& designer, bool used) : designer_(designer), used_(used) {}
  std::size_t count() const override { return designer_ ? columns().size() : 0; }
  // `position` counts from 1, and at() throws for one outside the list. A designer must be loaded;
  // count() gives 0 while there is none.
  ui::Row row(std::size_t position) const override {
    const DesignerColumn& column = columns().at(position - 1);
    return ui::Row{{ui::Cell(std::string(column.column().caption)), ui::Cell(vlt::Decimal(column.width))}};
  }

 private:
  const std::vector<DesignerColumn>& columns() const { return used_ ? designer_->used() : designer_->available(); }

  const std::unique_ptr<ColumnDesigner>& designer_;
  bool used_;
};

// designer_ is still null here. The row sources may refer to it already because it is declared
// before them, so it is constructed first and destroyed last.
ColumnDesignerTab::ColumnDesignerTab(ui::Tab& tab, vlt::Text<200>& heading)
    : availableRows_(std::make_unique<Rows>(designer_, false)),
      usedRows_(std::make_unique<Rows>(designer_, true)) {
  ui::Group& availableGroup = tab.group("Available Columns");
  available_ = &availableGroup.list({ui::Column("Column", 140, "@s35"), ui::Column("Width", 24, "@n2", 'R')},
                                    availableRows_.get())
                    .setUse("?AvailableColumns");
  // Named after the other list: take() treats a drop with this name on the available list as a
  // removal.
  available_->stripe(ui::colors::ButtonFace).acceptDrop(std::string(kFromUsed));
  add_ = &tab.button("").setUse("?AddColumn");
  add_->setIcon("VCRNEXT.ico").setTip("Add the highlighted column");
  remove_ = &tab.button("").setUse("?RemoveColumn");
  remove_->setIcon("VCRBACK.ico").setTip("Remove the highlighted column");
  ui::Group& usedGroup = tab.group("Used Columns");
  used_ = &usedGroup.list({ui::Column("Column", 140, "@s35"), ui::Column("Width", 24, "@n2", 'R')}, usedRows_.get())
               .setUse("?UsedColumns");
  used_->stripe(ui::colors::ButtonFace).acceptDrop(std::string(kFromAvailable));
  top_ = &tab.button("").setUse("?MoveTop");
  top_->setIcon("VCRFIRST.ico").setTip("Move to the top");
  up_ = &tab.button("").setUse("?MoveUp");
  up_->setIcon("VCRUP.ico").setTip("Move up");
  down_ = &tab.button("").setUse("?MoveDown");
  down_->setIcon("VCRDOWN.ico").setTip("Move down");
  bottom_ = &tab.button("").setUse("?MoveBottom");
  bottom_->setIcon("VCRLAST.ico").setTip("Move to the bottom");

  ui::Group& sample = tab.group("Sample Heading");
  company_ = &sample.string("").setUse("?SampleCompany");
  heading_ = &sample.entry(heading, "@s200").setUse("?JCL:NameTo");
  date_ = &sample.string("").setUse("?SampleDate");
  time_ = &sample.string("").setUse("?SampleTime");
  sample_ = &sample.list({}).setUse("?SampleHeading");
}

// Defined here because Rows is complete only in this file, and unique_ptr needs the complete type
// to delete it.
ColumnDesignerTab::~ColumnDesignerTab() = default;

void ColumnDesignerTab::load(std::string_view layout, std::string companyName) {
  // A later load replaces the designer, and with it any changes not yet fetched through layout().
  designer_ = std::make_unique<ColumnDesigner>(layout);
  available_->select(1);
  used_->select(1);
  companyName_ = std::move(companyName);
  company_->setText(companyName_);
  // Date and time are taken once per load and do not run on; one that cannot be formatted is left
  // blank.
  date_->setText(vlt::formatDate(vlt::today(), "@d1").valueOr(""));
  time_->setText(vlt::formatTime(vlt::clock(), "@t3").valueOr(""));
  layOutSample();
}

std::string ColumnDesignerTab::layout() const { return designer_ ? designer_->layout() : std::string(); }

void ColumnDesignerTab::add() {
  // Guards the subtraction below as well: the designer's row is the list's selection less 1.
  if (available_->count() == 0) {
    ui::Message("Please select a column to add.", "Select Column", ui::Icon::Exclamation);
    return;
  }
  (void)designer_->add(available_->selection() - 1);
  // The row number stays while the list closes up, so the highlight passes to the column that
  // followed: after adding row 3, the former row 4 is row 3.
  available_->select(available_->selection());
  // The designer appends an added column, so the last row is the new one.
  used_->select(used_->count());
  layOutSample();
}

void ColumnDesignerTab::remove() {
  if (used_->count() == 0) {
    ui::Message("Please select a column to remove.", "Select Column", ui::Icon::Exclamation);
    return;
  }
  (void)designer_->remove(used_->selection() - 1);
  used_->select(used_->selection());
  // The column returned to its catalogue place, perhaps above the highlight, so the same row
  // number may now stand for another column.
  available_->select(available_->selection());
  layOutSample();
}

// `how` is one of the designer's four move methods, which share this signature; the checks and the
// highlight are thus written once.
void ColumnDesignerTab::move(std::optional<std::size_t> (ColumnDesigner::*how)(std::size_t)) {
  if (used_->count() == 0) return;
  // The designer answers with a row counted from 0, hence the + 1: a column moved to the top comes
  // back as 0 and list row 1 is highlighted. Without an answer the highlight stays.
  if (const std::optional<std::size_t> now = (designer_.get()->*how)(used_->selection() - 1)) used_->select(*now + 1);
  layOutSample();
}

// The sample heading's list has no rows: its column headers are the
// captions, placed from the indent on at the columns' widths.
void ColumnDesignerTab::layOutSample() {
  sample_->clearColumns();
  // An empty first column makes the indent, so the first caption starts at 20. With no used
  // columns it is the only one.
  sample_->addColumn(ui::Column("", kSampleIndent));
  // Holds one caption per used column in the same order, so index i fits both lists below. The
  // captions' x is not needed, since header columns follow one another by width.
  const std::vector<HeadingCaption> captions = designer_->sampleHeading();
  for (std::size_t i = 0; i < captions.size(); ++i)
    sample_->addColumn(ui::Column(std::string(captions[i].caption), designer_->used()[i].width));
}

// Returns false for events that are not handled here, so the caller can tell them from those
// already dealt with.
bool ColumnDesignerTab::take(const ui::Event& event) {
  if (!designer_) return false;
  if (event.is(ui::EventKind::Drop)) {
    // The target list and the name of the source must both fit; a drop on the list it came from is
    // not taken.
    if (event.control == used_ && event.dropId == kFromAvailable) add();
    else if (event.control == available_ && event.dropId == kFromUsed) remove();
    else return false;
    return true;
  }
  if (!event.is(ui::EventKind::Accepted)) return false;
  // Lists report Accepted for other keys too, so the key is checked; without it a list event that
  // is no double click would move a column.
  const bool doubleClick = event.key == ui::keys::MouseLeft2;
  if (event.control == add_ || (event.control == available_ && doubleClick)) add();
  else if (event.control == remove_ || (event.control == used_ && doubleClick)) remove();
  else if (event.control == top_) move(&ColumnDesigner::moveToTop);
  else if (event.control == up_) move(&ColumnDesigner::moveUp);
  else if (event.control == down_) move(&ColumnDesigner::moveDown);
  else if (event.control == bottom_) move(&ColumnDesigner::moveToBottom);
  else return false;
  return true;
}

}  // namespace vltjc
