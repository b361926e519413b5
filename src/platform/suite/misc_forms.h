// The shared utilities' small forms that module windows open from their
// lists: a note, an attachment, and one value of a free-text drop list.
//
// Each takes GLOBALREQUEST (insert, change, delete, view) and, for change,
// delete and view, the record in its table's buffer; it answers
// GLOBALRESPONSE 1 when it wrote or deleted the record, 2 otherwise.
//   UpdateNotes     a dated note; a new one belongs to the job in JobField,
//                   is dated today and carries the signed-on user.
//   UpdateImages    an attached file; a new one belongs to the table named in
//                   REPORTFILTER ("JCHeader") and the record in JobField.
//   UpdateDropList  a value of the drop list named in REPORTFILTER
//                   ("JCH County"); a new one carries the user and today.
//   UpdateEntityNote the same form for a note of one record of another
//                   table: a new one carries that table and record ID.
#pragma once

#include <string>

namespace vlt::suite {

struct NoteOwner;

void UpdateNotes();
void UpdateEntityNote(const NoteOwner& owner);
void UpdateImages();
void UpdateDropList();

}  // namespace vlt::suite
