// The job loop and the posted cost lines of each pair of job and cost code.
#include <vector>

#include <fmt/format.h>

#include "calc/walk.h"
#include "frame/frame.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/sys.h"
#include "platform/data/view.h"
#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/group_codes.h"
#include "reports/detail/detail_gatherer.h"
#include "reports/detail/line_descriptions.h"
#include "reports/detail/pair_ledger.h"

namespace vltjc::detail_listing {

using namespace vlt::tables;

namespace {

// Fills the listing's own queue and returns it by reference, so that the constructor can split the
// patterns within its initializer list, before groups_ takes them.
const vlt::Queue<GroupEntry>& splitPatterns(const JCLimitsRecord& definition, DetailListing& listing) {
  splitGroupCodes(definition.Groups.str(), listing.QGroupCode);
  return listing.QGroupCode;
}

std::string unitOrUnits(std::string_view unit) {
  const std::string clipped = vlt::clip(unit);
  return clipped.empty() ? std::string("Units") : clipped;
}

// A view of the budget lines in job order, with the fields a row of CCQ is
// made of.
vlt::data::View& byJobForRows(vlt::data::View& lines) {
  // These are exactly the fields budgetRow copies. One that is added there must be added here too,
  // or the view does not load it.
  return lines.order(JCCost.KEYJOBID)
      .project(&JCCostRecord::JobID, &JCCostRecord::CostCode, &JCCostRecord::CostType, &JCCostRecord::EntryMask,
               &JCCostRecord::Description, &JCCostRecord::UnitName, &JCCostRecord::CostToDate);
}

// Suffixes of the parts of a split labour line, added once.
std::string withSuffix(std::string_view description, std::string_view suffix) {
  // Trailing blanks go first, so that "Weld: OT  " is seen to end in ": OT" and comes back as
  // "Weld: OT" without a second suffix.
  const std::string clipped = vlt::clip(description);
  if (clipped.size() >= suffix.size() && clipped.compare(clipped.size() - suffix.size(), suffix.size(), suffix) == 0)
    return clipped;
  return clipped + std::string(suffix);
}

}  // namespace

// Stops at the first table that does not open and returns false; the tables opened before it are
// not closed here.
bool openDetailTables() {
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{
           &APInv, &APINVPMT, &APVendor, &ARCust, &ARInv, &GLTrans, &JCCost, &JCCostAlias, &JCHeader, &Access_JCCOH,
           &JCLimits, &PREmp, &JCCode, &USERFILE, &INMaster, &LIMLIST, &PRBATCH, &PRTIMDET, &PRTIMHD, &PRTRANS,
           &PODetail, &POMaster, &APBATCH, &APINVB, &APDETB, &ARRCPT, &JCManager, &GLMaster})
    if (!OpenFileChecked(*file)) return false;
  return true;
}

DetailGatherer::DetailGatherer(const JCLimitsRecord& definition, const vlt::Queue<JobListEntry>& jobs,
                               std::int32_t forcedManager, int codeLength, DetailListing& listing)
    : definition_(definition),
      listing_(listing),
      jobs_(definition, jobs, forcedManager, JobRules::DetailListing),
      codes_(definition),
      ledger_(definition),
      groups_(definition, splitPatterns(definition, listing)),
      codeLength_(codeLength),
      lineTexts_(printsLineTexts(definition)),
      listedJobs_(jobs) {
  // Set before any gathering, because the choice of ledger fields and the number of rows a labour
  // line gives both depend on it.
  listing_.SeparateOvertime = definition.CRJOURNAL;
  listing_.ForcedManagerID = forcedManager;
}

