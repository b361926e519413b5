// The shared utilities' notes of one record of another table (a budget line,
// a change order): "Notes" rows whose EntityTable names the table and whose
// EntityID the record, listed by date, with Insert, Change and Delete through
// the note form (misc_forms.h).
//
// The owner is handed over whole as typed values, never cut to a shorter
// hand-over text, so every note the list writes carries exactly the ID the
// owner's clean-up looks for. Such a note carries no job ID: the job's own
// notes (by job ID) stay the job's, and the owner's removal takes its notes.
#pragma once

#include <string>

namespace vlt::suite {

struct NoteOwner {
  std::string table;     // "JCCost"
  std::string entityId;  // up to the field's 20 characters
};

// The list, titled `title`; GLOBALRESPONSE completed when it closes.
void BrowseEntityNotes(const NoteOwner& owner, const std::string& title);

}  // namespace vlt::suite
