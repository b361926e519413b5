/*
 * Builds the lines of text that tell a reader which limits a bonding report was run with.
 * BuildBondingLimitLines walks the definition in a fixed order, and that order is the print order;
 * each describe function adds its lines to a shared BondingLines collector, or none when its limit
 * is not set. The collector cuts lines to one width and hands them over at the end.
 */
#include "bonding/bonding_limit_lines.h"

#include <array>
#include <string_view>
#include <utility>

#include "bonding/bonding_definition.h"
#include "platform/data/tables/gl.h"
#include "platform/runtime/text.h"
#include "reportdefs/company_captions.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/limit_description.h"

namespace vltjc {

using vlt::clip;
using vlt::tables::JCLimitsRecord;

namespace {

constexpr std::size_t kBondingLineWidth = 100;

// Gives an empty text when the table will not open or lacks the department, so the caller's line
// then shows the number alone. The key is the department as whole-number text.
std::string bondingDepartmentName(const vlt::Decimal& department) {
  if (vlt::tables::GLDep.ensureOpen() != 0) return {};
  vlt::tables::GLD.DepartmentID = std::to_string(department.toInt64());
  if (vlt::tables::GLDep.fetch(vlt::tables::GLDep.KeyDepartmentID) != 0) return {};
  return clip(vlt::tables::GLD.Description.str());
}

std::string bondingWhole(const vlt::Decimal& value) { return std::to_string(value.toInt64()); }

class BondingLines {
 public:
  void add(std::string line) {
    // A longer line is cut, not wrapped, so each add gives exactly one line.
    if (line.size() > kBondingLineWidth) line.resize(kBondingLineWidth);
    lines_.push_back(std::move(line));
  }
  void add(const std::vector<DescriptionLine>& lines) {
    // Goes through the single-line add so that lines built elsewhere get the same width limit.
    for (const DescriptionLine& line : lines) add(clip(line.str()));
  }
  // Moves the lines out, so it has to be the last call on the collector.
  std::vector<std::string> take() { return std::move(lines_); }

