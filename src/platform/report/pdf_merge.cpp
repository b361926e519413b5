/*
 * Merges PDFs with qpdf: the pages of each input are appended to an empty document, which then
 * gets its information dictionary and is handed to writeFinished. An exception thrown while
 * merging becomes a failed Result here, so callers see no qpdf errors.
 */
#include "platform/report/pdf_merge.h"

#include <exception>
#include <memory>
#include <vector>

#include <fmt/format.h>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "platform/report/pdf_file.h"
#include "platform/runtime/datetime.h"

namespace vlt::report {

namespace fs = std::filesystem;

namespace {

// A PDF date string, "D:YYYYMMDDHHmmSS".
std::string pdfDateNow() {
  // One reading serves both the date and the time, so the parts cannot straddle midnight.
  ClockReading reading = vlt::now();
  return fmt::format("D:{:04}{:02}{:02}{:02}{:02}{:02}", vlt::year(reading.date), vlt::month(reading.date),
                     vlt::day(reading.date), vlt::hour(reading.time), vlt::minute(reading.time),
                     vlt::second(reading.time));
}

void setInfo(QPDF& pdf, const DocumentInfo& info) {
  QPDFObjectHandle dictionary = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
  const std::pair<const char*, const std::string*> texts[] = {{"/Title", &info.title},
                                                              {"/Author", &info.author},
                                                              {"/Subject", &info.subject},
                                                              {"/Keywords", &info.keywords},
                                                              {"/Creator", &info.creator}};
  // Empty texts leave their key out, so the dictionary has no blank entries.
  for (const auto& [key, text] : texts)
    if (!text->empty()) dictionary.replaceKey(key, QPDFObjectHandle::newUnicodeString(*text));
  std::string date = pdfDateNow();
  dictionary.replaceKey("/CreationDate", QPDFObjectHandle::newString(date));
  dictionary.replaceKey("/ModDate", QPDFObjectHandle::newString(date));
  pdf.getTrailer().replaceKey("/Info", dictionary);
}

}  // namespace

Result<void> mergePdfs(std::span<const fs::path> inputs, const fs::path& output, const DocumentInfo& info) {
  if (inputs.empty()) return fail("no PDF files to merge into " + output.string());
  std::vector<std::unique_ptr<QPDF>> sources;
  QPDF merged;
  // The input being worked on, for the error message; null when a failure belongs to no single
  // input.
  const fs::path* reading = nullptr;
  try {
    merged.emptyPDF();
    QPDFPageDocumentHelper pages(merged);
    for (const fs::path& input : inputs) {
      reading = &input;
      auto source = std::make_unique<QPDF>();
      source->setSuppressWarnings(true);
      // Without recovery a damaged input throws, where qpdf would otherwise try to rebuild it.
      source->setAttemptRecovery(false);
      source->processFile(input.c_str());
      // With false the page goes after those already there, which keeps the inputs' order.
      for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*source).getAllPages()) pages.addPage(page, false);
      // The source must outlive this loop, because its streams are read only when the merged
      // document is written.
      sources.push_back(std::move(source));
    }
    reading = nullptr;
    setInfo(merged, info);
  } catch (const std::exception& error) {
    if (reading) return fail(fmt::format("cannot merge {}: {}", reading->string(), error.what()));
    return fail(fmt::format("cannot merge into {}: {}", output.string(), error.what()));
  }
  return detail::writeFinished(merged, output);
}

}  // namespace vlt::report
