#include "reports/forms/form_print.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/nothing_to_print.h"
#include "frame/frame.h"
#include "frame/report_batch.h"
#include "frame/report_output.h"
#include "frame/report_output_job.h"
#include "frame/report_output_tail.h"
#include "platform/data/tables/sys.h"
#include "platform/kits/report_builder/layout_file.h"
#include "platform/kits/report_builder/runtime_session.h"
#include "platform/report/page_file.h"
#include "platform/report/pdf_writer.h"
#include "platform/report/printer.h"
#include "platform/report/printer_list.h"
#include "platform/runtime/error.h"
#include "platform/runtime/file_boundary.h"
#include "platform/runtime/shown_file_name.h"
#include "platform/runtime/text.h"
#include "platform/ui/message.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/requests.h"
#include "reports/forms/change_order_choice.h"
#include "reports/forms/form_jobs.h"
#include "reports/forms/form_keys.h"
#include "reports/forms/form_pages.h"
#include "reports/forms/form_view.h"
#include "reports/forms/subcontract_choice.h"

namespace vlt::forms {

namespace {

using report_builder::Layout;

constexpr const char* kPreviewQuestion = "Do You want to preview this report from screen?";

// The keyed forms: how each takes its key, and what it works out per row.
struct KeyedForm {
  const char* type;
  bool (*choose)();
  void (*eachRow)();
};
constexpr KeyedForm kKeyedForms[] = {
    {"PrintOwnerChangeOrderDW", chooseOwnerChangeOrder, nullptr},
    {"PrintSubChangeOrderDW", chooseSubChangeOrder, nullptr},
    {"PrintSubcontractDW", chooseSubcontractLine, fillSubcontractWords},
};

const KeyedForm* keyedForm(const FormMember& member) {
  for (const KeyedForm& form : kKeyedForms)
    if (member.type == form.type) return &form;
  return nullptr;
}

// The form's tables for one run: those it opens itself are closed again,
// in the form's order, however the run ends.
class RunTables {
 public:
  explicit RunTables(const FormMember& member) {
    for (const std::string& label : member.opened) {
      const FormTable* table = memberTableNamed(member, label);
      data::FileBase& file = memberTable(*table->table).file;
      if (file.isOpen()) continue;
      // A table that cannot be opened has been reported; the run goes on.
      if (vltjc::OpenFileChecked(file)) opened_.push_back(&file);
    }
  }
  ~RunTables() {
    for (data::FileBase* file : opened_) (void)file->close();
  }
  RunTables(const RunTables&) = delete;
  RunTables& operator=(const RunTables&) = delete;

 private:
  std::vector<data::FileBase*> opened_;
};

// The printer's copies setting, as it was before the run, once the run ends.
class KeepPrinterCopies {
 public:
  KeepPrinterCopies() : copies_(vltjc::reportOutput().printerCopies) {}
  ~KeepPrinterCopies() { vltjc::reportOutput().printerCopies = copies_; }
  KeepPrinterCopies(const KeepPrinterCopies&) = delete;
  KeepPrinterCopies& operator=(const KeepPrinterCopies&) = delete;