// Fills CCQ with a row for each budget line the definition takes and counts the pairs of job and
// code as the total for the progress. When JCCost does not open, the total stays 0 and no row is
// added.
void DetailGatherer::buildCodeQueue() {
  progress_.pairsTotal = 0;
  if (JCCost.ensureOpen() != 0) return;
  std::string lastJob, lastCode;
  bool first = true;
  JCCost.clear();
  const TextRange jobs = jobRange(definition_);
  // A range of jobs starts the walk at its low end, and the condition below holds only while the
  // job lies inside it. Any other selection starts from a blank job and leaves the choice to
  // namesJob.
  JCC.JobID = definition_.SELECTEDJOBS == kSelectRange ? jobs.from : std::string();
  vlt::data::View budgetLines(JCCost);
  byJobForRows(budgetLines);
  walkViewFrom(
      budgetLines, [&] { return definition_.SELECTEDJOBS != kSelectRange || jobs.contains(JCC.JobID); },
      [&] {
        if (!jobs_.namesJob(JCC.JobID.str()) || !codes_.selects(JCC.CostCode)) return;
        // `first` lets the first pair count even when its job and code are both blank, as they
        // would equal the empty starting values.
        if (first || vlt::clip(JCC.JobID.str()) != lastJob || vlt::clip(JCC.CostCode.str()) != lastCode) {
          first = false;
          lastJob = vlt::clip(JCC.JobID.str());
          lastCode = vlt::clip(JCC.CostCode.str());
          ++progress_.pairsTotal;
        }
        // Tested after the pair is counted: walkJob gathers a pair whatever its cost types are, so
        // the total has to include a pair that gives no row here.
        if (!takesCostType(definition_, JCC.CostType)) return;
        // Two budget lines with one entry mask share a row, as any two lines
        // of one key do.
        if (listing_.CCQ.addNew(budgetRow(JCC)))
          budgetPairs_.try_emplace({lastJob, lastCode}, BudgetPair{vlt::clip(JCC.UnitName.str()),
                                                                   vlt::clip(JCC.Description.str())});
      });
}

CodeRow DetailGatherer::budgetRow(const JCCostRecord& line) {
  CodeRow row;
  row.JOBID = line.JobID;
  row.CODETYPEGROUP = line.EntryMask;
  row.DESCRIPTION = line.Description;
  // Marks a row that has a budget but no ledger line yet; addPostedLine sets it to 0 when a line
  // falls on the row.
  row.NODETAIL = 1;
  row.UNIT = unitOrUnits(line.UnitName);
  row.COSTCODE = line.CostCode;
  row.COSTTYPE = line.CostType;
  row.COSTTODATE = line.CostToDate;
  return row;
}

// Does for one job what buildCodeQueue does for all of them, but counts no pairs and leaves
// budgetPairs_ as it is.
void DetailGatherer::addBudgetRows(std::string_view jobId) {
  if (!jobs_.namesJob(jobId)) return;
  vlt::data::View budgetLines(JCCost);
  byJobForRows(budgetLines).range(&JCCostRecord::JobID, std::string(jobId));
  walkView(budgetLines, [&] {
    if (codes_.selects(JCC.CostCode) && takesCostType(definition_, JCC.CostType)) listing_.CCQ.addNew(budgetRow(JCC));
  });
}

// The jobs are copied out before any is gathered, because gathering reads JCHeader again
// (readJobFigures) and fills its buffer anew.
std::deque<JCHeaderRecord> DetailGatherer::selectedJobs() const {
  std::deque<JCHeaderRecord> jobs;
  jobs_.forEach([&jobs](const JCHeaderRecord& job) {
    jobs.push_back(job);
    return true;
  });
  return jobs;
}

// Adds no budget rows of its own, unlike gatherJobAlone, so CCQ should already hold them. The stop
// that always answers false makes walkJob run each job to its end.
void DetailGatherer::gatherAll() {
  for (const JCHeaderRecord& job : selectedJobs()) {
    beginJob(job);
    (void)walkJob([] { return false; });
  }
}

// Returns false when `stop` ended the walk before the job's last pair; the listing then holds only
// the pairs gathered so far.
bool DetailGatherer::gatherJobAlone(const JCHeaderRecord& job, const std::function<bool()>& stop) {
  addBudgetRows(job.JobID.str());
  beginJob(job);
  return walkJob(stop);
}

void DetailGatherer::takeCodeQueue(DetailListing& made, std::size_t pairsTotal) {
  // Swapped, not copied: `made` is left with the rows this listing held before.
  std::swap(listing_.CCQ, made.CCQ);
  progress_.pairsTotal = pairsTotal;
}

void DetailGatherer::takeHelpedCodes(std::vector<CodeRow>&& codes) {
  listing_.addCodes(std::move(codes));
}

