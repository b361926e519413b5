#include "reportdefs/analysis_server.h"

#include <fmt/format.h>

#include <initializer_list>
#include <string>

#include "calc/definition.h"
#include "frame/frame.h"
#include "frame/report_output.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"
#include "platform/ui/session.h"
#include "reportdefs/analysis_formats.h"
#include "reportdefs/analysis_reports.h"
#include "reportdefs/force_manager_notice.h"
#include "reportdefs/limit_description.h"
#include "reportdefs/manager_name_repair.h"
#include "reportdefs/manager_restriction.h"
#include "reportdefs/report_run.h"

namespace vltjc {

namespace {

using vlt::tables::JCLimitsRecord;

// A run clears DecimalVariable and its output requests when it ends, however
// it ends, so no later report inherits an e-mail or export it did not ask for.
class EndOfRun {
 public:
  EndOfRun() = default;
  ~EndOfRun() {
    vlt::suite::DecimalVariable() = 0;
    reportOutput().clearRequests();
  }
  EndOfRun(const EndOfRun&) = delete;
  EndOfRun& operator=(const EndOfRun&) = delete;
};

void sayNoReport(char letter) {
  const AnalysisFormat* format = analysisFormat(letter);
  const std::string named = format ? fmt::format(" ({})", format->buttonText) : std::string();
  const std::string shown = letter == 0 ? std::string() : std::string(1, letter);
  vlt::ui::Message(fmt::format("There is no report for the report format \"{}\"{}. Nothing was printed.", shown, named),
                   "Analysis Report", vlt::ui::Icon::Exclamation);
}

void runAnalysisServer(AnalysisServer server) {
  ReportRun& run = reportRun();
  AnalysisModule& module = run.analysis(server);
  JCLimitsRecord definition = vlt::tables::JCL;
  const char letter = reportLetter(definition);
  const bool second = server == AnalysisServer::Second;

  ReportOutput& output = reportOutput();
  output.PDFFILENAME = (vlt::suite::DATAPATH() / "Job Cost Analysis Report.pdf").string();
  output.EMAILME = 0;
  output.PDFRequested = 0;
  if (second) run.JCLIMITID = static_cast<std::int32_t>(vlt::suite::DecimalVariable().value().toInt64());
  const EndOfRun end;
  module = AnalysisModule{};

  // What the server reads before the report: a table of them that is
  // missing or unreadable stops the run rather than passing for empty.
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{
           &vlt::tables::JCLimits, &vlt::tables::LIMLIST, &vlt::tables::USERFILE, &vlt::tables::PREmp,
           &vlt::tables::ARCust, &vlt::tables::GLFISCAL, &vlt::tables::GLTrans, &vlt::tables::JCCost})
    OpenFileRequired(*file);
  const vlt::Result<ManagerRestriction> restriction = decideManagerRestriction(vlt::ui::thisSession().userId());
  if (!restriction) {
    ShowStandardWarning(35, restriction.error().message, {});
    return;
  }
  module.ForcedManager = restriction->employee;
  // A manager limit kept by name alone is described and applied as the
  // employee of that name (the report mends its own copy the same way).
  if (const vlt::Result<bool> mended = mendManagerNames(definition); !mended) {
    ShowStandardWarning(35, "PREmp", {});
    return;
  }
  if (restriction->restricted() && restriction->notice) DisplayForceManagerMessage();

  module.LimitDescription = keptLines(describeAnalysisDefinition(definition, {server, &run.JOBLISTQ, *restriction}));
  if (definition.ACTIVITYDATE != 0) fillActivityQueue(module.AQ, definition);

  const std::string limitId = std::to_string(definition.LimitID);
  if (second && letter != 'P') vlt::suite::REPORTFILTER() = limitId;
  const AnalysisReport report = serverRuns(server, letter) ? analysisReport(letter) : AnalysisReport();
  if (!report) {
    sayNoReport(letter);
    return;
  }
  if (!second && letter != 'P') vlt::suite::REPORTFILTER() = limitId;
  report(module);
}

}  // namespace

void JCANALYSISSERVER() { runAnalysisServer(AnalysisServer::First); }
void JCANALYSISSERVER2() { runAnalysisServer(AnalysisServer::Second); }

}  // namespace vltjc
