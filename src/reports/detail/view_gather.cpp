// The view-based gathering: the ledger read once through a view that joins
// each line to its records, the lines chosen by the definition's line filter,
// and the job and code sums counted once everything is listed.
//
// The view is ordered by the key whose leading field the filter limits first
// (jobs, fiscal periods or dates) and given that field's range, so the store
// reads only that part of the ledger; the filter's other clauses are tested
// in code on each joined line.
#include <set>

#include "calc/walk.h"
#include "platform/runtime/text.h"
#include "reports/detail/detail_gatherer.h"
#include "reports/detail/line_descriptions.h"

namespace vltjc::detail_listing {

using namespace vlt::tables;

namespace {

// The ledger joined to its records; nullptr when a table of the view cannot
// be opened.
std::unique_ptr<vlt::data::View> joinedLedger(const DetailLineFilter& filter, FilterPass pass) {
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{
           &GLTrans, &JCCost, &JCHeader, &ARCust, &JCCode, &APVendor, &PREmp, &APInv, &PRTRANS})
    if (file->ensureOpen() != 0) return nullptr;
  auto view = std::make_unique<vlt::data::View>(GLTrans);
  view->outerJoin(JCCost, JCCost.KEYRECORDID, &GLTransRecord::SubsidiaryCode)
      .outerJoin(JCHeader, JCHeader.KEYJOBID, &JCCostRecord::JobID)
      .outerJoin(ARCust, ARCust.KEYCUSTOMERID, &JCHeaderRecord::CustomerID)
      .outerJoin(JCCode, JCCode.KEYCOSTCODE, &JCCostRecord::CostCode)
      .outerJoin(APVendor, APVendor.KEYVENDORID, &GLTransRecord::VendorID)
      .outerJoin(PREmp, PREmp.KEYEMPLOYEEID, &GLTransRecord::EmployeeID)
      .outerJoin(APInv, APInv.KEYINVOICEID, &GLTransRecord::APInvoiceID)
      .outerJoin(PRTRANS, PRTRANS.KEYTRANSID, &GLTransRecord::PRTransIID);
  // Of the joined records only what the filter and the rows read; the
  // ledger line whole. A job record is wide, and a line read whole with all
  // its joined records costs several times its own size.
  view->project(&JCCostRecord::RecordID, &JCCostRecord::JobID, &JCCostRecord::EntryMask, &JCCostRecord::CostCode,
                &JCCostRecord::Description)
      .project(&JCHeaderRecord::JobID, &JCHeaderRecord::JobName, &JCHeaderRecord::Billed,
               &JCHeaderRecord::CurrentContract, &JCHeaderRecord::CustomerID, &JCHeaderRecord::Closed,
               &JCHeaderRecord::Active, &JCHeaderRecord::Category, &JCHeaderRecord::BillingType,
               &JCHeaderRecord::DepartmentID)
      .project(&JCHeaderRecord::CreationDate, &JCHeaderRecord::BeginConstDate, &JCHeaderRecord::EstimatedCompletionDate,
               &JCHeaderRecord::SubstantialCompletionDate, &JCHeaderRecord::CompletionDate,
               &JCHeaderRecord::ArchitectContractDate, &JCHeaderRecord::LastAppDate, &JCHeaderRecord::LoanDate,
               &JCHeaderRecord::LoanDueDate, &JCHeaderRecord::LastBillingDate, &JCHeaderRecord::DateClosed)
      .project(&ARCustRecord::CustomerID, &JCCodeRecord::CostCode, &JCCodeRecord::Description,
               &APVendorRecord::VendorID, &PREmpRecord::EMPLOYEEID, &APInvRecord::InvoiceID, &PRTRANSRecord::TransID);
  switch (filter.lead()) {
    case ViewLead::Jobs: view->order(GLTrans.KEYJOBID); break;
    case ViewLead::FiscalPeriods: view->order(GLTrans.KEYFISCALPERIOD); break;
    case ViewLead::Dates: view->order(GLTrans.KEYTRANSDATE); break;
  }
  for (const vlt::data::FieldTest& test : filter.leadTests()) view->where(test);
  // The store passes over other ledgers' lines, and in the income pass over
  // every line but the income code's, before it hands them out; the filter
  // tests them again.
  view->where(vlt::data::eq(&GLTransRecord::SubsidiaryID, std::string("J")));
  if (pass == FilterPass::Income) view->where(vlt::data::eq(&GLTransRecord::CostCode, std::string(kIncomeKey)));
  return view;
}

// The key a view line is listed under: its own code-type-group, the income
// key when that is blank or zeros and the line has no cost type.
std::string viewLineKey(const GLTransRecord& line) {
  const std::string clipped = vlt::clip(line.CodeTypeGroup.str());
  if (clipped.find_first_not_of('0') == std::string::npos && vlt::clip(line.CostType.str()).empty())
    return std::string(kIncomeKey);
  return clipped;
}

// A cash receipt of the income code belongs to the receipt queues (the
// income pass hands it there); listed as a cost line too it would count
// twice.
bool isReceiptLine(const GLTransRecord& line) {
  return vlt::clip(line.JournalID.str()) == "C/R" && vlt::compareText(line.CostCode.str(), kIncomeKey) == 0;
}

bool onlyZeros(std::string_view code) {
  const std::string clipped = vlt::clip(code);
  return clipped.find_first_not_of('0') == std::string::npos;
}

}  // namespace

