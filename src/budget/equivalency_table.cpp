// EditEquivalencyTable: the dictionary beside the external codes of the
// chosen program attached to the highlighted cost code.
#include <memory>
#include <string>

#include "budget/external_codes.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/ui/browse.h"
#include "platform/ui/controls.h"
#include "platform/ui/key.h"
#include "platform/ui/list.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;

namespace {

// Pairs two lists: the dictionary, and the external codes linked to its highlighted row.
// shownCode_ and hasCode_ carry the highlighted row over to the second list, while the module
// record holds the chosen program and the code handed to the external-code browse. Actions that
// change the table end in refresh(), which brings both lists and the buttons back in step.
class EquivalencyWindow {
 public:
  EquivalencyWindow();
  void run();

 private:
  void followDictionary();
  void attach();
  void detach();
  void createMatching();
  void refresh();

  ExternalCodesModule& module_ = externalCodesModule();
  ui::Window window_{"External Program Equivalency Table"};
  ui::DropList* program_ = nullptr;
  std::unique_ptr<ui::BrowseList> codes_;
  std::unique_ptr<ui::BrowseList> links_;
  // The highlighted dictionary code: the link list's range.
  vlt::Text<10> shownCode_;
  // Needed beside shownCode_ because detached external codes have a blank cost code. With no
  // dictionary row highlighted, a blank range alone would show all of those as if they were
  // attached.
  bool hasCode_ = false;
  ui::Button* matching_ = nullptr;
  ui::Button* attach_ = nullptr;
  ui::Button* detach_ = nullptr;
  ui::Button* close_ = nullptr;
  ui::Button* help_ = nullptr;
};

EquivalencyWindow::EquivalencyWindow() {
  window_.setProcedure("EditEquivalencyTable");
  window_.prompt("External Program Name");
  program_ = &window_.dropList(module_.ExternalProgram, {ui::Choice(kXactimate)}).setUse("?ExternalProgram");

  codes_ = std::make_unique<ui::BrowseList>(window_, JCCode);
  codes_->list().setUse("?CodeList");
  codes_->column({"Cost Code", 44, "@s10"}, &JCCodeRecord::CostCode)
      .column({"Description", 200, "@s100"}, &JCCodeRecord::Description, vlt::data::sort::NoCase);
  codes_->addSortOrder(JCCodeFile::KEYCOSTCODE).locator(&JCCodeRecord::CostCode);
  codes_->stripe(ui::colors::ButtonFace);
  codes_->setRequest(ui::ViewRecord);

  matching_ = &window_.button("Create One Matching External Code Per Cost Code").setUse("?CreateMatching");

  ui::Group& attached = window_.group("Associated External Codes");
  links_ = std::make_unique<ui::BrowseList>(window_, attached, JCCodeLink);
  links_->list().setUse("?LinkList");
  links_->column({"External Code", 80, "@s20"}, &JCCodeLinkRecord::ExternalCode)
      .column({"Percent", 40, "@n-7.1~%~b", 'R'}, &JCCodeLinkRecord::Percentage);
  // The range picks the cost code and the filter the program. The filter reads both values when it
  // runs, so a new program or row needs only a reset of the list.
  links_->addSortOrder(JCCodeLinkFile::KEYCOSTCODE)
      .range(&JCCodeLinkRecord::CostCode, shownCode_)
      .filter([this] { return hasCode_ && JCDL.Type == module_.ExternalProgram; });
  links_->stripe(ui::colors::ButtonFace);
  links_->setRequest(ui::ViewRecord);

  attach_ = &window_.button("&Attach Codes").setUse("?Attach");
  detach_ = &window_.button("&Detach Highlighted Code").setUse("?Detach");
  close_ = &window_.button("&Close").setUse("?Close");
  help_ = &window_.button("&Help").setUse("?Help");
  window_.help("html/JC_Cost_Codes.htm#jc_equivalency_table_button");
}

// The link list shows the external codes of the dictionary row now
// highlighted (the dictionary buffer holds it).
void EquivalencyWindow::followDictionary() {
  // Order matters: the code is set before the links are reset, and the Detach button is judged by
  // the count after it. Detach is thus disabled when the highlighted code has no links for this
  // program.
  hasCode_ = codes_->selection() != 0;
  shownCode_ = hasCode_ ? clip(JCD.CostCode.str()) : std::string();
  links_->reset();
  attach_->disable(!hasCode_);
  detach_->disable(links_->list().count() == 0);
}

void EquivalencyWindow::refresh() {
  // The dictionary is reset first, since followDictionary() takes the code from its highlighted
  // row.
  codes_->reset();
  followDictionary();
}

void EquivalencyWindow::attach() {
  if (!hasCode_) return;
  // The browse takes no arguments: it gets the code through the module record, and the request is
  // set to 0 so that no earlier one is passed on. The lists are refreshed however the browse
  // ended.
  module_.CostCode = shownCode_.str();
  ui::GLOBALREQUEST() = 0;
  BrowseJCDLink();
  refresh();
}

// No question: the row stays in the table, attached to nothing.
void EquivalencyWindow::detach() {
  if (links_->selection() == 0) return;
  // Reads the highlighted row into the buffer again, so that the update below writes this row and
  // not whatever the buffer last held. If that fails nothing is written, and the refresh shows the
  // table as it now is.
  if (JCCodeLink.reget(links_->positions(links_->selection()).front()) != 0) {
    ui::Message(vlt::errorText() + " Saving JCCodeLink", "", ui::Icon::Exclamation);
    return refresh();
  }
  // With a blank cost code the row falls outside the list's range, so it disappears from the list
  // after the refresh.
  JCDL.CostCode = "";
  if (JCCodeLink.update() != 0)
    ui::Message(vlt::errorText() + " Saving JCCodeLink", "", ui::Icon::Exclamation);
  refresh();
}

void EquivalencyWindow::createMatching() {
  if (ui::Message("This process will create one matching external code|for each listed cost code. Are you sure you "
                  "want to|proceed?",
                  "Confirm External Code Creation", ui::Icon::Question, "&Yes|&No") != 1)
    return;
  const ExternalCodesRun run = matchExternalCodes(clip(module_.ExternalProgram.str()));
  // Comes before the test of the commit, so the lists show the table's real state after a failed
  // run too.
  refresh();
  if (!run.committed) return;
  // Each failed row was reported as it happened; the end says how many.
  ui::Message(run.failed == 0 ? std::string("Process Complete")
                              : "Process Complete|" + std::to_string(run.failed) + " external codes could not be written.",
              "Finished", ui::Icon::Information);
}

// Both lists are offered each event before the buttons are looked at; an event one of them has
// used goes no further.
void EquivalencyWindow::run() {
  while (auto event = window_.accept()) {
    const bool opening = event->is(ui::EventKind::OpenWindow);
    const bool dictionaryTook = codes_->take(*event);
    const bool linksTook = links_->take(*event);
    // Opening counts as a new selection, because the constructor builds the lists without setting
    // the code they share.
    if (opening || event->is(ui::EventKind::NewSelection, codes_->list())) {
      followDictionary();
      continue;
    }
    if (event->is(ui::EventKind::NewSelection, links_->list())) continue;
    if (dictionaryTook || linksTook) {
      // The links may have changed while the list handled the event, so only the Detach button is
      // judged again.
      detach_->disable(links_->list().count() == 0);
      continue;
    }
    // A change of program first prepares that program's codes, then refreshes, as the link filter
    // depends on it.
    if (event->accepted(*program_)) {
      (void)seedExternalCodes(clip(module_.ExternalProgram.str()));  // a failure was explained
      refresh();
    } else if (event->accepted(*matching_)) {
      createMatching();
    } else if (event->accepted(*attach_)) {
      attach();
    } else if (event->accepted(*detach_)) {
      detach();
    } else if (event->accepted(*help_)) {
      // Sends F1 so that the button opens the same help page as the key.
      window_.pressKey(ui::keys::F1);
    } else if (event->accepted(*close_)) {
      window_.close();
    }
  }
}

}  // namespace

void EditEquivalencyTable() {
  (void)ui::takeRequest();
  // Both files must be open before the window is built over them. The first that fails is named in
  // the message and ends the call as cancelled.
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{&JCCodeLink, &JCCode})
    if (file->ensureOpen() != 0) {
      ui::Message(vlt::errorText() + " Opening " + file->name(), "EditEquivalencyTable", ui::Icon::Exclamation);
      ui::GLOBALRESPONSE() = ui::RequestCancelled;
      return;
    }
  ExternalCodesModule& module = externalCodesModule();
  // Set before the window is built, since its drop list is bound to this field. Each opening
  // starts from this program, whatever an earlier use left in the module.
  module.ExternalProgram = kXactimate;
  (void)seedExternalCodes(kXactimate);  // a failure was explained; the window still shows the table
  {
    // The inner block destroys the window and its lists before the response is set.
    EquivalencyWindow window;
    window.run();
  }
  ui::GLOBALRESPONSE() = ui::RequestCompleted;
}

}  // namespace vltjc
