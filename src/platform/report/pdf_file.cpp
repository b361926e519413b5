#include "platform/report/pdf_file.h"

#include <exception>
#include <memory>
#include <string_view>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include "platform/runtime/file.h"

namespace vlt::report::detail {

// The writer fills a buffer and the run time's replaceFile writes it: that
// checks every write and the final sync, where the writer's own file output
// lets a full disk pass unnoticed and leaves an empty file in the target's
// place.
Result<void> writeFinished(QPDF& pdf, const std::filesystem::path& file) {
  std::unique_ptr<Buffer> bytes;
  try {
    QPDFObjectHandle trailer = pdf.getTrailer();
    QPDFObjectHandle info = trailer.getKey("/Info");
    if (!info.isDictionary()) {
      info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
      trailer.replaceKey("/Info", info);
    }
    info.replaceKey("/Producer", QPDFObjectHandle::newUnicodeString(kProducer));
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.setDeterministicID(true);
    writer.write();
    bytes.reset(writer.getBuffer());
  } catch (const std::exception& error) {
    return fail("cannot write " + file.string() + ": " + error.what());
  }
  return vlt::replaceFile(
      file, std::string_view(reinterpret_cast<const char*>(bytes->getBuffer()), bytes->getSize()),
      vlt::personsFileMode());
}

}  // namespace vlt::report::detail
