// The analysis reports' common frame: what a report built on it provides,
// and what the frame shares with it while a definition prints.
//
// A report of the family is an AnalysisReportBody. The frame
// (analysis_frame.h) finds the saved definition, makes the report structure
// (the family's common bands of analysis_bands.h, then the body's own), and
// walks the definition's jobs and budget lines (analysis_walk.h); the body fills in figures, its bands' contents and
// their export rows through the hooks below. The frame decides what prints
// when: headings, notes, lines, change orders, subtotals of the two series
// levels and of group codes, job totals, extended footers, grand totals,
// page breaks and readability bars.
//
// Bands are named as the family names them; the body adds every band of
// AnalysisBand it prints but the common ones under these names (bandName),
// and its budget-line bands, of which it picks one per line (lineBand). Conventions the frame relies on:
//   - the page header's column headings are the controls whose names start
//     with "col." (hidden while an extended job heading prints, which has
//     its own copy);
//   - the job title and the extended heading name their job ID and job name
//     controls "jobId" and "jobName", either of which may be missing
//     (coloured by the job's status when the definition asks).
//
// AnalysisState is the frame's part of the run, which band sources read:
// the run's heading values, the job and line being printed, the captions of
// the subtotal that closes, the change-order row and the note in print.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calc.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/sys.h"
#include "platform/report/report.h"
#include "platform/runtime/queue.h"
#include "reportdefs/analysis_module.h"
#include "reportdefs/report_run.h"
#include "reports/analysis/job_contract.h"
#include "reports/analysis/job_heading.h"
#include "reports/analysis/line_change_orders.h"

namespace vltjc {

enum class AnalysisBand {
  Header,
  Footer,
  JobTitle,
  ExtendedHeader,
  NoteHeader,
  Note,
  Line,
  ChangeOrder,
  GroupLine,
  SecondTotals,
  FirstTotals,
  GroupCodeTotals,
  CostTypeTotals,
  Space,
  JobTotals,
  JobTotalsExtended,
  PageBreak,
  GrandTotals,
  GrandTotalsFlat,
  ExtendedFooter,
};

// The band's name; the budget-line band's is the body's.
std::string_view bandName(AnalysisBand band);

enum class SubtotalLevel { First, Second, GroupCode };

// The cost types a job's summary by cost type shows, in its order, and
// each one's caption: the sixth (burden) type's is the company's name for
// it (SYS.UDCostType) clipped, then " Subtotal:".
inline constexpr std::string_view kSummaryCostTypes = "LMSEGB";
std::string costTypeCaption(char costType, std::string_view burdenName);

// What stands before the grand totals when no page break does: a blank band
// with a readability bar, one without, or nothing.
enum class BeforeGrandTotals { BlankBand, PlainBlankBand, Nothing };

// A band of the body's own that prints just before one of the frame's, and
// the rows it adds to the export.
struct BodyBand {
  std::string_view name;
  bool bar = true;  // takes a readability bar
  std::vector<std::string> rows;
};

// How a body prints bands of its own through the frame, with the run's
// readability bars.
class BandPrinter {
 public:
  virtual ~BandPrinter() = default;
  // Prints the named band of the body's; `bar`: it takes a readability bar.
  virtual void print(std::string_view band, bool bar) = 0;
  // The fill of the next step of the readability bars (none when the step
  // is plain or the bars are off).
  virtual std::optional<vlt::report::Rgb> nextBar() = 0;
};

struct AnalysisState {
  // The run.
  std::string companyName;
  std::string footerMessage;
  std::array<std::string, kShownDescriptionLines> description;
  std::int32_t runDate = 0;
  std::int32_t runTime = 0;
  std::string costMarker;  // "*" when special costs are included
  const vlt::tables::JCLimitsRecord* definition = nullptr;
  AnalysisModule* module = nullptr;  // the server's: its retention totals grow by each job's

  // The job being printed.
  std::string jobIdString;  // "Job " and the job ID, for the page header
  vlt::tables::JCHeaderRecord job{};
  JobContract contract;
  JobHeading heading;
  std::string changeOrderCaption;  // " Change Orders(n):" (without the blank for some bodies)
  std::string lastJobDescription;
  Money jobTotalCost;  // the cost to date of all the job's lines

  // The budget line being printed: its budget as the run's dates leave it
  // (for a body that backs change orders out),
  // and its unpaid amount as its calculation left it (0 when that failed):
  // the engine works it out for the paid versus unpaid analysis only, and
  // leaves the stored one for every other.
  vlt::tables::JCCostRecord line{};
  bool lineCalculated = true;
  std::string costCodeDisplay;  // code, type and group
  std::string vendorName;       // the line's vendor, blank without one

