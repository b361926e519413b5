// The job-maintenance module's own variables and queues, in one place.
//
// The job form, the job list, the phase forms, the closing windows and the
// forms of other subsystems that the job form opens talk through these, as
// the module-level variables of one source module. They belong to the user
// session (jobsModule() is the calling session's; std::logic_error outside
// one), so two users' job forms never see each other's.
//
//   NextPhaseNumber, RepeatPhaseInsert   job form and phase forms
//   ChangeOrdersTouched                   the change-order list's buttons
//   ComboAccepted                         which drop list was last accepted
//   SubmitterListTook                     the compliance window's: which
//                                         submitter list took a value last
//   AddingJob                             job list to change-order forms
//   Search*                               the job search's parameters
//   CloseType, ClosingDone                closing tags and closing
//   PendingMainManager, PendingMainSuper  the manager form to the job form
//   OpenBillingsQ, ProjectManagerQ, SuperintendentQ, ChangeOrderIDQ
//   CODetailReversalQ                     a change order's revisions booked when
//                                         its header form opened
//   CurrentBudget                         the revised subcontract total the
//                                         detail form leaves for its document
//   DeptSegmentStart, DeptSegmentDigits   the department's place in accounts
//   JobCaption                            "ID - name" of the job form's title
//   JobDepartment                         the department the budget-line form
//                                         puts into a line's accounts
//   Duplicate*                            the duplicate-job window's session choices
//   AdjustmentPercent                     the last percentage of "Adjust All
//                                         Codes", shown again at its next opening
//   ExistingFringeQ                       the fringe codes of a fringe table's
//                                         other lines, for the line form's check
#pragma once

#include <cstdint>

#include "platform/runtime/decimal.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"

namespace vltjc {

struct OpenBilling {
  vlt::Text<15> OBQInvoiceNo;
  std::int32_t OBQInvoiceDate = 0;
  vlt::DecimalField<15, 2> OBQOpenAmount;
  vlt::DecimalField<15, 2> OBQOpenRetention;
};

struct ProjectManagerEntry {
  vlt::Text<40> QProjectManager;
  std::uint32_t PMQEmployeeID = 0;
  vlt::Text<20> PMQFirst;
  vlt::Text<20> PMQLast;
  vlt::Text<20> PMQMiddle;
};

struct SuperintendentEntry {
  vlt::Text<40> QSuperintendent;
  std::uint32_t SQEmployeeID = 0;
  vlt::Text<20> SQFirst;
  vlt::Text<20> SQLast;
  vlt::Text<20> SQMiddle;
};

struct ExistingFringe {
  std::uint32_t QFringeID = 0;
};

// A change order the job had when its form opened.
struct ChangeOrderSnapshot {
  std::uint32_t COID = 0;
  vlt::Text<10> ChangeOrderID;
};

// A detail line's revisions as its budget line held them when the change
// order's header form opened (only for an order that counted in budgets).
struct BookedRevision {
  std::uint32_t COID = 0;
  std::uint32_t CODID = 0;
  vlt::Text<24> RecordID;  // the budget line the revisions were booked to
  vlt::DecimalField<15, 2> BudgetRevision;
  vlt::DecimalField<15, 2> QuantityRevision;
};

struct JobsModule {
  std::uint32_t NextPhaseNumber = 0;
  std::uint8_t RepeatPhaseInsert = 0;
  std::uint8_t ChangeOrdersTouched = 0;
  std::uint8_t ComboAccepted = 0;
  std::uint8_t SubmitterListTook = 0;  // 1 name, 2 title; the next OK moves on instead of closing
  std::uint8_t AddingJob = 0;

  vlt::Text<10> SearchMode;  // "Job": what the search looks for
  vlt::Text<15> SearchResult;  // a job ID or a budget line's entry mask
  std::uint8_t SearchActive = 0;
  std::uint8_t SearchInactive = 0;
  std::uint8_t SearchClosed = 0;

  vlt::Text<6> CloseType;
  std::uint8_t ClosingDone = 0;
  std::uint32_t PendingMainManager = 0;
  std::uint32_t PendingMainSuper = 0;

  vlt::Queue<OpenBilling> OpenBillingsQ;
  vlt::Queue<ProjectManagerEntry> ProjectManagerQ;
  vlt::Queue<SuperintendentEntry> SuperintendentQ;
  vlt::Queue<ChangeOrderSnapshot> ChangeOrderIDQ;
  vlt::Queue<BookedRevision> CODetailReversalQ;
  vlt::DecimalField<15, 2> CurrentBudget;

  // Unchanged (0) until a job form opens on a company with departments.
  int DeptSegmentStart = 0;
  int DeptSegmentDigits = 0;

  vlt::Text<40> JobCaption;
  // Blank when a job form opens: a job never takes another job's department.
  vlt::Text<5> JobDepartment;

  // The duplicate-job window's choices kept for the session, not in its
  // saved definition.
  std::uint8_t DuplicateChangeOrders = 0;
  std::uint8_t DuplicateBonding = 0;
  vlt::Text<10> DuplicateSource;

  // As wide as a budget line's modify percent: a percentage the lines
  // cannot keep is refused where it is typed.
  vlt::DecimalField<5, 2> AdjustmentPercent;

  vlt::Queue<ExistingFringe> ExistingFringeQ;
};

JobsModule& jobsModule();

}  // namespace vltjc
