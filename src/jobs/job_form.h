// The job form UpdateJCHeader: one window that adds, changes, deletes or
// shows a job, with eleven tabs, the lists of the job's managers, budget
// lines, change orders, wage rates, billing phases, notes and attachments,
// six free-text drop lists and an optional wizard.
//
// It takes GLOBALREQUEST (1 insert, 2 change, 3 delete, 6 view) and, for
// change, delete and view, the job in the thread's JCHeader buffer; it
// answers GLOBALRESPONSE 1 when the request was completed, 2 otherwise.
//
// Rights: a user whose USR:JobCostAccess is 0 (or who has no user record)
// may only look: a change opens as a view, and an insert or a delete is
// refused with "Access Denied". A view writes nothing: OK closes, every
// lookup and list form answers "cancelled" without opening, and each
// command that would write at once is disabled.
//
// A new job gets its defaults and the company's next job ID; the company
// record is advanced at once, in one write transaction, and given back when
// the insert is not saved and nobody took a later ID meanwhile. A proposed
// ID that a stored job already has is refused (the ID is left blank). No job
// row exists until OK writes it. Once the job is stored, the audit rows of
// the addition or of the changes follow (audit_log.h).
//
// The form opens the procedures of its RUN numbers: the suite's pick lists
// (1 accounts, 2 and 3 customers, 4 departments, 5 tax codes), the notes
// (9) and attachments (13) forms, the drop-list form (15 to 20), and the
// rest through the module's table of named procedures (procedures.h).
#pragma once

namespace vltjc {

void UpdateJCHeader();

}  // namespace vltjc
