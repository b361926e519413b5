/*
 * Runs the window that lists the takeoff jobs of an export folder, shows the chosen job's items
 * with their totals and hands them to the budget import. Reading the folder replaces both the
 * source and the job list, and choosing a job loads its items from that same source, so the folder
 * comes before the job and the job before the import. One event loop drives these steps, and the
 * list on screen and the import share the loaded items. The last folder that could be read is kept
 * per user in an INI file.
 */
#include "budget/takeoff_window.h"

#include <memory>
#include <string>
#include <vector>

#include "budget/takeoff_import.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/error.h"
#include "platform/runtime/ini.h"
#include "platform/runtime/shown_file_name.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/controls.h"
#include "platform/ui/list.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;
namespace takeoff = vlt::takeoff;

namespace {

constexpr std::string_view kTakeoffIniSection = "Takeoff Export Folder";

// An empty path means the suite gives no INI folder; both callers test for it before they read or
// write.
std::filesystem::path takeoffSettingsFile() {
  const std::filesystem::path folder = vlt::suite::INIPATH();
  return folder.empty() ? std::filesystem::path() : folder / "Veltrane.ini";
}

std::string takeoffUserKey() { return clip(vlt::suite::USERID().str()); }

// The cells stand in the order of the eight columns the constructor gives the list, so a change on
// one side needs the same change on the other.
ui::Row takeoffItemRow(const TakeoffItemRow& r) {
  return ui::Row{{ui::Cell(r.EQNAME.str()), ui::Cell(r.EQCOSTCODE.str()), ui::Cell(r.EQQUANTITY),
                  ui::Cell(r.EQCOSTEACH), ui::Cell(r.EQBUDGETTOTAL), ui::Cell(r.EQMARKUPPERCENT),
                  ui::Cell(r.EQPRICEEACH), ui::Cell(r.EQPRICETOTAL)}};
}

class TakeoffWindow {
 public:
  TakeoffWindow();
  void run();

 private:
  void readFolder();
  void loadJob();
  void clearItems();

