/*
 * Runs the breakdown window of one job, with an item tree, the list of required materials and a
 * detail panel for the highlighted material. BrowseJobItems builds the lists, makes them the
 * session's open breakdown through OpenBreakdown and then runs the window. In the event loop, tree
 * actions change expanded flags and rebuild the visible rows, while material actions sort, tag or
 * order. Materials are reached by their 1-based list position, so after a change of selection or
 * of the rows showHighlighted has to run: it refreshes the copy the panel displays and the
 * session's current position.
 */
#include <array>
#include <string>

#include "jobs/job_item_orders.h"
#include "jobs/job_items.h"
#include "jobs/job_items_windows.h"
#include "jobs/material_item_fields.h"
#include "platform/data/tables/jc_job.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/list.h"
#include "platform/ui/message.h"
#include "platform/ui/popup.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;

namespace {

const char* materialTagIcon(std::int16_t icon) {
  switch (icon) {
    case kTagOffIcon: return "~Checkoff.ico";
    case kTagOnIcon: return "~Checkon.ico";
    default: return "";
  }
}

ui::Row itemTreeListRow(const ItemTreeDisplayRow& r) {
  return ui::Row{{ui::Cell(r.DQDESCRIPTION.str()), ui::Cell(r.DQQUANTITY.value()), ui::Cell(r.DQUNITNAME.str()),
                  ui::Cell(r.DQUNITPRICE.value()), ui::Cell(r.DQEXTENDEDPRICE.value())}};
}

// Cell positions match the list's columns, and the MaterialColumn numbers count the same way, with
// the icon as column 1; reordering here affects sorting as well.
ui::Row materialListRow(const MaterialRow& r) {
  return ui::Row{{ui::Cell(std::string(), materialTagIcon(r.MQFLAGICON)), ui::Cell(r.MQITEMID.str()),
                  ui::Cell(r.MQDESCRIPTION.str()), ui::Cell(r.MQQUANTITY.value()),
                  ui::Cell(vlt::Decimal(r.MQVENDORID)), ui::Cell(r.MQVENDORNAME.str()),
                  ui::Cell(r.MQVENDORPRICE.value()), ui::Cell(r.MQUNIT.str()), ui::Cell(r.MQPOQUANTITY.value()),
                  ui::Cell(r.MQRECONCILED.value()), ui::Cell(r.MQBACKORDERED.value())}};
}

// The plain headers of the material list's columns 2 to 7, the ones a click sorts.
constexpr std::array<const char*, 6> kMaterialSortHeaders{"Item ID", "Description", "Qty Needed", "ID", "Name", "Price"};

// While a breakdown is open its lists are the session's open breakdown, for
// the windows it opens; the one open before comes back when it closes.
class OpenBreakdown {
 public:
  // The session's previous values are saved by the initializers, before the body overwrites them.
  // The current material starts at 0 because nothing is highlighted in the new lists yet.
  OpenBreakdown(JobItemLists& lists, std::string job)
      : session_(jobItemsSession()), lists_(session_.lists), job_(session_.job), current_(session_.currentMaterial) {
    session_.lists = &lists;
    session_.job = std::move(job);
    session_.currentMaterial = 0;
  }
  // Nested breakdowns have to close in reverse order of opening, as each puts back what it found.
  ~OpenBreakdown() {
    session_.lists = lists_;
    session_.job = job_;
    session_.currentMaterial = current_;
  }
  // A copy's destructor would restore the session a second time, possibly while a breakdown is
  // still open.
  OpenBreakdown(const OpenBreakdown&) = delete;
  OpenBreakdown& operator=(const OpenBreakdown&) = delete;

 private:
  // Must stay the first member: the saved values below are initialized from it.
  JobItemsSession& session_;
  JobItemLists* lists_;
  std::string job_;
  std::size_t current_;
};

class ItemBreakdownWindow {
 public:
  ItemBreakdownWindow(JobItemLists& lists, std::string job, const std::string& title);
  void run();