  // The subtotal that closes, and whether it is one of those that close the
  // job after its last line.
  bool closingJob = false;
  std::string lastGroupDescription;   // its first-level series
  std::string lastGroupDescription2;  // its second-level series
  std::string groupTotalString;       // "Group " code " Total:"

  // The cost type whose summary row prints, and its caption.
  char costType = ' ';
  std::string costTypeCaption;

  // The job's change orders by status, within the run's dates.
  ChangeOrderStatusTotals changeOrdersByStatus;
  // The company's name for the sixth (burden) cost type, clipped.
  std::string burdenTypeName;

  LineChangeOrder changeOrder;
  vlt::tables::NotesRecord note{};

  // The run so far.
  ContractTotals grand;
  Money jobsTotalCost;  // the sum of the printed jobs' total cost to date
};

// What a report fills in. The hooks run in print order; each may keep
// figures that its bands show.
class AnalysisReportBody {
 public:
  virtual ~AnalysisReportBody() = default;

  virtual std::string procedure() const = 0;
  // The budget-line band a line prints in.
  virtual std::string_view lineBand(const AnalysisState& state) const = 0;
  // True when the lines' figures need the job's total cost to date over all
  // its lines (every line is then calculated before the job prints);
  // otherwise only the lines the definition selects are calculated.
  virtual bool needsJobTotalCost() const { return false; }
  // False: the report lists no change orders under its lines, whatever the
  // definition asks.
  virtual bool listsChangeOrders() const { return true; }
  // True: the report has a summary by cost type (its CostTypeTotals band),
  // printed when the definition asks for it.
  virtual bool summarisesCostTypes() const { return false; }
  // True: the summary by cost type prints whatever the definition asks.
  virtual bool summarisesCostTypesAlways() const { return false; }
  // The cost types of the summary in print order; a type met outside them
  // comes last.
  virtual std::string_view costTypeOrder() const { return kSummaryCostTypes; }
  virtual BeforeGrandTotals beforeGrandTotals() const { return BeforeGrandTotals::BlankBand; }
  // The body's own bands that print before `band` (and before its rule),
  // in order; asked each time `band` is due (a budget line's and a change
  // order's too, before they print).
  virtual std::vector<BodyBand> bandsBefore(AnalysisBand band, const AnalysisState& state) { return {}; }
  // At summary level: whether a blank band follows the subtotal of `level`,
  // and whether group codes are subtotalled at all (their sums restart at
  // each group either way).
  virtual bool spacesSummarySubtotal(SubtotalLevel level) const { return false; }
  virtual bool totalsGroupCodesInSummary() const { return true; }
  // False: the report has no extended job heading (every job prints its
  // title), or no extended job and grand footers, whatever the definition
  // asks.
  virtual bool offersExtendedHeadings() const { return true; }
  virtual bool offersExtendedFooters() const { return true; }
  // False: the job title prints without a readability bar.
  virtual bool shadesJobTitle() const { return true; }
  // False: a subtotal prints without the rule band before it.
  virtual bool rulesSubtotals() const { return true; }
  // True: the job's notes print at its end, after its totals, not after its
  // heading.
  virtual bool notesAfterJob() const { return false; }
  // True: the job's notes print before its heading.
  virtual bool notesBeforeHeading() const { return false; }
  // True: the job's heading shows the unbilled balance of the contract as
  // the run's dates leave it, not of the contract as stored.
  virtual bool headingUnbilledOfRunContract() const { return false; }
  // False: a line's budget is its stored current budget whatever the run's
  // dates; they limit only the change orders counted and listed.
  virtual bool backsOutChangeOrders() const { return true; }
  // How the report keeps the job's and the run's contract, change-order and
  // profit figures (job_contract.h, profit_figures.h).
  virtual ContractUnits contractUnits() const { return ContractUnits::Cents; }
  // False: the job totals print without a readability bar.
  virtual bool shadesJobTotals() const { return true; }
  // False: no extended job footer (the job's contract summary), whatever
  // the definition asks; the extended grand footer still prints.
  virtual bool offersExtendedJobFooter() const { return true; }
  // True: with "New Page for Each Job" every job ends its page, the last
  // one too, so whatever the report prints after it starts a new page.
  virtual bool endsPageAfterEveryJob() const { return false; }
  // Blank bands, each with a readability bar, after a job's separation when
  // no page break ends the job.
  virtual int shadedSpacesAfterJob() const { return 0; }
  // True: the body prints the end of each job itself (printJobEnd), after
  // the last subtotals and endJob, in place of the summary by cost type,
  // the job totals and the extended job footer.
  virtual bool printsJobEnd() const { return false; }
  virtual void printJobEnd(const AnalysisState&, BandPrinter&) {}
  // False: "Print Grand Totals on Separate Page" leaves the extended grand
  // footer where it falls.
  virtual bool extendedFooterOnSeparatePage() const { return true; }
  // False: the report never reads "Print Grand Totals on Separate Page".
  virtual bool readsGrandTotalsOnSeparatePage() const { return true; }
  // True: a listing of the selected lines under their job titles (and
  // notes), at every detail level: nothing is calculated, and no series,
  // subtotals, change orders, extended headings or footers, job or grand
  // totals print. A job without a listed line still prints its title.
  virtual bool listsOnly() const { return false; }
  // The grand totals' band when extended footers are not printed.
  virtual AnalysisBand grandBand(const AnalysisState&) const { return AnalysisBand::GrandTotals; }

