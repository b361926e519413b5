// What every report's output reads and sets: the user's output choices, the
// requests of the run in progress, the report display texts, and the names
// of page files.
//
// ReportOutput is one user session's (reportOutput(), std::logic_error
// outside a session), so two users printing at once never share a request,
// a file name or the rows of an export. Who sets what:
//   GLO.PRINTPREVIEW, GLO.PREVIEWZOOM   the user's choices: preview (not 0)
//                     or print directly; the preview's first zoom (1 page
//                     width, 2 whole page, other values the plain zoom)
//   PDFFILENAME       the PDF's full name, preset by the report or its server
//                     before the run; the universal report reads it after
//   PDFRequested      make a PDF at the end of the run: the previewer's PDF
//                     button, an e-mail request, a batch run
//   ViewCreatedPDF    open the PDF once made (the user's answer)
//   EMAILME           e-mail the PDF (the previewer's e-mail button)
//   EXPORTME          export the report's rows (the previewer's export button)
//   UNIVERSALREPORT   1 while the universal report runs its batch
//   MM.TOADDRESS, MM.TONAME, MM.SUBJECT   the e-mail's recipient and subject
//   RXQUEUE           the export rows a report collects while it prints
//   printer, printerCopies   where the session prints, and the copies setting
// A request concerns one run: when a run ends (however it ends) PDFRequested,
// ViewCreatedPDF, EMAILME and EXPORTME return to 0 and RXQUEUE is emptied, so
// no later, unrelated report inherits them. A caller that wants a report
// e-mailed or exported sets the flag just before it runs the report.
//
// The display texts are read from "CPCSRPTS.INI" when each report starts
// (LoadReportDisplayStrings), each with its built-in default, and held at the
// widths the reports have always given them.
//
// Page files: NextPageFileName names a report's pages in the run's private
// folder ("23450001.wmf": the last four digits of the eight-digit clock, the
// page number in four digits or more) and creates each one empty, refusing to
// follow a link planted at the name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/export_writer.h"
#include "platform/report/printer.h"
#include "platform/runtime/result.h"
#include "platform/runtime/text.h"

namespace vltjc {

struct ReportDisplayStrings {
  vlt::Text<63> ProgWinTitlePrvw;
  vlt::Text<63> ProgWinTitlePrnt;
  vlt::Text<63> ProgWinPctText;
  vlt::Text<63> ProgWinRecText;
  vlt::Text<63> ProgWinUsrText;
  vlt::Text<63> PrinterDlgTitle;
  vlt::Text<63> AskPrvwDialogTitle;
  vlt::Text<63> AskPrvwDialogText;
  vlt::Text<63> CancelAreYouSureTitle;
  vlt::Text<63> CancelAreYouSureText;
  vlt::Text<63> CancelPrvwPartialTitle;
  vlt::Text<127> CancelPrvwPartialText;
  vlt::Text<63> NoDfltPrtrTitle;
  vlt::Text<254> NoDfltPrtrText;
  vlt::Text<63> NothingToPrvwTitle;
  vlt::Text<63> NothingToPrvwText;
  vlt::Text<63> NothingToPrntTitle;
  vlt::Text<63> NothingToPrntText;
  vlt::Text<63> AsciiOutTitle;
  vlt::Text<63> AsciiOutMasks;
  vlt::Text<63> DynLblErrTitle;
  vlt::Text<63> DynLblErrText1;
  vlt::Text<63> DynLblErrText2;
  vlt::Text<63> ButtonYesNoCancel;
  vlt::Text<63> ButtonYesNo;
  vlt::Text<63> ButtonYes;
  vlt::Text<63> ButtonYesNoIgnore;
  vlt::Text<63> ButtonOk;
};

struct ReportOutput {
  struct {
    std::uint8_t PRINTPREVIEW = 1;
    std::uint8_t PREVIEWZOOM = 0;
  } GLO;
  // Not cut to a width: a long folder must never turn into another file.
  std::string PDFFILENAME;
  std::uint8_t PDFRequested = 0;
  std::uint8_t ViewCreatedPDF = 0;
  std::uint8_t EMAILME = 0;
  std::uint8_t EXPORTME = 0;
  std::uint8_t UNIVERSALREPORT = 0;
  // The company's line at the foot of every report page, set by the suite;
  // blank prints nothing.
  std::string REPORTFOOTERMESSAGE;
  struct {
    std::string TOADDRESS;
    std::string TONAME;
    std::string SUBJECT;
  } MM;
  std::vector<std::string> RXQUEUE;
  vlt::report::FormulaCells RXFORMULAS;  // the report's own formulas among RXQUEUE's cells
  ReportDisplayStrings strings;
  vlt::report::PrinterSettings printer;
  int printerCopies = 1;

  // The end of a run: its requests are done with.
  void clearRequests();
};

ReportOutput& reportOutput();

// A blank name reads "WIN.INI"; a name without a folder is found in the
// program's folder (beside "vltjc.INI") while the library is loaded, and
// else gives the defaults. The name is taken trimmed, at most 62 characters.
void LoadReportDisplayStrings(std::string_view iniFile, std::string_view userText, std::string_view previewTitle,
                              std::string_view previewText);

vlt::Result<std::filesystem::path> NextPageFileName(const std::filesystem::path& runFolder, int page);

}  // namespace vltjc
