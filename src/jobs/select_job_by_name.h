// Finding a job by the beginning of its name, for the definition forms whose
// job fields take a name as well as a job ID.
//
// jobsNamedLike gives the active, open jobs whose name begins with the typed
// text (compared in upper case over the text without trailing blanks), in
// name order, each as its line "job ID - job name". SelectJobByName shows
// such lines in a pick list ("Select Job": Select and Cancel; 8 units high a
// row, at most 240, a longer list scrolls) and gives the job chosen, by a
// single click on its row, a double click or Select; nothing when
// cancelled. The caller takes the chosen job's ID
// whole, never the line's first JOBIDLEN characters: a job ID shorter than
// the company's length would bring " - " and part of the name with it. (Where the window opens on a screen,
// which the suite takes from GLO:INCREMENT, is the front end's business.)
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vltjc {

struct NamedJob {
  std::string jobId;
  std::string line;  // job ID, " - ", job name
};

std::vector<NamedJob> jobsNamedLike(std::string_view typed);

std::optional<NamedJob> SelectJobByName(const std::vector<NamedJob>& jobs);

}  // namespace vltjc
