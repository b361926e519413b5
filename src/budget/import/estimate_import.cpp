/*
 * Turns the rows of an estimate source into checked lines, settles the cost codes the dictionary
 * lacks and writes the merged lines into one job's budget. ReadEstimateFile fills an
 * EstimatePreview, the missing-code functions change it or the dictionary, and its lines then go
 * to ImportEstimateBudget. The helpers work through the shared buffers JCC and JCD, so the right
 * record must be in the buffer when a helper reads it. Codes join the dictionary outside the
 * import's transaction and stay there when an import is rolled back.
 */
#include "budget/import/estimate_import.h"

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "budget/budget_line.h"
#include "budget/budget_line_defaults.h"
#include "budget/import/import_reader.h"
#include "jobs/budget_lines.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_phase.h"
#include "platform/data/tables/jc_schedule.h"
#include "platform/data/tables/sys.h"
#include "platform/data/transaction.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;

namespace {

constexpr std::chrono::seconds kEstimateImportWait{5};
constexpr std::size_t kEstimateProblemWidth = 50;
// An entry takes 10 + 1 + 60 + 1 = 72 characters, so 27 whole entries (1944 characters) fit and
// the 28th is cut.
constexpr std::size_t kEstimateMissingCodesListLength = 2000;
constexpr std::size_t kEstimateRemovalListLength = 1000;
// A missing code is recognised by this phrase alone, so the text CheckImportLine gives for it must
// contain the phrase; otherwise Yes adds nothing and No drops nothing.
constexpr std::string_view kEstimateMissingCodeWarning = "not in dictionary";

bool estimateWarnsMissingCode(const EstimateProblem& problem) {
  return problem.EQDESCRIPTION.find(kEstimateMissingCodeWarning) != std::string::npos;
}

// Where each record's accepted line stands in ImportLineQ.
std::unordered_map<std::uint32_t, std::size_t> estimateLinesByRecord(const EstimatePreview& preview) {
  std::unordered_map<std::uint32_t, std::size_t> at;
  at.reserve(preview.ImportLineQ.size());
  for (std::size_t i = 0; i < preview.ImportLineQ.size(); ++i) at.emplace(preview.ImportLineQ[i].record, i);
  return at;
}

// Adds the code to the dictionary unless it is there by now; the failed
// write's text, or nothing.
std::string estimateAddCode(const std::string& code, const std::string& description, const SystemsRecord& company,
                            std::vector<std::string>& added) {
  JCCode.clear();
  JCD.CostCode = code;
  // An empty return means the code is in the dictionary, whether it was there already or is
  // inserted below; only an insert lists it in added. This lets several lines share one missing
  // code.
  if (JCCode.fetch(JCCodeFile::KEYCOSTCODE) == 0) return {};
  JCCode.clear();
  JCD.CostCode = code;
  JCD.Description = description;
  primeNewCostCode(JCD, company);
  JCD.RecordID = 0;  // numbered by the insert
  if (JCCode.insert() != 0) return vlt::errorText() + " Inserting JCCode";
  added.push_back(code);
  return {};
}

using EstimateLineKey = std::tuple<std::string, std::string, std::string>;

// Trims code and group but takes the type as it is, so "01-100 " and "01-100" give one key while
// types L and M give two. Merging and the removal test must go on sharing this key.
EstimateLineKey estimateKeyOf(const std::string& code, const std::string& type, const std::string& group) {
  return {clip(code), type, clip(group)};
}

std::set<EstimateLineKey> estimateMergedKeys(const std::vector<ImportedBudget>& merged) {
  std::set<EstimateLineKey> keys;
  for (const ImportedBudget& row : merged) keys.insert(estimateKeyOf(row.code, row.type, row.group));
  return keys;
}

// The line in the JCCost buffer is the job's, the estimate lacks it and
// nothing holds to it.
bool estimateLineMayGo(const std::set<EstimateLineKey>& estimate) {
  // Judges whatever line stands in JCC, so the caller must have read it just before. A line the
  // estimate also has stays, whatever else is true of it.
  if (estimate.count(estimateKeyOf(JCC.CostCode.str(), JCC.CostType.str(), JCC.GroupCode.str())) != 0) return false;
  if (!budgetLineMayBeDeleted(JCC) || !JCC.CommittedCosts.value().isZero() || JCC.PurchaseOrderDetailID != 0)
    return false;
  // Ledger lines, change-order details, piecework rates and schedule links.
  return !budgetLineIdentityInUse(JCC);
}

bool estimateTablesOpen(std::string& failure) {
  // Opened ahead of the transaction, so a table that will not open ends the import before anything
  // is written. Only JCCost, USERLOG, Notes and JCBillCode are in the transaction's own list.
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{
           &JCCost, &JCCode, &Systems, &USERLOG, &GLTrans, &Notes, &JCBillCode, &Access_JCCOD, &JCPiece, &JCActLnk})
    if (file->ensureOpen() != 0) {
      failure = vlt::errorText() + " Opening " + file->name();
      return false;
    }
  return true;
}

}  // namespace

