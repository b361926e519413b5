/*
 * Writes a PDF front to back: each object notes the offset where it starts, and finish() turns the
 * offsets into the cross-reference table. Everything before the trailer passes through put(),
 * which also feeds the digest behind the /ID. A failure in put() is kept and given back by each
 * later put(), so nothing is written after a gap.
 */
#include "platform/report/pdf_document.h"

#include <sodium.h>

#include "platform/report/pdf_syntax.h"

namespace vlt::report::detail {

namespace {

constexpr std::size_t kIdBytes = 16;

}  // namespace

struct PdfDocument::Digest {
  crypto_generichash_state state;
};

PdfDocument::PdfDocument(const std::filesystem::path& file)
    : out_(file, personsFileMode()), digest_(std::make_unique<Digest>()) {
  // Runs once for all documents; sodium_init gives 1 when the library was already started, which
  // counts as ready.
  static const bool ready = sodium_init() >= 0;
  if (!ready || crypto_generichash_init(&digest_->state, nullptr, 0, kIdBytes) != 0)
    error_ = fail("cannot make " + file.string() + ": the digest library cannot start");
  offsets_.push_back(0);  // object 0 heads the free list
  // The binary comment tells transfer programs the file is not text. A
  // failure here is kept and told by the next call.
  (void)put("%PDF-1.5\n%\xb5\xed\xae\xfb\n");
}

// Defined here because destroying digest_ needs Digest complete, which it is not in the header.
PdfDocument::~PdfDocument() = default;

Result<void> PdfDocument::put(std::string_view bytes) {
  if (error_) return *error_;
  crypto_generichash_update(&digest_->state, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  if (Result<void> written = out_.write(bytes); !written) {
    error_ = written.error();
    return written;
  }
  return {};
}

int PdfDocument::reserve() {
  offsets_.push_back(0);
  return static_cast<int>(offsets_.size() - 1);
}

Result<void> PdfDocument::write(int number, std::string_view body) {
  // Taken before the object's head goes out, as the table must point at its number. The number
  // must come from reserve(): it indexes offsets_ unchecked.
  offsets_[static_cast<std::size_t>(number)] = out_.size();
  scratch_.clear();
  appendInteger(scratch_, number);
  scratch_ += " 0 obj\n";
  if (Result<void> head = put(scratch_); !head) return head;
  if (Result<void> written = put(body); !written) return written;
  return put("\nendobj\n");
}

Result<void> PdfDocument::finish(int catalog, std::string_view info) {
  const int infoNumber = reserve();
  std::string body = "<< /Producer (";
  body += kProducer;
  body += ")";
  body += info;
  body += " >>";
  if (Result<void> written = write(infoNumber, body); !written) return written;

  const std::uint64_t xrefAt = out_.size();
  std::string table = "xref\n0 ";
  appendInteger(table, static_cast<long long>(offsets_.size()));
  table += "\n0000000000 65535 f \n";
  for (std::size_t number = 1; number < offsets_.size(); ++number) {
    if (offsets_[number] == 0) return fail("cannot make " + out_.target().string() + ": an object was never written");
    std::string offset = std::to_string(offsets_[number]);
    // The format wants entries of exactly 20 bytes, so offset 1234 becomes 0000001234, and a space
    // stands before the line end.
    table.append(10 - offset.size(), '0');
    table += offset;
    table += " 00000 n \n";
  }
  if (Result<void> written = put(table); !written) return written;

  unsigned char digest[kIdBytes];
  if (crypto_generichash_final(&digest_->state, digest, sizeof digest) != 0)
    return fail("cannot make " + out_.target().string() + ": the digest failed");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (unsigned char byte : digest) {
    id += kHex[byte >> 4];
    id += kHex[byte & 0xf];
  }
  std::string trailer = "trailer\n<< /Size ";
  appendInteger(trailer, static_cast<long long>(offsets_.size()));
  trailer += " /Root ";
  appendInteger(trailer, catalog);
  trailer += " 0 R /Info ";
  appendInteger(trailer, infoNumber);
  trailer += " 0 R /ID [<" + id + "> <" + id + ">] >>\nstartxref\n" + std::to_string(xrefAt) + "\n%%EOF\n";
  // The digest is closed by now and the trailer holds its result, so the trailer goes to the file
  // directly and the kept error is checked here instead of in put().
  if (error_) return *error_;
  if (Result<void> written = out_.write(trailer); !written) return written;
  return out_.commit();
}

}  // namespace vlt::report::detail