std::string DetailGatherer::openView() {
  const DetailLineFilter filter = BuildDetailFilter(definition_, listedJobs_, listing_.QGroupCode, FilterPass::Main);
  progress_.linesRead = 0;
  progress_.linesTotal = GLTrans.records() > 0 ? static_cast<std::size_t>(GLTrans.records()) : 0;
  view_ = joinedLedger(filter, FilterPass::Main);
  viewFilter_ = filter;
  if (view_ && view_->set() != 0) view_.reset();
  return filter.describe();
}

bool DetailGatherer::readView(const std::function<bool()>& sliceOver) {
  if (!view_) return true;
  while (!sliceOver()) {
    if (view_->next() != 0) {
      view_.reset();
      return true;
    }
    // The row's records are copied at once: describing the line reads other
    // records of the same tables.
    const GLTransRecord line = GLT;
    const JCCostRecord budget = JCC;
    const JCHeaderRecord job = JCH;
    ++progress_.linesRead;
    progress_.jobId = vlt::clip(budget.JobID.str());
    progress_.entryMask = vlt::clip(budget.EntryMask.str());
    progress_.recordId = line.RecordID;
    progress_.fiscalPeriod = line.FiscalPeriod.value().toInt64();
    if (viewFilter_->passes(line, job) && !isReceiptLine(line)) addViewLine(line, budget, job);
  }
  return false;
}

void DetailGatherer::addViewLine(const GLTransRecord& line, const JCCostRecord& budget, const JCHeaderRecord& job) {
  const std::string key = viewLineKey(line);
  if (listing_.GLQ.find(lineKeyOf(line.JobID.str(), key, line.TransDate, line.RecordID))) return;
  appendLineRows(line, key, false);
  listViewJob(line, job);
  listViewCode(line, key, budget, "Units");
}

void DetailGatherer::listViewJob(const GLTransRecord& line, const JCHeaderRecord& job) {
  if (vlt::clip(line.JobID.str()).empty() || listing_.JQ.find(jobKeyOf(line.JobID.str()))) return;
  JobRow row;
  row.JOBID = line.JobID;
  row.JOBNAME = job.JobName;
  row.BILLED = job.Billed;
  row.CONTRACT = job.CurrentContract;
  (void)listing_.JQ.addNew(std::move(row));
}

