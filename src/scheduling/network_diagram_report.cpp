/*
 * Prints the schedule held in the user session as a chart, through the definition report
 * machinery. PrintNetworkDiagram charts whatever the session holds; printCriticalPathToPdf first
 * checks the job, computes its schedule and then runs the same report from a callback. Both go by
 * JobField, the JCHeader record and the session's CPQ, so these have to be set before the report
 * runs.
 */
#include "scheduling/network_diagram_report.h"

#include <fmt/format.h>

#include <string>

#include "frame/frame.h"
#include "frame/report_output_job.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "reportdefs/definition_report.h"
#include "reportdefs/report_families.h"
#include "reports/analysis/analysis_batch.h"
#include "scheduling/schedule_chart_bands.h"
#include "scheduling/schedule_queue.h"
#include "scheduling/schedule_report_definition.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

constexpr char kNetworkProcedure[] = "PrintNetworkDiagram";

class NetworkDiagramReport final : public DefinitionReport {
 public:
  std::string procedure() const override { return kNetworkProcedure; }
  std::vector<vlt::data::FileBase*> tables() const override { return {&JCLimits, &JCHeader}; }
  vlt::report::ReportSetup setup() const override { return scheduleChartSetup(kNetworkProcedure); }
  void addBands(vlt::report::Report& report) override {
    stampRun(heading_);
    addScheduleChartBands(report, heading_);
  }
  std::string pdfName() const override { return "Critical Path Chart.pdf"; }

  // The job is opened only after the schedule, its rows and the job record have been found; the
  // earlier returns leave with nothing printed.
  bool print(ReportJob& job, vlt::report::Report& report, const JCLimitsRecord& definition) override {
    const ScheduleSession& session = scheduleSession();
    if (!session.computed || session.CPQ.empty()) return true;
    // The key field is set in the record first, because the fetch by KEYJOBID looks for the value
    // it finds there.
    JCH.JobID = vlt::clip(vlt::suite::JobField().str());
    if (JCHeader.fetch(JCHeader.KEYJOBID) != 0) return true;

    const ScheduleChartLayout layout = scheduleChartLayout(definition.PAGINATEJOBS, definition.ORIENTATION);
    const ScheduleChartValues values = scheduleChartValues(definition, layout, JCH.BeginConstDate, session.CPQ);
    heading_.title = scheduleChartTitle(values.network, vlt::clip(JCH.JobID.str()), JCH.JobName.str());
    ConnectorQueue connectors;
    job.open(report);
    printScheduleChart(report, layout, values, session.CPQ, connectors);
    return true;
  }

  std::int64_t primaryRecords() const override { return JCHeader.records(); }
  std::vector<std::string> description() const override { return {}; }

 private:
  // Filled in two steps: addBands stamps the run, and print sets the title once the job is known.
  ScheduleChartHeading heading_;
};

}  // namespace

void PrintNetworkDiagram() {
  NetworkDiagramReport report;
  runDefinitionReport(kScheduleChartFrame, report);
}

vlt::Result<std::filesystem::path> printCriticalPathToPdf(std::uint32_t limitId, const std::filesystem::path& pdf) {
  const std::string jobId = vlt::clip(vlt::suite::JobField().str());
  if (jobId.empty())
    return vlt::fail("a \"Critical Path\" definition prints the schedule of one job: name the job with --job");
  if (JCHeader.ensureOpen() != 0) return unreadableTable("JCHeader");
  JCH.JobID = jobId;
  // A missing job is reported as NotFound, apart from a table that could not be read, so callers
  // can tell the two failures apart.
  if (const int code = JCHeader.fetch(JCHeader.KEYJOBID); code != 0)
    return code == vlt::err::RecordNotFound
               ? vlt::fail(fmt::format("there is no job \"{}\"", jobId), vlt::Failure::NotFound)
               : unreadableTable("JCHeader");
  // Must come before the checks below, which would otherwise judge the schedule left by an earlier
  // run.
  FillCPQ();
  const ScheduleSession& session = scheduleSession();
  // print would pass over an uncomputed or empty schedule without a word; here each becomes an
  // error with its own text.
  if (!session.computed)
    return vlt::fail(fmt::format("the schedule of job \"{}\" cannot be computed, so no chart was printed", jobId));
  if (session.CPQ.empty()) return vlt::fail(fmt::format("job \"{}\" has no activities to chart", jobId));
  // REPORTFILTER has to hold the limit ID before PrintNetworkDiagram runs, as it takes no argument
  // that could carry it.
  return printSavedDefinitionToPdf(limitId, kCriticalPathReport, pdf, [limitId] {
    vlt::suite::REPORTFILTER() = std::to_string(limitId);
    PrintNetworkDiagram();
  });
}

}  // namespace vltjc
