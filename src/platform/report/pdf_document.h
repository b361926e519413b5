// A PDF written object by object straight to its file.
//
// Objects get their numbers when asked for (reserve) and may be written in
// any order; finish() writes the document information, the cross-reference
// table and a trailer whose /ID is a digest of everything written before
// it, so the same objects give the same bytes. The file goes to a
// temporary beside its target and replaces it only when finished: a
// stopped or failed run (a full disk among them) leaves the earlier file
// as it was. Only the report engine's own sources include this header.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/file.h"
#include "platform/runtime/result.h"

namespace vlt::report::detail {

inline constexpr const char* kProducer = "vltjc";

class PdfDocument {
 public:
  explicit PdfDocument(const std::filesystem::path& file);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // A new object number, for an object written later.
  int reserve();
  // Writes object `number` with `body` (a dictionary, a stream, …).
  Result<void> write(int number, std::string_view body);
  // Writes the information (pairs of key and text string, already in PDF
  // syntax), the table and the trailer, and replaces the target. Every
  // reserved object must have been written.
  Result<void> finish(int catalog, std::string_view info);

 private:
  Result<void> put(std::string_view bytes);

  struct Digest;
  ReplacingFile out_;
  std::unique_ptr<Digest> digest_;
  std::optional<Error> error_;
  std::vector<std::uint64_t> offsets_;  // by object number; 0: not written
  std::string scratch_;
};

}  // namespace vlt::report::detail