  ui::Window window_{"Communicate with Planswift"};
  vlt::Text<255> folder_;
  vlt::Text<300> instruction_;
  vlt::Text<10> jobChoice_;
  vlt::Text<1> rule_;
  vlt::DecimalField<15, 2> budgetTotal_, priceTotal_;
  // In the order of the drop list's choices: choice 1 is jobs_[0].
  std::vector<takeoff::TakeoffJob> jobs_;
  // The source jobs_ was read from; loadJob reads the items through it, so the two are replaced
  // together.
  std::unique_ptr<takeoff::ExportFolderSource> source_;
  TakeoffItems items_;
  // Bound to the queue inside items_, so items_ must be declared, and thus built, before it.
  ui::QueueSource<TakeoffItemRow> rows_{items_.TakeoffItemQ, takeoffItemRow};
  ui::DropList* jobList_ = nullptr;
  ui::List* itemList_ = nullptr;
  ui::Button* read_ = nullptr;
  ui::Button* import_ = nullptr;
  ui::Button* close_ = nullptr;
};

TakeoffWindow::TakeoffWindow() {
  window_.setProcedure("PlanSwiftCommunicate");
  // Matches one of the radio values below, so the window opens with a rule already chosen.
  rule_ = "A";
  folder_ = vlt::shownFileName(takeoffExportFolder());
  window_.display(instruction_).setUse("?Instruction");
  window_.prompt("Export Folder");
  window_.entry(folder_, "@s255").setUse("?LOC:Folder");
  read_ = &window_.button("&Read Folder").setUse("?ReadFolder");
  jobList_ = &window_.dropList(jobChoice_).setUse("?TakeoffJob");
  jobList_->setColumns({{"Project Name", 200}, {"Location", 100}});
  itemList_ = &window_
                   .list({ui::Column("Name", 200, "@s100"), ui::Column("Cost Code", 56, "@s14"),
                          ui::Column("Quantity", 56, "@n-15.2b", 'R'), ui::Column("Cost Each", 56, "@n-15.2b", 'R'),
                          ui::Column("Budget Total", 60, "@n-15.2b", 'R'), ui::Column("Markup %", 40, "@n-7.2b", 'R'),
                          ui::Column("Price Each", 56, "@n-15.2b", 'R'),
                          ui::Column("Price Total", 60, "@n-15.2b", 'R')},
                         &rows_)
                   .setUse("?TakeoffItems");
  itemList_->stripe(ui::colors::ButtonFace);
  window_.prompt("Totals:");
  window_.display(budgetTotal_, "@n-15.2b").setUse("?BudgetTotal");
  window_.display(priceTotal_, "@n-15.2b").setUse("?PriceTotal");
  import_ = &window_.button("&Import Budget").setUse("?ImportBudget");
  // The radio values are the rule letters ImportTakeoffBudget expects; run() passes the chosen one
  // on as it stands.
  ui::OptionGroup& rule = window_.option("Action If Cost Code Budget Already Exists", rule_).setUse("?LOC:Replace");
  rule.radio("Add Imported Budget to Existing Budget", "A");
  rule.radio("Replace Existing Current Budget", "C");
  rule.radio("Replace Existing Original Budget", "O");
  rule.radio("Replace Both Original and Current Budgets", "B");
  close_ = &window_.button("&Close").setUse("?Close");
}

void TakeoffWindow::clearItems() {
  items_.TakeoffItemQ.free();
  budgetTotal_ = vlt::Decimal(0);
  priceTotal_ = vlt::Decimal(0);
}

// The job list afresh from the folder in the entry.
void TakeoffWindow::readFolder() {
  // Emptied before the new folder is tried, so a failed read leaves no job or item row of the
  // former folder on screen.
  jobs_.clear();
  jobChoice_ = "";
  clearItems();
  const std::filesystem::path folder = vlt::givenFileName(clip(folder_.str()));
  source_ = std::make_unique<takeoff::ExportFolderSource>(folder);
  instruction_ = "Select a takeoff job exported to " + vlt::shownFileName(folder);
  auto jobs = takeoff::allTakeoffJobs(*source_);
  std::vector<ui::Choice> choices;
  if (jobs) {
    jobs_ = std::move(jobs).value();
    // The number given to a choice counts from 1: at i = 0 a job "Annex" in "North" becomes "Annex
    // (North)" with "1".
    for (std::size_t i = 0; i < jobs_.size(); ++i)
      choices.emplace_back(jobs_[i].name + "  (" + jobs_[i].location + ")", std::to_string(i + 1),
                           std::vector<std::string>{jobs_[i].name, jobs_[i].location});
  }
  // Done after a failed read too, then with no choices, which takes the former folder's jobs off
  // the list.
  jobList_->setChoices(std::move(choices));
  if (!jobs) {
    ui::Message(jobs.error().message, "Takeoff Export Folder", ui::Icon::Exclamation);
    return;
  }
  // Reached only when the jobs could be read, so an unreadable folder does not replace the
  // remembered one. The default folder is stored as well once it has been read. A failed save is
  // reported but leaves the job list usable.
  if (auto remembered = rememberTakeoffExportFolder(folder); !remembered)
    ui::Message("The folder could not be remembered: " + remembered.error().message, "Takeoff Export Folder",
                ui::Icon::Exclamation);
}

void TakeoffWindow::loadJob() {
  clearItems();
  const int chosen = jobList_->selection();
  // The lower bound is tested first because the cast would turn a negative number into a huge one.
  // With three jobs, selection 3 loads jobs_[2] and 4 is refused.
  if (chosen <= 0 || static_cast<std::size_t>(chosen) > jobs_.size() || !source_) return;
  auto loaded = LoadTakeoffItems(*source_, jobs_[static_cast<std::size_t>(chosen - 1)], vlt::suite::COSTCODELEN());
  if (!loaded) {
    ui::Message(loaded.error().message, "Takeoff Job", ui::Icon::Exclamation);
    return;
  }
  items_ = std::move(loaded).value();  // the list keeps reading the same queue
  budgetTotal_ = items_.BudgetTotal;
  priceTotal_ = items_.PriceTotal;
}

void TakeoffWindow::run() {
  while (auto event = window_.accept()) {
    if (event->is(ui::EventKind::OpenWindow)) {
      // The first read happens as the window opens, so the jobs are listed without pressing the
      // button.
      readFolder();
    } else if (event->accepted(*read_)) {
      readFolder();
    } else if (event->control == jobList_ &&
               (event->is(ui::EventKind::Accepted) || event->is(ui::EventKind::NewSelection))) {
      loadJob();
    } else if (event->accepted(*import_)) {
      // A blank rule falls back to A. The import's outcome is dropped because it tells the user
      // itself.
      const char rule = rule_.str().empty() ? 'A' : rule_.str()[0];
      (void)ImportTakeoffBudget(items_, rule);
    } else if (event->accepted(*close_)) {
      window_.close();
    }
  }
}

}  // namespace

std::filesystem::path takeoffExportFolder() {
  const std::filesystem::path settings = takeoffSettingsFile();
  const std::string user = takeoffUserKey();
  if (!settings.empty() && !user.empty()) {
    // The empty default makes a missing entry look like a blank one; both fall through to the
    // company's folder.
    const std::string remembered = clip(vlt::readIni(settings, kTakeoffIniSection, user, ""));
    if (!remembered.empty()) return remembered;
  }
  const std::filesystem::path company = vlt::suite::DATAPATH();
  return company.empty() ? std::filesystem::path() : company / "Takeoff Export";
}

// Having no INI folder or no user ID counts as success, so readFolder shows its message only when
// a write fails.
vlt::Result<void> rememberTakeoffExportFolder(const std::filesystem::path& folder) {
  const std::filesystem::path settings = takeoffSettingsFile();
  const std::string user = takeoffUserKey();
  if (settings.empty() || user.empty()) return {};  // nowhere to keep it: the default stands
  return vlt::writeIni(settings, kTakeoffIniSection, user, folder.string());
}

void PlanSwiftCommunicate() {
  (void)ui::takeRequest();
  // The tables must be open before the window is built; the first that fails ends the procedure
  // with a cancelled response.
  for (vlt::data::FileBase* file :
       std::initializer_list<vlt::data::FileBase*>{&JCHeader, &JCCode, &JCCost, &Systems, &USERLOG})
    if (file->ensureOpen() != 0) {
      ui::Message(vlt::errorText() + " Opening " + file->name(), "PlanSwiftCommunicate", ui::Icon::Exclamation);
      ui::GLOBALRESPONSE() = ui::RequestCancelled;
      return;
    }
  TakeoffWindow window;
  window.run();
  // Completed here means the window was closed, whether or not anything was imported.
  ui::GLOBALRESPONSE() = ui::RequestCompleted;
}

}  // namespace vltjc
