/*
 * Prints the jobs a definition selects, either as IDs and names three across the page or, when a
 * section option is on, as a heading and the chosen sections for each job. The class hands the
 * report bands whose fields are callbacks on its own members, so control always runs the same way:
 * set the member, then print the band by name. print gathers and sorts the jobs and their budget
 * lines before anything is printed, then hands them to one of the two layouts. The section
 * printers write back through JobSectionOutput, which the class implements itself. Export rows are
 * collected in the run beside the printed bands, and describeJobListing puts the definition's
 * choices into words.
 */
#include "reports/listings/job_listing.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>

#include "frame/description_footer.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_phase.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/data/view.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/company_captions.h"
#include "reportdefs/limit_description.h"
#include "reportdefs/report_run.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_names.h"
#include "reports/analysis/export_cells.h"
#include "reports/analysis/job_selection.h"
#include "reports/listings/job_listing_sections.h"
#include "reports/listings/three_across.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

constexpr int kJobListingRow = 128;
// The name row's fields start at 5 and are 128 high, so 15 units stay clear below them. Changing
// this height changes how many rows fit: 58 rows of 148 take 8584 units, which kNameRowsPerPage
// has to match.
constexpr int kNameRow = 148;
constexpr std::size_t kShortCell = 34;  // characters that surely fit a cell's width
constexpr int kJobListingWidth = 7500;
constexpr int kHeadingWidth = 2500;  // three headings stand across a portrait page
constexpr std::size_t kNameRowsPerPage = 58;
// Cells are 1800 wide, so each begins where the one before it ends, and the last ends at 7450,
// within the listing's 7500.
constexpr std::array<int, 4> kSectionCellX{250, 2050, 3850, 5650};

// A column of the budget section: where it stands, its caption and its text.
struct BudgetColumn {
  // The name identifies the control in both the heading and the line band; `number` decides the
  // alignment in both. `value` is a plain function pointer, so a column's lambda can capture
  // nothing and must work from the line alone.
  const char* name;
  int x, width;
  const char* caption;
  bool number;
  std::string (*value)(const ListedBudgetLine&);
};

// The unit columns ask for blanks in place of zeros, as many budget lines carry no units; the
// three money columns show their zeros.
std::string budgetAmount(const vlt::Decimal& value, bool blankWhenZero) {
  return exportNumber(value, blankWhenZero ? "n-18.2b" : "n-18.2");
}

// Heading and line are both laid out from this table, so a column moved here moves in both. A text
// column that follows a right-aligned number starts 50 units after it (4600 + 600 = 5200, then
// 5250), which keeps the two from touching. The last column ends at 6350 + 1150 = 7500, the full
// width.
const BudgetColumn kBudgetColumns[] = {
    {"CCQ:ENTRYMASK", 250, 750, "Cost Code", false, [](const ListedBudgetLine& l) { return l.entryMask; }},
    {"CCQ:DESCRIPTION", 1000, 1500, "Description", false, [](const ListedBudgetLine& l) { return l.description; }},
    {"CCQ:ORIGINALBUDGET", 2500, 700, "Original Budget", true,
     [](const ListedBudgetLine& l) { return budgetAmount(l.originalBudget, false); }},
    {"CCQ:CURRENTBUDGET", 3200, 700, "Current Budget", true,
     [](const ListedBudgetLine& l) { return budgetAmount(l.currentBudget, false); }},
    {"CCQ:COSTTODATE", 3900, 700, "Cost to Date", true,
     [](const ListedBudgetLine& l) { return budgetAmount(l.costToDate, false); }},
    {"CCQ:UNITBUDGET", 4600, 600, "Unit Budget", true,
     [](const ListedBudgetLine& l) { return budgetAmount(l.unitBudget, true); }},
    {"CCQ:UNITNAME", 5250, 450, "Unit Name", false, [](const ListedBudgetLine& l) { return l.unitName; }},
    {"CCQ:UNITSTODATE", 5700, 600, "Units to Date", true,
     [](const ListedBudgetLine& l) { return budgetAmount(l.unitsToDate, true); }},
    {"CCQ:SUBCONTRACTOR", 6350, 1150, "Subcontractor", false, [](const ListedBudgetLine& l) { return l.subcontractor; }},
};

