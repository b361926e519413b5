// How a general-ledger line (GLTrans) counts for job cost, for every part of
// the module that reads job cost from the ledger.
//
// A line belongs to job cost when its subsidiary is "J"; its subsidiary code
// is then the budget line's record ID. An income line of the job has a cost
// code made only of "0" characters (a blank code counts: it has no other
// character) or is marked as a billing. Amounts always travel with their
// side: cost is debit-normal (a debit adds, a credit takes away), billing
// revenue credit-normal; a side that is neither "C" nor "D" moves nothing.
#pragma once

#include "calc/definition.h"
#include "platform/data/tables/gl.h"
#include "platform/runtime/decimal.h"

namespace vltjc {

bool isJobCostLine(const vlt::tables::GLTransRecord& line);
bool isIncomeLine(const vlt::tables::GLTransRecord& line);
bool isCredit(const vlt::tables::GLTransRecord& line);
bool isDebit(const vlt::tables::GLTransRecord& line);

// The line's amount and units as cost: + for a debit, - for a credit.
vlt::Decimal costAmount(const vlt::tables::GLTransRecord& line);
vlt::Decimal costUnits(const vlt::tables::GLTransRecord& line);
// The line's amount as billing revenue: + for a credit, - for a debit.
vlt::Decimal revenueAmount(const vlt::tables::GLTransRecord& line);
// The line's amount as cash received: a cash receipt credits the job, so a
// debit takes away and a credit (or a line with no side) adds.
vlt::Decimal receivedAmount(const vlt::tables::GLTransRecord& line);

// What the receivables invoice an income line names (GLT.ARInvoiceID) says
// of the line: None when it names none or the invoice cannot be read (the
// line's own date and period decide); Skip when the invoice is voided
// (status 3) or dated outside the range; Counts otherwise. The invoice read
// stays in the thread's ARInv buffer.
enum class InvoiceTest { None, Counts, Skip };
InvoiceTest namedInvoice(const vlt::tables::GLTransRecord& line, const CalcRange& range);

}  // namespace vltjc