void DetailGatherer::takeHelped(JobRows&& job, const GatherProgress& ended, std::size_t pairs) {
  listing_.addJob(std::move(job));
  progress_.pairsDone += pairs;
  // Without a finished pair the rows are still taken, but the progress keeps the position it had.
  if (pairs == 0) return;
  progress_.jobId = ended.jobId;
  progress_.entryMask = ended.entryMask;
  progress_.recordId = ended.recordId;
  progress_.fiscalPeriod = ended.fiscalPeriod;
}

void DetailGatherer::beginJob(const JCHeaderRecord& job) {
  if (definition_.TYPEINCOME == 1 || definition_.SUPPRESSJOBNAME == 1) gatherIncomeAndReceipts(job);
  // The job's budget lines are taken at once: the ledger and the sources of
  // each pair are read with the same buffers between two slices.
  walk_.clear();
  walkAt_ = 0;
  // An empty lastCode_ equals no code, not even a blank one. Without the reset, a job that begins
  // with the code the last job ended on would lose that pair.
  lastCode_.reset();
  // Of a budget line, only what the pairs' gathering reads: a line has over
  // a hundred fields.
  vlt::data::View budgetLines(JCCost);
  // walkJob compares a line only with the code before it, so lines of one code must stand side by
  // side, hence this order.
  budgetLines.order(JCCost.KEYJOBCODETYPE)
      .range(&JCCostRecord::JobID, job.JobID.str())
      .project(&JCCostRecord::JobID, &JCCostRecord::EntryMask, &JCCostRecord::CostCode, &JCCostRecord::UnitName,
               &JCCostRecord::Description);
  walkView(budgetLines, [&] { walk_.push_back(JCC); });
}

// Gathers the job's pairs from walkAt_ on and returns true at the end, or false when `sliceOver`
// asks for a break. With codes 100, 100, 200, the first line is gathered and the second skipped; a
// break at the third returns false with walkAt_ at 2, and the next call goes on with 200.
bool DetailGatherer::walkJob(const std::function<bool()>& sliceOver) {
  for (; walkAt_ < walk_.size(); ++walkAt_) {
    const JCCostRecord& line = walk_[walkAt_];
    if (!codes_.selects(line.CostCode)) continue;
    const std::string code = vlt::clip(line.CostCode.str());
    if (lastCode_ == code) continue;
    // Asked before lastCode_ and the counts change, so that an interrupted pair is neither skipped
    // nor counted twice when the walk resumes.
    if (sliceOver()) return false;
    lastCode_ = code;
    progress_.jobId = vlt::clip(line.JobID.str());
    progress_.entryMask = vlt::clip(line.EntryMask.str());
    ++progress_.pairsDone;
    gatherLedgerLines(line);
    gatherUnposted(line);
    gatherOpenPurchaseOrders(line);
  }
  return true;
}

void DetailGatherer::gatherLedgerLines(const JCCostRecord& walked) {
  // Texts are tested first because SumsAndTexts already includes the payroll parts that separate
  // overtime needs.
  const PostedLineFields fields = lineTexts_                          ? PostedLineFields::SumsAndTexts
                                  : listing_.SeparateOvertime != 0 ? PostedLineFields::TotalsAndParts
                                                                   : PostedLineFields::Totals;
  forEachPostedLine(walked.JobID.str(), walked.CostCode.str(), fields, ledger_, [&](const GLTransRecord& line) {
    // Noted before the tests, so the progress also moves over lines that are then passed over.
    progress_.recordId = line.RecordID;
    progress_.fiscalPeriod = line.FiscalPeriod.value().toInt64();
    if (!ledger_.passesRanges(line)) return;
    if (codeTypeGroupKey(line.CostCode.str()) == kIncomeKey) return;
    if (!ledger_.passesJournal(line.JournalID.str()) || !takesCostType(definition_, line.CostType) ||
        !groups_.passes(line.GroupCode.str()))
      return;
    addPostedLine(line, walked);
  });
}