 private:
  int copies_;
};

std::string typeMessage(const std::filesystem::path& file, const std::string& found, const std::string& required) {
  return shownFileName(file) + " File contain report of type \"" + clip(found) + "\". Required report type: \"" + required +
         "\"!";
}

void tell(const std::string& problem) { ui::Message(problem, "Report", ui::Icon::Hand); }

// The company's settings record, for the address a form prints; false when
// it could not be read (told with the standard warning).
bool readCompanySettings() {
  using tables::Systems;
  Systems.clear();
  if (Systems.setFileOrder() != 0) {
    vltjc::ShowWarningText(35, "Systems");
    return false;
  }
  const int code = Systems.next();
  if (code == err::RecordNotAvailable) {
    Systems.clear();
    return true;
  }
  if (code != 0) {
    vltjc::ShowWarningText(35, "Systems");
    return false;
  }
  return true;
}

// A designed form's run: previewed with the e-mail, PDF and export buttons
// of every report; its export is the rows alone (a form has no definition
// to describe), and its e-mail goes to whom the person enters.
vltjc::ReportOptions formReportOptions(const FormMember& member) {
  vltjc::ReportOptions options;
  options.procedure = member.type;
  options.emailRecipient = false;
  options.exportParameters = false;
  return options;
}

// The printers the dialog offers. A spooler that cannot be asked offers
// none: the typed or blank printer (the spooler's default) still prints.
std::vector<std::string> offeredPrinters(const report::PrinterSettings& settings) {
  Result<report::SpoolerPrinters> printers = report::listPrinters(settings);
  return printers ? printers->names : std::vector<std::string>();
}

// The progress of the rows: the rows printed against the records of the
// member's counted table (MAXPROCESSEDRECORDS, the whole table whatever the
// filter lets through), a cycle of the job's records at a time, in the run's
// progress window with its Cancel (report_output_job.h).
class RowProgress {
 public:
  RowProgress(vltjc::ReportJob& job, const FormMember& member) : job_(job) {
    if (const FormTable* counted = memberTableNamed(member, member.counted))
      total_ = memberTable(*counted->table).file.records();
    job_.setProgressTitle("Progress...");
  }
  // False when the person cancelled before the first row.
  bool start() { return job_.nextCycle(); }
  // False when the person cancelled: the run stops there.
  bool rowPrinted(int printed) {
    job_.setProgress(total_ > 0 ? static_cast<int>(std::min<std::int64_t>(100, printed * std::int64_t{100} / total_))
                                : 100);
    if (++inCycle_ < job_.recordsPerCycle()) return true;
    inCycle_ = 0;
    if (job_.nextCycle()) return true;
    cancelled_ = true;
    return false;
  }
  bool cancelled() const { return cancelled_; }

