// What the subcontract form prints: the budget line chosen before its layout
// runs, and the words of each printed line's budgets.
//
// The caller hands a line over with DecimalVariable not 0 and REPORTFILTER
// holding the line's record ID (single form) or "Combined  " and the record
// ID (every subcontract line of that line's vendor in the job, one text and
// one sum); with DecimalVariable 0 the user picks a line in LimitSubcontract.
// A single or picked line gives MemoText its memo and OriginalContract its
// current budget, as the caller's open form holds the line when it handed it
// over (held_records.h), else as stored. A combined hand-over whose record ID names no budget line
// says so and chooses nothing, rather than gathering whatever vendor the
// buffer last held. "|" in MemoText becomes a line break; the text keeps at
// most 3000 characters. DecimalVariable and REPORTFILTER are left as found;
// the reads use the second budget-line buffer, so the caller's record stays.
#pragma once

namespace vlt::forms {

// Fills the session's form keys; true when a line was handed over or picked.
bool chooseSubcontractLine();

// The words of the budget line in the buffer: its original and current
// budgets, with the currency word unless the company omits it.
void fillSubcontractWords();

}  // namespace vlt::forms