struct ListedJob {
  std::string id, name;  // the name cut to the heading's column
};

// Characters that fit beside the ID at 60 units each: an ID length of 10 leaves 2300 - 600 = 1700
// units, or 28 characters. print gives the name control the same 1700 units, so the two formulas
// must change together. The result can fall below zero for very long IDs, and the caller has to
// allow for that.
int nameLength() { return (2300 - 60 * vlt::suite::JOBIDLEN()) / 60; }

// Budget lines by job alone, to find one job's among lines sorted by job.
struct JobIdOrder {
  // std::equal_range compares a line with an ID and an ID with a line, so both overloads are
  // needed. They use the same plain string order as the budget sort in print; with another order
  // the search would miss lines.
  bool operator()(const ListedBudgetLine& line, const std::string& job) const { return line.jobId < job; }
  bool operator()(const std::string& job, const ListedBudgetLine& line) const { return job < line.jobId; }
};

// JobSectionOutput is a private base, so only the class's own methods can pass the object on as
// the output of a section.
class JobListing final : public ListingReportBody, private JobSectionOutput {
 public:
  std::string procedure() const override { return "PrintJobListing"; }
  std::vector<vlt::data::FileBase*> tables() const override {
    return {&LIMLIST, &PREmp, &ARCust, &UserDef, &JCCost, &APVendor, &Systems, &JCWage, &PRCERT, &PRUnTabl, &Notes,
            &JCPhase, &JCBillCode};
  }
  vlt::report::ReportSetup setup() const override {
    return wipPageSetup(procedure(), vlt::report::Orientation::Portrait, 500, 8);
  }

  // The callbacks hold `this` and the page state by reference and are read when a band prints, not
  // here. Both must therefore outlive the report's printing.
  void addBands(vlt::report::Report& report, const ListingPageState& state) override {
    const Font strong = bold(report.setup().font);
    Band header = listingPageHeader(640, state, strong, kJobListingRow, "Job Listing");
    header.add(Control::line("rule", {0, 600, kJobListingWidth, 0}));
    report.setPageHeader(std::move(header));
    report.setPageFooter(descriptionFooter(
        {.columns = {0, 2500, 5000}}, [&state](std::size_t i) { return state.description[i]; },
        [&state] { return state.footerMessage; }));

    // The heading of one job in the per-job layout. print finds this band and its JOBNAME control
    // by these names and replaces the name's position and width, so the figures given here are
    // only a start.
    Band heading("NOCHECKS", kJobListingRow + 40);
    heading.add(Control::field("JOBID", {0, 20, 600, kJobListingRow}, [this] { return Value(heading_.id); }, "s10")
                    .withFont(strong));
    heading.add(Control::field("JOBNAME", {700, 20, 1800, kJobListingRow}, [this] { return Value(heading_.name); }, "s50")
                    .withFont(strong));
    report.addBand(std::move(heading));

    // 58 rows fill the page between the header and the footer.
    Band row("NAMEROW", kNameRow);
    // The loop variable is captured by value, so each control keeps its own column; a reference
    // would be left dangling once the loop ends.
    for (int c = 0; c < 3; ++c) {
      row.add(Control::field("id" + std::to_string(c), {c * kHeadingWidth, 5, 600, kJobListingRow},
                             [this, c] { return Value(cells_[c].id); }, "s10"));
      row.add(Control::field("name" + std::to_string(c), {c * kHeadingWidth + 700, 5, 1800, kJobListingRow},
                             [this, c] { return Value(cells_[c].name); }, "s50"));
    }
    report.addBand(std::move(row));

    Band title("SECTIONTITLE", kJobListingRow + 60);
    title.add(Control::field("SECTION", {250, 40, 4000, kJobListingRow}, [this] { return Value(sectionTitle_); }, "s40")
                  .withFont(strong));
    report.addBand(std::move(title));

    // Lines of short cells print as fields; a line with a long note or
    // description prints in boxes that wrap it within the cell.
    Band line("SECTIONLINE", kJobListingRow);
    Band wrapped("SECTIONTEXT", kJobListingRow);
    for (std::size_t c = 0; c < kSectionCellX.size(); ++c) {
      // A line with fewer than four cells prints blanks in the rest, and cells after the fourth
      // aren't printed. Both bands share this callback, so they show the same text and differ only
      // in wrapping.
      const auto cell = [this, c] { return Value(c < sectionCells_.size() ? sectionCells_[c] : std::string()); };
      line.add(Control::field("cell" + std::to_string(c), {kSectionCellX[c], 0, 1800, kJobListingRow}, cell));
      wrapped.add(Control::textBox("cell" + std::to_string(c), {kSectionCellX[c], 0, 1800, kJobListingRow}, cell));
    }
    report.addBand(std::move(line));
    report.addBand(std::move(wrapped));

    // The budget's columns: code, description, the three amounts, the unit
    // budget, unit name, units to date and the subcontractor.
    Band budgetHeading("BUDGETHDR", kJobListingRow);
    Band budgetLine("BUDGET", kJobListingRow);
    for (const BudgetColumn& column : kBudgetColumns) {
      budgetHeading.add(Control::text(column.name, {column.x, 0, column.width, kJobListingRow}, column.caption)
                            .withFont(strong)
                            .withAlign(column.number ? Align::Right : Align::Left));
      // The column is captured by reference, which holds because the table is static and outlives
      // the bands.
      budgetLine.add(Control::field(column.name, {column.x, 0, column.width, kJobListingRow},
                                    [this, &column] { return Value(column.value(budget_)); }, {},
                                    column.number ? Align::Right : Align::Left));
    }
    report.addBand(std::move(budgetHeading));
    report.addBand(std::move(budgetLine));

    Band rule("THICKLINE", 60);
    rule.add(Control::line("rule", {0, 20, kJobListingWidth, 0}, 20));
    report.addBand(std::move(rule));
    report.addBand(Band("SPACE", kJobListingRow));
  }

