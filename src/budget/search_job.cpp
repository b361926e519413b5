/*
 * Reads one table into a vector of rows, lets the user narrow it with a search text and writes the
 * ID of the chosen row to the job module. searchRows picks the reader for the mode, and each
 * reader scans through its table's shared record buffer. ShownSearchRows keeps indexes into that
 * vector, so filtering neither copies nor reorders the rows. SearchJob builds the vector first,
 * then the filtered view, then the window whose list draws from the view.
 */
#include "budget/search_job.h"

#include <algorithm>
#include <cctype>

#include "jobs/jobs_module.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/runtime/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/key.h"
#include "platform/ui/list.h"
#include "platform/ui/requests.h"
#include "platform/ui/row_source.h"
#include "platform/ui/window.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;

namespace {

// The lambda takes an unsigned char because std::toupper is undefined for a negative value, which
// a plain char above 127 can give.
std::string upperCased(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  return upper;
}

// The job's address on one line: the street, then ", " and each further
// line, city and state that is there, then a blank and the ZIP code.
std::string jobAddress(const JCHeaderRecord& job) {
  std::string address = clip(job.Address.str());
  for (const std::string& part : {clip(job.Address2.str()), clip(job.City.str()), clip(job.State.str())})
    if (!part.empty()) address = clip(address) + ", " + part;
  return clip(address) + " " + clip(job.Zip.str());
}

// Joins ID, description and address into searchText with single blanks, so a search can run across
// the columns: ID "100" with description "Lobby" is found by "100 lob".
SearchRow searchRow(std::string id, std::string description, std::string address) {
  SearchRow row{clip(id), clip(description), std::move(address), {}};
  row.searchText = row.id + " " + row.description;
  if (!row.address.empty()) row.searchText += " " + clip(row.address);
  return row;
}

void jobRows(std::vector<SearchRow>& rows, bool showActive, bool showInactive, bool showClosed) {
  if (JCHeader.ensureOpen() != 0) return;
  JCHeader.clear();
  if (JCHeader.set(JCHeaderFile::KEYJOBID) != 0) return;
  while (JCHeader.next() == 0) {
    if (clip(JCH.JobID.str()).empty()) continue;
    // An active job depends on showActive, an inactive one on showInactive, and the closed test
    // below comes on top. A closed, inactive job therefore needs both showInactive and showClosed.
    if (JCH.Active != 0 ? !showActive : !showInactive) continue;
    if (JCH.Closed != 0 && !showClosed) continue;
    rows.push_back(searchRow(JCH.JobID.str(), JCH.JobName.str(), jobAddress(JCH)));
  }
}

void budgetRows(std::vector<SearchRow>& rows, const std::string& job) {
  if (JCCost.ensureOpen() != 0) return;
  JCCost.clear();
  // The key value goes in after the clear and before setFrom, which starts the scan at it. Records
  // come in job order, so the loop can stop at the first one of another job.
  JCC.JobID = job;
  if (JCCost.setFrom(JCCostFile::KEYJOBID) != 0) return;
  while (JCCost.next() == 0 && clip(JCC.JobID.str()) == job)
    if (!clip(JCC.EntryMask.str()).empty())
      rows.push_back(searchRow(JCC.EntryMask.str(), vlt::Text<60>(JCC.Description.str()).str(), {}));
}

void codeRows(std::vector<SearchRow>& rows) {
  if (JCCode.ensureOpen() != 0) return;
  JCCode.clear();
  if (JCCode.set(JCCodeFile::KEYCOSTCODE) != 0) return;
  while (JCCode.next() == 0)
    if (!clip(JCD.CostCode.str()).empty())
      rows.push_back(searchRow(JCD.CostCode.str(), vlt::Text<60>(JCD.Description.str()).str(), {}));
}

// The rows a search shows, picked from the candidates.
class ShownSearchRows : public ui::RowSource {
 public:
  explicit ShownSearchRows(const std::vector<SearchRow>& all) : all_(all) {}
  void filter(std::string_view text) {
    shown_.clear();
    for (std::size_t i = 0; i < all_.size(); ++i)
      if (searchMatches(all_[i], text)) shown_.push_back(i);
  }
  // Positions count from 1. With shown_ holding {2, 5}, position 1 gives all_[2], while 0 and 3
  // give null.
  const SearchRow* at(std::size_t position) const {
    return position == 0 || position > shown_.size() ? nullptr : &all_[shown_[position - 1]];
  }
  std::size_t count() const override { return shown_.size(); }
  ui::Row row(std::size_t position) const override {
    // The result of at() is used without a null test, so the position has to lie between 1 and
    // count().
    const SearchRow& r = *at(position);
    return ui::Row{{ui::Cell(r.id), ui::Cell(r.description), ui::Cell(r.address)}};
  }