 private:
  std::vector<std::string> lines_;
};

void describeBondingJobs(const JCLimitsRecord& d, BondingLines& lines) {
  if (d.SELECTEDJOBS == kSelectRange)
    lines.add("Jobs: " + clip(d.JobFrom.str()) + " TO " + clip(d.JobTo.str()));
  // A selection that is neither a range nor a list adds no line.
  if (d.SELECTEDJOBS != kSelectList) return;
  std::string line = "Jobs:";
  // The listed jobs are joined on one line, each with a space before it, and the width limit
  // applies to the whole.
  forEachListRow(d.LimitID, list_type::Jobs, [&line](const vlt::tables::LIMLISTRecord& row) {
    line += " " + clip(row.StringValue.str());
  });
  lines.add(line);
}

void describeBondingManagers(const JCLimitsRecord& d, const ManagerRestriction& restriction, BondingLines& lines) {
  // A restricted user's line replaces the manager and superintendent lines of the definition,
  // which are then not printed.
  if (restriction.restricted()) {
    lines.add(managedJobsOnly(restriction.employeeName));
    return;
  }
  const RoleTitles titles = roleTitles();
  // A blank name and "All" both mean no limit on that role.
  const auto named = [](std::string_view name) { return !name.empty() && vlt::compareText(name, "All") != 0; };
  if (named(clip(d.ManagerName.str()))) lines.add(titles.projectManager + ": " + clip(d.ManagerName.str()));
  if (named(clip(d.SuperintendentName.str())))
    lines.add(titles.superintendent + ": " + clip(d.SuperintendentName.str()));
}

void describeBondingDates(const JCLimitsRecord& d, BondingLines& lines) {
  if (d.SELECTEDDATES != 1) return;
  // Equal dates print as a single day, a range needs a first date, and a first date of 0 leaves
  // only the "As of" form.
  if (d.DATEFROM == d.DATETO)
    lines.add("Date: " + descriptionDate(d.DATEFROM));
  else if (d.DATEFROM != 0)
    lines.add("Dates: " + descriptionDate(d.DATEFROM) + " to " + descriptionDate(d.DATETO));
  else
    lines.add("As of " + descriptionDate(d.DATETO));
  // Reached only when dates are selected, because of the return at the top.
  if (omitJobsAfterCutoff(d) == 1) lines.add("Jobs entered since cutoff date have been omitted.");
}

void describeBondingDepartments(const JCLimitsRecord& d, BondingLines& lines) {
  // The journal fields hold the department limit here: SELECTEDJOURNALS switches it on, and
  // JOURNALFROM and JOURNALTO are its ends.
  if (d.SELECTEDJOURNALS != 1) return;
  // The ends are compared as whole-number text, so 10 to 10 prints as one "Department (10)" line
  // followed by the name.
  const std::string from = bondingWhole(d.JOURNALFROM.value()), to = bondingWhole(d.JOURNALTO.value());
  if (from == to)
    lines.add("Department (" + from + ")" + bondingDepartmentName(d.JOURNALFROM.value()));
  else
    lines.add("Departments from (" + from + ")" + bondingDepartmentName(d.JOURNALFROM.value()) + " to (" + to + ")" +
              bondingDepartmentName(d.JOURNALTO.value()));
}

}  // namespace

std::vector<std::string> BuildBondingLimitLines(const JCLimitsRecord& d, const ManagerRestriction& restriction) {
  BondingLines lines;
  // JCJOURNAL is the switch for the whole description; at 0 the result is an empty list, without
  // even the heading lines.
  if (d.JCJOURNAL == 0) return lines.take();
  lines.add("Job Costing > Reports > Financial Status / Bonding Reports");
  lines.add("Report Title: " + clip(d.ReportTitle.str()));
  describeBondingJobs(d, lines);
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kCategories{{
      {"C", "Commercial Jobs Only"},
      {"R", "Residential Jobs Only"},
      {"I", "Institutional Jobs Only"},
      {"N", "Industrial Jobs Only"},
      {"G", "Governmental Jobs Only"},
  }};
  // A category code that is not in the table, such as a blank one, adds no line.
  for (const auto& [code, text] : kCategories)
    if (clip(jobCategory(d).str()) == code) lines.add(std::string(text));
  describeBondingManagers(d, restriction, lines);
  const std::string activity = clip(d.ACTIVITYSTATUS.str());
  if (activity == "A") lines.add("Active Jobs Only");
  if (activity == "I") lines.add("Inactive Jobs Only");
  if (includeClosedBondingJobs(d) == 1) lines.add("Closed Jobs Included");
  const std::string completion = clip(d.COMPLETEINPROCESS.str());
  if (completion == "C") lines.add("Completed Jobs Only");
  if (completion == "I") lines.add("Incomplete Jobs Only");
  const std::string jobDates =
      jobDateRangeLine(bondingJobDateKind(d), static_cast<std::int32_t>(firstBondingJobDate(d).value().toInt64()),
                       static_cast<std::int32_t>(lastBondingJobDate(d).value().toInt64()));
  if (!jobDates.empty()) lines.add(jobDates);
  describeBondingDates(d, lines);
  std::vector<DescriptionLine> periods;
  describeFiscalPeriods(d, periods);
  lines.add(periods);
  describeBondingDepartments(d, lines);
  if (d.FIELDREPORTSCURRENT == 1) lines.add("Field Reports are Current");
  // The empty first entry lets billing types 1 to 4 index the table directly.
  static constexpr std::array<std::string_view, 5> kBillingTypes{
      "", "Auto Job Billing Jobs Only", "AIA Draw Request Jobs Only", "Unit Price Billing Jobs Only",
      "T&M Billing Jobs Only"};
  const int billing = static_cast<int>(d.BillingType);
  // The range test keeps the index inside the table; type 0 and values beyond 4 print nothing.
  if (billing >= 1 && billing <= 4) lines.add(std::string(kBillingTypes[billing]));
  // SELECTEDJOURNALIDS, UDJOURNAL1 and UDJOURNAL2 act as flags for unposted entries: billings,
  // timesheets and payable invoices in turn.
  if (d.SELECTEDJOURNALIDS != 0) lines.add("Billing and Retention Figures Include Unposted A/R Billings");
  // Both flags are tested first so that the two cost sources share one line.
  if (d.UDJOURNAL1 != 0 && d.UDJOURNAL2 != 0)
    lines.add("Cost Figures Include Unposted Timesheets and A/P Invoices");
  else if (d.UDJOURNAL1 != 0)
    lines.add("Cost Figures Include Unposted Timesheets");
  else if (d.UDJOURNAL2 != 0)
    lines.add("Cost Figures Include Unposted A/P Invoices");
  std::vector<DescriptionLine> userDefined;
  describeUserDefinedFilters(d, userDefined);
  lines.add(userDefined);
  if (d.COLORCODING == 1) lines.add("Open jobs in Black, Inactive jobs in Green, Closed jobs in Red");
  return lines.take();
}

}  // namespace vltjc
