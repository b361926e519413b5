// The module's main menu as `vltjc serve` opens it for each browser: the
// windows that are built, one button each.
//
// "Job Cost" offers "&Jobs" (the job list, maintaining jobs) and "&Saved
// Reports": the company's saved analysis definitions, one row each (limit
// ID, title, owner), where "&Preview" (or a double click) runs the highlighted
// definition with the user's output choices, so its pages open in the
// report previewer. "&Analysis Definitions" opens the list of those
// definitions ("Job Analysis Reports"), where each is inserted, changed and
// deleted through its form. Closing the menu ends the browser's session.
#pragma once

namespace vltjc::serve {

void MainMenu();
void SavedReports();

}  // namespace vltjc::serve
