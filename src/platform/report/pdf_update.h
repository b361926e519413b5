// cairo's PDF finished where it is written, never held or rewritten whole.
//
// cairo can set neither the producer nor a file ID. Its output streams to a
// temporary file beside the target, digested on the way; finish() then
// appends an incremental update: a new document-information object holding
// what cairo wrote there with /Producer (vltjc), a cross-reference section
// for it and a trailer whose /ID is the digest of the content, so the same
// output gives the same bytes. Only the tail of cairo's output is read back:
// its trailer, the one cross-reference entry of its information and that
// object. cairo 1.16 writes a classic cross-reference table in one section,
// a trailer with /Size, /Root and /Info only, and an information dictionary
// of plain and hex strings; a tail in any other form is refused, never
// patched, and the target then stays as it was. Only the report engine's own
// sources include this header.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include <cairo.h>

#include "platform/runtime/file.h"
#include "platform/runtime/result.h"

namespace vlt::report::detail {

class StreamedPdf {
 public:
  explicit StreamedPdf(const std::filesystem::path& file);
  ~StreamedPdf();
  StreamedPdf(const StreamedPdf&) = delete;
  StreamedPdf& operator=(const StreamedPdf&) = delete;

  // cairo's write function; the closure is the StreamedPdf.
  static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length);
  // The first write that failed (a full disk), if any.
  Result<void> written() const;
  // Once cairo has finished: the update appended and the target replaced.
  Result<void> finish();

 private:
  struct Digest;
  Result<void> refuse(const std::string& why) const;

  ReplacingFile out_;
  std::unique_ptr<Digest> digest_;
  std::optional<Error> writeError_;
};

}  // namespace vlt::report::detail
