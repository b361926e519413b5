/*
 * Finds jobs by the start of their name and lets the user pick one from a list. jobsNamedLike
 * collects the matches into plain NamedJob values, and SelectJobByName shows them without reading
 * the job file again. The answer is given twice, as the returned job and in GLOBALRESPONSE.
 */
#include "jobs/select_job_by_name.h"

#include <algorithm>

#include "platform/data/tables/jc_job.h"
#include "platform/runtime/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/list.h"
#include "platform/ui/requests.h"
#include "platform/ui/row_source.h"
#include "platform/ui/window.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

namespace {

constexpr int kPickListWidth = 210;

// Holds a reference to the caller's vector, which must outlive the window and stay unchanged while
// it is open.
class NamedJobRows : public ui::RowSource {
 public:
  explicit NamedJobRows(const std::vector<NamedJob>& jobs) : jobs_(jobs) {}
  std::size_t count() const override { return jobs_.size(); }
  ui::Row row(std::size_t position) const override {
    ui::Row row;
    // List rows count from 1, vector elements from 0.
    row.cells.emplace_back(jobs_.at(position - 1).line);
    return row;
  }

 private:
  const std::vector<NamedJob>& jobs_;
};

}  // namespace

std::vector<NamedJob> jobsNamedLike(std::string_view typed) {
  std::vector<NamedJob> jobs;
  const std::string wanted = vlt::upper(vlt::clip(typed));
  if (wanted.empty() || JCHeader.ensureOpen() != 0) return jobs;
  JCHeader.clear();
  JCH.JobName = wanted;
  if (JCHeader.setFrom(JCHeader.KEYJOBNAME) != 0) return jobs;
  while (JCHeader.next() == 0) {
    const std::string name = vlt::clip(JCH.JobName.str());
    // In name order the matches stand together, so the first other name ends the walk: "smi" takes
    // Smith and stops at Snyder.
    if (vlt::upper(name).compare(0, wanted.size(), wanted) != 0) break;
    // Inactive and closed jobs lie among the matches, so they are passed over without ending the
    // walk.
    if (JCH.Active == 0 || JCH.Closed != 0) continue;
    const std::string id = vlt::clip(JCH.JobID.str());
    jobs.push_back({id, id + " - " + name});
  }
  return jobs;
}

std::optional<NamedJob> SelectJobByName(const std::vector<NamedJob>& jobs) {
  NamedJobRows rows(jobs);
  ui::Window window("Select Job");
  window.setProcedure("SelectJobByName");
  // Eight units a row, up to 30 rows; a longer list scrolls.
  window.setSize(kPickListWidth, static_cast<int>(std::min<std::size_t>(jobs.size(), 30)) * 8);
  ui::List& list = window.list({{"Job", 200, "@s70"}}, &rows).setUse("?List");
  if (!jobs.empty()) list.select(1);
  ui::Button& select = window.button("&Select").setUse("?Select");
  select.setDefault();
  ui::Button& cancel = window.button("Cancel").setUse("?Cancel");
  std::optional<NamedJob> chosen;
  while (auto event = window.accept()) {
    // A single click on a row chooses it at once.
    if (event->is(ui::EventKind::MouseDown) && event->control == &list && event->key == ui::keys::MouseLeft &&
        event->row >= 1 && static_cast<std::size_t>(event->row) <= jobs.size()) {
      chosen = jobs.at(static_cast<std::size_t>(event->row) - 1);
      window.close();
      continue;
    }
    const bool picked = event->accepted(select) || (event->control == &list && event->key == ui::keys::MouseLeft2);
    // Selection 0 means no row, as in an empty list; Select then leaves the window open.
    if (picked && list.selection() != 0) {
      chosen = jobs.at(list.selection() - 1);
      window.close();
    } else if (event->accepted(cancel)) {
      window.close();
    }
  }
  // Without a choice, however the window was closed, the response is cancelled.
  ui::GLOBALRESPONSE() = chosen ? ui::RequestCompleted : ui::RequestCancelled;
  return chosen;
}

}  // namespace vltjc