vlt::Result<EstimatePreview> ReadEstimateFile(const JCLimitsRecord& source) {
  vlt::Result<std::vector<ImportRecordLine>> read = readImportSource(source, ImportKind::Estimate);
  if (!read) return read.error();
  const ImportCheckRules rules = estimateCheckRules(source);
  EstimatePreview preview;
  std::vector<ImportRecordLine> rows = std::move(read).value();
  for (ImportRecordLine& row : rows) {
    if (!row.malformed.empty()) {
      preview.ErrQue.push_back({row.record, vlt::cut(row.malformed, kEstimateProblemWidth)});
      continue;
    }
    const ImportLineCheck check = CheckImportLine(row.line, rules, preview.NewCodeQ);
    if (check.status != ImportLineStatus::Accepted) preview.ErrQue.push_back({row.record, check.text});
    if (check.status != ImportLineStatus::Rejected) preview.ImportLineQ.push_back({row.record, std::move(row.line)});
  }
  return preview;
}

std::string missingCodesQuestion(const std::vector<NewImportCode>& codes) {
  std::string list;
  for (const NewImportCode& code : codes)
    list += vlt::Text<10>(code.COSTCODE).padded() + " " + vlt::Text<60>(code.DESCRIPTION).padded() + "|";
  return "The following Cost Codes do not exist in the Cost Code Dictionary:||" +
         vlt::cut(list, kEstimateMissingCodesListLength) + "|" +
         "Do you wish to add these codes to the dictionary before continuing?";
}

bool codeMayJoinDictionary(std::string_view code, int codeLength) {
  // The test for a positive length matters: with a length of 0 a blank code would otherwise pass.
  // With a length of 6, "01-100" may join, "01-10" is too short and "01-10a" has a small letter.
  const std::string trimmed = clip(code);
  return codeLength > 0 && vlt::characterCount(trimmed) == static_cast<std::size_t>(codeLength) &&
         vlt::upper(trimmed) == trimmed;
}

