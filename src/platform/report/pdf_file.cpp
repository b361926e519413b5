#include "platform/report/pdf_file.h"

#include <exception>

#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include "platform/report/atomic_file.h"

namespace vlt::report::detail {

Result<void> writeFinished(QPDF& pdf, const std::filesystem::path& file) {
  return replaceFile(file, [&](const std::filesystem::path& temporary) -> Result<void> {
    try {
      QPDFObjectHandle trailer = pdf.getTrailer();
      QPDFObjectHandle info = trailer.getKey("/Info");
      if (!info.isDictionary()) {
        info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        trailer.replaceKey("/Info", info);
      }
      info.replaceKey("/Producer", QPDFObjectHandle::newUnicodeString(kProducer));
      QPDFWriter writer(pdf, temporary.c_str());
      writer.setDeterministicID(true);
      writer.write();
      return {};
    } catch (const std::exception& error) {
      return fail("cannot write " + file.string() + ": " + error.what());
    }
  });
}

}  // namespace vlt::report::detail
