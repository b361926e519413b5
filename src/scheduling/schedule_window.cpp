// The schedule window "Critical Path Setup for Job …".
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "jobs/procedures.h"
#include "platform/data/kept_buffer.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_schedule.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/ui/browse.h"
#include "platform/ui/controls.h"
#include "platform/ui/date_calendars.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"
#include "scheduling/schedule_chart.h"
#include "scheduling/schedule_queue.h"
#include "scheduling/schedule_records.h"
#include "scheduling/schedule_windows.h"
#include "scheduling/working_order.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

namespace {

// Day column 1 begins this far from the list's left edge, and the day
// columns have the list's width less this and the blank last column.
constexpr int kDayColumnsLeft = 133;
constexpr int kOutsideDayColumns = 134;
constexpr int kListMargin = 10;
constexpr int kFirstDayColumn = 3;  // after the activity's number and description

class ScheduleWindow {
 public:
  explicit ScheduleWindow(int request);
  void run();

 private:
  void build();
  void compute();
  void computeAndReset(bool fromBuffer);
  void formatRow(ui::Row& row) const;
  void layOutBands();
  void datesChanged();
  void move(Move direction);
  void insert();
  void storeConstructionStart();
  void printReports();
  void close();

  int request_;
  std::string job_;
  ui::Window window_{"Update the JCAct File"};
  ChartDates dates_;
  std::int32_t storedStart_;  // the construction start as the window found or last stored it
  vlt::data::DATE displayDate_;
  std::int32_t startDay_ = 1;
  std::uint8_t blanker_ = 0;
  std::unordered_map<std::uint32_t, std::size_t> rowOf_;  // activity -> CPQ row
  std::unique_ptr<ui::BrowseList> browse_;
  ui::DateCalendars calendars_;
  ui::Entry* constructionStart_ = nullptr;
  ui::Entry* displayEntry_ = nullptr;
  ui::Spin* startDaySpin_ = nullptr;
  std::vector<ui::Prompt*> years_, months_, weeks_;
  ui::Button* moveUp_ = nullptr;
  ui::Button* moveTop_ = nullptr;
  ui::Button* moveDown_ = nullptr;
  ui::Button* moveBottom_ = nullptr;
  ui::Button* insert_ = nullptr;
  ui::Button* print_ = nullptr;
  ui::Button* close_ = nullptr;
  ui::Button* help_ = nullptr;
};

ScheduleWindow::ScheduleWindow(int request)
    : request_(request), job_(vlt::clip(JCH.JobID.str())), storedStart_(JCH.BeginConstDate) {
  window_.setProcedure("UpdateCriticalPath");
  dates_.constructionStart = JCH.BeginConstDate;
  dates_.displayDate = dates_.constructionStart;
  displayDate_ = dates_.displayDate;
}

void ScheduleWindow::build() {
  window_.prompt("Construction Start Date from Job Setup:");
  constructionStart_ = &calendars_.add(window_, JCH.BeginConstDate, "?JCH:BeginConstDate", "?CalendarStart");
  for (int y = 0; y < 2; ++y) years_.push_back(&window_.prompt("").setUse("?Year" + std::to_string(y + 1)));
  for (int m = 0; m < 3; ++m) months_.push_back(&window_.prompt("").setUse("?Month" + std::to_string(m + 1)));
  for (int w = 0; w < 9; ++w) weeks_.push_back(&window_.prompt("").setUse("?Week" + std::to_string(w + 1)));

  browse_ = std::make_unique<ui::BrowseList>(window_, JCAct);
  ui::BrowseList& browse = *browse_;
  browse.list().setUse("?List");
  browse.column({"Activity", 36, "@s20"}, &JCActRecord::Number).column({"", 83, "@s50"}, &JCActRecord::Description);
  for (int day = 1; day <= kChartDays; ++day) browse.column(ui::Column::icon("", kChartDayWidth));
  browse.column({"", 12, "@n3b"}, blanker_);
  browse.addSortOrder(JCActFile::KEYJOBSORT)
      .range(&JCActRecord::JobID, job_)
      .locator(&JCActRecord::TempSort, ui::Locator::Step);
  browse.setQueueRecord = [this](ui::Row& row) { formatRow(row); };
  browse.setRequest(request_ == ui::ViewRecord ? ui::ViewRecord : ui::ChangeRecord);
  browse.updateProcedure([this] {
    UpdateJCAct();
    // The list reads again when the form completes: with the new schedule.
    if (ui::GLOBALRESPONSE() == ui::RequestCompleted) compute();
  });

  moveUp_ = &window_.button("").setUse("?MoveUp");
  moveUp_->setIcon("VSMOVEUP.ICO").setTip("Move record up one");
  moveTop_ = &window_.button("").setUse("?MoveTop");
  moveTop_->setIcon("VSMOVEBG.ICO").setTip("Move record to the top");
  moveDown_ = &window_.button("").setUse("?MoveDown");
  moveDown_->setIcon("VSMOVEDN.ICO").setTip("Move record down one");
  moveBottom_ = &window_.button("").setUse("?MoveBottom");
  moveBottom_->setIcon("VSMOVEND.ICO").setTip("Move record to the bottom");
  window_.prompt("Display Starting At");
  displayEntry_ = &calendars_.add(window_, displayDate_, "?DisplayDate", "?CalendarDisplay");
  window_.prompt("(project day");
  startDaySpin_ = &window_.spin(startDay_, "@n-7", -999999, 999999);
  startDaySpin_->setUse("?StartDay");
  window_.prompt(")");
  for (const auto& [icon, caption] : {std::pair{"cpsred.ico", "Critical Path"}, {"cpsbblue.ico", "Activity Duration"},
                                      {"cpsblue.ico", "Lag Time"}, {"cpsltbb.ico", "Activity Start Day"},
                                      {"cpsrtbb.ico", "Activity End Deadline"}}) {
    window_.image(icon);
    window_.prompt(caption);
  }
  insert_ = &window_.button("&Insert").setUse("?Insert");
  ui::Button& change = window_.button("&Change").setUse("?Change");
  ui::Button& remove = window_.button("&Delete").setUse("?Delete");
  if (request_ == ui::ViewRecord) {
    insert_->hide();
    change.hide();
    remove.hide();
  } else {
    browse.changeButton(change).deleteButton(remove);
  }
  print_ = &window_.button("&Print Reports").setUse("?PrintReports");
  close_ = &window_.button("Close").setUse("?Close");
  help_ = &window_.button("Help").setUse("?Help");
  window_.help("html/JC_Critical_Path.htm#critical_path_setup");
  window_.setTitle("Critical Path Setup for Job " + job_ + " - " + vlt::clip(JCH.JobName.str()));
  window_.setSize(kDayColumnsLeft + kChartDays * kChartDayWidth + 12 + kListMargin, 300);
  window_.select(browse.list());
}

void ScheduleWindow::formatRow(ui::Row& row) const {
  const ScheduleSession& session = scheduleSession();
  const auto found = rowOf_.find(JCA.ActivityID);
  const CPQRow* queued =
      found == rowOf_.end() || found->second >= session.CPQ.size() ? nullptr : &session.CPQ[found->second];
  const std::int32_t today = vlt::today() - dates_.constructionStart;
  const DayCells cells = dayCells(queued, dates_.startDay, today);
  for (int day = 0; day < kChartDays; ++day)
    row.cells[static_cast<std::size_t>(kFirstDayColumn - 1 + day)].icon = chartIconName(cells[static_cast<std::size_t>(day)]);
}

// A schedule that could not be computed (a circle) leaves every row empty.
void ScheduleWindow::compute() {
  FillCPQ();
  const ScheduleSession& session = scheduleSession();
  rowOf_.clear();
  if (!session.computed) return;
  for (std::size_t r = 0; r < session.CPQ.size(); ++r) rowOf_[session.CPQ[r].QActivityID] = r;
}

// Computes the schedule again and reads the list anew: every reload draws
// the current schedule.
void ScheduleWindow::computeAndReset(bool fromBuffer) {
  compute();
  if (fromBuffer)
    browse_->resetFromBuffer();
  else
    browse_->reset();
}

void ScheduleWindow::layOutBands() {
  for (int c = 2; c <= kChartDays; c += 2)
    browse_->list().setHeader(kFirstDayColumn - 1 + c, dayHeader(dates_.startDay, c));
  const int width = window_.width() - kListMargin - kOutsideDayColumns;
  const DateBands bands = layoutDateBands(dates_.chartStart(), width);
  const auto show = [](const auto& labels, std::vector<ui::Prompt*>& prompts) {
    for (std::size_t i = 0; i < prompts.size(); ++i) {
      prompts[i]->setText(labels[i].text);
      prompts[i]->hide(!labels[i].shown);
    }
  };
  show(bands.years, years_);
  show(bands.months, months_);
  show(bands.weeks, weeks_);
}

// After any of the three dates changed: the window's variables follow the
// tied values, the bands are laid out and the list drawn again.
void ScheduleWindow::datesChanged() {
  JCH.BeginConstDate = dates_.constructionStart;
  displayDate_ = dates_.displayDate;
  startDay_ = dates_.startDay;
  layOutBands();
  computeAndReset(false);
}

void ScheduleWindow::move(Move direction) {
  if (browse_->list().count() == 0) return;
  const std::uint32_t activity = JCA.ActivityID;
  moveActivity(activity, direction);
  JCAct.clear();
  JCA.ActivityID = activity;
  if (JCAct.fetch(JCActFile::KEYACTIVITYID) == 0)
    computeAndReset(true);
  else
    computeAndReset(false);
}

void ScheduleWindow::insert() {
  ScheduleSession& session = scheduleSession();
  std::uint32_t highest = 0;
  for (const CPQRow& row : session.CPQ) highest = std::max(highest, row.QSort);
  session.NextActivitySort = highest + 1;
  browse_->ask(ui::InsertRecord);
}

// A construction start changed here goes to the stored job in a write of
// its own, through the second buffer: the first holds the caller's record,
// which may carry edits the caller's own OK is still to check and store, or
// a job not stored yet, whose date then waits there for that OK. The
// caller's copy of the record as read follows the write, so the caller's
// own save is not taken for another station's change. A job that cannot be
// written says so rather than losing the date unseen.
void ScheduleWindow::storeConstructionStart() {
  if (JCH.BeginConstDate == storedStart_) return;
  JCHEADERALIAS.clear();
  JCH1.JobID = job_;
  int code = JCHEADERALIAS.fetch(JCHeaderFile::KEYJOBID);
  if (code == vlt::err::RecordNotFound) return;
  if (code == 0) {
    JCH1.BeginConstDate = JCH.BeginConstDate;
    code = JCHEADERALIAS.update();
  }
  if (code != 0) {
    ui::Message(vlt::errorText() + " Saving JCHeader", "", ui::Icon::Exclamation);
    return;
  }
  storedStart_ = JCH.BeginConstDate;
  if (JCHeader.position() == JCHEADERALIAS.position()) {
    const vlt::data::KeptBuffer followsTheWrite(JCHeader);  // read again on leaving, the values kept
  }
}

void ScheduleWindow::printReports() {
  storeConstructionStart();
  {
    // The reports read the job into the first buffer: the caller's record
    // and its edits go back there afterwards.
    const vlt::data::KeptBuffer callers(JCHeader);
    openProcedure("BrowseCPSLimits");
  }
  computeAndReset(false);
}

void ScheduleWindow::close() {
  storeWorkingOrder(job_);
  storeConstructionStart();
}

void ScheduleWindow::run() {
  build();
  storeCurrentDurations(job_);
  renumberWorkingOrder(job_);
  while (auto event = window_.accept()) {
    if (event->is(ui::EventKind::OpenWindow)) {
      layOutBands();
      computeAndReset(false);
      continue;
    }
    const std::int32_t constructionBefore = JCH.BeginConstDate;
    const std::int32_t displayBefore = displayDate_;
    if (calendars_.take(*event) || event->accepted(*constructionStart_) || event->accepted(*displayEntry_)) {
      // A date typed or chosen from a calendar ties the other two to it.
      dates_.constructionStart = JCH.BeginConstDate;
      dates_.displayDate = displayDate_;
      if (JCH.BeginConstDate != constructionBefore || event->accepted(*constructionStart_))
        dates_.constructionStartChanged();
      else if (displayDate_ != displayBefore || event->accepted(*displayEntry_))
        dates_.displayDateChanged();
      datesChanged();
      continue;
    }
    if (browse_->take(*event)) continue;
    if (event->accepted(*startDaySpin_)) {
      dates_.startDay = startDay_;
      dates_.startDayChanged();
      datesChanged();
    } else if (event->is(ui::EventKind::Sized)) {
      layOutBands();
    } else if (event->accepted(*moveUp_)) {
      move(Move::UpOne);
    } else if (event->accepted(*moveTop_)) {
      move(Move::ToTop);
    } else if (event->accepted(*moveDown_)) {
      move(Move::DownOne);
    } else if (event->accepted(*moveBottom_)) {
      move(Move::ToBottom);
    } else if (event->accepted(*insert_)) {
      if (request_ != ui::ViewRecord) insert();
    } else if (event->accepted(*print_)) {
      printReports();
    } else if (event->accepted(*help_)) {
      window_.pressKey(ui::keys::F1);
    } else if (event->accepted(*close_)) {
      window_.close();
    }
  }
  close();
}

}  // namespace

void UpdateCriticalPath() {
  const int request = ui::takeRequest();
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{&JCAct, &JCACTALIAS, &JCACTPREALIAS,
                                                                              &JCHeader, &JCHEADERALIAS, &JCActLnk,
                                                                              &JCActPre, &JCActCO})
    if (file->ensureOpen() != 0) {
      ui::Message(vlt::errorText() + " Opening " + vlt::errorFile(), "UpdateCriticalPath", ui::Icon::Exclamation);
      ui::GLOBALRESPONSE() = ui::RequestCancelled;
      return;
    }
  ScheduleWindow window(request);
  window.run();
  ui::GLOBALRESPONSE() = request == ui::ViewRecord ? ui::RequestCancelled : ui::RequestCompleted;
}

}  // namespace vltjc
