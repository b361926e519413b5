/*
 * Builds the bands the analyses share, and prints the job notes through them. Most controls hold a
 * function that captures the caller's AnalysisState by reference and reads it as the band prints,
 * so a report changes the state first and prints the band afterwards. The state must therefore
 * outlive the report's bands and stay at the same address. Bands are added, found and printed by
 * the text bandName gives, and a band has to be added before it can be printed. Export rows are
 * built beside the printed bands from the same records.
 */
#include "reports/analysis/analysis_bands.h"

#include <array>
#include <vector>

#include "frame/frame.h"
#include "platform/runtime/picture.h"
#include "reportdefs/analysis_definition.h"
#include "platform/runtime/text.h"
#include "reports/analysis/band_layout.h"
#include "reports/analysis/contract_bands.h"
#include "reports/analysis/export_cells.h"

namespace vltjc {

using vlt::report::Band;
using vlt::report::Control;
using vlt::report::Value;

namespace {

constexpr int kLine = 156;
// Left edges of the footer's three description columns. Four lines go in each, so the state's
// description may hold twelve lines at most.
constexpr std::array<int, 3> kDescriptionColumns{0, 2448, 4948};
constexpr int kDescriptionColumnWidth = 2400;
// Windows colours keep red in the lowest byte and green in the next: 255 is full red, 0x8000 is a
// green of 128.
constexpr std::int32_t kClosedJobColor = 255;       // red
constexpr std::int32_t kInactiveJobColor = 0x8000;  // green

// Prints a band without a readability bar.
void printPlain(vlt::report::Report& report, AnalysisBand band) {
  // The background belongs to the band, not to one print, so it stays cleared after this call.
  report.band(bandName(band)).background = std::nullopt;
  report.print(bandName(band));
}


}  // namespace

// Takes the font by value, so the caller's font keeps its weight.
vlt::report::Font bold(vlt::report::Font font) {
  font.weight = vlt::report::kWeightBold;
  return font;
}

vlt::report::ReportSetup analysisPageSetup() {
  vlt::report::ReportSetup setup;
  setup.paper = vlt::report::Paper::Letter;
  setup.margins = {500, 400, 500, 400};
  setup.font = vlt::report::Font{"Arial Narrow", 8};
  return setup;
}

// The title is fixed when the band is built, while company, date and time are read from the state
// at printing. `row` is both the height of the date and the offset of the time below it.
void addHeaderTitles(Band& header, const vlt::report::Font& font, const AnalysisState& state, std::string title,
                     int row) {
  using vlt::report::Align;
  vlt::report::Font big = bold(font);
  big.size = 10;
  header.add(layout::text("company", {0, 0, 4500, 190}, [&state] { return state.companyName; }).withFont(big));
  header.add(layout::caption("title", {0, 190, 4500, 190}, std::move(title)).withFont(big));
  header.add(Control::field(
      "runDate", {6000, 0, 1500, row}, [&state] { return Value(vlt::report::DateValue{state.runDate}); }, "d1",
      Align::Right));
  header.add(Control::field(
      "runTime", {6000, row, 1500, row}, [&state] { return Value(vlt::report::TimeValue{state.runTime}); }, "t3",
      Align::Right));
}

Band analysisPageHeader(const vlt::report::Font& font, const AnalysisState& state, std::string title) {
  using vlt::report::Align;
  using layout::kRow;
  Band header(std::string(bandName(AnalysisBand::Header)), 5 * kRow + 100);
  addHeaderTitles(header, font, state, std::move(title));
  // Two rows down, so it clears the date and time, which take the first two.
  header.add(layout::text("jobIdString", {5500, 2 * kRow, 2000, kRow}, [&state] {
               return state.jobIdString;
             }).withAlign(Align::Right));
  header.add(Control::line("rule", {0, 470, layout::kWidth, 0}));
  return header;
}

// The headings go in before the band is handed over, because setPageHeader takes it by move. The
// "col." prefix must match the one showColumnHeadings looks for.
void setHeadedPageHeader(vlt::report::Report& report, const AnalysisState& state, std::string title,
                         const ColumnHeadings& headings, int top) {
  const vlt::report::Font& font = report.setup().font;
  Band header = analysisPageHeader(font, state, std::move(title));
  headings(header, top, "col.", font);
  report.setPageHeader(std::move(header));
}

// A changed `height` must still leave room for the headings: they start at seven rows and 30, so
// the default of ten rows and 60 leaves them three rows and 30.
void addExtendedHeadingBand(vlt::report::Report& report, const AnalysisState& state, const ColumnHeadings& headings,
                            int height) {
  const vlt::report::Font& font = report.setup().font;
  Band heading(std::string(bandName(AnalysisBand::ExtendedHeader)), height);
  addExtendedHeading(heading, state, font);
  headings(heading, 7 * layout::kRow + 30, "head.", font);
  report.addBand(std::move(heading));
}

// The rule has to fall inside the band. For kUnderlinedJobTitle it lies at 15 + row + 10, a row
// and 25, in a band of a row and 40; for kRuledJobTitle at a row and 10 in a row and 30.
void addRuledJobTitle(vlt::report::Report& report, const AnalysisState& state, RuledJobTitle form) {
  Band title(std::string(bandName(AnalysisBand::JobTitle)), form.height);
  addJobIdAndName(title, state, bold(report.setup().font), form.y);
  title.add(Control::line(form.ruleName, {0, form.y + layout::kRow + 10, 3820, 0}));
  report.addBand(std::move(title));
}

void addGroupLine(vlt::report::Report& report, int x, int width) {
  Band rule(std::string(bandName(AnalysisBand::GroupLine)), 60);
  rule.add(Control::line("rule", {x, 30, width, 0}));
  report.addBand(std::move(rule));
}

// Reads state.job at printing, so the job must be in the state before the band prints. The name
// starts 20 past the end of the ID's 800.
void addJobIdAndName(Band& band, const AnalysisState& state, const vlt::report::Font& strong, int y, int nameWidth) {
  using layout::kRow;
  band.add(layout::text("jobId", {0, y, 800, kRow}, [&state] { return state.job.JobID.str(); }).withFont(strong));
  band.add(
      layout::text("jobName", {820, y, nameWidth, kRow}, [&state] { return state.job.JobName.str(); }).withFont(strong));
}

// These texts are the keys by which report.band, find and print reach a band, so each must be
// unique. Without a default case a compiler can warn when a new band has no name; a value outside
// the list gives an empty name.
std::string_view bandName(AnalysisBand band) {
  switch (band) {
    case AnalysisBand::Header: return "HEADER";
    case AnalysisBand::Footer: return "FOOTER";
    case AnalysisBand::JobTitle: return "JOBTITLE";
    case AnalysisBand::ExtendedHeader: return "EXTENDEDHEADER";
    case AnalysisBand::NoteHeader: return "NOTEHEADER";
    case AnalysisBand::Note: return "NOTE";
    case AnalysisBand::Line: return "COSTS";
    case AnalysisBand::ChangeOrder: return "CHANGEORDERS";
    case AnalysisBand::GroupLine: return "GROUPLINE";
    case AnalysisBand::SecondTotals: return "GROUPTOTALS2";
    case AnalysisBand::FirstTotals: return "GROUPTOTALS";
    case AnalysisBand::GroupCodeTotals: return "GROUPCODETOTALS";
    case AnalysisBand::CostTypeTotals: return "COSTTYPETOTALS";
    case AnalysisBand::Space: return "SPACE";
    case AnalysisBand::JobTotals: return "JOBTOTALS";
    case AnalysisBand::JobTotalsExtended: return "JOBTOTALSEXTENDED";
    case AnalysisBand::PageBreak: return "PAGEBREAK";
    case AnalysisBand::GrandTotals: return "GRANDTOTALS";
    case AnalysisBand::GrandTotalsFlat: return "GRANDTOTALSFLAT";
    case AnalysisBand::ExtendedFooter: return "EXTENDEDFOOTER";
  }
  return {};
}

// Sets the page footer and adds the note, blank and page break bands. printJobNotes prints three
// of these, so this has to run before it.
void addCommonBands(vlt::report::Report& report, const AnalysisState& state) {
  const vlt::report::Font& font = report.setup().font;

  Band footer(std::string(bandName(AnalysisBand::Footer)), 5 * kLine);
  for (std::size_t i = 0; i < state.description.size(); ++i) {
    const int x = kDescriptionColumns[i / 4];
    const int y = static_cast<int>(i % 4) * kLine;
    footer.add(Control::field("limit" + std::to_string(i + 1), {x, y, kDescriptionColumnWidth, kLine},
                              [&state, i] { return Value(state.description[i]); }));
  }
  // The fifth line of the footer, at 4 * 156 = 624, below the four description lines.
  footer.add(Control::text("pageCaption", {3333, 4 * kLine, 500, kLine}, "Page:"));
  footer.add(Control::text("page", {3854, 4 * kLine, 400, kLine}, "{page}"));
  footer.add(Control::field("footerMessage", {4281, 4 * kLine, 3219, kLine},
                            [&state] { return Value(state.footerMessage); }, "s100")
                 .withAlign(vlt::report::Align::Right));
  report.setPageFooter(std::move(footer));

  Band noteHeader(std::string(bandName(AnalysisBand::NoteHeader)), 2 * kLine + 40);
  noteHeader.add(Control::text("title", {0, 0, 2000, kLine}, "Job Notes").withFont(bold(font)));
  noteHeader.add(Control::text("date", {0, kLine, 800, kLine}, "Date").withFont(bold(font)));
  noteHeader.add(Control::text("heading", {900, kLine, 1500, kLine}, "Heading").withFont(bold(font)));
  noteHeader.add(Control::text("text", {2500, kLine, 5000, kLine}, "Text").withFont(bold(font)));
  report.addBand(std::move(noteHeader));

  Band note(std::string(bandName(AnalysisBand::Note)), kLine);
  note.add(Control::field(
      "date", {0, 0, 800, kLine}, [&state] { return Value(vlt::report::DateValue{state.note.Date}); }, "d1b"));
  note.add(Control::field("heading", {900, 0, 1500, kLine}, [&state] { return Value(state.note.Heading.str()); }));
  note.add(Control::textBox("text", {2500, 0, 5000, kLine}, [&state] { return Value(state.note.Note.str()); }));
  report.addBand(std::move(note));

  report.addBand(Band(std::string(bandName(AnalysisBand::Space)), kLine));
  // No height, so the break itself takes no space on the page.
  Band pageBreak(std::string(bandName(AnalysisBand::PageBreak)), 0);
  pageBreak.pageBreakAfter = true;
  report.addBand(std::move(pageBreak));
}

// Closed is tested first, so a job that is both closed and inactive comes out red.
std::optional<vlt::report::Rgb> jobStatusColor(const vlt::tables::JCHeaderRecord& job) {
  if (job.Closed == 1) return vlt::report::Rgb::fromWindows(kClosedJobColor);
  if (job.Active == 0) return vlt::report::Rgb::fromWindows(kInactiveJobColor);
  return std::nullopt;
}

// Takes the first Systems row in file order and leaves it in the global SYS buffer, replacing what
// was there. A failed open, positioning or read, an empty table included, gives a blank name.
std::string burdenTypeName() {
  if (vlt::tables::Systems.ensureOpen() != 0) return {};
  vlt::tables::Systems.clear();
  if (vlt::tables::Systems.setFileOrder() != 0 || vlt::tables::Systems.next() != 0) return {};
  return vlt::clip(vlt::tables::SYS.UDCostType.str());
}

// Every letter other than the five named takes the burden name, not just one particular code. A
// blank burden name leaves " Subtotal:" alone.
std::string costTypeCaption(char costType, std::string_view burdenName) {
  switch (costType) {
    case 'L': return "Labor Subtotal:";
    case 'M': return "Material Subtotal:";
    case 'S': return "Subcontract Subtotal:";
    case 'E': return "Equipment Subtotal:";
    case 'G': return "General Subtotal:";
    default: return vlt::clip(burdenName) + " Subtotal:";
  }
}

// Touches only the page header, so its titles, date and the "head." headings of the extended band
// stay as they are. The setting lasts until the next call.
void showColumnHeadings(vlt::report::Report& report, bool shown) {
  for (Control& control : report.band(bandName(AnalysisBand::Header)).controls())
    if (control.name().starts_with("col.")) control.hidden = !shown;
}

// A date that cannot be formatted becomes an empty cell, so the row keeps its three columns under
// "Date", "Heading" and "Text".
std::string noteExportRow(const vlt::tables::NotesRecord& note) {
  const std::string date = vlt::formatDate(note.Date, "d1b").valueOr("");
  return exportRow({exportText(vlt::left(date)), exportText(note.Heading.str()), exportText(note.Note.str())});
}

void colourJobByStatus(vlt::report::Report& report, const vlt::tables::JCLimitsRecord& definition,
                       const vlt::tables::JCHeaderRecord& job) {
  if (colorCodingByStatus(definition) == 0) return;
  // Empty for an open, active job, and assigned below all the same: the bands are reused from job
  // to job, and skipping it would leave the previous job's colour on this one.
  const std::optional<vlt::report::Rgb> color = jobStatusColor(job);
  // A listing's title may hold the job in one text, and it has no
  // extended heading.
  for (const AnalysisBand band : {AnalysisBand::JobTitle, AnalysisBand::ExtendedHeader}) {
    Band* shown = report.find(bandName(band));
    if (!shown) continue;
    for (Control& control : shown->controls())
      if (control.name() == "jobId" || control.name() == "jobName") control.color = color;
  }
}

// Reads all the job's notes before printing the first, so the heading appears only when there is a
// note, and printing does not depend on the shared NOTE buffer or the position in Notes.
// Afterwards state.note still holds the last note.
void printJobNotes(vlt::report::Report& report, AnalysisState& state, const vlt::tables::JCHeaderRecord& job,
                   std::vector<std::string>& rows) {
  using vlt::tables::Notes;
  using vlt::tables::NOTE;
  if (includeNotes(*state.definition) != 1 || Notes.ensureOpen() != 0) return;
  std::vector<vlt::tables::NotesRecord> notes;
  Notes.clear();
  // The job ID must be in the buffer before setFrom, which starts from the key values there. It
  // only sets a starting point, so the loop compares the job ID itself; without that test it would
  // run on into the next job's notes.
  NOTE.JobID = job.JobID;
  if (Notes.setFrom(Notes.KEYJOBID) == 0)
    while (StopIfUnreadable(Notes.next()) == 0 && NOTE.JobID == job.JobID) notes.push_back(NOTE);
  if (notes.empty()) return;
  printPlain(report, AnalysisBand::NoteHeader);
  rows.push_back("Job Notes");
  rows.push_back(exportRow({"Date", "Heading", "Text"}));
  for (const vlt::tables::NotesRecord& note : notes) {
    // Must come before the print, since the NOTE band's controls read state.note.
    state.note = note;
    printPlain(report, AnalysisBand::Note);
    rows.push_back(noteExportRow(note));
  }
  printPlain(report, AnalysisBand::Space);
  // The empty row matches the blank band just printed and separates the notes from the next export
  // rows.
  rows.emplace_back();
}

std::string jobTitleExportText(const AnalysisState& state) {
  return exportText(vlt::clip(state.job.JobID.str()) + "  " + vlt::clip(state.job.JobName.str()));
}

// The ID comes from the change order's detail record, the description and status from the order
// itself. The separators stay when a part is blank: ID "7", no description and status "Open" give
// "C/O: 7", five blanks and "Open".
std::string changeOrderExportText(const LineChangeOrder& change) {
  return exportText("C/O: " + vlt::clip(change.detail.ChangeOrderID.str()) + " " +
                    vlt::clip(change.order.Description.str()) + "    " + vlt::clip(change.order.Status.str()));
}

}  // namespace vltjc