// On true the figures are in the JCH buffer, with only the projected fields loaded; take them
// before JCHeader is read again. On false newJobRow keeps a row with just the job's ID.
bool readJobFigures(std::string_view jobId) {
  vlt::data::View header(JCHeader);
  header.order(JCHeader.KEYJOBID)
      .range(&JCHeaderRecord::JobID, jobId)
      .project(&JCHeaderRecord::JobName, &JCHeaderRecord::Billed, &JCHeaderRecord::CurrentContract);
  return header.set() == 0 && header.next() == 0;
}

JobRow DetailGatherer::newJobRow(std::string_view jobId) const {
  JobRow row;
  row.JOBID = jobId;
  if (readJobFigures(jobId)) {
    row.JOBNAME = JCH.JobName;
    row.BILLED = JCH.Billed;
  }
  return row;
}

namespace {

// The parts a labour line lists when overtime is listed apart: regular,
// overtime and premium pay and hours, each with its unit and the suffix of
// its description; a part without pay or hours is left out.
struct LabourPart {
  const char* unit;
  vlt::Decimal pay, hours;
  const char* suffix;
};

// The regular part is what remains, so the parts add up to the line. An amount of 300 for 10
// hours, with 90 for 2 hours of overtime and no premium, gives regular 210 for 8 hours and
// overtime 90 for 2. `amount` and `quantity` must already carry the sign of signedForCost, as the
// parts do. A line with neither pay nor hours gives an empty list.
std::vector<LabourPart> labourParts(const GLTransRecord& line, const vlt::Decimal& amount,
                                    const vlt::Decimal& quantity) {
  const vlt::Decimal overtimePay = signedForCost(line.CreditDebit.str(), line.PRAmountOT);
  const vlt::Decimal premiumPay = signedForCost(line.CreditDebit.str(), line.PRAmountPT);
  const vlt::Decimal overtimeHours = signedForCost(line.CreditDebit.str(), line.PRQuantityOT);
  const vlt::Decimal premiumHours = signedForCost(line.CreditDebit.str(), line.PRQuantityPT);
  std::vector<LabourPart> parts;
  for (LabourPart part : {LabourPart{"Reg Hrs", amount - overtimePay - premiumPay,
                                     quantity - overtimeHours - premiumHours, ": RH"},
                          LabourPart{"Ovt Hrs", overtimePay, overtimeHours, ": OT"},
                          LabourPart{"Prem Hrs", premiumPay, premiumHours, ": PT"}})
    if (!part.pay.isZero() || !part.hours.isZero()) parts.push_back(part);
  return parts;
}

}  // namespace

void DetailGatherer::appendLineRows(const GLTransRecord& line, const std::string& key, bool nameEmployeeRefs) {
  const vlt::Decimal amount = signedForCost(line.CreditDebit.str(), line.Amount);
  const vlt::Decimal quantity = signedForCost(line.CreditDebit.str(), line.SubsidiaryQuantity);
  const bool labour = line.CostType == "L";

  LineRow row;
  row.RECORDID = line.RecordID;
  row.FISCALPERIODLABEL = line.FiscalPeriodLabel;
  row.ACCOUNTNUMBER = line.AccountNumber;
  row.TRANSDATE = line.TransDate;
  row.JOBID = line.JobID;
  row.CODETYPEGROUP = key;
  row.COSTCODE = line.CostCode;
  row.COSTTYPE = line.CostType;
  row.BILLED = line.Billed != 0 ? "Y" : "";
  // Holds for a labour line listed whole; when the line is split, each part puts its own unit in
  // its place.
  if (labour && !line.SubsidiaryQuantity.value().isZero()) row.SUBSIDIARYUNIT = labourUnit(line);
  CostLineText text;
  if (lineTexts_) {
    text = costLineText(records_, line, fullNames(definition_), nameEmployeeRefs);
    row.DESCRIPTION = text.description;
    row.CHECKNO = text.checkNo;
  }
  // The view gatherer counts a listing's equipment lines and labour from
  // the rows' journals, whatever the listing prints.
  row.JOURNALSTRING = journalString(line);
  row.EMPLOYEENUMBER = line.EmployeeID;
  row.PRTRANSID = payrollMarker(line);
  row.AMOUNT = amount;
  row.SUBSIDIARYQUANTITY = quantity;

  if (labour && listing_.SeparateOvertime != 0) {
    for (const LabourPart& part : labourParts(line, amount, quantity)) {
      // Each part starts as a copy of the whole row, so all parts keep the record ID, date and key
      // of their ledger line.
      LineRow split = row;
      split.SUBSIDIARYUNIT = part.unit;
      split.AMOUNT = part.pay;
      split.SUBSIDIARYQUANTITY = part.hours;
      if (lineTexts_) split.DESCRIPTION = withSuffix(text.description, part.suffix);
      listing_.GLQ.append(std::move(split));
    }
  } else {
    listing_.GLQ.append(std::move(row));
  }
}

