/*
 * Writes pages as a PDF file. Both writePdf functions reduce their input to a callback giving the
 * content of page i; render() runs it through makeInOrder and passes the results, in page order,
 * to one PdfAssembly. The assembly writes a page's objects as it arrives, naming the catalog, page
 * tree and fonts by object numbers given out beforehand, and its finish() writes those shared
 * objects last. A failed or cancelled page ends the run before finish().
 */
#include "platform/report/pdf_writer.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "platform/report/page_file.h"
#include "platform/report/pdf_content.h"
#include "platform/report/pdf_document.h"
#include "platform/report/pdf_image.h"
#include "platform/report/pdf_prefetch.h"
#include "platform/report/pdf_syntax.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/in_order.h"

namespace vlt::report {

namespace fs = std::filesystem;

namespace {

using ContentOf = std::function<Result<detail::PageContent>(std::size_t index)>;

constexpr unsigned kMostThreads = 8;

// A static inside the function is built at the first call, so it is ready even while other files'
// globals are being set up. Nothing locks it against a later assignment.
PdfPagesObserver& pdfPagesObserver() {
  static PdfPagesObserver observer;
  return observer;
}

// The document information's entries, in PDF syntax.
std::string infoEntries(const DocumentInfo& info) {
  std::string entries;
  const std::pair<const char*, const std::string*> texts[] = {{"Title", &info.title},
                                                                {"Author", &info.author},
                                                                {"Subject", &info.subject},
                                                                {"Keywords", &info.keywords},
                                                                {"Creator", &info.creator}};
  for (const auto& [key, text] : texts)
    if (!text->empty()) entries += fmt::format(" /{} {}", key, detail::textString(*text));
  // One reading serves both dates, so they cannot differ by a second. The PDF date form has fixed
  // widths, hence the zero padding: month 3 becomes 03.
  ClockReading reading = vlt::now();
  const std::string date = fmt::format("(D:{:04}{:02}{:02}{:02}{:02}{:02})", vlt::year(reading.date),
                                       vlt::month(reading.date), vlt::day(reading.date), vlt::hour(reading.time),
                                       vlt::minute(reading.time), vlt::second(reading.time));
  return entries + " /CreationDate " + date + " /ModDate " + date;
}

// The pages are turned into content side by side and written in order.
class PdfAssembly {
 public:
  // Members are initialised in the order they are declared, so pdf_ must stay declared before
  // catalog_ and pages_. Both numbers are taken now because a page names its parent before the
  // page tree is written.
  explicit PdfAssembly(const fs::path& file) : pdf_(file), catalog_(pdf_.reserve()), pages_(pdf_.reserve()) {}

  Result<void> add(const detail::PageContent& content) {
    const int stream = pdf_.reserve(), page = pdf_.reserve();
    if (Result<void> written = pdf_.write(stream, content.stream); !written) return written;
    std::string body = "<< /Type /Page /Parent " + std::to_string(pages_) + " 0 R /MediaBox [0 0 ";
    detail::appendNumber(body, toPoints(content.size.width));
    body += ' ';
    detail::appendNumber(body, toPoints(content.size.height));
    body += "] /Contents " + std::to_string(stream) + " 0 R /Resources << /Font <<";
    // F0, F1 and so on follow the position in this page's faces, so a face may have another name
    // on another page; the object number comes from the shared fonts_.
    for (std::size_t i = 0; i < content.faces.size(); ++i)
      body += fmt::format(" /F{} {} 0 R", i, fonts_.add(pdf_, content.faces[i]));
    body += " >> /XObject <<";
    for (std::size_t i = 0; i < content.images.size(); ++i) {
      // An image used by an earlier page keeps its object number and is not written again. A new
      // one gets its number first, as both writeImage and the page body need it.
      auto [found, isNew] = images_.try_emplace(content.images[i], 0);
      if (isNew) {
        found->second = pdf_.reserve();
        if (Result<void> written = detail::writeImage(pdf_, found->second, found->first); !written) return written;
      }
      body += fmt::format(" /I{} {} 0 R", i, found->second);
    }
    body += " >> >> >>";
    kids_.push_back(page);
    return pdf_.write(page, body);
  }

