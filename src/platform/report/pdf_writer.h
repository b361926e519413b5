// Pages to a PDF file.
//
// Each PDF page takes its paper size and orientation from its page, so one
// document may mix them. The document information holds the texts given
// (empty ones are left out), creation and modification dates from the clock
// (vlt::now(), which tests pin) and the producer; the file ID is a digest of
// the content. The same pages at the same clock give byte-identical files.
//
// Progress is told before each page (page number from 1, number of pages);
// returning false stops the run and no file is written. The PDF goes to the
// disk as it is drawn, never held whole in memory, and replaces the target
// atomically once finished, so a stopped or failed run (a full disk among
// them) leaves any earlier file as it was. Fonts are embedded (subsets), so
// the PDF prints the same anywhere.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "platform/report/page.h"
#include "platform/runtime/result.h"

namespace vlt::report {

struct DocumentInfo {
  std::string title;
  std::string author;
  std::string subject;
  std::string keywords;
  std::string creator;
};

using PdfProgress = std::function<bool(int page, int pages)>;

inline constexpr const char* kPdfCancelled = "PDF generation cancelled";

Result<void> writePdf(std::span<const Page> pages, const std::filesystem::path& file, const DocumentInfo& info = {},
                      const PdfProgress& progress = {});
// From page files, read one at a time. With a `paper` (its upright size),
// every page is put on that sheet in its own orientation, its content not
// scaled, as on a printer loaded with another paper.
Result<void> writePdf(std::span<const std::filesystem::path> pageFiles, const std::filesystem::path& file,
                      const DocumentInfo& info = {}, const PdfProgress& progress = {},
                      std::optional<Size> paper = std::nullopt);

// Told the page files of every PDF about to be written from page files,
// before it is written: the host's layout check reads the pages there. Set
// it once, before any report runs (it may be called from any thread that
// makes a PDF); an empty function tells no one.
using PdfPagesObserver = std::function<void(std::span<const std::filesystem::path> pageFiles,
                                            const std::filesystem::path& file, const DocumentInfo& info)>;
void observePdfPages(PdfPagesObserver observer);

}  // namespace vlt::report
