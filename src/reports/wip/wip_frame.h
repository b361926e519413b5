// The frame of a work-in-progress report: the run from the summary server's
// hand-off to the report output tail.
//
// runWipReport, on the user session's thread, runs the report on the frame
// of saved-definition reports (reportdefs/definition_report.h; the family's
// row: the report names its own PDF in the data folder, a universal run
// requests it). Once the definition is found it starts the export with the
// report's heading rows, decides the manager
// restriction of the signed-on user (reportdefs/run_restriction.h: the
// notice when asked; an unreadable user or employee file stops the run after
// warning 35), describes the definition, walks the jobs it
// selects (reports/analysis/job_selection.h, the family's rules, plus the
// report's own test), gathers each one's amounts (wip_gathering.h) and
// hands them to the body, which sorts and prints them once the walk ends.
// The nothing-to-print notice counts the budget lines.
//
// Everything a run keeps lives in the run: two runs on two threads share no
// state.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/report/report.h"
#include "reportdefs/analysis_module.h"
#include "reportdefs/manager_restriction.h"
#include "reports/wip/wip_description.h"
#include "reports/wip/wip_gathering.h"

namespace vltjc {

// What the bands of a run read besides the body's own figures.
struct WipRunState {
  std::string companyName;
  std::string footerMessage;
  std::array<std::string, kShownDescriptionLines> description;
  std::int32_t runDate = 0;
  std::int32_t runTime = 0;
};

class WipReportBody {
 public:
  virtual ~WipReportBody() = default;

  virtual std::string procedure() const = 0;
  // The PDF's file name in the data folder.
  virtual std::string_view pdfName() const = 0;
  // Whether the report gathers unposted receivables billings and adds
  // committed costs; how its dates line reads.
  virtual bool gathersReceivables() const = 0;
  virtual bool addsCommittedCosts() const = 0;
  virtual bool datesAsOf() const = 0;

  virtual vlt::report::ReportSetup setup() const = 0;
  virtual void addBands(vlt::report::Report& report, const WipRunState& state) = 0;
  virtual void exportHeading(const WipRunState& state, std::vector<std::string>& rows) const = 0;

  // A report that gathers its figures by rules of its own rather than by the
  // family's blocks makes itself ready for the definition here, before the
  // walk, and says what its figures take in for the description; its addJob
  // then gets no amounts. Empty: the family's blocks gather.
  virtual std::optional<SummaryDescriptionOptions> gatherOwnFigures(const vlt::tables::JCLimitsRecord& definition) {
    return std::nullopt;
  }
  // The description lines of the definition; a summary of its own order
  // composes them from the family's line makers (wip_description.h).
  virtual std::vector<DescriptionLine> describe(const vlt::tables::JCLimitsRecord& definition,
                                                const ManagerRestriction& restriction,
                                                const SummaryDescriptionOptions& options) const {
    return describeSummaryDefinition(definition, restriction, options);
  }
  // The report's own walk test; false passes the job over.
  virtual bool takesJob(const vlt::tables::JCHeaderRecord& job, const vlt::tables::JCLimitsRecord& definition) const {
    return true;
  }
  virtual void addJob(const vlt::tables::JCHeaderRecord& job, const JobAmounts& amounts) = 0;
  // After the walk: sorts and prints what was gathered. `goOn` is asked
  // between lines; false when the run was cancelled.
  virtual bool print(vlt::report::Report& report, const vlt::tables::JCLimitsRecord& definition,
                     std::vector<std::string>& rows, const std::function<bool()>& goOn) = 0;
};

// The family's page: letter in the given orientation, 0.4-inch top and
// bottom margins, the given side margins, Arial Narrow in the given size.
vlt::report::ReportSetup wipPageSetup(std::string title, vlt::report::Orientation orientation, int sideMargin,
                                      int fontSize);

// The top of the page header the summaries and listings share: the company
// in bold at the left, and the run's date over its time right-aligned from
// `dateX` to `width`, each `row` high.
void addRunHeading(vlt::report::Band& header, const WipRunState& state, const vlt::report::Font& strong, int dateX,
                   int width, int row);

// The progress window's own captions of a report: while previewing until
// the walk starts, and from the walk on. Empty: the display texts' caption.
struct WipProgressTitles {
  std::string_view start;
  std::string_view walk;
};

void runWipReport(WipReportBody& body, WipProgressTitles titles = {});

}  // namespace vltjc