  // To be called once, after the last add(): by then fonts_ has been given the faces of all pages
  // and kids_ is complete, in the order of the add() calls.
  Result<void> finish(const DocumentInfo& info) {
    if (Result<void> written = fonts_.write(pdf_); !written) return written;
    std::string kids;
    for (int kid : kids_) kids += fmt::format("{} 0 R ", kid);
    if (Result<void> written =
            pdf_.write(pages_, fmt::format("<< /Type /Pages /Kids [ {}] /Count {} >>", kids, kids_.size()));
        !written)
      return written;
    if (Result<void> written = pdf_.write(catalog_, fmt::format("<< /Type /Catalog /Pages {} 0 R >>", pages_));
        !written)
      return written;
    return pdf_.finish(catalog_, infoEntries(info));
  }

 private:
  detail::PdfDocument pdf_;
  int catalog_, pages_;
  detail::PdfFonts fonts_;
  std::map<std::string, int> images_;
  std::vector<int> kids_;
};

// `madeHere` of the `count` pages are made by the writer; the others were
// made ahead, by threads that are already there.
Result<void> render(std::size_t count, std::size_t madeHere, const ContentOf& contentOf, const fs::path& file,
                    const DocumentInfo& info, const PdfProgress& progress) {
  // Refused before the assembly exists, so an empty list makes no PdfDocument for the target.
  if (count == 0) return fail("no pages for " + file.string());
  PdfAssembly assembly(file);
  // The choice rests on madeHere, not on count: 100 pages with 98 made ahead count as 2.
  const bool alone = madeHere < static_cast<std::size_t>(detail::kPagesDrawnAlone);
  const unsigned threads = alone ? 1 : std::min(usableCores(), kMostThreads);
  Result<void> added = makeInOrder<detail::PageContent>(
      count, threads, std::size_t{4} * threads, contentOf,
      [&](std::size_t i, const detail::PageContent& content) -> Result<void> {
        // Asked before the page is added, with i = 0 told as page 1. A false answer becomes an
        // error, so finish() is not reached.
        if (progress && !progress(static_cast<int>(i + 1), static_cast<int>(count))) return fail(kPdfCancelled);
        return assembly.add(content);
      });
  if (!added) return added;
  return assembly.finish(info);
}

}  // namespace

Result<void> writePdf(std::span<const Page> pages, const fs::path& file, const DocumentInfo& info,
                      const PdfProgress& progress) {
  return render(
      pages.size(), pages.size(), [&](std::size_t i) { return detail::pageContent(pages[i]); }, file, info, progress);
}

void observePdfPages(PdfPagesObserver observer) { pdfPagesObserver() = std::move(observer); }

Result<void> writePdf(std::span<const fs::path> pageFiles, const fs::path& file, const DocumentInfo& info,
                      const PdfProgress& progress, std::optional<Size> paper) {
  // Called before render() checks the page count, so an empty list is reported too.
  if (const PdfPagesObserver& observer = pdfPagesObserver()) observer(pageFiles, file, info);
  // May run on several threads at once, so it must not change what it captures.
  auto contentOf = [&](std::size_t i) -> Result<detail::PageContent> {
    // Made ahead for the page's own sheet.
    if (!paper)
      if (std::optional<detail::PageContent> made = detail::takePrefetched(pageFiles[i])) return std::move(*made);
    Result<Page> read = readPageFile(pageFiles[i]);
    if (!read) return read.error();
    Page page = std::move(read).value();
    if (paper) page.size = sheetSize(*paper, page.orientation);
    return detail::pageContent(page);
  };
  // With another paper nothing made ahead is taken, so all pages count as made here.
  const std::size_t madeHere =
      paper ? pageFiles.size()
            : static_cast<std::size_t>(std::count_if(pageFiles.begin(), pageFiles.end(),
                                                     [](const fs::path& page) { return !detail::prefetches(page); }));
  return render(pageFiles.size(), madeHere, contentOf, file, info, progress);
}

}  // namespace vlt::report