  // False: the extended heading's change-order caption starts without the
  // blank that sets it off ("Change Orders(n):").
  virtual bool blankBeforeChangeOrderCaption() const { return true; }
  // True: an inactive job prints whatever "Include Inactive Jobs" says.
  virtual bool keepsInactiveJobs() const { return false; }

  // True: when the definition has an activity date, a line without ledger
  // activity since it (the server's activity queue) is left out, before it
  // is calculated or closes anything.
  virtual bool limitsLinesByActivity() const { return false; }

  // False: the report's figures are the lines' stored ones; the engine is
  // not called and every line counts as calculated, with zero slots.
  virtual bool calculatesLines() const { return true; }
  // True: the run's JCLIMITID names the definition, and REPORTFILTER (which
  // then holds the caller's rendering of its filter) is never read.
  virtual bool readsDefinitionByLimitId() const { return false; }
  // False: the lines come in cost-code order whatever "Print Order" says,
  // and portrait whatever "Orientation" says.
  virtual bool followsPrintOrder() const { return true; }
  virtual bool followsOrientation() const { return true; }

  // The page setup (font, paper) and the body's bands; sources read `state`.
  virtual vlt::report::ReportSetup setup() const = 0;
  virtual void addBands(vlt::report::Report& report, const AnalysisState& state) = 0;
  // The definition is found (state.definition, state.costMarker): the body
  // may lay its bands out by it; a landscape definition then stretches them
  // as it does every report's.
  virtual void layOutFor(vlt::report::Report&, const AnalysisState&) {}
  // The definition starts printing: the export's heading rows (the cost
  // marker is set by then).
  virtual void startDefinition(vlt::report::Report& report, const AnalysisState& state,
                               std::vector<std::string>& rows) = 0;

  // Every level but the grand one starts again.
  virtual void startJob(const AnalysisState& state) = 0;
  // A line that passed the definition's tests, with the calculation's slots
  // (zeros when state.lineCalculated is false). False passes the line over
  // before anything of it prints or closes a subtotal.
  virtual bool takeLine(const AnalysisState& state, const CalcResults& slots) = 0;
  // The line joins every level; state.line holds its budget as the run's
  // dates leave it.
  virtual void addLine(const AnalysisState& state) = 0;
  virtual void restart(SubtotalLevel level) = 0;
  // Before the job's totals print.
  virtual void endJob(const AnalysisState& state) = 0;
  // Before the grand totals print.
  virtual void endRun(const AnalysisState& state) = 0;
  // The rows a printed band adds to the export.
  virtual void exportBand(AnalysisBand band, const AnalysisState& state, std::vector<std::string>& rows) = 0;
};

// What the definition is printed with, besides the definition itself.
struct AnalysisInputs {
  vlt::tables::JCLimitsRecord definition{};
  const vlt::Queue<JobListEntry>* jobs = nullptr;  // JOBLISTQ
  const vlt::Queue<GroupEntry>* groups = nullptr;  // GROUPQ
  bool fieldReportsCurrent = false;                // FIELDRPTPASSER
  std::int32_t forcedManager = 0;                  // the manager the user is restricted to
};

// The run's progress window, as the walk sees it.
class WalkProgress {
 public:
  virtual ~WalkProgress() = default;
  // Between jobs: false when the run was cancelled and ends here.
  virtual bool goOn() = 0;
  virtual void show(int percent) = 0;
};

}  // namespace vltjc