AddedCodes addWarnedCodes(EstimatePreview& preview, int codeLength, const SystemsRecord& company) {
  AddedCodes result;
  if (JCCode.ensureOpen() != 0) {
    result.failure = vlt::errorText() + " Opening JCCode";
    return result;
  }
  const auto lineAt = estimateLinesByRecord(preview);
  // Walks backwards so that erasing entry i moves only entries already seen. When two lines share
  // a missing code, the later line's description goes into the dictionary; the earlier line then
  // finds the code there and its warning goes too.
  for (std::size_t i = preview.ErrQue.size(); i-- > 0;) {
    const EstimateProblem& problem = preview.ErrQue[i];
    if (!estimateWarnsMissingCode(problem)) continue;
    const auto line = lineAt.find(problem.EQRECORD);
    if (line == lineAt.end()) continue;  // a rejected line: nothing to add it for
    const ImportLine& accepted = preview.ImportLineQ[line->second].line;
    if (!codeMayJoinDictionary(accepted.IQCOSTCODE, codeLength)) continue;
    result.failure = estimateAddCode(clip(accepted.IQCOSTCODE), accepted.IQDESCRIPTION, company, result.added);
    if (!result.failure.empty()) return result;
    preview.ErrQue.erase(preview.ErrQue.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return result;
}

AddedCodes addListedCodes(const EstimatePreview& preview, int codeLength, const SystemsRecord& company) {
  AddedCodes result;
  if (JCCode.ensureOpen() != 0) {
    result.failure = vlt::errorText() + " Opening JCCode";
    return result;
  }
  // ErrQue is left alone here, so a line's warning still shows after its code was added.
  for (const NewImportCode& code : preview.NewCodeQ) {
    if (!codeMayJoinDictionary(code.COSTCODE, codeLength)) continue;
    result.failure = estimateAddCode(clip(code.COSTCODE), code.DESCRIPTION, company, result.added);
    if (!result.failure.empty()) return result;
  }
  return result;
}

void dropWarnedLines(EstimatePreview& preview) {
  // Goes by the warnings still in ErrQue: run after addWarnedCodes, it would also drop the lines
  // whose codes were not fit to join.
  std::set<std::uint32_t> warned;
  for (const EstimateProblem& problem : preview.ErrQue)
    if (estimateWarnsMissingCode(problem)) warned.insert(problem.EQRECORD);
  std::erase_if(preview.ImportLineQ, [&](const EstimateLine& line) { return warned.count(line.record) != 0; });
}

std::vector<ImportedBudget> mergeEstimateLines(const std::vector<EstimateLine>& lines) {
  std::vector<ImportedBudget> merged;
  std::map<EstimateLineKey, std::size_t> at;
  for (const EstimateLine& row : lines) {
    const ImportLine& line = row.line;
    // merged.size() is the index the new row is about to get, so the push_back below must follow
    // each successful try_emplace. Indexes stay good while the vector grows, where pointers to its
    // rows would not.
    auto [found, added] = at.try_emplace(estimateKeyOf(line.IQCOSTCODE, line.IQCOSTTYPE, line.IQGROUP), merged.size());
    if (!added) {
      ImportedBudget& known = merged[found->second];
      // Two lines of one key with quantities 10 and 5 and amounts 500.00 and 200.00 give 15 and
      // 700.00, while unitCost stays that of the first line and is not worked out again.
      known.quantity += line.IQQUANTITY.value();
      known.amount += line.IQAMT.value();
      continue;
    }
    ImportedBudget budget;
    budget.code = clip(line.IQCOSTCODE);
    budget.type = line.IQCOSTTYPE;
    budget.group = clip(line.IQGROUP);
    budget.quantity = line.IQQUANTITY.value();
    budget.amount = line.IQAMT.value();
    budget.description = line.IQDESCRIPTION;
    budget.unit = line.IQUNIT;
    budget.unitCost = line.IQUNITCOST;
    budget.vendor = line.IQVENDORID;
    budget.itemId = line.IQITEMID;
    budget.quantitySource = line.IQQTYUPDATESOURCE;
    merged.push_back(std::move(budget));
  }
  return merged;
}

std::vector<RemovableLine> removableBudgetLines(const std::string& jobId, const std::vector<ImportedBudget>& merged) {
  std::vector<RemovableLine> lines;
  const std::string job = clip(jobId);
  if (job.empty() || JCCost.ensureOpen() != 0) return lines;
  const std::set<EstimateLineKey> estimate = estimateMergedKeys(merged);
  // The job's positions are gathered first and the checks run afterwards, so nothing a check reads
  // can disturb the walk along KEYJOBID.
  std::vector<std::int64_t> positions;
  JCCost.clear();
  JCC.JobID = job;
  if (JCCost.setFrom(JCCostFile::KEYJOBID) == 0)
    while (JCCost.next() == 0 && clip(JCC.JobID.str()) == job) positions.push_back(JCCost.position());
  for (const std::int64_t position : positions)
    if (JCCost.reget(position) == 0 && estimateLineMayGo(estimate))
      lines.push_back({clip(JCC.EntryMask.str()), clip(JCC.Description.str())});
  return lines;
}

std::string removalQuestion(const std::vector<RemovableLine>& lines) {
  std::string list;
  for (const RemovableLine& line : lines) list += "|(" + line.entryMask + ") " + line.description;
  return "The following existing Cost Code Budgets will be removed |because they are not found in the estimate "
         "being imported:|" +
         vlt::cut(list, kEstimateRemovalListLength) + "|" + "Are you sure you want to remove these Cost Code Budgets?";
}

EstimateImportResult ImportEstimateBudget(const std::vector<EstimateLine>& lines, const EstimateImportRequest& request) {
  EstimateImportResult result;
  if (!estimateTablesOpen(result.failure)) return result;
  SystemsRecord company;
  if (Systems.setFileOrder() == 0 && Systems.next() == 0) company = SYS;
  const std::vector<ImportedBudget> merged = mergeEstimateLines(lines);
  const std::string job = clip(request.job);

  vlt::data::Transaction transaction(kEstimateImportWait, {&JCCost, &USERLOG, &Notes, &JCBillCode});
  // failure is left empty here, which is how the caller tells a transaction that would not start
  // from a table that would not open.
  if (transaction.begin() != 0) return result;
  // Every way out but the commit rolls the whole import back.
  auto fail = [&](std::string what) {
    (void)transaction.rollback();
    result.end = EstimateImportEnd::Failed;
    result.failure = std::move(what);
    // The rollback undid what these counted, so they go back to zero.
    result.added = result.changed = result.removed = 0;
    return result;
  };

  ImportedBudgetWriter writer(ImportedBudgetSource::Estimate, company, job, request.department, request.rule);
  for (const ImportedBudget& row : merged)
    if (auto written = writer.write(row); !written) return fail(written.error().message);
  result.added = writer.added();
  result.changed = writer.changed();

  // These are the keys of the lines just written, so what the estimate brought is not up for
  // removal below.
  const std::set<EstimateLineKey> estimate = estimateMergedKeys(merged);
  // findBudgetLine has to come before estimateLineMayGo, which judges the line standing in JCC.
  for (const RemovableLine& line : request.remove) {
    // Asked before the transaction: the line must still qualify now.
    if (!findBudgetLine(job, line.entryMask) || !estimateLineMayGo(estimate)) continue;
    switch (removeBudgetLineInTransaction(job, line.entryMask)) {
      case BudgetLineDelete::Deleted: ++result.removed; break;
      case BudgetLineDelete::Failed: return fail("The budget line " + line.entryMask + " could not be removed.");
      // A line found posted or already gone is left out of the count and does not fail the import.
      case BudgetLineDelete::Posted:
      case BudgetLineDelete::Missing: break;
    }
  }
  if (transaction.commit() != 0) return fail(vlt::errorText() + " Committing the import");
  result.end = EstimateImportEnd::Imported;
  return result;
}

}  // namespace vltjc