  std::vector<DescriptionLine> describe(const JCLimitsRecord& d, const ManagerRestriction& restriction) const override {
    return describeJobListing(d, restriction);
  }

  // Returns false only when the run asks to stop during one of the layouts. With no jobs selected
  // it returns true with nothing printed, though the three opening export rows are already in
  // place.
  bool print(ListingRun& run, vlt::report::Report& report, const JCLimitsRecord& d) override {
    run_ = &run;
    report_ = &report;
    // Names are kept for one run only, so a vendor renamed between two runs prints with its new
    // name.
    subcontractors_.clear();
    std::vector<std::string>& rows = run.rows();
    rows.push_back(run.companyName());
    rows.emplace_back(kJobListing);
    rows.emplace_back();
    // The name column follows the job ID's width; it is not fitted to a
    // landscape page.
    const int idLength = vlt::suite::JOBIDLEN();
    // With an ID length of 10 the name starts at 60 * 10 + 100 = 700 and is 1700 wide, ending at
    // 2400 whatever the ID length. That leaves 100 units before the next of the three headings.
    Control& name = report.band("NOCHECKS")["JOBNAME"];
    name.rect.x = 60 * idLength + 100;
    name.rect.width = 2300 - 60 * idLength;
    Band& names = report.band("NAMEROW");
    for (int c = 0; c < 3; ++c) {
      Control& cell = names["name" + std::to_string(c)];
      // The name's offset is added to the start of its own column: with 10-character IDs the
      // second name stands at 2500 + 700 = 3200.
      cell.rect.x = names["id" + std::to_string(c)].rect.x + name.rect.x;
      cell.rect.width = name.rect.width;
    }

    vlt::Queue<JobListEntry> listed;
    loadListedJobs(d, listed);
    JobSelection selection(d, listed, run.restriction().employee, JobRules::JobListing);
    std::vector<ListedJob> jobs;
    std::vector<ListedBudgetLine> budget;
    // Without the lower bound of 0 a negative length would turn into a huge unsigned number, and
    // the names would not be cut at all.
    const std::size_t cut = static_cast<std::size_t>(std::max(0, nameLength()));
    selection.forEach([&](const JCHeaderRecord& job) {
      // The name is cut before it is clipped, so a cut that falls just after a word leaves no
      // trailing blank.
      jobs.push_back({vlt::clip(job.JobID.str()), vlt::clip(job.JobName.str().substr(0, cut))});
      if (d.SUPPRESSJOBNAME == 1) collectBudget(job.JobID.str(), budget);
      return true;
    });
    // ORIENTATION carries the sort choice here: 'C' sorts by ID, 'D' by name without regard to
    // letter case, and any other value keeps the order in which the selection gave the jobs. The
    // stable sort leaves jobs of the same name in that order as well.
    if (d.ORIENTATION == 'C')
      std::stable_sort(jobs.begin(), jobs.end(), [](const ListedJob& a, const ListedJob& b) { return a.id < b.id; });
    if (d.ORIENTATION == 'D')
      std::stable_sort(jobs.begin(), jobs.end(),
                       [](const ListedJob& a, const ListedJob& b) { return vlt::compareNoCase(a.name, b.name) < 0; });
    // The job ID must stay the first key and in plain string order, because printPerJob finds each
    // job's lines with a binary search. Within a job, lines with equal descriptions keep the order
    // in which they were read.
    if (d.SUPPRESSJOBNAME == 1) {
      const bool byCode = d.SELECTEDAMOUNTS == 1;
      std::stable_sort(budget.begin(), budget.end(), [byCode](const ListedBudgetLine& a, const ListedBudgetLine& b) {
        if (a.jobId != b.jobId) return a.jobId < b.jobId;
        return byCode ? a.entryMask < b.entryMask : a.description < b.description;
      });
    }
    if (jobs.empty()) return true;
    return jobListingPerJob(d) ? printPerJob(d, jobs, budget) : printThreeAcross(jobs);
  }

