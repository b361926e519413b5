/*
 * Drives a report job through a small made-up report and gathers the output settings it ends with.
 * runSampleReport() starts the job, feeds it numbered records cycle by cycle, opens it at the
 * first record, and passes job and report to ReportOutputTail once the cycles are over. The run's
 * folder is also kept in a variable behind a mutex, so lastSampleRunFolder() can name it even when
 * a run ends without a result. The remaining functions read back PDF details and files.
 */
#include "support/report_fixture.h"

#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include "frame/report_output_job.h"
#include "frame/report_output_tail.h"
#include "platform/runtime/program.h"
#include "platform/runtime/halt.h"
#include "platform/ui/requests.h"

namespace vltjc::test {

namespace {

using namespace vlt::report;

std::mutex folderMutex;
std::filesystem::path lastFolder;

void noteFolder(const std::filesystem::path& folder) {
  std::lock_guard lock(folderMutex);
  lastFolder = folder;
}

ReportSetup sampleSetup() {
  ReportSetup setup;
  // A letter page in thousandths of an inch keeps 7500 by 10000 inside these margins. Less the
  // header's 200 and the footer's 300 that leaves 9500, room for 31 detail lines of 300.
  setup.margins = {500, 500, 500, 500};
  setup.font = Font{"Arial", 10};
  return setup;
}

// 31 lines of 300 under a 200 header and over a 300 footer on a letter page.
void addBands(Report& report, const int& record) {
  Band header("header", 200);
  header.add(Control::text("title", {0, 0, 7500, 200}, "Sample Job Listing"));
  report.setPageHeader(std::move(header));
  Band footer("footer", 300);
  footer.add(Control::text("pageOf", {0, 50, 7500, 200}, "Page {page} of {pages}").withAlign(Align::Right));
  report.setPageFooter(std::move(footer));
  Band detail("detail", 300);
  detail.add(Control::field("job", {0, 0, 2000, 250}, [&record] { return Value(fmt::format("Job J{:04}", record)); }));
  report.addBand(std::move(detail));
}

}  // namespace

std::string sampleExportRow(int record) {
  // Record 7 gives "J0007", a tab and plain text; record 1 has a text that reads as a spreadsheet
  // formula instead.
  return fmt::format("J{:04}\t{}", record, record == 1 ? "=HYPERLINK(\"http://example.com\")" : "Sample line");
}

SampleResult runSampleReport(const SampleReport& sample) {
  auto started = ReportJob::start(reportOptions(sample.procedure));
  if (!started) throw std::runtime_error("the sample report could not start: " + started.error().message);
  ReportJob& job = **started;
  noteFolder(job.folder());
  if (sample.printerCopies) job.output().printerCopies = sample.printerCopies;
  // The detail band's field refers to this variable, so it must outlive the report and hold the
  // current number before each print.
  int record = 0;
  Report report(sampleSetup(), job.folder());
  addBands(report, record);

  job.foundStartRecord();
  if (!sample.startTitle.empty()) job.setProgressTitle(sample.startTitle);
  // Asked before the first cycle, so the result shows the answer as it stood then, not after the
  // output tail.
  const bool exportRowsWanted = job.exportRowsWanted();
  int read = 0;
  while (job.nextCycle()) {
    for (int i = 0; i < job.recordsPerCycle(); ++i) {
      // The end is noticed only when one more record is asked for: with 6 records and 3 per cycle
      // that is in the third cycle. With no records it comes at once, and the job is never opened
      // here.
      if (read == sample.records) {
        job.lastRecordRead();
        break;
      }
      record = ++read;
      // The halt comes before the record is opened or printed, so a halt at record 3 follows two
      // handled records.
      if (record == sample.haltAtRecord) vlt::halt("The sample report stops here.");
      if (!job.opened()) job.open(report);
      if (record == 1 && !sample.walkTitle.empty()) job.setProgressTitle(sample.walkTitle);
      // The job has been opened by now, but no line, export row or progress follows.
      if (sample.printsNothing) continue;
      report.print("detail");
      job.output().RXQUEUE.push_back(sampleExportRow(record));
      // The row just added is the last one, hence size() - 1.
      if (sample.ownFormula && record == 1) job.output().RXFORMULAS.mark(job.output().RXQUEUE.size() - 1, 1);
      // Whole-number division rounds down: record 5 of 8 gives 62.
      job.setProgress(record * 100 / sample.records);
    }
  }
  job.setPrimaryRecords(sample.primaryRecords);
  job.setLimitDescription(sample.description);
  ReportOutputTail(job, report);

  SampleResult result;
  result.globalResponse = vlt::ui::GLOBALRESPONSE();
  const ReportOutput& out = job.output();
  result.PDFRequested = out.PDFRequested;
  result.ViewCreatedPDF = out.ViewCreatedPDF;
  result.EMAILME = out.EMAILME;
  result.EXPORTME = out.EXPORTME;
  result.exportRowsWanted = exportRowsWanted;
  result.PDFFILENAME = out.PDFFILENAME;
  result.runFolder = job.folder();
  return result;
}

std::filesystem::path lastSampleRunFolder() {
  std::lock_guard lock(folderMutex);
  return lastFolder;
}

std::map<std::string, std::string> pdfInfo(const std::filesystem::path& pdf) {
  std::map<std::string, std::string> info;
  vlt::Result<vlt::ProgramRun> run = vlt::runProgram({"pdfinfo", pdf.string()});
  // A tool that cannot run or that fails gives an empty map, not an exception.
  if (!run || run->exitCode != 0) return info;
  std::istringstream lines(run->output);
  for (std::string line; std::getline(lines, line);) {
    // Only the first colon separates, so a value such as a time keeps its own colons.
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::size_t value = line.find_first_not_of(' ', colon + 1);
    info[line.substr(0, colon)] = value == std::string::npos ? "" : line.substr(value);
  }
  return info;
}

int pdfPages(const std::filesystem::path& pdf) {
  const auto info = pdfInfo(pdf);
  const auto pages = info.find("Pages");
  // 0 also stands for a file that pdfinfo could not read.
  return pages == info.end() ? 0 : std::stoi(pages->second);
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace vltjc::test
