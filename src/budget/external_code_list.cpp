// BrowseJCDLink: the external codes with a tag column; the tagged set
// becomes the attachments of the session's cost code when the list closes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "budget/external_codes.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/browse.h"
#include "platform/ui/controls.h"
#include "platform/ui/list.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/tags.h"
#include "platform/ui/window.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;
namespace suite = vlt::suite;

namespace {

// Indexed by showTags_, so the order has to match passes(): 0 lets tagged and untagged rows
// through, 1 tagged rows, 2 untagged rows.
constexpr const char* kLinkListShowTags[] = {"Show All", "Showing Tagged", "Showing UnTagged"};

// Lets the user tag external codes for one cost code without writing any attachment itself. The
// choice lives in suite::TAGQUE(), outside the object, so BrowseJCDLink can still read it once the
// list is gone. The small predicates below judge whichever row JCDL holds at that moment, so a row
// must be loaded before one of them is called.
class ExternalCodeList {
 public:
  ExternalCodeList();
  void run();

 private:
  std::string attachedTo() const { return clip(JCDL.CostCode.str()); }
  bool tagged() const { return suite::TAGQUE().has(JCDL.RecordID); }
  bool admitted() const;
  bool passes() const;
  void formatRow(ui::Row& row) const;
  bool mayToggle() const;
  void toggleHighlighted();
  void retag(const std::function<bool(bool tagged)>& keep);
  void cycleShowTags();