void DetailGatherer::listViewCode(const GLTransRecord& line, const std::string& key, const JCCostRecord& budget,
                                  std::string_view unit) {
  if (listing_.CCQ.find(codeKeyOf(line.JobID.str(), key))) return;
  CodeRow row;
  row.JOBID = line.JobID;
  row.CODETYPEGROUP = key;
  if (onlyZeros(line.CostCode.str()))
    row.DESCRIPTION = kIncomeCategory;
  else if (!vlt::clip(budget.RecordID.str()).empty())
    row.DESCRIPTION = budget.Description;
  else
    row.DESCRIPTION = codeDescription(line.JobID.str(), key, line.CostCode.str(), JCCostRecord{});
  row.UNIT = unit;
  row.COSTCODE = line.CostCode;
  row.COSTTYPE = line.CostType;
  (void)listing_.CCQ.addNew(std::move(row));
}

void DetailGatherer::finishView() {
  view_.reset();
  if (definition_.TYPEINCOME == 1 || definition_.SUPPRESSJOBNAME == 1) gatherViewIncomeAndReceipts();
  gatherViewSources();
  finishViewJobs();
}

void DetailGatherer::gatherViewIncomeAndReceipts() {
  const DetailLineFilter filter =
      BuildDetailFilter(definition_, listedJobs_, listing_.QGroupCode, FilterPass::Income);
  std::unique_ptr<vlt::data::View> view = joinedLedger(filter, FilterPass::Income);
  if (!view || view->set() != 0) return;
  while (view->next() == 0) {
    const GLTransRecord line = GLT;
    const JCCostRecord budget = JCC;
    const JCHeaderRecord job = JCH;
    ++progress_.linesRead;
    progress_.recordId = line.RecordID;
    progress_.fiscalPeriod = line.FiscalPeriod.value().toInt64();
    if (!filter.passes(line, job)) continue;
    if (vlt::clip(line.JournalID.str()) == "C/R") {
      if (definition_.SUPPRESSJOBNAME == 1) addReceiptLine(line);
      continue;
    }
    if (definition_.TYPEINCOME == 1) addViewIncomeLine(line, budget, job);
  }
  view.reset();
  if (definition_.SUPPRESSJOBNAME != 1) return;
  std::vector<std::string> jobs;
  for (const JobRow& row : listing_.JQ.rows()) jobs.push_back(row.JOBID.str());
  for (const std::string& id : jobs) {
    JCHeaderRecord job{};
    job.JobID = id;
    gatherCashReceipts(job);
  }
}

void DetailGatherer::addViewIncomeLine(const GLTransRecord& line, const JCCostRecord& budget,
                                       const JCHeaderRecord& job) {
  const std::string key = viewLineKey(line);
  // The main pass lists an income line its cost-type clause lets through.
  if (listing_.GLQ.find(lineKeyOf(line.JobID.str(), key, line.TransDate, line.RecordID))) return;
  appendIncomeRow(line, key);
  listViewJob(line, job);
  listViewCode(line, key, budget, {});
}

void DetailGatherer::gatherViewSources() {
  const bool unposted = definition_.SELECTMANAGER == 1 || definition_.SELECTMANAGER == 2 ||
                        definition_.SELECTSUPERVISOR == 1 || definition_.SELECTSUPERVISOR == 2;
  const bool orders = definition_.ACTIVITYSTATUS == "1";
  if (!unposted && !orders) return;
  viewSources_ = true;
  for (const auto& [pair, first] : budgetPairs_) {
    JCCostRecord walked{};
    walked.JobID = std::get<0>(pair);
    walked.CostCode = std::get<1>(pair);
    walked.UnitName = first.unit;
    walked.Description = first.description;
    if (!listing_.JQ.find(jobKeyOf(std::get<0>(pair)))) continue;
    gatherUnposted(walked);
    gatherOpenPurchaseOrders(walked);
  }
  viewSources_ = false;
}

