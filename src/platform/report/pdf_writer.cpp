#include "platform/report/pdf_writer.h"

#include <memory>

#include <cairo-pdf.h>
#include <fmt/format.h>

#include "platform/report/draw.h"
#include "platform/report/page_file.h"
#include "platform/report/pdf_update.h"
#include "platform/runtime/datetime.h"

namespace vlt::report {

namespace fs = std::filesystem;

namespace {

using PageAt = std::function<Result<Page>(std::size_t index)>;

PdfPagesObserver& pdfPagesObserver() {
  static PdfPagesObserver observer;
  return observer;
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
  // Declared before the surface, which writes its last objects when destroyed.
  detail::StreamedPdf pdf(file);
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_pdf_surface_create_for_stream(detail::StreamedPdf::write, &pdf, 612, 792), cairo_surface_destroy);
  setInfo(surface.get(), info);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
  detail::ImageCache images;
  for (std::size_t i = 0; i < count; ++i) {
    if (progress && !progress(static_cast<int>(i + 1), static_cast<int>(count))) return fail(kPdfCancelled);
    Result<Page> page = pageAt(i);
    if (!page) return page.error();
    cairo_pdf_surface_set_size(surface.get(), toPoints(page->size.width), toPoints(page->size.height));
    if (Result<void> drawn = detail::drawPage(cr.get(), *page, images); !drawn) return drawn;
    cairo_show_page(cr.get());
    // A full disk ends the run at the page that met it.
    if (Result<void> written = pdf.written(); !written) return written;
  }
  cr.reset();
  cairo_surface_finish(surface.get());
  if (Result<void> written = pdf.written(); !written) return written;
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    return fail("cannot make " + file.string() + ": " + cairo_status_to_string(cairo_surface_status(surface.get())));
  return pdf.finish();
}

}  // namespace

Result<void> writePdf(std::span<const Page> pages, const fs::path& file, const DocumentInfo& info,
                      const PdfProgress& progress) {
  return render(
      pages.size(), [&](std::size_t i) -> Result<Page> { return pages[i]; }, file, info, progress);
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