 private:
  // Appends one job's budget lines to those already gathered. vendors runs parallel to the new
  // lines only: if 12 lines were there before, first is 12 and vendors[2] belongs to budget[14].
  void collectBudget(const std::string& jobId, std::vector<ListedBudgetLine>& budget) {
    const std::size_t first = budget.size();
    std::vector<std::uint32_t> vendors;
    vlt::data::View view(JCCost);
    // The projection lists the fields the walk reads, so a field newly used in the loop has to be
    // added to it.
    view.order(JCCost.KEYJOBCODETYPE)
        .range(&JCCostRecord::JobID, jobId)
        .project(&JCCostRecord::EntryMask, &JCCostRecord::Description, &JCCostRecord::OriginalBudget,
                 &JCCostRecord::CurrentBudget, &JCCostRecord::CostToDate, &JCCostRecord::CurrentUnitBudget,
                 &JCCostRecord::UnitsToDate, &JCCostRecord::UnitName, &JCCostRecord::VendorNo);
    if (view.set() == 0)
      while (view.next() == 0) {
        budget.push_back({vlt::clip(jobId), vlt::clip(JCC.EntryMask.str()),
                          vlt::clip(JCC.Description.str().substr(0, 30)), JCC.OriginalBudget.value(),
                          JCC.CurrentBudget.value(), JCC.CostToDate.value(), JCC.CurrentUnitBudget.value(),
                          JCC.UnitsToDate.value(), vlt::clip(JCC.UnitName.str()), {}});
        vendors.push_back(JCC.VendorNo);
      }
    // The subcontractors are named once the walk is over, each vendor read
    // once a run: the jobs name the same few subcontractors.
    for (std::size_t i = 0; i < vendors.size(); ++i)
      if (vendors[i] != 0) budget[first + i].subcontractor = subcontractor(vendors[i]);
  }