 private:
  // Held by reference, so the vector has to outlive this object.
  const std::vector<SearchRow>& all_;
  std::vector<std::size_t> shown_;
};

}  // namespace

std::vector<SearchRow> searchRows(std::string_view mode, bool showActive, bool showInactive, bool showClosed) {
  std::vector<SearchRow> rows;
  const std::string wanted = clip(std::string(mode));
  if (wanted == "Job") jobRows(rows, showActive, showInactive, showClosed);
  else if (wanted == "Budget") budgetRows(rows, clip(JCH.JobID.str()));
  else if (wanted == "Code") codeRows(rows);
  return rows;
}

// The text is looked for as one piece, blanks inside it included: "lobby 100" does not find the
// row "100 Lobby".
bool searchMatches(const SearchRow& row, std::string_view text) {
  const std::string wanted = upperCased(clip(std::string(text)));
  return wanted.empty() || upperCased(row.searchText).find(wanted) != std::string::npos;
}

void SearchJob() {
  (void)ui::takeRequest();
  JobsModule& module = jobsModule();
  const std::string mode = clip(module.SearchMode.str());
  const std::vector<SearchRow> rows =
      searchRows(mode, module.SearchActive != 0, module.SearchInactive != 0, module.SearchClosed != 0);
  ShownSearchRows shown(rows);
  // Without this first filter the list would open empty, since shown_ starts with no rows.
  shown.filter({});

  const bool jobs = mode == "Job";
  ui::Window window(jobs ? "Search the Job File" : mode == "Budget" ? "Search the Budget File"
                                                                    : "Search the Cost Code File");
  window.setProcedure("SearchJob");
  vlt::Text<20> searchText;
  window.prompt("Search Text");
  ui::Entry& entry = window.entry(searchText, "@s20").setUse("?SearchText");
  ui::Button& go = window.button("Go").setUse("?Go");
  std::vector<ui::Column> columns = jobs ? std::vector<ui::Column>{ui::Column("Job ID", 60), ui::Column("Job Name", 120),
                                                                   ui::Column("Address", 240)}
                                         : std::vector<ui::Column>{ui::Column("Cost Code", 60),
                                                                   ui::Column("Description", 240)};
  ui::List& list = window.list(std::move(columns), &shown).setUse("?List");
  list.stripe(ui::colors::ButtonFace);
  ui::Button& ok = window.button("OK").setUse("?OK");
  ui::Button& cancel = window.button("Cancel").setUse("?Cancel");

  window.autoEntry("SearchJob", {&entry}, &ok);

  // OK on an empty list chooses nothing: the answer is blank.
  auto choose = [&] {
    // A selection outside the list gives null here, which turns into the blank answer.
    const SearchRow* row = shown.at(list.selection());
    module.SearchResult = row ? row->id : std::string();
    window.close();
  };
  while (auto event = window.accept()) {
    // Moving on from the list to OK chooses the highlighted row.
    if (event->is(ui::EventKind::Selected) && event->control == &ok) {
      choose();
      continue;
    }
    if (!event->is(ui::EventKind::Accepted)) continue;
    if (event->control == &go || event->control == &entry) {
      shown.filter(searchText.str());
      // The old position may now be another row or past the end, so the highlight goes back to the
      // first.
      list.select(1);
    } else if (event->control == &ok || (event->control == &list && event->key == ui::keys::MouseLeft2)) {
      choose();
    } else if (event->control == &cancel) {
      // SearchResult is left as the caller set it.
      window.close();
    }
  }
}

}  // namespace vltjc
