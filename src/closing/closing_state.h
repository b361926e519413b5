// What the closing windows of one user session share: the hand-offs between
// the job closing list, the closing run and its settings window, and the
// closing test's two lists with the period they were cut at.
//
// The closing list's own hand-offs stay where that list keeps them: the mode
// (jobsModule().CloseType, "Close" or "ReOpen"), the run's end
// (jobsModule().ClosingDone) and the open billings of a job refused its
// delete (jobsModule().OpenBillingsQ). The tagged jobs are TAGQUE (their
// JCHeader record IDs) and the posting request is POSTTYPE, both the suite's.
//
//   JobCloseDate          the closing date when no ledger transactions are made
//   ClosingProceed        GetClosingPeriod was left with Proceed
//   SELECTEDFISCALPERIOD  the closing's fiscal period (the posting control
//                         may set it)
//   JobCloseFPLimit       the closing test lists ledger lines posted after it
//   InvoiceQ, TransactionQ the closing test's lists, kept until it opens again
//
// closingState() is the calling user session's (std::logic_error outside one).
#pragma once

#include <cstdint>

#include "platform/data/columns.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"

namespace vltjc {

// A posted billing of a tagged job that is still open.
struct OpenInvoiceRow {
  vlt::Text<10> IQJobID;
  std::int32_t IQInvoiceID = 0;
  vlt::Text<20> IQInvoiceNo;
  std::int32_t IQInvoiceDate = 0;
  std::int32_t IQCustomerID = 0;
  vlt::Text<30> IQCustomerName;
  vlt::DecimalField<15, 2> IQOpenAmount;
  vlt::DecimalField<15, 2> IQNetOpen;
  vlt::DecimalField<15, 2> IQRetentionOpen;
};

// A posted ledger line of a tagged job in a period after JobCloseFPLimit.
struct RecentTransactionRow {
  vlt::Text<10> TQJobID;
  std::int32_t TQRefNo = 0;
  vlt::Text<3> TQJournalID;
  std::int32_t TQJournalNo = 0;
  std::int32_t TQDate = 0;
  std::uint16_t TQFP = 0;
  vlt::DecimalField<15, 2> TQAmount;  // a credit is negative
};

struct ClosingState {
  vlt::data::DATE JobCloseDate;
  std::uint8_t ClosingProceed = 0;
  std::int32_t SELECTEDFISCALPERIOD = 0;
  std::uint16_t JobCloseFPLimit = 0;
  vlt::Queue<OpenInvoiceRow> InvoiceQ;
  vlt::Queue<RecentTransactionRow> TransactionQ;
};

ClosingState& closingState();

// The company's current fiscal period (SYS:CURRENTFP), 0 when the company
// record cannot be read.
std::int32_t CURRENTFISCALPERIOD();

}  // namespace vltjc