  // A copy taken at construction, so every comparison and the window title use one value while the
  // window is open.
  const std::string costCode_ = clip(externalCodesModule().CostCode.str());
  std::uint8_t showAssigned_ = 0;
  int showTags_ = 0;
  ui::Window window_{"External Cost Codes"};
  // Built in the constructor body, after the tags are set up, hence the pointer. It is declared
  // after window_ and so is destroyed before the window it was built on.
  std::unique_ptr<ui::BrowseList> browse_;
  // The raw pointers from here on refer to controls created through window_; nothing here deletes
  // them. The constructor sets them all, and run() compares events with them.
  ui::Check* showAssignedCheck_ = nullptr;
  ui::Button* tag_ = nullptr;
  ui::Button* tagAll_ = nullptr;
  ui::Button* reverse_ = nullptr;
  ui::Button* showTagsButton_ = nullptr;
  ui::Button* close_ = nullptr;
};

// The codes already attached start tagged, the first of them highlighted.
void tagAttachedCodes(const std::string& costCode) {
  ui::Tags& tags = suite::TAGQUE();
  // TAGQUE is shared, so tags left from an earlier use must go before this cost code's rows are
  // added.
  tags.clear();
  JCCodeLink.clear();
  JCDL.CostCode = costCode;
  // The cost code key keeps rows of one code together, so the walk starts at the code and ends at
  // the first row with another one.
  if (JCCodeLink.setFrom(JCCodeLinkFile::KEYCOSTCODE) == 0)
    while (JCCodeLink.next() == 0 && clip(JCDL.CostCode.str()) == costCode) tags.add(JCDL.RecordID);
  // With nothing attached there is no row to start on, and the constructor then skips
  // startAtCurrent().
  if (tags.count() == 0) return;
  JCCodeLink.clear();
  JCDL.RecordID = static_cast<std::uint32_t>(tags.ids().front());
  (void)JCCodeLink.fetch(JCCodeLinkFile::KEYRECORDID);  // just read: the list starts on it
}

ExternalCodeList::ExternalCodeList() {
  window_.setProcedure("BrowseJCDLink");
  window_.setTitle("Cost Code " + costCode_ + " Associations");
  // Has to run before the list is set up: it fills the tags and leaves JCCodeLink on the first
  // tagged row, which startAtCurrent() uses further down.
  tagAttachedCodes(costCode_);
  browse_ = std::make_unique<ui::BrowseList>(window_, JCCodeLink);
  ui::BrowseList& browse = *browse_;
  // An outer join, because an unattached external code has no dictionary row and must still
  // appear, just without a description.
  browse.outerJoin(JCCode, JCCodeFile::KEYCOSTCODE, &JCCodeLinkRecord::CostCode);
  browse.list().setUse("?List");
  browse.column(ui::Column::icon("", 10))
      .column({"External Code", 80, "@s20"}, &JCCodeLinkRecord::ExternalCode)
      .column({"Cost Code", 44, "@s10"}, &JCCodeLinkRecord::CostCode)
      .column({"Description", 200, "@s100"}, &JCCodeRecord::Description, vlt::data::sort::NoCase)
      .column({"Percent", 40, "@n-7.1~%~b", 'R'}, &JCCodeLinkRecord::Percentage);
  // The filter is evaluated per row through passes(), so changing showAssigned_ or showTags_ takes
  // effect at the next browse_->reset().
  browse.addSortOrder(JCCodeLinkFile::KEYTYPEEXTERNAL)
      .filter([this] { return passes(); })
      .locator(&JCCodeLinkRecord::Type);
  browse.setQueueRecord = [this](ui::Row& row) { formatRow(row); };
  // The same question guards tagging done through the browse and through the tag button, which
  // reaches mayToggle() by way of toggleHighlighted().
  browse.confirmTag = [this] { return mayToggle(); };
  browse.stripe(ui::colors::ButtonFace);
  if (suite::TAGQUE().count() > 0) browse.startAtCurrent();

  ui::Button& insert = window_.button("&Insert").setUse("?Insert");
  ui::Button& change = window_.button("&Change").setUse("?Change");
  ui::Button& remove = window_.button("&Delete").setUse("?Delete");
  tag_ = &window_.button("&Tag / Untag").setUse("?Tag");
  tagAll_ = &window_.button("tag &All").setUse("?TagAll");
  // Handed to browse.tagging() below, which is why run() has no branch for it, unlike the other
  // tag buttons.
  ui::Button& untagAll = window_.button("&Untag all").setUse("?UntagAll");
  reverse_ = &window_.button("&Rev tags").setUse("?RevTags");
  close_ = &window_.button("&Close").setUse("?Close");
  // Bound to showAssigned_, which admitted() reads; run() has only to reset the list when the box
  // changes.
  showAssignedCheck_ = &window_.check("Show Previously Linked Codes", showAssigned_).setUse("?ShowAssigned");
  showTagsButton_ = &window_.button(kLinkListShowTags[0]).setUse("?ShowTags");

  browse.insertButton(insert).changeButton(change).deleteButton(remove);
  browse.updateProcedure(UpdateJCDLink);
  // The tag button is the procedure's own: it asks first, and the row stays highlighted.
  browse.tagging(
      suite::TAGQUE(), [] { return static_cast<std::int64_t>(JCDL.RecordID); }, 1, nullptr, &untagAll);
  window_.help("BrowseJCDLink");
}

// "Show Previously Linked Codes" adds the codes attached to other cost codes.
bool ExternalCodeList::admitted() const {
  // For cost code 100, a row that is blank or attached to 100 is admitted whatever the box says; a
  // row attached to 200 needs showAssigned_ to be 1.
  const std::string attached = attachedTo();
  return showAssigned_ == 1 || attached.empty() || attached == costCode_;
}

bool ExternalCodeList::passes() const {
  if (!admitted()) return false;
  // With showTags_ at 2 the comparison (2 == 1) is false, so it equals tagged() just for untagged
  // rows; at 1 it is true and tagged rows pass.
  return showTags_ == 0 || (showTags_ == 1) == tagged();
}

void ExternalCodeList::formatRow(ui::Row& row) const {
  // The color follows the stored cost code, not the tag. A red row stays red after it is tagged,
  // since the attachment is not rewritten until the list has closed.
  const std::string attached = attachedTo();
  if (attached.empty() || attached == costCode_) return;
  for (ui::Cell& cell : row.cells) cell.colors.text = ui::colors::Red;
}

// Tagging a code attached to another cost code moves it: the user says so first.
bool ExternalCodeList::mayToggle() const {
  const std::string attached = attachedTo();
  // Untagging needs no consent, so a row that is already tagged passes without the question.
  if (attached.empty() || attached == costCode_ || tagged()) return true;
  const std::string code = clip(JCDL.ExternalCode.str());
  // The answer is the number of the button, counted from 1: 2 is Yes, and any other result refuses
  // the tag.
  return ui::Message("External Code " + code + " has already been attached |" + "to Cost Code " + attached +
                         ". Do you wish to detach this |" + "code from Cost Code " + attached +
                         " and attach it to Cost |" + "Code " + costCode_ + "?",
                     "Attach to New Cost Code?", ui::Icon::Question, "&No|&Yes") == 2;
}

void ExternalCodeList::toggleHighlighted() {
  const std::size_t row = browse_->selection();
  if (row == 0) return ui::beep();
  // Reads the highlighted row back into JCDL, because mayToggle() and the toggle work on that
  // buffer and not on the list's selection.
  if (JCCodeLink.reget(browse_->positions(row).front()) != 0) return browse_->reset();  // gone meanwhile
  if (mayToggle()) suite::TAGQUE().toggle(JCDL.RecordID);
  browse_->reset();
}

// The tags become the admitted rows `keep` chooses, whatever the list shows.
void ExternalCodeList::retag(const std::function<bool(bool tagged)>& keep) {
  ui::Tags& tags = suite::TAGQUE();
  // A copy, not a reference: `keep` has to see the tags as they were, and the next statement
  // empties the shared set. Reversing with A tagged among A, B and C gives B and C. A tagged row
  // that admitted() rejects loses its tag as well.
  const ui::Tags before = tags;
  tags.clear();
  if (JCCodeLink.setFileOrder() == 0)
    while (JCCodeLink.next() == 0)
      if (admitted() && keep(before.has(JCDL.RecordID))) tags.add(JCDL.RecordID);
  browse_->reset();
}

void ExternalCodeList::cycleShowTags() {
  // Steps 0, 1, 2 and back to 0, which keeps the index inside kLinkListShowTags.
  showTags_ = (showTags_ + 1) % 3;
  showTagsButton_->setText(kLinkListShowTags[showTags_]);
  browse_->reset();
}

void ExternalCodeList::run() {
  while (auto event = window_.accept()) {
    // The browse gets each event first; what it takes, such as its own insert, change and delete
    // buttons, never reaches the branches below.
    if (browse_->take(*event)) continue;
    if (event->accepted(*tag_)) {
      toggleHighlighted();
    } else if (event->accepted(*tagAll_)) {
      retag([](bool) { return true; });
    } else if (event->accepted(*reverse_)) {
      retag([](bool tagged) { return !tagged; });
    } else if (event->accepted(*showTagsButton_)) {
      cycleShowTags();
    } else if (event->accepted(*showAssignedCheck_)) {
      browse_->reset();
    } else if (event->accepted(*close_)) {
      // Ends the accept loop and writes nothing; BrowseJCDLink stores the tags after run()
      // returns.
      window_.close();
    }
  }
}

}  // namespace

void BrowseJCDLink() {
  (void)ui::takeRequest();
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{&JCCodeLink, &JCCode, &JCCODEALIAS})
    if (file->ensureOpen() != 0) {
      ui::Message(vlt::errorText() + " Opening " + file->name(), "BrowseJCDLink", ui::Icon::Exclamation);
      // Leaving here touches neither the tags nor the attachments, so a table that will not open
      // costs the user no data.
      ui::GLOBALRESPONSE() = ui::RequestCancelled;
      return;
    }
  const std::string costCode = clip(externalCodesModule().CostCode.str());
  {
    // The inner scope destroys the list and its window before the attachments are rewritten. An
    // empty tag set is a valid result: it detaches every code from the cost code.
    ExternalCodeList list;
    list.run();
  }
  // However the list closed, the tags are the code's attachments now.
  (void)rewriteAttachments(costCode, suite::TAGQUE());  // a failure was explained
  // Cleared after the rewrite has read them, so that the next user of the shared set does not
  // start with these tags.
  suite::TAGQUE().clear();
  ui::GLOBALRESPONSE() = ui::RequestCompleted;
}

}  // namespace vltjc