void DetailGatherer::finishViewJobs() {
  // Which jobs stay: the user-defined and manager tests on the job itself.
  std::set<std::string> failing;
  for (const JobRow& row : listing_.JQ.rows()) {
    JCHeader.clear();
    JCH.JobID = row.JOBID;
    if (JCHeader.fetch(JCHeader.KEYJOBID) != 0) {
      JCHeader.clear();
      JCH.JobID = row.JOBID;
    }
    const JCHeaderRecord job = JCH;
    if (!jobs_.matchesUserFields(job) || !jobs_.byManagers(job)) failing.insert(vlt::clip(row.JOBID.str()));
  }
  if (!failing.empty()) {
    auto stays = [&failing](std::string_view job) { return failing.count(vlt::clip(job)) == 0; };
    listing_.JQ.keepOnly([&](const JobRow& row) { return stays(row.JOBID.str()); });
    listing_.CCQ.keepOnly([&](const CodeRow& row) { return stays(row.JOBID.str()); });
    listing_.GLQ.keepOnly([&](const LineRow& row) { return stays(row.JOBID.str()); });
  }

  // Every listed row counts: its code's and its job's sums.
  struct Sums {
    vlt::Decimal amount, quantity;
    std::uint32_t equipment = 0;
    bool any = false;
  };
  std::map<CodeKey, Sums> byCode;
  std::map<JobKey, std::pair<vlt::Decimal, vlt::Decimal>> labour;
  for (const LineRow& row : listing_.GLQ.rows()) {
    Sums& sums = byCode[codeKeyOf(row.JOBID.str(), row.CODETYPEGROUP.str())];
    sums.amount += row.AMOUNT.value();
    sums.quantity += row.SUBSIDIARYQUANTITY.value();
    sums.any = true;
    const std::string journal = row.JOURNALSTRING.str();
    if (journal.rfind("E/C", 0) == 0) ++sums.equipment;
    if (journal.rfind("P/R", 0) == 0) {
      auto& [amount, quantity] = labour[jobKeyOf(row.JOBID.str())];
      amount += row.AMOUNT.value();
      quantity += row.SUBSIDIARYQUANTITY.value();
    }
  }
  std::map<JobKey, JobRow> jobSums;
  listing_.CCQ.forEach([&](CodeRow& code) {
    JobRow& job = jobSums[jobKeyOf(code.JOBID.str())];
    job.COST += code.COSTTODATE.value();
    const auto found = byCode.find(codeKeyOf(code.JOBID.str(), code.CODETYPEGROUP.str()));
    if (found == byCode.end()) return;
    const Sums& sums = found->second;
    code.AMOUNT += sums.amount;
    code.SUBSIDIARYQUANTITY += sums.quantity;
    code.EQTOTAL += sums.equipment;
    code.NODETAIL = 0;
    job.AMOUNT += sums.amount;
    job.SUBSIDIARYQUANTITY += sums.quantity;
    // Two budget lines of one key share a row and count its lines once.
    byCode.erase(found);
  });
  listing_.JQ.forEach([&](JobRow& row) {
    const JobKey key = jobKeyOf(row.JOBID.str());
    if (const auto found = jobSums.find(key); found != jobSums.end()) {
      row.COST = found->second.COST.value();
      row.AMOUNT = found->second.AMOUNT.value();
      row.SUBSIDIARYQUANTITY = found->second.SUBSIDIARYQUANTITY.value();
    }
    if (const auto found = labour.find(key); found != labour.end()) {
      row.LABORAMOUNT = found->second.first;
      row.LABORQUANTITY = found->second.second;
    }
    if (definition_.SELECTEDDATES != 0 && definition_.DATETO != 0)
      row.CONTRACT = row.CONTRACT.value() - lateChangeOrders(key, definition_.DATETO);
    row.GROSSPROFIT = row.BILLED.value() - row.COST.value();
    row.GROSSPROFITPER =
        row.BILLED.value().isZero() ? 0.0 : row.GROSSPROFIT.value().toDouble() / row.BILLED.value().toDouble() * 100.0;
  });
}

}  // namespace vltjc::detail_listing