 private:
  void showHighlighted();
  void takeTreeEvent(const ui::Event& event);
  void changeTree(TreeChange change);
  void sortByHeader(int column);
  void toggleHighlighted();
  void tagAll(bool tagged);
  void viewHighlighted();
  // Counts from 1; 0 means no row is highlighted.
  std::size_t highlighted() const { return materials_->selection(); }

  JobItemLists& lists_;
  std::string job_;
  ui::Window window_;
  ui::QueueSource<ItemTreeDisplayRow> treeRows_{lists_.ItemTreeDisplayQ, itemTreeListRow};
  ui::QueueSource<MaterialRow> materialRows_{lists_.MaterialQ, materialListRow};
  // A copy of the highlighted row, which the detail fields display. Changes to the queue reach the
  // panel only when showHighlighted refills it.
  MaterialRow shown_;
  ui::List* tree_ = nullptr;
  ui::List* materials_ = nullptr;
  ui::Button* view_ = nullptr;
  ui::Button* create_ = nullptr;
  ui::Button* tag_ = nullptr;
  ui::Button* tagAll_ = nullptr;
  ui::Button* untagAll_ = nullptr;
  ui::Button* close_ = nullptr;
  int sortColumn_ = 0;
  bool descending_ = false;
};

ItemBreakdownWindow::ItemBreakdownWindow(JobItemLists& lists, std::string job, const std::string& title)
    : lists_(lists), job_(std::move(job)), window_(title) {
  window_.setProcedure("BrowseJobItems");
  window_.setIcon("jc.ico");
  window_.setSize(640, 400);
  ui::Group& requirements = window_.group("Item Requirements by Cost Code");
  tree_ = &requirements
               // No picture: a picture would take the indentation away.
               .list({ui::Column("Cost Code / Item", 240), ui::Column("Quantity", 60, "@n-21.2", 'R'),
                      ui::Column("Unit", 32, "@s8"), ui::Column("Price", 60, "@n-20.4", 'R'),
                      ui::Column("Extended", 60, "@n-21.2", 'R')},
                     &treeRows_)
               .setUse("?ItemTree");
  ui::Group& required = window_.group("Items Required for This Job");
  materials_ = &required
                    .list({ui::Column::icon("", 10), ui::Column("Item ID", 60, "@s15"),
                           ui::Column("Description", 120, "@s50"), ui::Column("Qty Needed", 56, "@n-21.2", 'R'),
                           ui::Column("ID", 28, "@n_6b", 'R'), ui::Column("Name", 100, "@s50"),
                           ui::Column("Price", 56, "@n-21.2b", 'R'), ui::Column("Unit", 32, "@s8"),
                           ui::Column("Issued", 56, "@n-21.2b", 'R'), ui::Column("Received", 56, "@n-21.2b", 'R'),
                           ui::Column("Not Received", 56, "@n-21.2b", 'R')},
                          &materialRows_)
                    .setUse("?MaterialList");
  view_ = &window_.button("View Highlighted Item").setUse("?ViewItem");
  create_ = &window_.button("Create Purchase Orders for Tagged Items").setUse("?CreatePOs");
  tag_ = &window_.button("&Tag/Untag").setUse("?Tag");
  tagAll_ = &window_.button("Tag &All").setUse("?TagAll");
  untagAll_ = &window_.button("&Untag All").setUse("?UntagAll");
  close_ = &window_.button("Close").setUse("?Close");
  window_.button("Help").setUse("?Help");
  ui::Group& detail = window_.group("Detailed Information for Highlighted Item");
  addMaterialItemFields(detail, shown_);
  ui::Group& quantities = detail.group("Purchase Order Quantities");
  quantities.prompt("Issued:");
  quantities.display(shown_.MQPOQUANTITY, "@n-18.2").setUse("?MQPOQUANTITY");
  quantities.prompt("Received:");
  quantities.display(shown_.MQRECONCILED, "@n-18.2").setUse("?MQRECONCILED");
  quantities.prompt("Not Received:");
  quantities.display(shown_.MQBACKORDERED, "@n-18.2").setUse("?MQBACKORDERED");
  window_.help();
  window_.spellCheck();
  window_.calculator();
  window_.useUserFont();
  // Space arrives as an AlertKey event, which takeTreeEvent turns into a toggle.
  window_.alert(ui::keys::Space);
}

void ItemBreakdownWindow::showHighlighted() {
  const MaterialRow* row = lists_.MaterialQ.get(highlighted());
  // With no row highlighted the panel goes blank and the session's current material becomes 0, so
  // a window opened from here does not pick up an old position.
  shown_ = row ? *row : MaterialRow{};
  jobItemsSession().currentMaterial = row ? highlighted() : 0;
}

void ItemBreakdownWindow::changeTree(TreeChange change) {
  const std::size_t row = tree_->selection();
  // The rebuilt list gets the same row number selected. After a change to one row that is still
  // the same tree row, since only rows beneath it appear or vanish; after Expand All or Contract
  // All the number may fall on another.
  if (changeItemTree(lists_, row, change)) tree_->select(row);
}

void ItemBreakdownWindow::takeTreeEvent(const ui::Event& event) {
  if (event.is(ui::EventKind::MouseDown) && event.key == ui::keys::MouseRight) {
    // A right click moves the selection first so that the menu acts on the clicked row; outside
    // the rows the selection stays.
    if (event.row >= 1) tree_->select(static_cast<std::size_t>(event.row));
    // The display row has no bundle flag, so the tree row is found through its record ID to choose
    // the menu.
    const ItemTreeDisplayRow* shownRow = lists_.ItemTreeDisplayQ.get(tree_->selection());
    const ItemTreeRow* row = nullptr;
    if (shownRow)
      for (const ItemTreeRow& r : lists_.ItemTreeQ)
        if (r.SQRECORDID == shownRow->DQSQRECORDID) row = &r;
    if (row && row->SQISBUNDLE != 0) {
      const bool expanded = row->SQEXPANDED != 0;
      // The popup's result counts the entries from 1, so the cases follow the order of the text;
      // other results do nothing.
      switch (ui::popup(expanded ? "Contract Highlighted|Expand All|Contract All"
                                 : "Expand Highlighted|Expand All|Contract All")) {
        case 1: changeTree(expanded ? TreeChange::ContractHighlighted : TreeChange::ExpandHighlighted); break;
        case 2: changeTree(TreeChange::ExpandAll); break;
        case 3: changeTree(TreeChange::ContractAll); break;
        default: break;
      }
    } else {
      // Without the first entry the numbers shift: Expand All is 1 here and 2 above.
      switch (ui::popup("Expand All|Contract All")) {
        case 1: changeTree(TreeChange::ExpandAll); break;
        case 2: changeTree(TreeChange::ContractAll); break;
        default: break;
      }
    }
  } else if (event.is(ui::EventKind::AlertKey)) {
    if (event.key == ui::keys::Space) changeTree(TreeChange::Toggle);
    else if (event.text == "+") changeTree(TreeChange::Expand);
    else if (event.text == "-") changeTree(TreeChange::Contract);
  }
}

void ItemBreakdownWindow::sortByHeader(int column) {
  if (column < kItemIdColumn || column > kVendorPriceColumn) return;
  const std::string plain = kMaterialSortHeaders[static_cast<std::size_t>(column - kItemIdColumn)];
  // The direction comes from the header text: a column marked [+] is ascending now and turns
  // descending, and anything else starts ascending. columns() is indexed from 0, so column 4 is
  // entry 3 there and entry 2 in kMaterialSortHeaders.
  const bool descending = materials_->columns()[static_cast<std::size_t>(column - 1)].header == plain + "[+]";
  const MaterialRow* before = lists_.MaterialQ.get(highlighted());
  // Kept by ID because the sort moves the rows under the highlight.
  const std::string item = before ? clip(before->MQITEMID.str()) : std::string();
  if (!sortMaterials(lists_.MaterialQ, column, descending)) return;
  for (int c = kItemIdColumn; c <= kVendorPriceColumn; ++c)
    materials_->setHeader(c, kMaterialSortHeaders[static_cast<std::size_t>(c - kItemIdColumn)]);
  materials_->setHeader(column, plain + (descending ? "[-]" : "[+]"));
  materials_->markSorted(column, descending ? -1 : 1);
  // Without a match, or with nothing highlighted before, row 1 is selected; where several rows
  // hold the item, the first one is.
  std::size_t again = 1;
  if (!item.empty())
    for (std::size_t at = 1; at <= lists_.MaterialQ.records(); ++at)
      if (clip(lists_.MaterialQ.get(at)->MQITEMID.str()) == item) {
        again = at;
        break;
      }
  materials_->select(again);
  showHighlighted();
}

void ItemBreakdownWindow::toggleHighlighted() {
  const MaterialRow* row = lists_.MaterialQ.get(highlighted());
  if (row == nullptr) return;
  tagMaterial(lists_.MaterialQ, highlighted(), row->MQFLAG == 0);
  showHighlighted();
}

void ItemBreakdownWindow::tagAll(bool tagged) {
  const std::size_t keep = highlighted();
  for (std::size_t at = 1; at <= lists_.MaterialQ.records(); ++at) tagMaterial(lists_.MaterialQ, at, tagged);
  // tagMaterial replaces rows but keeps their order, so the saved position still names the same
  // material.
  materials_->select(keep);
  showHighlighted();
}

void ItemBreakdownWindow::viewHighlighted() {
  if (lists_.MaterialQ.empty()) return;
  if (highlighted() == 0) materials_->select(1);
  // Has to come before the detail window opens, since it sets the session's current material.
  showHighlighted();
  BrowseJobItemDetail();
}

void ItemBreakdownWindow::run() {
  while (auto event = window_.accept()) {
    if (event->is(ui::EventKind::OpenWindow)) {
      if (!lists_.MaterialQ.empty()) materials_->select(1);
      showHighlighted();
    } else if (event->control == tree_) {
      takeTreeEvent(*event);
    } else if (event->control == materials_) {
      // Row 0 is the header, where a left click sorts; a double click in the list toggles the
      // highlighted row's tag.
      if (event->is(ui::EventKind::MouseDown) && event->key == ui::keys::MouseLeft && event->row == 0) {
        sortByHeader(event->column);
      } else if (event->is(ui::EventKind::Accepted) && event->key == ui::keys::MouseLeft2) {
        toggleHighlighted();
      } else if (event->is(ui::EventKind::NewSelection)) {
        showHighlighted();
      }
    } else if (event->accepted(*view_)) {
      viewHighlighted();
    } else if (event->accepted(*create_)) {
      const std::size_t keep = highlighted();
      createOrdersForTaggedItems(lists_, job_);
      materials_->select(keep);
      // shown_ still holds the copy from before the orders were made, so it is taken afresh from
      // the queue.
      showHighlighted();
    } else if (event->accepted(*tag_)) {
      toggleHighlighted();
    } else if (event->accepted(*tagAll_)) {
      tagAll(true);
    } else if (event->accepted(*untagAll_)) {
      tagAll(false);
    } else if (event->accepted(*close_)) {
      window_.close();
    }
  }
}

}  // namespace

void BrowseJobItems() {
  const int request = ui::takeRequest();
  const std::string job = clip(JCH.JobID.str());
  JobItemLists lists;
  if (buildJobItems(lists, job) != 0) {
    ui::Message(vlt::errorText() + " Opening " + vlt::lastError().fileName, "BrowseJobItems", ui::Icon::Exclamation);
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  // Declared after lists so that it is destroyed first, and the session does not keep a pointer to
  // lists that are gone.
  const OpenBreakdown open(lists, job);
  {
    ItemBreakdownWindow window(lists, job, "Item Breakdown for Job (" + job + ") " + clip(JCH.JobName.str()));
    window.run();
  }
  // Set last, because windows opened from the breakdown may leave a response of their own. No
  // record is picked here, so a selection request ends as cancelled.
  ui::GLOBALRESPONSE() = request == ui::SelectRecord ? ui::RequestCancelled : ui::RequestCompleted;
}

}  // namespace vltjc