// Adds as many rows as appendLineRows would for the same line, but with only the keys and the
// employee. A split labour line with overtime and regular pay gives two, and one without pay or
// hours gives none.
void DetailGatherer::appendSummaryRows(const GLTransRecord& line, const std::string& key) {
  LineRow row;
  row.RECORDID = line.RecordID;
  row.TRANSDATE = line.TransDate;
  row.JOBID = line.JobID;
  row.CODETYPEGROUP = key;
  row.EMPLOYEENUMBER = line.EmployeeID;
  std::size_t rows = 1;
  if (line.CostType == "L" && listing_.SeparateOvertime != 0)
    rows = labourParts(line, signedForCost(line.CreditDebit.str(), line.Amount),
                       signedForCost(line.CreditDebit.str(), line.SubsidiaryQuantity))
               .size();
  // All rows but the last are copies and the last is moved: three parts make two copies and one
  // move.
  for (std::size_t part = 1; part < rows; ++part) listing_.GLQ.append(row);
  if (rows != 0) listing_.GLQ.append(std::move(row));
}

// Enters one ledger line in three places: its rows in GLQ, the sums of its job and the sums of its
// code row in CCQ.
void DetailGatherer::addPostedLine(const GLTransRecord& line, const JCCostRecord& walked) {
  const std::string key =
      codeTypeGroupKey(joinCodeTypeGroup(line.CostCode.str(), line.CostType.str(), line.GroupCode.str()));
  // Must come before the rows are appended. A line already listed leaves here whole, so its
  // amounts do not enter the job and code sums a second time.
  if (listing_.GLQ.find(lineKeyOf(line.JobID.str(), key, line.TransDate, line.RecordID))) return;
  if (lineTexts_)
    appendLineRows(line, key, true);
  else
    appendSummaryRows(line, key);

  const vlt::Decimal amount = signedForCost(line.CreditDebit.str(), line.Amount);
  const vlt::Decimal quantity = signedForCost(line.CreditDebit.str(), line.SubsidiaryQuantity);
  const bool labour = line.CostType == "L";
  const bool equipment = vlt::clip(line.JournalID.str()) == "E/C";
  addToJob(line.JobID.str(), [&](JobRow& job) {
    // A line without a cost type stays out of the job's amount, though its quantity still counts
    // and its code row below takes both.
    if (!vlt::clip(line.CostType.str()).empty()) job.AMOUNT += amount;
    if (labour) {
      job.LABORQUANTITY += quantity;
      job.LABORAMOUNT += amount;
    }
    job.SUBSIDIARYQUANTITY += quantity;
    if (equipment) ++job.EQTOTAL;
  });
  // The row maker leaves the sums untouched; the line's amount and quantity enter through the
  // second function, which a new row needs as much as a found one.
  listing_.CCQ.merge(
      codeKeyOf(line.JobID.str(), key),
      [&] {
        CodeRow code;
        code.JOBID = line.JobID;
        code.CODETYPEGROUP = key;
        code.DESCRIPTION = codeDescription(line.JobID.str(), key, line.CostCode.str(), walked);
        // `walked` is the budget line that walkJob took for this code, so rows made here for other
        // cost types of the code get its unit too.
        code.UNIT = unitOrUnits(walked.UnitName);
        code.COSTCODE = line.CostCode;
        code.COSTTYPE = line.CostType;
        return code;
      },
      [&](CodeRow& code) {
        code.AMOUNT += amount;
        code.SUBSIDIARYQUANTITY += quantity;
        if (equipment) ++code.EQTOTAL;
        code.NODETAIL = 0;
      });
}

}  // namespace vltjc::detail_listing
