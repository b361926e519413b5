// The PDF kit: one report's pages made into a PDF file.
//
// A report holds one ReportToPdf for its run. Before each PDF it names the
// file (Init), may force a paper (SetPaper), sets the document information
// (empty texts are left out of the file), says whether the finished file is
// opened with the desktop's viewer (SetRunAfter), and generates the file from
// its page files (Generate); Reset then returns every setting to its default
// for a next PDF.
//
// Paper: code 0 keeps each page's own paper and orientation, as the report
// laid it out. Codes 1 (letter), 5 (legal) and 9 (A4), the printer codes of
// those papers, and 256 (custom: width and height in thousandths of an inch)
// put every page on that sheet in the page's own orientation; the content is
// not scaled, as on a printer loaded with another paper.
//
// Generate shows a status window in a user session: its caption is
// "Generating PDF: " and the file name, its text "Page n of m" for the page
// being written. Its Cancel button (and Esc) asks "Do you wish to Cancel the
// PDF Generation?"; Yes stops the generation and leaves any earlier file of
// that name as it was. A failure other than a cancel is shown to the user in
// a message. Outside a user session (a command-line run) there is no window.
// The result says whether the file was made; a cancel is an error with the
// text vlt::report::kPdfCancelled.
#pragma once

#include <filesystem>
#include <span>
#include <string>

#include "platform/report/paper.h"
#include "platform/report/pdf_writer.h"
#include "platform/runtime/result.h"

namespace vlt::kits {

class ReportToPdf {
 public:
  static constexpr int kReportPaper = 0;
  static constexpr int kLetter = 1;
  static constexpr int kLegal = 5;
  static constexpr int kA4 = 9;
  static constexpr int kCustomPaper = 256;

  void Init(std::filesystem::path file);
  // An unknown code, or a custom paper without a positive size, is a
  // programmer error and throws std::invalid_argument.
  void SetPaper(int code, int width = 0, int height = 0);
  void SetAuthor(std::string text) { info_.author = std::move(text); }
  void SetTitle(std::string text) { info_.title = std::move(text); }
  void SetSubject(std::string text) { info_.subject = std::move(text); }
  void SetCreator(std::string text) { info_.creator = std::move(text); }
  void SetKeywords(std::string text) { info_.keywords = std::move(text); }
  void SetRunAfter(bool on) { runAfter_ = on; }

  // Generating before Init is a programmer error and throws std::logic_error.
  Result<void> Generate(std::span<const std::filesystem::path> pageFiles);
  void Reset();

  const std::filesystem::path& file() const { return file_; }

 private:
  Result<void> write(std::span<const std::filesystem::path> pageFiles, const report::PdfProgress& progress) const;

  std::filesystem::path file_;
  int paper_ = kReportPaper;
  report::Size custom_;
  report::DocumentInfo info_;
  bool runAfter_ = false;
};

}  // namespace vlt::kits
