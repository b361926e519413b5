#include "app/serve/main_menu.h"

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <vector>

#include "jobs/job_list.h"
#include "reportdefs/analysis_definition_windows.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/text.h"
#include "platform/ui/list.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/row_source.h"
#include "platform/ui/window.h"
#include "reportdefs/analysis_definition.h"
#include "reports/analysis/analysis_batch.h"

namespace vltjc::serve {

namespace {

namespace ui = vlt::ui;
using namespace vlt::tables;

struct SavedReport {
  std::uint32_t limitId = 0;
  std::string title;
  std::string owner;
};

class SavedReportRows : public ui::RowSource {
 public:
  explicit SavedReportRows(const std::vector<SavedReport>& reports) : reports_(reports) {}
  std::size_t count() const override { return reports_.size(); }
  ui::Row row(std::size_t position) const override {
    const SavedReport& r = reports_.at(position - 1);
    return ui::Row{{ui::Cell(std::to_string(r.limitId)), ui::Cell(r.title), ui::Cell(r.owner)}};
  }

 private:
  const std::vector<SavedReport>& reports_;
};

// The company's analysis definitions in limit-ID order; an error when the
// table cannot be read.
vlt::Result<std::vector<SavedReport>> savedAnalysisReports() {
  std::vector<SavedReport> out;
  if (JCLimits.ensureOpen() != 0 || JCLimits.set(JCLimits.KEYLIMITID) != 0)
    return vlt::fail(unreadableTableMessage("JCLimits"));
  while (JCLimits.next() == 0) {
    if (JCL.REPORT != kAnalysisReport) continue;
    out.push_back({JCL.LimitID, vlt::clip(JCL.ReportTitle.str()), vlt::clip(JCL.USERID.str())});
  }
  return out;
}

}  // namespace

void SavedReports() {
  vlt::Result<std::vector<SavedReport>> read = savedAnalysisReports();
  if (!read) {
    ui::Message(read.error().message, "Saved Reports", ui::Icon::Exclamation);
    return;
  }
  const std::vector<SavedReport> reports = std::move(read).value();
  const SavedReportRows rows(reports);

  ui::Window window("Saved Reports");
  ui::List& list = window.list({ui::Column("Limit ID", 30, {}, 'R'), ui::Column("Title", 200), ui::Column("Owner", 40)},
                               &rows)
                       .setUse("?List");
  ui::Button& preview = window.button("&Preview").setDefault();
  ui::Button& close = window.button("&Close");
  preview.disable(reports.empty());
  window.select(list);

  while (auto event = window.accept()) {
    if (event->accepted(preview) || event->accepted(list)) {
      const std::size_t at = list.selection();
      if (at == 0) continue;
      const SavedReport& chosen = reports.at(at - 1);
      if (vlt::Result<void> ran = runSavedAnalysis(chosen.limitId); !ran)
        ui::Message(ran.error().message, chosen.title, ui::Icon::Exclamation);
    }
    if (event->accepted(close)) window.close();
  }
}

void MainMenu() {
  ui::Window window("Job Cost");
  ui::Button& jobs = window.button("&Jobs");
  ui::Button& reports = window.button("&Saved Reports");
  ui::Button& definitions = window.button("&Analysis Definitions");
  window.select(jobs);
  while (auto event = window.accept()) {
    if (event->accepted(jobs)) {
      ui::GLOBALREQUEST() = 0;
      BrowseJCHeader();
    }
    if (event->accepted(reports)) SavedReports();
    if (event->accepted(definitions)) BrowseJCAnalysisLimits();
  }
}

}  // namespace vltjc::serve
