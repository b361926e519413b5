// Every row a job owns besides its header, and their removal.
//
// removeJobRows deletes, for one job ID: budget lines with their notes,
// piecework rates and schedule links, change orders with their detail lines, notes and the
// schedule delays of those lines, prevailing wage rates with the job's own
// fringe tables and their lines, billing phases with their cost-code links,
// managers, exceptions, the job's notes, its attachments and those of its
// change orders (the rows: the
// files they name are the user's and stay) and its schedule activities with
// their prerequisites. Purchase orders are purchasing documents and stay.
// It names the record numbers of the attachment rows it removed; their
// copies in the company's attachment store go with removeStoredCopies once
// the caller has committed, never before: a removal rolled back keeps them.
//
// It must run inside the caller's write transaction: a failure stops at the
// first row that cannot be removed, says which table (the run time's error
// text and " Deleting <table>") and returns false, and the caller rolls back,
// so either every row goes or none does.
//
// undoNewJob is the close of a new job the user did not save, under the ID
// its form claimed (so no other form wrote rows under it): nothing is
// removed when a stored job has that ID (the rows are that job's); otherwise
// removeJobRows runs in its own transaction, and the files uploaded into
// "Dropped Files" for the job's attachments that no other row names go too. A transaction that cannot start
// in time removes nothing and says so (standard warning 34).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vltjc {

// True when every row is gone.
[[nodiscard]] bool removeJobRows(const std::string& job, std::vector<std::uint32_t>& removedAttachments);
// Each failure is shown; the rows are gone either way.
void removeStoredCopies(const std::vector<std::uint32_t>& attachments);

enum class UndoNewJob { Removed, StoredJobKept, Failed };
UndoNewJob undoNewJob(const std::string& job);

// A purchase order (header or line) names the job.
bool purchaseOrderNamesJob(const std::string& job);

// Removes the notes of one record of another table (inside the caller's
// transaction, as removeJobRows).
[[nodiscard]] bool removeEntityNotes(const std::string& table, const std::string& entityId);

// Every row that hangs on one schedule activity: its links to budget lines,
// its prerequisite rows both ways (those it waits for and those that wait
// for it) and the delays change orders put on it. Inside the caller's
// transaction, as removeJobRows: an activity number a later activity takes
// must find none of them.
[[nodiscard]] bool removeActivityRows(std::uint32_t activity);

// A change order's notes name it by its COID in plain digits.
std::string changeOrderNoteID(std::uint32_t coid);

// Everything of one change order but its header: detail lines with the
// delays they put on activities, its notes and its attachment rows (named in
// removedAttachments, as removeJobRows names them). Inside the caller's
// transaction, as removeJobRows.
[[nodiscard]] bool removeChangeOrderRows(std::uint32_t coid, std::vector<std::uint32_t>& removedAttachments);

}  // namespace vltjc
