/*
 * Keeps the session's record of output choices and requests, and fills its display texts from a
 * settings file. LoadReportDisplayStrings settles the file name, then where that file lies, then
 * reads one entry after another, each with a fallback, straight into the session's ReportOutput.
 * ReportJob calls it when constructed and calls clearRequests when destroyed, so each job reloads
 * the texts and leaves no requests behind.
 */
#include "frame/report_output.h"

#include "frame/frame.h"
#include "platform/report/page_file.h"
#include "platform/runtime/ini.h"
#include "platform/suite/ini_manager.h"
#include "platform/ui/session.h"

namespace vltjc {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSection = "DISPLAY STRINGS 2.0";
constexpr std::size_t kIniNameWidth = 62;

// Where a settings file named without a folder is kept; empty when the
// library is not loaded and there is no such place.
fs::path settingsPath(std::string_view name) {
  const fs::path given(name);
  // For example, "CPCSRPTS.INI" has no folder and is sought beside the library's settings file,
  // while "forms/a.ini" is used as given.
  if (given.has_parent_path()) return given;
  if (!libraryLoaded()) return {};
  return libraryIniManager().file().parent_path() / given;
}

}  // namespace

// PDFFILENAME, the MM fields and the printer settings are left alone, so a caller can still read
// them after the run. RXFORMULAS is emptied with RXQUEUE because it refers to that queue's cells.
void ReportOutput::clearRequests() {
  PDFRequested = 0;
  ViewCreatedPDF = 0;
  EMAILME = 0;
  EXPORTME = 0;
  RXQUEUE.clear();
  RXFORMULAS.clear();
}

ReportOutput& reportOutput() { return vlt::ui::thisSession().state<ReportOutput>(); }

void LoadReportDisplayStrings(std::string_view iniFile, std::string_view userText, std::string_view previewTitle,
                              std::string_view previewText) {
  std::string name = vlt::clip(vlt::left(iniFile));
  name = vlt::sub(name, 1, kIniNameWidth);
  if (name.empty()) name = "WIN.INI";
  const fs::path file = settingsPath(name);
  // An empty path gives an empty IniFile, so the reads below all fall back to their defaults.
  const vlt::IniFile ini = file.empty() ? vlt::IniFile() : vlt::IniFile::load(file);

  ReportDisplayStrings& s = reportOutput().strings;
  // The target is auto& because the fields differ in width: Text<63>, Text<127> and Text<254> are
  // separate types.
  auto read = [&](auto& text, std::string_view entry, std::string_view fallback) {
    text = ini.get(kSection, entry, fallback);
  };
  read(s.ProgWinTitlePrvw, "ProgWinTitlePrvw", "Generating Report");
  read(s.ProgWinTitlePrnt, "ProgWinTitlePrnt", "Printing Report");
  read(s.ProgWinPctText, "ProgWinPctText", "% Completed");
  read(s.ProgWinRecText, "ProgWinRecText", "Records Read");
  read(s.ProgWinUsrText, "ProgWinUsrText", userText);
  read(s.PrinterDlgTitle, "PrinterDlgTitle", "Report Destination");
  read(s.AskPrvwDialogTitle, "AskPrvwDialogTitle", previewTitle);
  read(s.AskPrvwDialogText, "AskPrvwDialogText", previewText);
  read(s.CancelAreYouSureTitle, "CancelAreYouSureTitle", "Question");
  read(s.CancelAreYouSureText, "CancelAreYouSureText", "Are you sure you want to CANCEL this Report?");
  read(s.CancelPrvwPartialTitle, "CancelPrvwPartialTitle", "Question");
  read(s.CancelPrvwPartialText, "CancelPrvwPartialText",
       "Report Cancellation Requested!||Preview Report generated so far?");
  read(s.NoDfltPrtrTitle, "NoDfltPrtrTitle", "WARNING!");
  read(s.NoDfltPrtrText, "NoDfltPrtrText",
       "Warning:  No DEFAULT Printer Driver Found!||Printing may not occur correctly (or at all)|without a Default "
       "printer assigned.||Use CONTROL PANEL (PRINTERS) to set a|printer as your Default.||Continue with report "
       "anyway?");
  read(s.NothingToPrvwTitle, "NothingToPrvwTitle", "NOTE...");
  read(s.NothingToPrvwText, "NothingToPrvwText", "Nothing to Preview.");
  read(s.NothingToPrntTitle, "NothingToPrntTitle", "NOTE...");
  read(s.NothingToPrntText, "NothingToPrntText", "Nothing to Print.");
  read(s.AsciiOutTitle, "AsciiOutTitle", "Save to what Filename?");
  read(s.AsciiOutMasks, "AsciiOutMasks", "Text|*.TXT|All Files|*.*");
  read(s.DynLblErrTitle, "DynLblErrTitle", "Problem!");
  read(s.DynLblErrText1, "DynLblErrText1", "Sorry!||");
  read(s.DynLblErrText2, "DynLblErrText2", "||Does not support paper type:");
  // In the button texts the bar separates the buttons, and ReportJob compares answers by position:
  // 1 is the first, 2 the second. A settings entry that changes the order therefore changes what
  // an answer means.
  read(s.ButtonYesNoCancel, "ButtonYesNoCancel", "&Yes|&No|&Cancel");
  read(s.ButtonYesNo, "ButtonYesNo", "&Yes|&No");
  read(s.ButtonYes, "ButtonYes", "&Yes");
  read(s.ButtonYesNoIgnore, "ButtonYesNoIgnore", "&Yes|&No|&Ignore");
  read(s.ButtonOk, "ButtonOk", "&Ok");
}

vlt::Result<fs::path> NextPageFileName(const fs::path& runFolder, int page) {
  return vlt::report::nextPageFile(runFolder, page);
}

}  // namespace vltjc
