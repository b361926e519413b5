// "Search the ... File": a small window that finds a job, one of the open
// job's budget lines or a cost code by any part of its ID, name or address,
// without regard to case, and hands the chosen row's ID back.
//
// The caller sets the session's job module (jobs_module.h) just before the
// call: SearchMode "Job", "Budget" or "Code"; in mode "Job" the three show
// flags; SearchResult blank. The window writes SearchResult only when a row
// is chosen (OK on an empty list chooses a blank answer), so a blank answer
// means nothing was chosen. OK chooses the highlighted row also when the focus
// moves onto it. In mode "Budget" the job is the one in the thread's JCHeader
// buffer.
//
// The candidate rows are read once when the window opens; each "Go" filters
// them again from the whole set, so a search can be narrowed and widened
// without reading the tables again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vltjc {

struct SearchRow {
  std::string id;
  std::string description;
  std::string address;
  std::string searchText;  // what a search looks in
};

// The candidate rows of a mode, in their key's order; none for another mode.
std::vector<SearchRow> searchRows(std::string_view mode, bool showActive, bool showInactive, bool showClosed);

// Whether a row is shown for the search text: a blank text shows every row.
bool searchMatches(const SearchRow& row, std::string_view text);

void SearchJob();

}  // namespace vltjc
