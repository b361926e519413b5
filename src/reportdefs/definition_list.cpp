/*
 * Builds a window around a browse of one table and loops over its events until the window closes.
 * The code is a template over a limits class that supplies the file, record type, owner name and
 * ID conversion, so one window serves two tables. Delete, favourite, duplicate and print share the
 * table's single record buffer: highlighted() reads the chosen row into it and the action then
 * works from row(). Forms and reports are plain function pointers that are handed their arguments
 * mostly through session globals, so those are set just before each call.
 */
#include "reportdefs/definition_list.h"

#include <initializer_list>
#include <memory>

#include "frame/frame.h"
#include "frame/report_output.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/browse.h"
#include "platform/ui/controls.h"
#include "platform/ui/key.h"
#include "platform/ui/list.h"
#include "platform/ui/message.h"
#include "platform/ui/popup.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"
#include "reportdefs/limits_tables.h"
#include "reportdefs/saved_definition_actions.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

namespace {

template <class Limits>
class DefinitionList {
 public:
  // The browse's filter captures this object's address and kind_ is a reference, so the list must
  // stay where it was built and the kind must outlive it.
  DefinitionList(const DefinitionListKind& kind, int request);
  void run();

 private:
  bool highlighted();
  void deleteHighlighted();
  void addToFavourites();
  void duplicate();
  void print();
  void printPopup();
  std::string user() const { return vlt::clip(vlt::suite::USERID().str()); }
  // A reference to the table's one buffer, not a copy: any later read of the table replaces what
  // it shows. An action that needs the row afterwards takes its own copy, as print() does.
  static typename Limits::Record& row() { return Limits::file().record; }

