/*
 * Turns a definition record into sentences by testing its fields in a fixed order and appending a
 * line for each that applies. Describer sets the order for the analysis reports and adds the lines
 * particular to them; the describe functions outside it append to a vector the caller passes, so
 * other reports can arrange them differently. Lookups refill the shared buffers of GLFISCAL,
 * ARCust and PREmp, so a caller must not count on the rows it had there. keptLines and
 * descriptionTexts then bring the result to the fixed size and plain strings a report carries.
 */
#include "reportdefs/limit_description.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calc/definition.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/pr.h"
#include "platform/runtime/error.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/text.h"
#include "platform/ui/message.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/company_captions.h"

namespace vltjc {

namespace {

using namespace vlt::tables;
using vlt::clip;

// Goes through an integer so that a number kept as a decimal prints without places: 7.00 gives
// "7".
std::string whole(const vlt::Decimal& value) { return std::to_string(value.toInt64()); }

// The amount as the shared utilities' currency edit writes it: a dollar
// sign, grouped thousands and two places.
std::string currency(const vlt::Decimal& amount) {
  const std::string text = vlt::formatNumber(amount, "@n$-32.2").valueOr(amount.toString());
  // The picture pads on the left to its full width, so leading blanks are cut. For a text of
  // blanks alone find_first_not_of gives npos; the min turns that into the length, and substr
  // returns an empty string instead of throwing.
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

// Expects GLFISCAL to be open already; describeFiscalPeriods sees to that once for both ends of
// the range.
std::string periodLabel(int period) {
  GLFISCAL.clear();
  GLF.FISCALPERIOD = period;
  if (GLFISCAL.fetch(GLFISCALFile::KEYFISCALPERIODUP) != 0) return {};
  return clip(GLF.FISCALPERIODLABEL.str());
}

// Opens ARCust itself, unlike periodLabel, so it can be called on its own. Callers print the
// number beside the name, so a customer that is not found can still be identified.
std::string customerName(std::uint32_t customer) {
  if (ARCust.ensureOpen() != 0) return {};
  ARCust.clear();
  ARC.CustomerID = customer;
  if (ARCust.fetch(ARCustFile::KEYCUSTOMERID) != 0) return {};
  return clip(ARC.CustomerName.str());
}

std::string employeeName(std::int32_t employee) {
  // The sign is tested before the cast, since -1 would turn into 4294967295 and be looked up as an
  // employee.
  if (employee <= 0 || fetchEmployee(static_cast<std::uint32_t>(employee)) != 0) return {};
  return clip(PRE.FULLNAME.str());
}

// Indexed directly by the job-date kind. The empty first entry stands for kind 0, so that kind 1
// finds the job entry dates; a new kind also needs the upper bound in jobDateRangeLine raised.
constexpr std::array<std::string_view, 12> kJobDateLines{
    "",
    "Jobs with Job Entry Dates from",
    "Jobs with Construction Start Dates from",
    "Jobs with Estimated Completion Dates from",
    "Jobs with Substantial Completion Dates from",
    "Jobs with Actual Completion Dates from",
    "Jobs with Contract Dates from",
    "Jobs with Last Application Dates from",
    "Jobs with Loan Dates from",
    "Jobs with Loan Due Dates from",
    "Jobs with Last Billing Dates from",
    "Jobs with Closing Dates from"};

// Made for a single call: it keeps references to the definition and the sources, which must
// outlive it, and lines() moves the collected lines out, so a second call on the same object would
// not start from a known state.
class Describer {
 public:
  Describer(const JCLimitsRecord& definition, const DescriptionSources& sources)
      : d_(definition), sources_(sources), letter_(reportLetter(definition)) {}

  std::vector<DescriptionLine> lines() {
    const bool second = sources_.server == AnalysisServer::Second;
    // The letter alone does not decide: an "O" on the first server keeps the lines that this flag
    // suppresses.
    const bool costSheet = second && letter_ == 'O';
    add("Job Costing > Reports > Analysis Reports");
    add("Report Title: " + d_.ReportTitle.str());
    fiscalPeriods();
    if (d_.SELECTEDDATES == 1) add("Dates: " + descriptionDate(d_.DATEFROM) + " TO " + descriptionDate(d_.DATETO));
    jobs();
    category();
    costCodes();
    groups();
    if (second) jobDates();
    if (!costSheet && d_.FIELDREPORTSCURRENT == 1) add("Field Reports are Current");
    if (d_.PAGINATEJOBS == 1) add("New Page for Each Job");
    if (!costSheet && d_.PRINTORDER == 'G') add("Sorted by Group Code");
    if (!costSheet && d_.CHANGEORDERDETAIL == 1) add("Print Change Order Detail for Current Budgets");
    if (d_.SKIP == 1) add("Includes Inactive Jobs");
    if (d_.PRINTAMOUNTS == 1) add("Includes Closed Jobs");
    if (d_.TYPEINCOME == 1) add(second ? "Excludes Incative Cost Codes" : "Excludes Inactive Cost Codes");
    if (d_.ACTIVITYDATE != 0) add("Activity has occurred since: " + descriptionDate(d_.ACTIVITYDATE));
    if (d_.UNFINISHED == 1) add("Projected Cost is greater than Cost to Date");
    // Zero means no threshold was set. A negative amount is a threshold like any other and adds
    // the line.
    if (!d_.CTDEXCEPTION.value().isZero()) add("Cost to Date is greater than " + currency(d_.CTDEXCEPTION));
    // NAMEFROM is read as a department just when limitsDepartment says the definition uses it so.
    if (limitsDepartment(d_)) add("Department " + clip(d_.NAMEFROM.str()) + " only");
    describeManagers(d_, sources_.restriction, lines_);
    unpostedCosts();
    committedCosts(second);
    if (!second) describeCustomers(d_, lines_);
    if (!second) jobDates();
    billingType();
    describeUserDefinedFilters(d_, lines_);
    if (d_.COLORCODING == 1) add("Open jobs in Black, Inactive jobs in Green, Closed jobs in Red");
    // lines_ is a member, so a plain return would copy it; the move hands the vector over.
    return std::move(lines_);
  }

 private:
  // Builds a DescriptionLine from the text, so the length limit of that type applies here and
  // callers need not measure.
  void add(std::string_view line) { lines_.emplace_back(line); }

  void fiscalPeriods() { describeFiscalPeriods(d_, lines_); }

  void jobs() {
    if (d_.SELECTEDJOBS == kSelectRange) add("Jobs: " + d_.JobFrom.str() + " TO " + d_.JobTo.str());
    if (d_.SELECTEDJOBS != kSelectList) return;
    std::string line = "Jobs:";
    // The listed jobs come from the run's queue, not from the definition. Without a queue the line
    // is still added, as "Jobs:" with nothing after it.
    if (sources_.jobs) {
      for (const JobListEntry& job : *sources_.jobs) line += " " + job.JobID.str();
    }
    add(line);
  }

  void category() { describeCategory(d_, lines_); }

  void costCodes() { describeCostCodes(d_, lines_); }

  void groups() {
    if (!groupsSelected(d_) || d_.Groups.empty()) return;
    // The parentheses are needed: + binds tighter than ?:, so without them the group codes would
    // be joined to the second wording alone. A nonzero GJOURNAL turns the same codes from a
    // selection into an exclusion.
    add((d_.GJOURNAL != 0 ? "Exclude Groups: " : "Include Groups: ") + d_.Groups.str());
  }

  void jobDates() { describeJobDates(d_, lines_); }

  // Timesheets and invoices are set separately, so both lines can appear. In each field 1 counts
  // all unposted entries, 2 leaves out repeating batches, and other values add no line.
  void unpostedCosts() {
    if (d_.UDJOURNAL1 == 1) add("*Cost to Date includes Unposted Timesheets");
    if (d_.UDJOURNAL1 == 2) add("*Cost to Date includes Unposted Timesheets from non-repeating batches");
    if (d_.UDJOURNAL2 == 1) add("*Cost to Date includes Unposted A/P Invoices");
    if (d_.UDJOURNAL2 == 2) add("*Cost to Date includes Unposted A/P Invoices from non-repeating batches");
  }

  // The purchase-order reviews count committed costs as their subject, not as
  // an addition to the cost to date that needs the asterisk's footnote.
  void committedCosts(bool second) {
    if (d_.ECJOURNAL == 0) return;
    const bool review = !second && (letter_ == 'D' || letter_ == 'd');
    add(review ? "Cost to Date includes Committed Costs" : "*Cost to Date includes Committed Costs");
  }

  void billingType() {
    static constexpr std::array<std::string_view, 5> kBillingTypes{
        "", "Auto Job Billing Jobs Only", "Contractor Draw Request Jobs Only", "Unit Price Billing Jobs Only",
        "T&M Billing Jobs Only"};
    // The bounds protect the array access; type 0 and values above 4 add no line.
    if (d_.BillingType >= 1 && d_.BillingType <= 4) add(kBillingTypes[d_.BillingType]);
  }

  const JCLimitsRecord& d_;
  const DescriptionSources& sources_;
  const char letter_;
  std::vector<DescriptionLine> lines_;
};

}  // namespace

std::string descriptionDate(std::int32_t day) { return vlt::formatDate(day, "@d01").valueOr(""); }

void describeFiscalPeriods(const JCLimitsRecord& d, std::vector<DescriptionLine>& lines) {
  if (d.SELECTEDFP != 1) return;
  const std::string from = whole(d.FPFROM), to = whole(d.FPTO);
  std::string fromLabel, toLabel;
  if (GLFISCAL.ensureOpen() == 0) {
    fromLabel = periodLabel(static_cast<int>(d.FPFROM.value().toInt64()));
    toLabel = periodLabel(static_cast<int>(d.FPTO.value().toInt64()));
  } else {
    vlt::ui::Message(vlt::errorText(), "Analysis Report", vlt::ui::Icon::Exclamation);
  }
  // Equal ends give the singular wording with one label, as for 4 to 4; 4 to 6 names both periods,
  // each number followed by its own label.
  if (from != to)
    lines.emplace_back("Fiscal Periods from (" + from + ")" + fromLabel + " to (" + to + ")" + toLabel);
  else
    lines.emplace_back("Fiscal Period (" + from + ")" + fromLabel);
}

void describeCostCodes(const JCLimitsRecord& d, std::vector<DescriptionLine>& lines) {
  if (d.SELECTEDCOSTCODES == kSelectRange)
    lines.emplace_back("Cost Codes: " + d.CostCodeFrom.str() + " TO " + d.CostCodeTo.str());
  if (d.SELECTEDCOSTCODES != kSelectList) return;
  // The heading is written before the rows are read, so a list without rows still leaves "Cost
  // Codes:" in the description.
  std::string line = "Cost Codes:";
  forEachListRow(d.LimitID, list_type::CostCodes, [&line](const LIMLISTRecord& row) { line += " " + row.StringValue.str(); });
  lines.emplace_back(line);
}

void describeCategory(const JCLimitsRecord& d, std::vector<DescriptionLine>& lines) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kCategories{{
      {"C", "Commercial Jobs Only"},
      {"R", "Residential Jobs Only"},
      {"I", "Institutional Jobs Only"},
      {"N", "Industrial Jobs Only"},
      {"G", "Governmental Jobs Only"},
  }};
  // COMPLETEINPROCESS holds the category code here. The codes in the table differ, so at most one
  // line is added, and a blank or unknown code adds none.
  for (const auto& [code, line] : kCategories)
    if (d.COMPLETEINPROCESS.str() == code) lines.emplace_back(line);
}

std::string jobDateRangeLine(int kind, std::int32_t from, std::int32_t to) {
  // Must come before the table access, as the kind comes from a stored field. Kind 6, for example,
  // picks "Jobs with Contract Dates from"; 0 or 12 gives an empty text.
  if (kind < 1 || kind > 11) return {};
  return std::string(kJobDateLines[kind]) + " " + descriptionDate(from) + " to " + descriptionDate(to);
}

void describeJobDates(const JCLimitsRecord& d, std::vector<DescriptionLine>& lines) {
  // The journal fields serve as the job-date kind and range; the two ends are decimals holding day
  // numbers, hence the conversion.
  describeJobDateRange(d.SELECTEDJOURNALS, static_cast<std::int32_t>(d.JOURNALFROM.value().toInt64()),
                       static_cast<std::int32_t>(d.JOURNALTO.value().toInt64()), lines);
}

void describeJobDateRange(int kind, std::int32_t from, std::int32_t to, std::vector<DescriptionLine>& lines) {
  std::string line = jobDateRangeLine(kind, from, to);
  // An empty text is jobDateRangeLine's sign for no kind, and must not become a blank line.
  if (!line.empty()) lines.emplace_back(std::move(line));
}

void describeManagers(const JCLimitsRecord& d, const ManagerRestriction& restriction,
                      std::vector<DescriptionLine>& lines) {
  if (restriction.restricted()) {
    lines.emplace_back(managedJobsOnly(restriction.employeeName));
    // Returning here keeps the definition's own managers out of a restricted run, even when it
    // names some.
    return;
  }
  // Leaves before roleTitles() is asked, since without either manager the titles are not needed.
  if (d.ManagerID == 0 && d.SuperintendentID == 0) return;
  const RoleTitles titles = roleTitles();
  if (d.ManagerID != 0) lines.emplace_back(titles.projectManager + ": " + employeeName(d.ManagerID));
  // The superintendent's name is stored in the definition, while the project manager's is looked
  // up by ID; an employee renamed since then shows the new name just in the manager line.
  if (d.SuperintendentID != 0) lines.emplace_back(titles.superintendent + ": " + clip(d.SuperintendentName.str()));
}

void describeCustomers(const JCLimitsRecord& d, std::vector<DescriptionLine>& lines) {
  if (d.SELECTEDREF == kSelectRange) {
    const std::string first = std::to_string(d.REFFROM), last = std::to_string(d.REFTO);
    // A range from 12 to 12 is written as "Customer: (12)" and the name, without the second
    // lookup.
    if (d.REFFROM != d.REFTO)
      lines.emplace_back("Customers: (" + first + ") " + customerName(d.REFFROM) + " to (" + last + ") " +
                         customerName(d.REFTO));
    else
      lines.emplace_back("Customer: (" + first + ") " + customerName(d.REFFROM));
  }
  if (d.SELECTEDREF != kSelectList) return;
  // The rows are collected first because the wording depends on how many there are: one is named,
  // several are listed by number, and none leaves "Customers:" alone.
  std::vector<std::int32_t> listed;
  forEachListRow(d.LimitID, list_type::Customers,
                 [&listed](const LIMLISTRecord& row) { listed.push_back(row.NumericValue); });
  if (listed.size() == 1) {
    const auto only = static_cast<std::uint32_t>(listed.front());
    lines.emplace_back("Customer: (" + std::to_string(listed.front()) + ") " + customerName(only));
    return;
  }
  std::string line = "Customers:";
  for (const std::int32_t customer : listed) line += " " + std::to_string(customer);
  lines.emplace_back(line);
}

void describeUserDefinedFilters(const JCLimitsRecord& d, std::vector<DescriptionLine>& lines) {
  std::vector<std::pair<bool, LIMLISTRecord>> filters;  // (job filter?, row)
  // One pass without a list type, sorted by LimitType here, keeps the rows of the three kinds in
  // the order they are read instead of grouping them by kind.
  forEachListRow(d.LimitID, {}, [&filters](const LIMLISTRecord& row) {
    if (row.LimitType == list_type::JobUserDefined) filters.emplace_back(true, row);
    if (row.LimitType == list_type::CustomerUserDefined || row.LimitType == list_type::EquipmentUserDefined)
      filters.emplace_back(false, row);
  });
  // Leaves before the caption lookups, which a definition without such filters does not need.
  if (filters.empty()) return;
  const UserDefRecord jobCaptions = userDefinedCaptions("JCHeader");
  const UserDefRecord customerCaptions = userDefinedCaptions("ARCust");
  const UserDefRecord equipmentCaptions = userDefinedCaptions("EQHeader");
  for (const auto& [job, row] : filters) {
    const bool equipment = row.LimitType == list_type::EquipmentUserDefined;
    std::string line = job ? "Job User Defined:" : equipment ? "Equipment User Defined:" : "Customer User Defined:";
    // NumericValue is the number of the user-defined field. For a job row with field 3 captioned
    // "Region" and the value "North" the line reads "Job User Defined: Region = North"; a number
    // outside 1 to 15 has no caption, so just the heading is written.
    if (row.NumericValue >= 1 && row.NumericValue <= 15) {
      const UserDefRecord& captions = job ? jobCaptions : equipment ? equipmentCaptions : customerCaptions;
      line += " " + userDefinedCaption(captions, row.NumericValue) + " = " + row.StringValue.str();
    }
    lines.emplace_back(line);
  }
}

std::vector<DescriptionLine> describeAnalysisDefinition(const JCLimitsRecord& definition,
                                                        const DescriptionSources& sources) {
  return Describer(definition, sources).lines();
}

LimitDescriptionLines keptLines(const std::vector<DescriptionLine>& lines) {
  // The braces blank all slots at once, so with 9 lines the last 5 stay blank; with 20 the loop
  // stops at the size of the array and the last 6 are dropped.
  LimitDescriptionLines kept{};
  for (std::size_t i = 0; i < kept.size() && i < lines.size(); ++i) kept[i] = lines[i];
  return kept;
}

std::vector<std::string> descriptionTexts(const LimitDescriptionLines& lines) {
  std::vector<std::string> texts;
  // Blank slots are passed on too, so the result has one text per slot and a line keeps its
  // position.
  for (const DescriptionLine& line : lines) texts.push_back(line.str());
  return texts;
}

}  // namespace vltjc