 private:
  vltjc::ReportJob& job_;
  std::int64_t total_ = 0;
  int inCycle_ = 0;
  bool cancelled_ = false;
};

struct RunRequest {
  const FormMember& member;
  std::optional<Layout> layout;   // the designer's, else read from `file`
  std::filesystem::path file;
  std::filesystem::path pdf;      // a batch run's PDF
  bool forcePreview = false;
};

int runPrintStep(const RunRequest& run) {
  const FormMember& member = run.member;
  const KeyedForm* keyed = keyedForm(member);
  if (keyed && !keyed->choose()) return ui::RequestCancelled;

  const bool toPdf = !run.pdf.empty();
  bool preview = !toPdf;
  if (!toPdf && !run.forcePreview && member.previewQuestion) {
    const int answer = ui::Message(kPreviewQuestion, "Print preview", ui::Icon::Question,
                                   ui::button::Yes | ui::button::No | ui::button::Cancel, ui::button::Yes);
    if (answer == ui::button::Cancel) return ui::RequestCancelled;
    preview = answer == ui::button::Yes;
  }

  KeepPrinterCopies keepCopies;
  RunTables tables(member);
  report_builder::BindScope names;
  bindMember(member, names);

  Layout layout;
  if (run.layout) {
    layout = *run.layout;
  } else if (!run.file.empty()) {
    // A blank name names no file: the type test below refuses it alone.
    if (Result<report_builder::LayoutFile> opened = report_builder::LayoutFile::open(run.file); opened)
      layout = opened->layout();
    else
      tell(opened.error().message);
  }
  if (layout.type != member.type) {
    ui::beep();
    ui::Message(typeMessage(run.file, layout.type, member.type), "Different report type", ui::Icon::Hand);
    return ui::RequestCancelled;
  }

  vltjc::ReportOutput& output = vltjc::reportOutput();
  ui::PrintChoice choice{output.printer.printer, layout.copies};
  if (!preview && !toPdf && report_builder::runtimeSession().USESAVEDDEVMODE == 0) {
    const std::optional<ui::PrintChoice> chosen =
        ui::printDialog(choice, report_builder::kMaxCopies, offeredPrinters(output.printer));
    if (!chosen) return ui::RequestCancelled;
    choice = *chosen;
  }
  if (member.readsSystems && !readCompanySettings()) return ui::RequestCancelled;
  // A user restricted to the jobs he manages prints their records alone.
  const std::optional<ShownJobs> jobs = member.jobField.empty() ? ShownJobs{} : shownJobs(member.type, true);
  if (!jobs) return ui::RequestCancelled;

  Result<std::unique_ptr<vltjc::ReportJob>> started = vltjc::ReportJob::start(formReportOptions(member));
  if (!started) {
    tell(started.error().message);
    return ui::RequestCancelled;
  }
  vltjc::ReportJob& job = **started;
  job.setPreviewWanted(preview);
  report::Report report(layoutSetup(layout), job.folder());
  // A keyed form prints the records its caller's open form holds, when it
  // hands them over.
  const HeldRecords* held = keyed && !formKeys().held.empty() ? &formKeys().held : nullptr;
  FormRows rows(member, names, keyed && keyed->eachRow ? std::function<void()>(keyed->eachRow) : nullptr, held);
  rows.readOnly(layoutSlots(layout, names));
  if (jobs->only) rows.onlyJobs(*jobs->only);
  if (Result<void> opened = rows.open(layout.filter, layout.order); !opened) {
    tell(opened.error().message);
    return ui::RequestCancelled;
  }
  // A cancelled run sends nothing: no page of it is previewed, printed or
  // written to a PDF.
  RowProgress progress(job, member);
  if (!progress.start()) return ui::RequestCancelled;
  // The previewer offers the rows' export: they are collected as they print.
  ExportLines exported;
  Result<int> printed = printLayout(member, layout, names, rows, report,
                                    [&progress](int done) { return progress.rowPrinted(done); },
                                    preview && job.exportRowsWanted() ? &exported : nullptr);
  if (progress.cancelled()) return ui::RequestCancelled;
  if (!printed) {
    tell(printed.error().message);
    return ui::RequestCancelled;
  }
  // Printed from the previewer, the pages come in the layout's copies,
  // collated; while the previewer shows them the printer's setting is 1.
  output.printerCopies = layout.copies;
  job.open(report);
  output.printerCopies = 1;
  job.lastRecordRead();
  if (*printed == 0) ui::Message(clip(layout.name) + "||No records found!", "Report", ui::Icon::Hand);
  if (Result<void> finished = report.finish(); !finished) {
    tell(finished.error().message);
    return ui::RequestCancelled;
  }
  const std::vector<std::filesystem::path>& pages = report.pageFiles();

  if (toPdf) {
    if (pages.empty() || *printed == 0) {
      // Its headings alone are no document: no PDF is made.
      vltjc::notePrintedNothing({clip(layout.name) + ": No records found!"});
      return ui::RequestCancelled;
    }
    const report::DocumentInfo info{.title = layout.name, .author = {}, .subject = {}, .keywords = {}, .creator = {}};
    Result<std::filesystem::path> pdf = admitFile(run.pdf, FileKind::Pdf);
    if (!pdf) {
      tell(pdf.error().message);
      return ui::RequestCancelled;
    }
    if (Result<void> written = report::writePdf(pages, *pdf, info); !written) {
      tell(written.error().message);
      vltjc::notePdfNotWritten(written.error());
      return ui::RequestCancelled;
    }
    return ui::RequestCompleted;
  }
  if (preview) {
    if (pages.empty()) {
      job.closeProgress();
      ui::Message("Nothing to Preview.", "NOTE...", ui::Icon::Exclamation);
      return ui::RequestCompleted;
    }
    output.RXQUEUE = std::move(exported);
    // The layout names its own PDF ("Owner Change Order.pdf" in the company
    // folder), never the file or folder an earlier report of the session
    // chose or left behind.
    output.PDFFILENAME.clear();
    // Previewed as every report is: printed, made into a PDF, e-mailed or
    // exported from there.
    vltjc::ReportOutputTail(job, report);
    return ui::RequestCompleted;
  }
  if (!pages.empty()) {
    report::PrinterSettings printer = output.printer;
    printer.printer = choice.printer;
    if (Result<void> sent = report::printPages(printer, pages, {layout.name, choice.copies}, job.folder()); !sent)
      tell(sent.error().message);
  }
  return ui::RequestCompleted;
}

}  // namespace

int printReportForm(const FormMember& member, const std::filesystem::path& file, const std::filesystem::path& pdf) {
  return runPrintStep(RunRequest{member, std::nullopt, file, pdf, false});
}

int previewReportForm(const FormMember& member, const Layout& layout, const std::filesystem::path& fileName) {
  return runPrintStep(RunRequest{member, layout, fileName, {}, true});
}

}  // namespace vlt::forms
