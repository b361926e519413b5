// The estimate import without its windows: an estimate source's file read
// into the lines a preview shows, the cost codes it brings that the
// dictionary lacks, and the job's budget written from the accepted lines.
//
// Reading (ReadEstimateFile): every data line of the file, with its record
// number (every line counted, the header and blank lines too). A malformed
// line and a line that fails its checks go to the problem list ErrQue only;
// a line with a warning goes to both lists, tied to its warning by its record
// number; a good line goes to ImportLineQ. NewCodeQ holds the codes the
// dictionary lacks as the source's missing-code option collects them.
//
// Missing codes: only a code exactly COSTCODELEN characters long and without
// small letters may join the dictionary, with the description of its line
// and the company's default accounts and burdens (addWarnedCodes: the answer
// Yes; addListedCodes: a source that adds codes without asking). Another code
// keeps its warning and its line imports with the company's defaults.
// dropWarnedLines is the answer No: the lines whose code is missing are not
// imported; their warnings stay.
//
// Import (ImportEstimateBudget): the lines merged per code, type and group
// (a known combination adds its quantity and amount; everything else stays
// the first line's) and written through imported_budget_line.h. Removal takes
// the job's lines the estimate lacks that nothing holds to: no ledger line,
// no committed cost, no purchase-order line, no change-order detail line, no
// piecework rate or schedule link, and no posted cost or units; each goes
// with its notes, its billing-phase link and its audit row. Everything is one
// transaction over the budget lines, their notes and links and the audit
// rows: without a transaction within 5 seconds nothing starts, and a write
// that fails or a commit that fails rolls all of it back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "budget/import/import_line.h"
#include "budget/imported_budget_line.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/result.h"

namespace vltjc {

// A row of ImportLineQ: an accepted line and where it stood in the file.
struct EstimateLine {
  std::uint32_t record = 0;
  ImportLine line;
};

// A row of ErrQue.
struct EstimateProblem {
  std::uint32_t EQRECORD = 0;
  std::string EQDESCRIPTION;  // 50 characters
};

struct EstimatePreview {
  std::vector<EstimateLine> ImportLineQ;
  std::vector<EstimateProblem> ErrQue;
  std::vector<NewImportCode> NewCodeQ;
};

// The file of the source, read and checked; an error when it cannot be read.
vlt::Result<EstimatePreview> ReadEstimateFile(const vlt::tables::JCLimitsRecord& source);

// "The following Cost Codes do not exist ..." for the codes of NewCodeQ.
std::string missingCodesQuestion(const std::vector<NewImportCode>& codes);

// A code that may join the dictionary under the company's code length.
bool codeMayJoinDictionary(std::string_view code, int codeLength);

struct AddedCodes {
  std::vector<std::string> added;
  std::string failure;  // the write that failed; the rest were not tried
};
// Yes: from the last warning to the first, the code of each missing-code
// warning's line joins the dictionary when it may, and its warning goes.
AddedCodes addWarnedCodes(EstimatePreview& preview, int codeLength, const vlt::tables::SystemsRecord& company);
// The codes of NewCodeQ that may, without a question.
AddedCodes addListedCodes(const EstimatePreview& preview, int codeLength, const vlt::tables::SystemsRecord& company);
// No: the lines of missing-code warnings leave ImportLineQ.
void dropWarnedLines(EstimatePreview& preview);

// ImportMergeQ: the lines merged per code, type and group, in first-seen order.
std::vector<ImportedBudget> mergeEstimateLines(const std::vector<EstimateLine>& lines);

// A line of the job that the estimate lacks and that may go.
struct RemovableLine {
  std::string entryMask;
  std::string description;
};
std::vector<RemovableLine> removableBudgetLines(const std::string& job, const std::vector<ImportedBudget>& merged);
// "The following existing Cost Code Budgets will be removed ..." (the list
// of at most 1000 characters).
std::string removalQuestion(const std::vector<RemovableLine>& lines);

struct EstimateImportRequest {
  std::string job;
  std::string department;  // the job's, for the accounts of new lines
  ExistingLineRule rule = ExistingLineRule::Add;
  // The lines the user agreed to remove; each goes only while it still may.
  std::vector<RemovableLine> remove;
};

enum class EstimateImportEnd { NotStarted, Failed, Imported };
struct EstimateImportResult {
  EstimateImportEnd end = EstimateImportEnd::NotStarted;
  std::string failure;  // what failed, for NotStarted and Failed
  int added = 0, changed = 0, removed = 0;
};

// Writes the lines into the job's budget (see above). Nothing is shown to
// the user but the messages of a failed removal step; the caller tells the
// end.
EstimateImportResult ImportEstimateBudget(const std::vector<EstimateLine>& lines,
                                          const EstimateImportRequest& request);

}  // namespace vltjc