  // "(number) name", or nothing when the vendor is not on file.
  const std::string& subcontractor(std::uint32_t vendor) {
    // A vendor that isn't found keeps its blank entry, so it is not read a second time. The
    // returned reference stays valid as the map grows, since std::map doesn't move its entries.
    const auto [at, added] = subcontractors_.try_emplace(vendor);
    if (added) {
      APVendor.clear();
      APV.VendorID = vendor;
      if (APVendor.fetch(APVendor.KEYVENDORID) == 0)
        at->second = "(" + std::to_string(vendor) + ") " + vlt::clip(APV.VendorName.str());
    }
    return at->second;
  }

  // The pages hold rows of indexes into jobs, so the jobs must already be in their final order. A
  // new page is started before every page but the first, which avoids a blank one at the end.
  bool printThreeAcross(const std::vector<ListedJob>& jobs) {
    const std::vector<ThreeAcrossPage> pages = threeAcross(jobs.size(), kNameRowsPerPage);
    for (std::size_t p = 0; p < pages.size(); ++p) {
      if (p > 0) report_->newPage();
      for (const ThreeAcrossRow& line : pages[p]) {
        // All three cells are set for each row; a short row gets empty jobs, or the names of the
        // row before would print again.
        for (std::size_t c = 0; c < 3; ++c) cells_[c] = c < line.size() ? jobs[line[c]] : ListedJob{};
        if (!run_->nextRecord()) return false;
        report_->print("NAMEROW");
      }
    }
    // The export has one row per job in list order rather than three across. It is written after
    // the last page, so a listing stopped midway adds no job rows.
    for (const ListedJob& job : jobs) run_->rows().push_back(vltjc::exportRow({job.id, job.name}));
    return true;
  }

  // Prints each job as a heading, its chosen sections and a closing rule or page break. A stop
  // between jobs or sections returns false at once, leaving the bands and export rows written so
  // far.
  bool printPerJob(const JCLimitsRecord& d, const std::vector<ListedJob>& jobs,
                   const std::vector<ListedBudgetLine>& budget) {
    const RoleTitles roles = roleTitles();
    std::vector<std::string>& rows = run_->rows();
    std::size_t done = 0;
    for (const ListedJob& listed : jobs) {
      if (!run_->nextRecord()) return false;
      // The count goes up before the job is read, so a job that is skipped still moves the
      // progress: the third of eight gives 300 / 8 = 37. The caller has ruled out an empty list,
      // which would leave nothing to divide by.
      run_->setProgress(static_cast<int>(++done * 100 / jobs.size()));
      JCHeader.clear();
      JCH.JobID = listed.id;
      // A job that can't be read again by its ID is left out whole, with no heading, export row or
      // rule.
      if (JCHeader.fetch(JCHeader.KEYJOBID) != 0) continue;
      // The sections receive a copy, so a read into the shared record JCH while they print can't
      // change the job under them.
      const JCHeaderRecord job = JCH;
      heading_ = listed;
      report_->print("NOCHECKS");
      rows.push_back(vltjc::exportRow({listed.id, listed.name}));
      // The sections in their order; Cancel is heard between them.
      const std::pair<bool, std::function<void()>> sections[] = {
          {d.TYPEL == 1, [&] { printAddressSection(job, *this); }},
          {d.SUPPRESSJOBNAME == 1,
           [&] {
             // The lines are sorted by job first.
             const auto [from, to] = std::equal_range(budget.begin(), budget.end(), listed.id, JobIdOrder{});
             // A job without budget lines yields an empty range, and the section is then called
             // with an empty vector.
             printBudgetSection(std::vector<ListedBudgetLine>(from, to), *this);
           }},
          {d.TYPEM == 1,
           [&] { printJobSiteSection(job, vlt::clip(roles.projectManager), vlt::clip(roles.superintendent), *this); }},
          {d.CRJOURNAL == 1, [&] { printCustomerSection(job, *this); }},
          {d.TYPEG == 1, [&] { printCertificationSection(job, *this); }},
          {d.TYPES == 1, [&] { printArchitectSection(job, *this); }},
          {d.TYPEE == 1, [&] { printFinancingSection(job, *this); }},
          {d.TYPEB == 1, [&] { printNotesSection(job, *this); }},
          {d.TYPEINCOME == 1, [&] { printUserDefinedSection(job, *this); }},
          {d.SJOURNAL != 0, [&] { printBillingPhasesSection(job, d.PRJOURNAL != 0, *this); }},
          {d.ECJOURNAL == 1, [&] { printBillingInformationSection(job, *this); }},
      };
      // The run is asked only before sections that are switched on, so the ones left out cost
      // nothing.
      for (const auto& [on, print] : sections) {
        if (!on) continue;
        if (!run_->nextRecord()) return false;
        print();
      }
      // The page break follows each printed job, the last one included. The row of underscores
      // stands for the printed rule and is exported only without page breaks, while the empty row
      // closes the job in both cases.
      if (d.PAGINATEJOBS == 1) {
        report_->newPage();
      } else {
        report_->print("THICKLINE");
        rows.push_back(std::string(118, '_'));
        report_->print("SPACE");
      }
      rows.emplace_back();
    }
    return true;
  }

