// One run of a report: how it starts, its progress window with the cancel
// questions, and the state its output tail (report_output_tail.h) reads.
//
// A report procedure starts its run, builds its report in the run's folder,
// reads its records a cycle at a time and ends in the tail:
//
//   auto started = ReportJob::start(reportOptions("PrintJobListing"));
//   if (!started) { ...tell the user...; return; }
//   ReportJob& job = **started;
//   vlt::report::Report report(setup, job.folder());
//   while (job.nextCycle())
//     for (int i = 0; i < job.recordsPerCycle(); ++i) {
//       if (!nextRecord()) { job.lastRecordRead(); break; }
//       if (!job.opened()) job.open(report);
//       report.print("detail");
//       job.setProgress(percent);
//     }
//   job.setPrimaryRecords(JCHeader.records());
//   ReportOutputTail(job, report);
//
// A run belongs to a user session: start() there (std::logic_error
// elsewhere). Starting names the procedure for the error manager, reads the
// display texts from "CPCSRPTS.INI", sets the printer's copies setting to 1,
// takes the user's preview choice and zoom, and makes the run's private folder
// (mode 0700), which holds the page files, the previewer's pictures and the
// interim PDFs. The only failure is a folder that cannot be made.
//
// The progress window opens at the first cycle: caption "Generating Report"
// when previewing, "Printing Report" when printing (display texts 1 and 2),
// unless the report has given it a title of its own (setProgressTitle, which
// also retitles an open window as the report moves on to another stage),
// the percentage in three positions followed by "% Completed", and the user
// line. Its Cancel button, and Esc, ask "Are you sure you want to CANCEL this
// Report?". No (or closing the question) lets the report go on. Yes slows it
// to one record per cycle; then, when printing directly or while no page is
// finished, the run ends cancelled; when previewing with pages made, it asks
// whether to preview what was made so far: Yes ends the run for a partial
// preview, No ends it cancelled, Ignore (or closing the question) goes on. A
// direct print cancelled from Esc prints nothing; one cancelled with the
// button prints the pages made so far. The session ending closes the window
// and ends the run cancelled, without a question.
//
// A report that finds no record is never opened and ends cancelled; one that
// reads its last record after opening ends completed.
//
// Ending the job (its destruction, in every path: a return, a halt, a fault)
// removes the run's folder with everything in it and ends the run's requests
// (ReportOutput::clearRequests).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "frame/report_output.h"
#include "frame/report_output_options.h"
#include "platform/kits/pdf/report_to_pdf.h"
#include "platform/report/page_file.h"
#include "platform/report/report.h"
#include "platform/runtime/result.h"

namespace vltjc {

// Whom a report's e-mail goes to: address, name and subject.
struct EmailAddressee {
  std::string address;
  std::string name;
  std::string subject;
};

class ReportJob {
 public:
  static constexpr int kCompleted = 1;
  static constexpr int kCancelled = 2;
  // Records read per timer event until a cancel is confirmed.
  static constexpr int kRecordsPerCycle = 25;

  static vlt::Result<std::unique_ptr<ReportJob>> start(ReportOptions options);
  ~ReportJob();
  ReportJob(const ReportJob&) = delete;
  ReportJob& operator=(const ReportJob&) = delete;

  const ReportOptions& options() const { return options_; }
  // The report's page folder.
  const std::filesystem::path& folder() const { return folder_.path(); }
  bool previewWanted() const { return preview_; }
  // A report that decides itself whether it previews (a designed form
  // previews always, or as the person answered its own question) says so
  // before its first cycle, in place of the user's choice.
  void setPreviewWanted(bool preview) { preview_ = preview; }
  // Whether the rows a report collects for an export can be exported: the
  // report offers an export, and it was asked for before the run or the
  // previewer that offers it will be shown. A run nothing can export from
  // (printed directly, or to a PDF in a batch) need not hold a row for every
  // line it prints.
  bool exportRowsWanted() const;
  // The previewer's zoom option: 16, 8 or 0.
  int zoomOption() const { return zoomOption_; }

  // ---- while the report reads its records

  // Waits for the next timer event of the progress window (opening it the
  // first time) and handles the Cancel button and Esc. True: read up to
  // recordsPerCycle() records; false: the run is over.
  bool nextCycle();
  int recordsPerCycle() const { return perCycle_; }
  void setProgress(int percent);
  // A report that counts what it has done: the bar at processed of total
  // (at most 100 %), and the percentage line reads "<processed> of <total>
  // records processed" in place of the percentage, from now on.
  void setProgressCount(std::size_t processed, std::size_t total);
  // The progress window's caption from now on.
  void setProgressTitle(std::string title);
  // The report found the record it prints from (its saved definition): a
  // report that takes part in batch runs requests its PDF in one.
  void foundStartRecord();
  // The first record was found and the report opens: the printer's copies
  // setting becomes the report's copies count, and the procedure's name its
  // print job's title when it has none.
  void open(vlt::report::Report& report);
  void lastRecordRead();

  // What the report tells the tail: the records of its primary table (the
  // nothing-to-print notice counts them) and its definition's description
  // lines (an export lists them).
  void setPrimaryRecords(std::int64_t records) { primaryRecords_ = records; }
  void setLimitDescription(std::vector<std::string> lines) { limitDescription_ = std::move(lines); }
  // The report's own addressee for the e-mail step, in place of the
  // options' recipient: a document addressed to a party sends to it.
  void setEmailAddressee(EmailAddressee addressee) { addressee_ = std::move(addressee); }

  // ---- the state the tail reads

  bool opened() const { return opened_; }
  int response() const { return response_; }
  bool partialPreview() const { return partial_; }
  // The run was cancelled from Esc.
  bool escaped() const { return escaped_; }
  int copies() const { return copies_; }
  std::int64_t primaryRecords() const { return primaryRecords_; }
  const std::vector<std::string>& limitDescription() const { return limitDescription_; }
  const std::optional<EmailAddressee>& emailAddressee() const { return addressee_; }
  vlt::kits::ReportToPdf& pdf() { return pdf_; }
  ReportOutput& output() { return output_; }
  void closeProgress();

 private:
  struct Progress;

  ReportJob(ReportOptions options, vlt::report::RunFolder folder);
  void openProgress();
  // True when the user confirmed the cancel and the run ends.
  bool cancelConfirmed(bool fromEsc);
  void end(int response);

  ReportOptions options_;
  ProcedureName name_;
  ReportOutput& output_;
  vlt::report::RunFolder folder_;
  vlt::kits::ReportToPdf pdf_;
  std::unique_ptr<Progress> progress_;
  std::optional<std::string> progressTitle_;
  std::optional<std::string> countText_;
  int percent_ = 0;
  vlt::report::Report* report_ = nullptr;
  bool preview_ = false;
  int zoomOption_ = 0;
  int response_ = kCancelled;
  bool partial_ = false;
  bool escaped_ = false;
  bool opened_ = false;
  bool ended_ = false;
  int perCycle_ = kRecordsPerCycle;
  int copies_ = 1;
  std::int64_t primaryRecords_ = 0;
  std::vector<std::string> limitDescription_;
  std::optional<EmailAddressee> addressee_;
};

}  // namespace vltjc
