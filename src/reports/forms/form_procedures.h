// The nine designed report forms as the procedures their callers open: each
// runs the shared entry (form_entry.h) for its form with the report designer
// window (form_designer.h). No arguments; GLOBALRESPONSE holds the answer.
#pragma once

namespace vlt::forms {

void PrintChangeOrdersDW();
void PrintOwnerChangeOrderDW();
void PrintSubChangeOrderDW();
void PrintSubcontractDW();
void PrintCodeListDW();
void PrintJCAnalysis();
void PrintJCDetailDW();
void PrintJobListDW();
void PrintJCSummaryDW();

}  // namespace vlt::forms