  // Only the printed band is written here; a section that wants its title in the export has to
  // send it through exportRow.
  void title(std::string_view text) override {
    sectionTitle_ = std::string(text);
    report_->print("SECTIONTITLE");
  }
  // One long cell moves the whole line to the wrapping band: with 34 characters it still prints as
  // fields, with 35 in boxes. The lengths are tested before the cells are moved into the member,
  // since they can't be relied on afterwards.
  void line(std::vector<std::string> cells) override {
    const bool longCell = std::any_of(cells.begin(), cells.end(),
                                      [](const std::string& cell) { return cell.size() > kShortCell; });
    sectionCells_ = std::move(cells);
    report_->print(longCell ? "SECTIONTEXT" : "SECTIONLINE");
  }
  void budgetHeading() override { report_->print("BUDGETHDR"); }
  void budgetLine(const ListedBudgetLine& line) override {
    // The BUDGET band's callbacks read this member, so the line must be stored before the band is
    // printed.
    budget_ = line;
    report_->print("BUDGET");
  }
  // This method hides the namespace's exportRow inside the class, which is why the calls that
  // build a row from cells are written vltjc::exportRow.
  void exportRow(std::string row) override { run_->rows().push_back(std::move(row)); }

  // Both pointers are borrowed from the caller of print and set at its start; the methods that use
  // them are meant to run only within that call.
  ListingRun* run_ = nullptr;
  vlt::report::Report* report_ = nullptr;
  ListedJob heading_;
  std::array<ListedJob, 3> cells_;
  std::string sectionTitle_;
  std::vector<std::string> sectionCells_;
  ListedBudgetLine budget_;
  std::map<std::uint32_t, std::string> subcontractors_;  // by vendor, for the run
};

// The blank first entry makes each text's index equal to its letter's place in "CRING", counted
// from 1, so the two orders must be kept alike.
constexpr std::array<std::string_view, 6> kCategoryOnly{"",
                                                        "Commercial Jobs Only",
                                                        "Residential Jobs Only",
                                                        "Institutional Jobs Only",
                                                        "Industrial Jobs Only",
                                                        "Governmental Jobs Only"};

}  // namespace

// Any nonzero value of one of these options is enough to choose the per-job layout over the names
// three across.
bool jobListingPerJob(const JCLimitsRecord& d) {
  return d.TYPEL || d.TYPEM || d.TYPES || d.TYPEE || d.TYPEG || d.TYPEB || d.TYPEINCOME || d.SUPPRESSJOBNAME ||
         d.CRJOURNAL || d.SJOURNAL;
}