  const DefinitionListKind& kind_;
  // This and only_ are declared before the window and browse, so they are destroyed after them and
  // stay valid for as long as the browse can use them.
  const std::string kindText_;
  // The global holds the 32 bits of a limit ID, read as the unsigned number stored.
  const std::uint32_t only_ = static_cast<std::uint32_t>(vlt::suite::GlobalReportLimit());
  ui::Window window_;
  // A pointer because the browse is made in the constructor's body, once the window is set up.
  // Declared after window_, it is destroyed before the window it was built on.
  std::unique_ptr<ui::BrowseList> browse_;
  // These pointers own nothing; they refer to buttons made by window_. Only extra_ can still be
  // null after construction, when the kind has no button of its own.
  ui::Button* insert_ = nullptr;
  ui::Button* change_ = nullptr;
  ui::Button* delete_ = nullptr;
  ui::Button* favourite_ = nullptr;
  ui::Button* duplicate_ = nullptr;
  ui::Button* extra_ = nullptr;
  ui::Button* print_ = nullptr;
  ui::Button* close_ = nullptr;
  ui::Button* help_ = nullptr;
};

template <class Limits>
DefinitionList<Limits>::DefinitionList(const DefinitionListKind& kind, int request)
    : kind_(kind), kindText_(kind.kind), window_(std::string(kind.title)) {
  window_.setProcedure(std::string(kind.procedure));
  window_.setIcon(privateLabelIcon("jc.ico"));
  window_.help(std::string(kind.helpTopic));
  window_.spellCheck().calculator().useUserFont();
  browse_ = std::make_unique<ui::BrowseList>(window_, Limits::file());
  ui::BrowseList& browse = *browse_;
  browse.list().setUse("?Browse:1");
  using Record = typename Limits::Record;
  browse.column({"Report Title", 134, "@s40"}, &Record::ReportTitle, vlt::data::sort::NoCase)
      .column({"User ID", 44, "@s10"}, &Record::USERID)
      .column({"Modify Date", kind.modifyDateWidth, "@d1b", 'R'}, &Record::MODIFYDATE);
  // The range holds the key's REPORT value to this kind, so other kinds' definitions in the same
  // table stay out of the list.
  ui::SortOrder& byTitle = browse.addSortOrder(Limits::File::KEYREPORT).range(&Record::REPORT, kindText_);
  // Opened for a favourite: that definition alone, compared as a number.
  if (only_ != 0) byTitle.filter([this] { return Limits::limitId(row()) == only_; });
  browse.stripe(ui::colors::ButtonFace);

  insert_ = &window_.button("&Insert").setUse("?Insert");
  insert_->addKey(ui::keys::Insert);
  change_ = &window_.button("&Change").setUse("?Change");
  delete_ = &window_.button("&Delete").setUse("?Delete");
  favourite_ = &window_.button("").setUse("?Favorite");
  favourite_->setIcon("Fave.ico").setTip("Add to Favorite Reports");
  duplicate_ = &window_.button("").setUse("?Duplicate");
  duplicate_->setIcon("copy.ico").setTip("Duplicate Highlighted Report");
  // The button is made for kinds without copying too and merely hidden, so run() can test
  // duplicate_ without a null check.
  duplicate_->hide(!kind.duplicates);
  if (kind.extra) extra_ = &window_.button(std::string(kind.extraCaption)).setUse("?Extra");
  print_ = &window_.button("&Print").setUse("?Print");
  // Makes a right click on the button arrive in run() as an AlertKey event, which opens the popup.
  print_->alert(ui::keys::MouseRight);
  close_ = &window_.button("Close").setUse("?Close");
  help_ = &window_.button("Help").setUse("?Help");

  browse.setRequest(request);
  if (only_ == 0) browse.insertButton(*insert_);
  browse.changeButton(*change_);
  browse.updateProcedure(kind.form, false);
  // Delete is not handed to the browse as Insert and Change are, because deleteHighlighted() must
  // test the lock first. Hiding it for a view request is therefore done here.
  if (request == ui::ViewRecord) delete_->hide();
  if (only_ != 0) {
    insert_->hide();
    delete_->hide();
    favourite_->hide();
  }
}

// The highlighted definition in the table's buffer; false on an empty list,
// and when the definition has gone since the list was filled (warning 35
// says so and the list is read again).
template <class Limits>
bool DefinitionList<Limits>::highlighted() {
  // Selections count from 1, so 0 means nothing is highlighted. That case returns without a
  // message; the actions test it beforehand to beep or explain.
  const std::size_t selected = browse_->selection();
  if (selected == 0) return false;
  // Reads the row again by its stored position, since the buffer may hold another row by now; 0
  // means it was read.
  if (Limits::file().reget(browse_->positions(selected).front()) == 0) return true;
  ShowWarningText(35, Limits::owner);
  browse_->reset();
  return false;
}

template <class Limits>
void DefinitionList<Limits>::deleteHighlighted() {
  if (browse_->selection() == 0) return ui::beep();
  if (!highlighted()) return;
  // There are three outcomes: an error stops the delete, a name is the user whose lock stops it,
  // and an empty optional lets it go on.
  const vlt::Result<std::optional<std::string>> owner = lockingOwner(row(), user());
  if (!owner) {
    ui::Message(owner.error().message, "Report Cannot Be Deleted", ui::Icon::Exclamation);
    return;
  }
  if (owner.value()) {
    ui::Message("This report is locked and can only be modified or deleted by user " + *owner.value() + ".",
                "Report Cannot Be Deleted", kind_.noticeIcon);
    return;
  }
  // The request is set right before the form runs, with the row already in the buffer. The list is
  // read again only when the form reports completion; after a cancelled delete it stays as it was.
  ui::GLOBALREQUEST() = ui::DeleteRecord;
  kind_.form();
  if (ui::GLOBALRESPONSE() == ui::RequestCompleted) browse_->reset();
}

template <class Limits>
void DefinitionList<Limits>::addToFavourites() {
  if (browse_->selection() == 0) return ui::beep();
  if (!highlighted()) return;
  const vlt::Result<Favourite> added = addFavourite(row(), user(), kind_.favouriteCaption);
  if (!added) {
    ui::Message(added.error().message, std::string(kind_.title), ui::Icon::Exclamation);
  } else if (added.value() == Favourite::AlreadyAdded) {
    ui::beep();
    ui::Message("This report has already been added to your Favorite Report list.", "Report Already Added",
                kind_.noticeIcon);
  } else {
    ui::Message("This report has now been added to your Favorite Report list", "Report Added", ui::Icon::None);
  }
}

template <class Limits>
void DefinitionList<Limits>::duplicate() {
  if (browse_->selection() == 0) return ui::beep();
  if (!highlighted()) return;
  const vlt::Result<typename Limits::Record> copy = duplicateDefinition(row(), user(), vlt::today());
  if (!copy) {
    ui::Message(copy.error().message, std::string(kind_.title), ui::Icon::Exclamation);
    return;
  }
  // The returned record is used only to test for an error. The list repositions from the row the
  // table's buffer holds at this point.
  browse_->resetFromBuffer();
}

template <class Limits>
void DefinitionList<Limits>::print() {
  if (browse_->selection() == 0) {
    ui::Message("This report cannot be printed without first creating |a 'Report Format' with the desired report "
                "limits.|Press the Insert button to create a report format.",
                "No Report Format Selected", kind_.noticeIcon);
    return;
  }
  if (!highlighted()) return;
  // Printing can read the same table and overwrite its buffer, so the definition is kept in a copy
  // and put back before the list repositions.
  typename Limits::Record definition = row();
  // For a kind that does not number, a default Result stands in, which counts as success.
  // Numbering must come before the limit ID is read below, or the report would be given 0.
  if (vlt::Result<void> numbered = kind_.numbersUnnumbered ? numberDefinition(definition) : vlt::Result<void>{};
      !numbered) {
    ui::Message(numbered.error().message, std::string(kind_.title), ui::Icon::Exclamation);
    return;
  }
  if (kind_.printDefinition) {
    if (vlt::Result<void> printed = kind_.printDefinition(Limits::limitId(definition)); !printed)
      ui::Message(printed.error().message, std::string(kind_.title), ui::Icon::Exclamation);
  } else {
    // The ID travels as decimal text, so limit ID 57 becomes "57". It must be set before print(),
    // which takes no argument.
    vlt::suite::REPORTFILTER() = std::to_string(Limits::limitId(definition));
    kind_.print();
  }
  std::uint8_t& preview = reportOutput().GLO.PRINTPREVIEW;
  // An error from printDefinition does not return early, so this step follows a failed print too.
  // Only 0 is changed; another value is kept.
  if (preview == 0) preview = 1;
  row() = definition;
  browse_->resetFromBuffer();
}

template <class Limits>
void DefinitionList<Limits>::printPopup() {
  // Choices count from 1, so Cancel is 3 and falls to the default, which does nothing.
  switch (ui::popup("&Preview the Report to Screen|Print Report Directly to Default Printer|Cancel",
                    {"~preview.ico", "~print.ico", "~cross.ico"})) {
    case 1: print(); break;
    case 2:
      reportOutput().GLO.PRINTPREVIEW = 0;
      print();
      break;
    default: break;
  }
}

template <class Limits>
void DefinitionList<Limits>::run() {
  while (auto event = window_.accept()) {
    // Tested before the browse is offered the event, so that the popup gets the right click first.
    if (event->is(ui::EventKind::AlertKey) && event->control == print_ && event->key == ui::keys::MouseRight) {
      printPopup();
      continue;
    }
    // The browse handles its own events here, including the Insert and Change buttons bound to it;
    // what it declines goes on to the tests below.
    if (browse_->take(*event)) continue;
    if (event->accepted(*delete_)) {
      deleteHighlighted();
    } else if (event->accepted(*favourite_)) {
      addToFavourites();
    } else if (event->accepted(*duplicate_)) {
      if (kind_.duplicates) duplicate();
    } else if (extra_ && event->accepted(*extra_)) {
      kind_.extra();
      // The kind's window may have changed what the list shows, so it is read again whatever the
      // outcome.
      browse_->reset();
    } else if (event->accepted(*print_)) {
      print();
    } else if (event->accepted(*help_)) {
      window_.pressKey(ui::keys::F1);
    } else if (event->accepted(*close_)) {
      window_.close();
    }
  }
}

template <class Limits>
void runListOf(const DefinitionListKind& kind) {
  // Taken before anything else runs, because deleteHighlighted() later writes GLOBALREQUEST. The
  // saved value also decides the response at the end.
  const int request = ui::takeRequest();
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{&Limits::file(), &MemLimit, &USERFILE})
    if (file->ensureOpen() != 0) {
      ui::Message(vlt::errorText() + " Opening " + file->name(), std::string(kind.procedure), ui::Icon::Exclamation);
      ui::GLOBALRESPONSE() = ui::RequestCancelled;
      return;
    }
  {
    // The inner scope destroys the window and browse before the response is set.
    DefinitionList<Limits> list(kind, request);
    list.run();
  }
  // Set last because a form run from the list leaves its own response in this global. With
  // closeCompletes, a list opened to select still ends cancelled, while one opened with another
  // request ends completed.
  ui::GLOBALRESPONSE() =
      kind.closeCompletes && request != ui::SelectRecord ? ui::RequestCompleted : ui::RequestCancelled;
}

}  // namespace

void runDefinitionList(const DefinitionListKind& kind) { runListOf<JobCostLimits>(kind); }

void runPayablesDefinitionList(const DefinitionListKind& kind) { runListOf<PayablesLimits>(kind); }

}  // namespace vltjc
