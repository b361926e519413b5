// The analysis report servers: each runs the analysis definition that stands
// in the calling thread's JCLimits buffer by its report format letter.
//
// The caller (the definitions list, the definition form, the universal
// report) has fetched the definition and filled the run's JOBLISTQ, GROUPQ,
// JCLIMITID, DecimalVariable and FIELDRPTPASSER. A run:
//   1. sets the report output's PDFFILENAME to "Job Cost Analysis
//      Report.pdf" in the data folder and clears its PDF and e-mail
//      requests; the second server takes JCLIMITID from DecimalVariable;
//   2. resets its state (analysis_module.h);
//   3. decides the manager restriction for the signed-on user and shows the
//      notice when the user asks for it; when the user's or the employee's
//      record cannot be read the run stops after a retrieval warning, since
//      it cannot know which jobs the user may see;
//   4. describes the definition in at most 14 lines;
//   5. fills the activity-since queue when the definition has an activity
//      date;
//   6. puts the limit ID as text in REPORTFILTER (the caller's filter stays
//      there for format "P") and calls the letter's report. A letter the
//      server does not run, or whose report is not built, prints nothing
//      and says so in a message box;
//   7. clears DecimalVariable and the output's requests.
//
// JCANALYSISSERVER runs A B C D d E P Q R U, JCANALYSISSERVER2 runs
// F G H I J K L M N O P; they differ in their description (limit_description.h)
// and in when REPORTFILTER is stored (the second stores it before looking at
// the letter). Each keeps its own state in the run (ReportRun::analysis).
#pragma once

namespace vltjc {

void JCANALYSISSERVER();
void JCANALYSISSERVER2();

}  // namespace vltjc