// Builds the lines in a fixed order, starting with the menu path and the report title, which are
// there for every definition. Jobs tagged for closing take precedence: with JCJOURNAL at 1 the
// range or list is not mentioned.
std::vector<DescriptionLine> describeJobListing(const JCLimitsRecord& d, const ManagerRestriction& restriction) {
  std::vector<DescriptionLine> lines{DescriptionLine("Job Costing > Reports > Job Listing"),
                                     DescriptionLine("Report Title: " + vlt::clip(d.ReportTitle.str()))};
  if (d.JCJOURNAL == 1) {
    lines.emplace_back("Jobs Tagged for Closing ONLY");
  } else if (d.SELECTEDJOBS == kSelectRange) {
    lines.emplace_back("Jobs: " + vlt::clip(d.JobFrom.str()) + " TO " + vlt::clip(d.JobTo.str()));
  } else if (d.SELECTEDJOBS == kSelectList) {
    std::string line = "Jobs:";
    // Each listed ID is added behind a blank, so IDs 100 and 200 give "Jobs: 100 200", and an
    // empty list leaves "Jobs:" alone.
    forEachListRow(d.LimitID, list_type::Jobs, [&line](const LIMLISTRecord& row) { line += " " + row.StringValue.str(); });
    lines.emplace_back(line);
  }
  if (d.ORIENTATION == 'C') lines.emplace_back("Sort by Job ID");
  if (d.ORIENTATION == 'D') lines.emplace_back("Sort by Job Name");
  // These descriptions exclude one another. SUPPRESSJOBNAME at 1 with none of the seven options
  // gives the cost code directory and its sort line; with TYPEL on as well, only the new-page line
  // can appear.
  const bool anyOfSeven = d.TYPEL || d.TYPEM || d.TYPES || d.TYPEE || d.TYPEG || d.TYPEB || d.TYPEINCOME;
  if (!anyOfSeven && !d.SUPPRESSJOBNAME && !d.CRJOURNAL) {
    lines.emplace_back("Multi-Column Job Name and Number Listing");
  } else if (!anyOfSeven && d.SUPPRESSJOBNAME == 1) {
    lines.emplace_back("Budgeted Cost Code Directory");
    lines.emplace_back(d.SELECTEDAMOUNTS == 1 ? "Sort Cost Codes by Code" : "Sort Cost Codes by Description");
  } else if (d.PAGINATEJOBS == 1) {
    lines.emplace_back("New Page for each new Job");
  }
  if (d.SKIP == 1) lines.emplace_back("Skip Printing of Inactive Jobs");
  // UNFINISHED depends on the kind of report: here 1 announces that closed jobs are skipped, while
  // the equipment usage selection reads it as letting inactive jobs in.
  if (d.UNFINISHED == 1) lines.emplace_back("Skip Printing of Closed Jobs");
  describeManagers(d, restriction, lines);
  describeUserDefinedFilters(d, lines);
  describeCustomers(d, lines);
  describeJobDates(d, lines);
  const std::string category = vlt::clip(d.COMPLETEINPROCESS.str());
  // The letter at i - 1 belongs to text i: "N" is the fourth letter of "CRING" and gives
  // "Industrial Jobs Only". A blank category matches no letter and adds no line.
  for (std::size_t i = 1; i < kCategoryOnly.size(); ++i)
    if (category == std::string_view("CRING").substr(i - 1, 1)) lines.emplace_back(kCategoryOnly[i]);
  static constexpr std::array<std::string_view, 5> kBillingOnly{"", "Auto Job Billing Jobs Only",
                                                                "Draw Request Jobs Only", "Unit Price Billing Jobs Only",
                                                                "T&M Billing Jobs Only"};
  // The range test keeps the index inside the table; type 0 or any type above 4 adds no line.
  if (d.BillingType >= 1 && d.BillingType <= 4) lines.emplace_back(kBillingOnly[d.BillingType]);
  return lines;
}

std::unique_ptr<ListingReportBody> jobListingBody() { return std::make_unique<JobListing>(); }

// The body is a temporary that lives until the end of this statement, so it lasts for the whole
// run and each run starts with fresh members.
void PrintJobListing() { runListingReport(*jobListingBody()); }

// The PDF run is given PrintJobListing itself, so a change to the report's body shows in both ways
// of running it.
vlt::Result<std::filesystem::path> printJobListingToPdf(std::uint32_t limitId, const std::filesystem::path& pdf) {
  return printListingToPdf(limitId, kJobListing, pdf, &PrintJobListing);
}

}  // namespace vltjc
