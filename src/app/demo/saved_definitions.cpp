#include "app/demo/saved_definitions.h"

#include <algorithm>

#include "app/demo/calendar.h"
#include "app/demo/job.h"
#include "bonding/bonding_definition.h"
#include "changeorders/co_listing_definition.h"
#include "fieldreports/field_report_definition.h"

#include "reportdefs/detail_listing_definition.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/summary_definition.h"
#include "reportdefs/unit_price_definition.h"
#include "reportdefs/universal_codes.h"
#include "reports/listings/code_listing.h"
#include "reports/listings/equipment_usage.h"
#include "reports/listings/job_listing.h"
#include "reports/listings/job_totals_by_class.h"
#include "scheduling/schedule_report_definition.h"

namespace vltjc::demo {

namespace {

using namespace vlt::tables;

// A definition as its form primes it for the administrator, titled and
// saved today.
JCLimitsRecord titled(JCLimitsRecord d, const char* title) {
  d.ReportTitle = title;
  d.MODIFYDATE = calendar::asOf();
  return d;
}

// A definition of a kind whose form primes nothing, saved by the
// administrator today.
JCLimitsRecord ofKind(std::string_view kind, const char* title) {
  JCLimitsRecord d{};
  d.REPORT = std::string(kind);
  d.USERID = "ADM";
  return titled(d, title);
}

// A job of a "List" choice: row `recordId` of the list of `owner`'s
// definition `limitId`.
LIMLISTRecord listedJob(std::uint32_t recordId, std::string_view owner, std::uint32_t limitId, const std::string& job) {
  LIMLISTRecord row{};
  row.RecordID = recordId;
  row.TableName = std::string(owner);
  row.LimitID = static_cast<std::int32_t>(limitId);
  row.LimitType = list_type::Jobs;
  row.StringValue = job;
  return row;
}

// The definition form's defaults ("Load Defaults": all cost types, cost-code
// order, detail level, inactive jobs included) in report format "B".
JCLimitsRecord analysis(const char* title, char format) {
  JCLimitsRecord d = titled(newAnalysisDefinition("ADM"), title);
  reportFormat(d) = format;
  return d;
}

JCLimitsRecord costVsBudget(const char* title) { return analysis(title, 'B'); }

// A new change-order listing definition as its form primes it.
JCLimitsRecord changeOrderListing(const char* title) { return titled(newChangeOrderListing("ADM"), title); }

// A summary definition of the given type, with the summary form's bar colour.
JCLimitsRecord summaryDefinition(const char* title, const char* type) {
  JCLimitsRecord d = ofKind(kSummaryReport, title);
  summary::summaryType(d) = type;
  summary::barColor(d) = kDefaultBarColor;
  return d;
}

// Numbers the definition in the order the demo makes them.
std::uint32_t keep(SavedDefinitions& out, JCLimitsRecord definition) {
  definition.LimitID = static_cast<std::uint32_t>(out.definitions.size() + 1);
  out.definitions.push_back(std::move(definition));
  return out.definitions.back().LimitID;
}

}  // namespace

SavedDefinitions savedDefinitions(int jobs, std::int32_t chartStart) {
  SavedDefinitions out;

  JCLimitsRecord all = costVsBudget("Cost vs Budget - All Jobs");
  all.COLORBARS = 1;
  keep(out, all);

  JCLimitsRecord extended = costVsBudget("Cost vs Budget - Extended, First Jobs");
  extended.SELECTEDJOBS = kSelectRange;
  extended.JobFrom = jobId(0);
  extended.JobTo = jobId(std::min(jobs, 10) - 1);
  extended.PRINTAMOUNTS = 1;
  extended.JCJOURNAL = 1;
  extended.CRJOURNAL = 1;
  extended.CHANGEORDERDETAIL = 1;
  extended.PAGINATEJOBS = 1;
  extended.COLORCODING = 1;
  keep(out, extended);

  JCLimitsRecord listed = costVsBudget("Cost vs Budget - Three Jobs, Second Year");
  listed.SELECTEDJOBS = kSelectList;
  listed.SELECTEDDATES = 1;
  listed.DATEFROM = calendar::periodStart(13);
  listed.DATETO = calendar::asOf();
  listed.PRINTORDER = 'G';
  listed.CHANGEORDERDETAIL = 1;
  listed.PRINTAMOUNTS = 1;
  const std::uint32_t listedId = keep(out, listed);
  std::uint32_t row = 0;
  for (const int index : {1, 2, 4})
    if (index < jobs) out.listRows.push_back(listedJob(++row, kLimitsOwner, listedId, jobId(index)));

  JCLimitsRecord summary = costVsBudget("Cost vs Budget - Summary, Landscape");
  summary.DETAILSUMMARY = "S";
  summary.ORIENTATION = 'L';
  summary.SJOURNAL = 1;
  summary.COLORBARS = 1;
  keep(out, summary);

  JCLimitsRecord detail = changeOrderListing("Change Orders - Detail, All Jobs");
  includeChangeOrderDescription(detail) = 1;
  includeChangeOrderNotes(detail) = 1;
  includeCostDetailDescription(detail) = 1;
  keep(out, detail);

  JCLimitsRecord phases = changeOrderListing("Change Orders - Summary by Billing Phase");
  phases.DETAILSUMMARY = "S";
  phases.ORIENTATION = 'L';
  byBillingPhase(phases) = 1;
  phases.SELECTEDJOBS = kSelectRange;
  phases.JobFrom = jobId(0);
  phases.JobTo = jobId(std::min(jobs, 20) - 1);
  keep(out, phases);

  JCLimitsRecord complete = analysis("Complete - All Jobs", 'A');
  complete.JCJOURNAL = 1;
  complete.CRJOURNAL = 1;
  complete.COSTTYPESUMMARY = 1;
  complete.COLORBARS = 1;
  keep(out, complete);

  JCLimitsRecord manager = analysis("Job Manager - Group Code Order", 'C');
  manager.PRINTORDER = 'G';
  manager.SELECTEDJOBS = kSelectRange;
  manager.JobFrom = jobId(0);
  manager.JobTo = jobId(std::min(jobs, 10) - 1);
  manager.COSTTYPESUMMARY = 1;
  keep(out, manager);

  JCLimitsRecord wip = summaryDefinition("WIP by Manager - All Jobs", "G");
  summary::readabilityBars(wip) = 1;
  summary::colorCodingByStatus(wip) = 1;
  keep(out, wip);

  JCLimitsRecord wipYear = summaryDefinition("WIP by Manager - Second Year, Unposted", "G");
  summary::selectDates(wipYear) = 1;
  wipYear.DATEFROM = calendar::periodStart(13);
  wipYear.DATETO = calendar::asOf();
  summary::costsFromUnpostedTimesheets(wipYear) = 1;
  summary::costsFromUnpostedInvoices(wipYear) = 2;
  summary::incomeFromUnpostedBillings(wipYear) = 1;
  keep(out, wipYear);

  JCLimitsRecord position = analysis("Job Position - All Jobs, Extended", 'F');
  extendedHeaders(position) = 1;
  extendedFooters(position) = 1;
  includeNotes(position) = 1;
  readabilityBars(position) = 1;
  keep(out, position);

  JCLimitsRecord positionSummary = analysis("Job Position - Group Summary, Landscape", 'F');
  positionSummary.DETAILSUMMARY = "S";
  positionSummary.PRINTORDER = 'G';
  positionSummary.ORIENTATION = 'L';
  keep(out, positionSummary);

  JCLimitsRecord status = analysis("Job Status - All Jobs, with Notes", 'L');
  status.PRINTNOTES = 1;
  status.COLORBARS = 1;
  keep(out, status);

  JCLimitsRecord comparison = analysis("Comparison - Detail, Extended", 'G');
  comparison.JCJOURNAL = 1;
  comparison.CRJOURNAL = 1;
  comparison.COSTTYPESUMMARY = 1;
  comparison.COLORBARS = 1;
  keep(out, comparison);

  JCLimitsRecord comparisonSummary = analysis("Comparison - Summary, Landscape", 'G');
  comparisonSummary.DETAILSUMMARY = "S";
  comparisonSummary.ORIENTATION = 'L';
  comparisonSummary.COSTTYPESUMMARY = 1;
  keep(out, comparisonSummary);

  JCLimitsRecord revision = analysis("Budget Revision - First Jobs", 'E');
  revision.SELECTEDJOBS = kSelectRange;
  revision.JobFrom = jobId(0);
  revision.JobTo = jobId(std::min(jobs, 10) - 1);
  revision.CHANGEORDERDETAIL = 1;
  revision.COSTTYPESUMMARY = 1;
  keep(out, revision);

  JCLimitsRecord budget = analysis("Job Budget Listing - All Jobs", 'Q');
  budget.JCJOURNAL = 1;
  budget.CRJOURNAL = 1;
  budget.CHANGEORDERDETAIL = 1;
  budget.COLORBARS = 1;
  keep(out, budget);

  // The jobs' notes (every seventh job has some) with their codes.
  JCLimitsRecord codes = analysis("Budgeted Cost Codes - With Notes", 'R');
  codes.PRINTNOTES = 1;
  codes.PAGINATEJOBS = 1;
  codes.COLORCODING = 1;
  keep(out, codes);

  JCLimitsRecord blended = summaryDefinition("Blended - by Job Name, Unposted Costs", "H");
  summary::sortByJobName(blended) = 1;
  summary::costsFromUnpostedTimesheets(blended) = 1;
  summary::costsFromUnpostedInvoices(blended) = 2;
  summary::includeCommittedCosts(blended) = 1;
  summary::readabilityBars(blended) = 1;
  summary::colorCodingByStatus(blended) = 1;
  keep(out, blended);

  JCLimitsRecord blendedYear = summaryDefinition("Blended Summary - Second Year", "H");
  summary::selectDates(blendedYear) = 1;
  blendedYear.DATEFROM = calendar::periodStart(13);
  blendedYear.DATETO = calendar::asOf();
  keep(out, blendedYear);

  JCLimitsRecord openJobs = summaryDefinition("Open Jobs - Costs and Incomes, Overheads", "F");
  summary::overheadPercentages(openJobs) = "015020025010012014018022026005007009";
  summary::colorCodingByStatus(openJobs) = 1;
  keep(out, openJobs);

  JCLimitsRecord listing = summaryDefinition("WIP Listing - by Class, Change Orders", "E");
  summary::groupByClassification(listing) = 1;
  summary::includeChangeOrders(listing) = 1;
  summary::includeNotes(listing) = 1;
  summary::readabilityBars(listing) = 1;
  summary::colorCodingByStatus(listing) = 1;
  keep(out, listing);

  JCLimitsRecord listingYear = summaryDefinition("WIP Listing - MTD and YTD, Landscape", "E");
  summary::monthAndYearFigures(listingYear) = 1;
  summary::costsFromUnpostedTimesheets(listingYear) = 1;
  summary::costsFromUnpostedInvoices(listingYear) = 1;
  summary::incomeFromUnpostedBillings(listingYear) = 1;
  summary::orientation(listingYear) = 'L';
  keep(out, listingYear);

  JCLimitsRecord custom = summaryDefinition("Work in Progress - Custom Listing", "E");
  summary::customWipListing(custom) = 1;
  summary::groupByClassification(custom) = 1;
  summary::readabilityBars(custom) = 1;
  keep(out, custom);

  // The schedule charts, printed for a job named when they are run.
  JCLimitsRecord network = newCriticalPathDefinition("ADM", calendar::asOf());
  network.ReportTitle = "Network Diagram - Letter Landscape";
  keep(out, network);

  JCLimitsRecord early = newCriticalPathDefinition("ADM", calendar::asOf());
  early.ReportTitle = "Early Start Bar Chart - Legal, From Date";
  early.ANALYSISTYPE = schedule_chart_type::EarlyStart;
  early.PAGINATEJOBS = kLegalPaper;
  early.ORIENTATION = 'P';
  early.SELECTEDDATES = 1;
  early.DATEFROM = chartStart;
  keep(out, early);

  JCLimitsRecord late = newCriticalPathDefinition("ADM", calendar::asOf());
  late.ReportTitle = "Late Start Bar Chart - Letter Portrait";
  late.ANALYSISTYPE = schedule_chart_type::LateStart;
  late.ORIENTATION = 'P';
  keep(out, late);

  // Cost against what was billed, by cost type, with the run's contract
  // summary.
  JCLimitsRecord revenue = analysis("Cost vs Revenue - All Jobs", 'J');
  revenue.COSTTYPESUMMARY = 1;
  revenue.CRJOURNAL = 1;
  keep(out, revenue);

  JCLimitsRecord paid = analysis("Paid vs Unpaid Invoices - First Jobs", 'I');
  paid.SELECTEDJOBS = kSelectRange;
  paid.JobFrom = jobId(0);
  paid.JobTo = jobId(std::min(jobs, 10) - 1);
  paid.JCJOURNAL = 1;
  paid.PRINTORDER = 'G';
  keep(out, paid);

  // The field's worksheet for the first jobs, a page per job with the
  // budgeted quantities beside the lines.
  JCLimitsRecord field = titled(newFieldReport("ADM"), "Field Report Worksheet - First Jobs");
  field.SELECTEDJOBS = 1;
  field.JobFrom = jobId(0);
  field.JobTo = jobId(std::min(jobs, 5) - 1);
  keep(out, field);

  // The financial status (bonding) schedules, one of each format.
  JCLimitsRecord byManager = newBondingDefinition("ADM");
  byManager.ReportTitle = "Financial Status - Short by Manager";
  byManager.EFFECTIVEDATE = calendar::asOf();
  byManager.BONDINGSORT = "M";
  byManager.SELECTEDREF = 1;        // readability bars
  byManager.REFFROM = 0xE6E6E6;     // light grey
  byManager.COLORCODING = 1;
  byManager.JCJOURNAL = 1;          // limit lines in the footer
  contractOverBilled(byManager) = 1;
  costOverProjected(byManager) = 1;
  keep(out, byManager);

  JCLimitsRecord longLetter = newBondingDefinition("ADM");
  longLetter.ReportTitle = "Financial Status - Long, Fiscal Cut-off";
  longLetter.EFFECTIVEDATE = calendar::asOf();
  longLetter.BONDINGFORMAT = "L";
  longLetter.SELECTEDFP = 1;
  longLetter.FPFROM = vlt::Decimal(1);
  longLetter.FPTO = vlt::Decimal(24);
  priorYearsFromJobs(longLetter) = 1;
  longLetter.GJOURNAL = 1;
  longLetter.JCJOURNAL = 1;
  keep(out, longLetter);

  JCLimitsRecord legal = newBondingDefinition("ADM");
  legal.ReportTitle = "Financial Status - Long Legal";
  legal.EFFECTIVEDATE = calendar::asOf();
  legal.BONDINGFORMAT = "1";
  legal.JCJOURNAL = 1;
  keep(out, legal);

  JCLimitsRecord modified = newBondingDefinition("ADM");
  modified.ReportTitle = "Financial Status - Short Modified";
  modified.EFFECTIVEDATE = calendar::asOf();
  modified.BONDINGFORMAT = "C";
  includeCustomerName(modified) = 1;
  modified.ECJOURNAL = 1;  // and its export file, in the company's folder
  modified.JOBLIST = "Financial Status.txt";
  keep(out, modified);

  JCLimitsRecord billingIncome = summaryDefinition("Billings vs. Income - by Class, Unposted", "B");
  summary::groupByClassification(billingIncome) = 1;
  summary::readabilityBars(billingIncome) = 1;
  summary::colorCodingByStatus(billingIncome) = 1;
  summary::incomeFromUnpostedBillings(billingIncome) = 1;
  keep(out, billingIncome);

  // Every job, whatever its status: no status box ticked.
  JCLimitsRecord incomeCost = summaryDefinition("Cost vs. Billing - Every Job by Name", "C");
  summary::sortByJobName(incomeCost) = 1;
  keep(out, incomeCost);

  JCLimitsRecord comprehensive = summaryDefinition("Comprehensive - Five Jobs, Paid Out", "D");
  summary::jobSelection(comprehensive) = kSelectRange;
  comprehensive.JobFrom = jobId(0);
  comprehensive.JobTo = jobId(std::min(jobs, 5) - 1);
  comprehensive.PRJOURNAL = 1;  // "Include Paid Out Amount"
  summary::includeCommittedCosts(comprehensive) = 1;
  keep(out, comprehensive);

  // The job cost detail listings, as their form's "Load Defaults" leaves them.
  JCLimitsRecord detailListing = titled(detail_listing::newDetailListingDefinition("ADM"), "Detail Listing - First Three Jobs");
  detailListing.SELECTEDJOBS = kSelectRange;
  detailListing.JobFrom = jobId(0);
  detailListing.JobTo = jobId(std::min(jobs, 3) - 1);
  detail_listing::includeReceipts(detailListing) = 1;
  detail_listing::printBudgetInfo(detailListing) = 1;
  detail_listing::printTotalsForCostCodeSets(detailListing) = 1;
  detail_listing::printTransactionNotes(detailListing) = 1;
  detail_listing::costsFromUnpostedTimesheets(detailListing) = 1;
  detail_listing::costsFromUnpostedInvoices(detailListing) = 1;
  detail_listing::includeOpenPurchaseOrders(detailListing) = "1";
  detail_listing::detailReadabilityBars(detailListing) = 1;
  keep(out, detailListing);

  JCLimitsRecord summaryListing = titled(detail_listing::newDetailListingDefinition("ADM"), "Summary Listing - All Jobs");
  detail_listing::detailReportFormat(summaryListing) = "S";
  keep(out, summaryListing);

  JCLimitsRecord byEmployee = titled(detail_listing::newDetailListingDefinition("ADM"), "Detail by Employee - First Three Jobs");
  detail_listing::detailReportFormat(byEmployee) = "E";
  byEmployee.SELECTEDJOBS = kSelectRange;
  byEmployee.JobFrom = jobId(0);
  byEmployee.JobTo = jobId(std::min(jobs, 3) - 1);
  detail_listing::includeReceipts(byEmployee) = 1;
  detail_listing::printTransactionNotes(byEmployee) = 1;
  keep(out, byEmployee);

  JCLimitsRecord employeeSummary = titled(detail_listing::newDetailListingDefinition("ADM"), "Summary by Employee - All Jobs");
  detail_listing::detailReportFormat(employeeSummary) = "e";
  keep(out, employeeSummary);

  // Overhead on the labour, material and subcontract costs of every job.
  JCLimitsRecord revisedEstimates = analysis("Revised Estimates - 10% Burden", 'K');
  burdenCostTypes(revisedEstimates) = 1 | 2 | 4;
  burdenPercent(revisedEstimates) = vlt::Decimal(10);
  readabilityBars(revisedEstimates) = 1;
  keep(out, revisedEstimates);

  JCLimitsRecord estimatedActual = analysis("Estimated vs Actual - Page per Job", 'H');
  extendedHeaders(estimatedActual) = 1;
  extendedFooters(estimatedActual) = 1;
  newPageForEachJob(estimatedActual) = 1;
  keep(out, estimatedActual);

  JCLimitsRecord purchaseOrders = analysis("Purchase Order Review - All Jobs", 'D');
  purchaseOrders.COSTTYPESUMMARY = 1;
  readabilityBars(purchaseOrders) = 1;
  keep(out, purchaseOrders);

  JCLimitsRecord costByType = summaryDefinition("Costs by Type - By Classification", "A");
  summary::groupByClassification(costByType) = 1;
  summary::sortByJobName(costByType) = 1;
  summary::colorCodingByStatus(costByType) = 1;
  summary::readabilityBars(costByType) = 1;
  keep(out, costByType);

  // Unit prices from the work put in place: labour on the first jobs by
  // group code, a page per job; equipment over every job.
  JCLimitsRecord labourPrices = titled(newUnitPriceDefinition("ADM"), "Labor Unit Prices - First Jobs");
  labourPrices.SELECTEDJOBS = kSelectRange;
  labourPrices.JobFrom = jobId(0);
  labourPrices.JobTo = jobId(std::min(jobs, 5) - 1);
  labourPrices.SELECTEDGROUPS = "1";
  keep(out, labourPrices);

  JCLimitsRecord equipmentPrices = titled(newUnitPriceDefinition("ADM"), "Equipment Unit Prices - All Jobs");
  summary::summaryType(equipmentPrices) = "E";
  keep(out, equipmentPrices);

  // This fiscal year, ending with the month the books are written up to,
  // and the one before; both job statuses in, as "Load Defaults" leaves them.
  JCLimitsRecord totals = ofKind(kJobTotalsByClass, "Contract Totals - Year Ending This Month");
  totals.DATETO = calendar::asOf();
  totals.SKIP = 1;        // "Include Inactive Jobs"
  totals.UNFINISHED = 1;  // "Include Closed Jobs"
  totals.LOCKED = 1;      // others may print it, not change or delete it
  keep(out, totals);

  // The four dictionaries, the cost codes with their crafts and accounts.
  JCLimitsRecord dictionaries = ofKind(kCodeListing, "Code Listing - Every Dictionary in Full");
  dictionaries.TYPEL = 1;  // "Worker's Comp Craft Codes"
  dictionaries.TYPEM = 1;  // "Certified Payroll Craft Codes"
  dictionaries.TYPES = 1;  // "General Liability Craft Codes"
  dictionaries.TYPEE = 1;  // "Job Cost Codes"
  dictionaries.DETAILSUMMARY = "D";
  dictionaries.PRINTORDER = 'N';
  keep(out, dictionaries);

  JCLimitsRecord quantities = analysis("PO Review with Quantities - First Jobs", 'd');
  quantities.SELECTEDJOBS = kSelectRange;
  quantities.JobFrom = jobId(0);
  quantities.JobTo = jobId(std::min(jobs, 10) - 1);
  quantities.PRINTORDER = 'G';
  extendedHeaders(quantities) = 1;
  extendedFooters(quantities) = 1;
  quantities.CHANGEORDERDETAIL = 1;
  keep(out, quantities);

  JCLimitsRecord commitments = analysis("User Defined - Commitments and Vendors", 'U');
  vlt::tables::ColumnLayout(commitments) = "25Code 60Desc 28CBud 28Cost 28CCost28TCost28OvC  28TOU  60Vend ";
  commitments.NameTo = "Commitments and Vendors by Budget Line";
  keep(out, commitments);

  // What each day of last month cost, by cost type, job by job.
  JCLimitsRecord daily = titled(detail_listing::newDetailListingDefinition("ADM"), "Daily by Cost Code - Last Month");
  detail_listing::detailReportFormat(daily) = "A";
  daily.SELECTEDDATES = 1;
  daily.DATEFROM = calendar::periodStart(calendar::currentPeriod() - 1);
  daily.DATETO = calendar::periodEnd(calendar::currentPeriod() - 1);
  detail_listing::limitDatesBy(daily) = "T";
  keep(out, daily);

  // Every ledger transaction of three jobs under its cost code, with the
  // labour still waiting on unposted time sheets in the codes' costs.
  JCLimitsRecord costSheet = analysis("Job Cost Sheet by Code - Three Jobs", 'O');
  costSheet.SELECTEDJOBS = kSelectList;
  unpostedTimesheets(costSheet) = 1;
  costSheet.PAGINATEJOBS = 1;
  costSheet.COLORBARS = 1;
  const std::uint32_t costSheetId = keep(out, costSheet);
  for (const int index : {0, 2, 4}) {
    if (index >= jobs) continue;
    const auto recordId = static_cast<std::uint32_t>(out.listRows.size() + 1);
    out.listRows.push_back(listedJob(recordId, kLimitsOwner, costSheetId, jobId(index)));
  }

  // What each budget line of the first jobs was invoiced and paid, with
  // cost per square foot.
  JCLimitsRecord payablesSheet = analysis("Job Cost Sheet (A/P) - First Jobs", 'N');
  payablesSheet.SELECTEDJOBS = kSelectRange;
  payablesSheet.JobFrom = jobId(0);
  payablesSheet.JobTo = jobId(std::min(jobs, 5) - 1);
  unpostedTimesheets(payablesSheet) = 1;
  unpostedInvoices(payablesSheet) = 1;
  payablesSheet.COLORBARS = 1;
  keep(out, payablesSheet);

  // Every job's lines in whole units, under its extended heading.
  JCLimitsRecord wholeUnits = analysis("Complete Job Cost - All Jobs", 'P');
  extendedHeaders(wholeUnits) = 1;
  keep(out, wholeUnits);

  // The general-conditions division of the dictionary as insurance and fees.
  JCLimitsRecord trades = analysis("Trade Analysis - Insurance and Fees", 'M');
  trades.SELECTEDACCOUNTS = 1;  // "Separate Insurance && Fees"
  trades.AccountFrom = "010000";
  trades.AccountTo = "019999";
  keep(out, trades);

  // The first jobs' profiles with every section, and every job's name.
  JCLimitsRecord profiles = ofKind(kJobListing, "Job Profiles - First Jobs, Every Section");
  profiles.SELECTEDJOBS = kSelectRange;
  profiles.JobFrom = jobId(0);
  profiles.JobTo = jobId(std::min(jobs, 5) - 1);
  profiles.ORIENTATION = 'C';
  profiles.JOBLIST = "P";
  profiles.SELECTEDAMOUNTS = 1;
  profiles.TYPEL = profiles.SUPPRESSJOBNAME = profiles.TYPEM = profiles.CRJOURNAL = profiles.TYPEG = 1;
  profiles.TYPES = profiles.TYPEE = profiles.TYPEB = profiles.TYPEINCOME = 1;
  profiles.SJOURNAL = profiles.PRJOURNAL = profiles.ECJOURNAL = 1;
  keep(out, profiles);

  JCLimitsRecord names = ofKind(kJobListing, "Job Names - All Jobs");
  names.ORIENTATION = 'C';
  names.JOBLIST = "P";
  names.SELECTEDAMOUNTS = 1;
  keep(out, names);

  // Each machine's use on every job, closed and inactive ones too, over the
  // last three months, line by line with readability bars.
  JCLimitsRecord equipment = ofKind(kEquipmentUsage, "Equipment Usage - Last Three Months");
  equipment.PRINTNOTES = 1;  // "Print Closed Jobs"
  equipment.UNFINISHED = 1;  // "Print Inactive Jobs"
  equipment.SELECTEDDATES = 1;
  equipment.DATEFROM = calendar::periodStart(calendar::currentPeriod() - 3);
  equipment.DATETO = calendar::asOf();
  equipment.DETAILSUMMARY = "E";
  equipment.BONDINGFORMAT = "D";
  equipment.ORIENTATION = 'P';
  equipment.COLORBARS = 1;
  equipment.BarColor = kDefaultBarColor;
  keep(out, equipment);
  return out;
}

UniversalDefinitions universalDefinitions(const std::vector<std::string>& activeJobs, std::uint32_t firstRow) {
  UniversalDefinitions out;
  const auto universal = [&out](std::uint32_t limitId, const char* title, const char* codes) -> APLimitsRecord& {
    APLimitsRecord u{};
    u.LIMITID = limitId;
    u.USERID = "ADM";
    u.REPORT = std::string(kUniversalJobReport);
    u.ReportTitle = title;
    u.MODIFYDATE = calendar::asOf();
    u.LABELFORMAT = "PDF";
    u.ORIENTATION = "P";
    u.REPORTCODES = codes;
    return out.definitions.emplace_back(u);
  };
  APLimitsRecord& monthEnd = universal(1, "Month-End Package", "0810091113");
  monthEnd.SELECTEDJOBS = kSelectList;
  monthEnd.NONJOB = 1;
  std::uint32_t row = firstRow;
  for (const std::string& job : activeJobs) out.listRows.push_back(listedJob(++row, "APLimits", 1, job));
  universal(2, "Company Package", "1008");
  return out;
}

}  // namespace vltjc::demo
