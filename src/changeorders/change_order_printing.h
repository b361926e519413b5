// "Print Change Order Form" of the change-order forms.
//
// Printing writes nothing: the document gets the form's values as they
// stand in memory, with the figures the order would give once completed
// (the job's contract by the contract table, the subcontract's budget with
// the line's revision); no record, budget line or contract is stored on its
// way to or from the document. Every buffer the document may use is put
// back afterwards, so the form goes on with what the person typed.
//
// The company settings choose the form engine of each document: "Draftwell"
// hands the order (or line) as the form holds it, its job with the
// contract the document is for, and the revised subcontract total, to the
// report builder's form at the configured path (held_records.h); anything
// else prints the standard document.
#pragma once

#include "changeorders/bookkeeping.h"

namespace vltjc {

// The owner change order of the order in the JCCOH buffer, on the job in the
// JCHeader buffer; `opening` gives the contract and the order's old status
// and amount (a view takes the stored values as the old ones). The standard
// document first asks whether the detail lines are itemised.
void PrintOwnerChangeOrder(const ChangeOrderOpening& opening);

// The subcontract change order of the detail line in the JCCOD buffer, of
// the order in the JCCOH buffer. When the line's vendor has several budget
// lines on the job, the person chooses between their combined total and the
// selected line's.
void PrintSubcontractChangeOrder();

}  // namespace vltjc
