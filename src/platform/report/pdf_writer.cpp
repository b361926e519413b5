#include "platform/report/pdf_writer.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string_view>

#include <cairo-pdf.h>
#include <fmt/format.h>

#include "platform/report/draw.h"
#include "platform/report/page_preparer.h"
#include "platform/report/page_file.h"
#include "platform/report/pdf_file.h"
#include "platform/runtime/datetime.h"

namespace vlt::report {

namespace fs = std::filesystem;

namespace {

using detail::PageAt;

PdfPagesObserver& pdfPagesObserver() {
  static PdfPagesObserver observer;
  return observer;
}

// The cores this process may run on.
int coresGiven() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(CPU_COUNT(&set), 1);
}

// ISO 8601 as cairo takes it.
std::string isoNow() {
  ClockReading reading = vlt::now();
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", vlt::year(reading.date), vlt::month(reading.date),
                     vlt::day(reading.date), vlt::hour(reading.time), vlt::minute(reading.time),
                     vlt::second(reading.time));
}

void setInfo(cairo_surface_t* surface, const DocumentInfo& info) {
  const std::pair<cairo_pdf_metadata_t, const std::string*> texts[] = {
      {CAIRO_PDF_METADATA_TITLE, &info.title},       {CAIRO_PDF_METADATA_AUTHOR, &info.author},
      {CAIRO_PDF_METADATA_SUBJECT, &info.subject},   {CAIRO_PDF_METADATA_KEYWORDS, &info.keywords},
      {CAIRO_PDF_METADATA_CREATOR, &info.creator}};
  for (const auto& [key, text] : texts)
    if (!text->empty()) cairo_pdf_surface_set_metadata(surface, key, text->c_str());
  std::string date = isoNow();
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, date.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_MOD_DATE, date.c_str());
}

Result<void> render(std::size_t count, const PageAt& pageAt, const fs::path& file, const DocumentInfo& info,
                    const PdfProgress& progress) {
  if (count == 0) return fail("no pages for " + file.string());
  std::string bytes;
  {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_pdf_surface_create_for_stream(detail::appendToString, &bytes, 612, 792), cairo_surface_destroy);
    setInfo(surface.get(), info);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
    detail::ImageCache images;
    detail::PagePreparer pages(count, pageAt, pdfThreads() - 1);
    for (std::size_t i = 0; i < count; ++i) {
      if (progress && !progress(static_cast<int>(i + 1), static_cast<int>(count))) return fail(kPdfCancelled);
      Result<detail::PreparedPage> page = pages.next();
      if (!page) return page.error();
      const Size& size = page->page.size;
      cairo_pdf_surface_set_size(surface.get(), toPoints(size.width), toPoints(size.height));
      if (Result<void> drawn = detail::drawPrepared(cr.get(), *page, images); !drawn) return drawn;
      cairo_show_page(cr.get());
    }
    cr.reset();
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
      return fail("cannot make " + file.string() + ": " + cairo_status_to_string(cairo_surface_status(surface.get())));
  }
  try {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processMemoryFile(file.c_str(), bytes.data(), bytes.size());
    return detail::writeFinished(pdf, file);
  } catch (const std::exception& error) {
    return fail("cannot make " + file.string() + ": " + error.what());
  }
}

}  // namespace

Result<void> writePdf(std::span<const Page> pages, const fs::path& file, const DocumentInfo& info,
                      const PdfProgress& progress) {
  return render(
      pages.size(), [&](std::size_t i) -> Result<Page> { return pages[i]; }, file, info, progress);
}

int pdfThreads() {
  if (const char* setting = std::getenv("VLTJC_PDF_THREADS")) {
    const std::string_view text(setting);
    int threads = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), threads);
    if (error == std::errc() && end == text.data() + text.size() && threads >= 1) return threads;
  }
  return std::min(coresGiven(), kMostPdfThreads);
}

void observePdfPages(PdfPagesObserver observer) { pdfPagesObserver() = std::move(observer); }

Result<void> writePdf(std::span<const fs::path> pageFiles, const fs::path& file, const DocumentInfo& info,
                      const PdfProgress& progress, std::optional<Size> paper) {
  if (const PdfPagesObserver& observer = pdfPagesObserver()) observer(pageFiles, file, info);
  auto pageAt = [&](std::size_t i) -> Result<Page> {
    Result<Page> read = readPageFile(pageFiles[i]);
    if (!read || !paper) return read;
    Page page = std::move(read).value();
    page.size = sheetSize(*paper, page.orientation);
    return page;
  };
  return render(pageFiles.size(), pageAt, file, info, progress);
}

}  // namespace vlt::report
