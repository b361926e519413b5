/*
 * Takes the PDF that cairo streams out, writing it to a file and hashing it on the way, then
 * appends an incremental update that replaces the document information. cairo's bytes stay as they
 * are: finish reads the tail back, follows startxref to the cross-reference table and that table
 * to the information object, and refuses whatever differs from the expected form. The first error
 * met while streaming is kept, and both written and finish report it. finish comes after cairo has
 * closed its surface, since it needs the complete trailer.
 */
#include "platform/report/pdf_update.h"

#include <sodium.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "platform/report/pdf_file.h"

namespace vlt::report::detail {

namespace {

// cairo's trailer and startxref lie in its last bytes; its information
// object is a handful of short texts.
constexpr std::size_t kTailBytes = 1024;
constexpr std::size_t kInfoBytes = 65536;
// A cross-reference entry: ten digits of offset, five of generation, the
// kind and a two-byte end of line.
constexpr std::size_t kEntryBytes = 20;
// Length of the digest used as the file's ID, written as 32 hex digits.
constexpr std::size_t kIdBytes = 16;

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

// The characters that can make up a name or number: neither white space nor a delimiter, so "/Size
// 12" and "/Root<<" both end their name in the right place.
bool isRegular(char c) {
  static constexpr std::string_view kDelimiters = "()<>[]{}/%";
  return !isSpace(c) && kDelimiters.find(c) == std::string_view::npos;
}

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Tokens of the few simple forms cairo writes in its tail.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  std::size_t at() const { return at_; }
  bool atEnd() {
    skipSpace();
    return at_ == text_.size();
  }
  void skipSpace() {
    while (at_ < text_.size() && isSpace(text_[at_])) ++at_;
  }
  // Matches a prefix, not a whole token. On a mismatch only white space has been passed, so
  // another form can be tried at the same place.
  bool take(std::string_view word) {
    skipSpace();
    if (!text_.substr(at_).starts_with(word)) return false;
    at_ += word.size();
    return true;
  }
  std::optional<std::uint64_t> number() {
    skipSpace();
    std::uint64_t value = 0;
    const char* first = text_.data() + at_;
    const auto [end, error] = std::from_chars(first, text_.data() + text_.size(), value);
    // A number must end at white space, a delimiter or the end of the text: "12 " and "12>" are
    // read, "12a" is not.
    if (error != std::errc() || (end < text_.data() + text_.size() && isRegular(*end))) return std::nullopt;
    at_ += static_cast<std::size_t>(end - first);
    return value;
  }
  // An indirect reference "N 0 R": its object number.
  std::optional<std::uint64_t> reference() {
    // Both numbers are consumed before the checks, and a failure does not go back, so callers must
    // give up on nullopt.
    std::optional<std::uint64_t> object = number();
    std::optional<std::uint64_t> generation = number();
    if (!object || generation != 0u || !take("R")) return std::nullopt;
    return object;
  }
  // A name without its slash.
  std::optional<std::string_view> name() {
    if (!take("/")) return std::nullopt;
    const std::size_t start = at_;
    while (at_ < text_.size() && isRegular(text_[at_])) ++at_;
    if (at_ == start) return std::nullopt;
    return text_.substr(start, at_ - start);
  }
  // A literal or hex string as it is written, delimiters included.
  std::optional<std::string_view> string() {
    skipSpace();
    const std::size_t start = at_;
    if (at_ < text_.size() && text_[at_] == '(') {
      int depth = 0;
      for (; at_ < text_.size(); ++at_) {
        const char c = text_[at_];
        // Skips the escaped character, so "\)" neither closes the string nor changes the depth.
        // Unescaped parentheses may nest: "(a(b)c)" is one string.
        if (c == '\\') {
          ++at_;
        } else if (c == '(') {
          ++depth;
        } else if (c == ')' && --depth == 0) {
          ++at_;
          return text_.substr(start, at_ - start);
        }
      }
    } else if (at_ + 1 < text_.size() && text_[at_] == '<' && text_[at_ + 1] != '<') {
      for (++at_; at_ < text_.size(); ++at_) {
        const char c = text_[at_];
        if (c == '>') {
          ++at_;
          return text_.substr(start, at_ - start);
        }
        if (!isHex(c) && !isSpace(c)) break;
      }
    }
    // Unterminated or malformed: back to the start, so that nothing is half read.
    at_ = start;
    return std::nullopt;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// What the new trailer needs from cairo's. `size` is one more than the highest object number, so
// it is also the first number free for a new object.
struct Trailer {
  std::uint64_t size = 0;
  std::uint64_t root = 0;
  std::uint64_t info = 0;
};

}  // namespace

struct StreamedPdf::Digest {
  crypto_generichash_state state;
};

StreamedPdf::StreamedPdf(const std::filesystem::path& file) : out_(file), digest_(std::make_unique<Digest>()) {
  // Runs once per process; sodium_init returns 1, not an error, when the library was already
  // started. A failure is kept in writeError_, so the first write and finish both report it.
  static const bool ready = sodium_init() >= 0;
  if (!ready || crypto_generichash_init(&digest_->state, nullptr, 0, kIdBytes) != 0)
    writeError_ = fail("cannot make " + file.string() + ": the digest library cannot start");
}

// Defined here, where Digest is a complete type, as its deletion requires.
StreamedPdf::~StreamedPdf() = default;

// cairo's write callback, with the StreamedPdf as closure. After one failure every later call is
// refused, so the first error is the one reported and no bytes follow a gap.
cairo_status_t StreamedPdf::write(void* closure, const unsigned char* data, unsigned int length) {
  auto* pdf = static_cast<StreamedPdf*>(closure);
  if (pdf->writeError_) return CAIRO_STATUS_WRITE_ERROR;
  crypto_generichash_update(&pdf->digest_->state, data, length);
  if (Result<void> put = pdf->out_.write(std::string_view(reinterpret_cast<const char*>(data), length)); !put) {
    pdf->writeError_ = put.error();
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

Result<void> StreamedPdf::written() const {
  if (writeError_) return *writeError_;
  return {};
}

Result<void> StreamedPdf::refuse(const std::string& why) const {
  return fail(fmt::format("cannot finish {}: cairo's output does not end as expected ({})", out_.target().string(),
                          why));
}

// Checks everything it relies on before the first byte is appended, and commits last, so each
// refusal returns without committing. The digest is finalized here, so this can be called only
// once.
Result<void> StreamedPdf::finish() {
  if (writeError_) return *writeError_;
  const std::uint64_t end = out_.size();

  // The trailer and the offset of the cross-reference table.
  const std::uint64_t tailAt = end > kTailBytes ? end - kTailBytes : 0;
  Result<std::string> tailRead = out_.readBack(tailAt, kTailBytes);
  if (!tailRead) return tailRead.error();
  const std::string_view tail = *tailRead;
  if (!tail.ends_with("%%EOF\n")) return refuse("no %%EOF at its end");
  const std::size_t startxref = tail.rfind("startxref");
  // Searching backwards from startxref finds the trailer nearest before it; an earlier "trailer"
  // in the tail is ignored.
  const std::size_t trailerAt = tail.rfind("trailer", startxref);
  if (startxref == std::string_view::npos || trailerAt == std::string_view::npos)
    return refuse("no trailer in its last bytes");
  // Only the text between the word startxref (9 characters) and the closing "%%EOF\n" (6) is
  // scanned, so it must hold one number and nothing else.
  Scanner last(tail.substr(startxref + 9, tail.size() - 6 - (startxref + 9)));
  const std::optional<std::uint64_t> xrefAt = last.number();
  if (!xrefAt || !last.atEnd()) return refuse("no offset after startxref");

  Trailer trailer;
  Scanner dictionary(tail.substr(trailerAt + 7, startxref - trailerAt - 7));
  if (!dictionary.take("<<")) return refuse("the trailer is not a dictionary");
  bool hasSize = false, hasRoot = false, hasInfo = false;
  while (!dictionary.take(">>")) {
    const std::optional<std::string_view> key = dictionary.name();
    if (!key) return refuse("the trailer holds something other than keys");
    std::optional<std::uint64_t> value;
    if (*key == "Size") {
      value = dictionary.number();
      // The 0 for a missing value is never used: the check after the branches refuses it.
      trailer.size = value.value_or(0);
      hasSize = true;
    } else if (*key == "Root" || *key == "Info") {
      value = dictionary.reference();
      (*key == "Root" ? trailer.root : trailer.info) = value.value_or(0);
      (*key == "Root" ? hasRoot : hasInfo) = true;
    } else {
      // The new trailer repeats only the keys known here, so one that is not known would be lost
      // to readers.
      return refuse(fmt::format("its trailer has /{}", *key));
    }
    if (!value) return refuse(fmt::format("its trailer's /{} is not what cairo writes", *key));
  }
  if (!dictionary.atEnd()) return refuse("more than a dictionary in the trailer");
  if (!hasSize || !hasRoot || !hasInfo) return refuse("its trailer lacks /Size, /Root or /Info");
  // Object numbers run from 0 to size - 1, and 0 is the reserved head of the free list.
  if (trailer.info == 0 || trailer.info >= trailer.size || trailer.root >= trailer.size)
    return refuse("its trailer refers to objects it does not count");

  // The cross-reference table: one section from object 0 up to the trailer.
  if (*xrefAt >= tailAt + trailerAt) return refuse("startxref points past the trailer");
  Result<std::string> headRead = out_.readBack(*xrefAt, 64);
  if (!headRead) return headRead.error();
  Scanner head(*headRead);
  // An absent number compares unequal as well, so a malformed header is refused by the same test.
  // The section must start at object 0 for an entry's place to follow from its object number.
  if (!head.take("xref") || head.number() != 0u || head.number() != trailer.size)
    return refuse("no cross-reference table of one section at startxref");
  head.skipSpace();
  const std::uint64_t entriesAt = *xrefAt + head.at();
  // Proves that every entry has the fixed size: with 12 objects the trailer must start exactly 240
  // bytes after the first entry. The lookup below depends on it.
  if (entriesAt + kEntryBytes * trailer.size != tailAt + trailerAt)
    return refuse("the cross-reference table does not end at the trailer");

  Result<std::string> entry = out_.readBack(entriesAt + kEntryBytes * trailer.info, kEntryBytes);
  if (!entry) return entry.error();
  const std::string_view line = *entry;
  std::uint64_t infoAt = 0;
  // Parsing stops at the tenth character only if all ten are digits, so a short or padded offset
  // fails.
  const bool entryOk = line.size() == kEntryBytes &&
                       std::from_chars(line.data(), line.data() + 10, infoAt).ptr == line.data() + 10 &&
                       line.substr(10, 9) == " 00000 n " &&
                       (line.substr(18) == " \n" || line.substr(18) == "\r\n" || line.substr(18) == " \r");
  // Being below the table's offset also keeps the subtraction that sizes the next read from
  // wrapping around.
  if (!entryOk || infoAt >= *xrefAt) return refuse("the information's cross-reference entry is not in use");

  // The information object, its texts kept as cairo wrote them.
  Result<std::string> objectRead = out_.readBack(infoAt, static_cast<std::size_t>(std::min<std::uint64_t>(
                                                             kInfoBytes, *xrefAt - infoAt)));
  if (!objectRead) return objectRead.error();
  Scanner object(*objectRead);
  // The object must carry the number its entry stands for, which shows that the offset really
  // leads to it.
  if (object.number() != trailer.info || object.number() != 0u || !object.take("obj") || !object.take("<<"))
    return refuse("no information dictionary where its entry points");
  // Our producer goes in first; cairo's own is dropped in the loop so that the key appears once.
  std::string info = fmt::format("<< /Producer ({})\n", kProducer);
  while (!object.take(">>")) {
    const std::optional<std::string_view> key = object.name();
    const std::optional<std::string_view> text = key ? object.string() : std::nullopt;
    if (!text) return refuse("its document information holds something other than texts");
    if (*key != "Producer") info += fmt::format("   /{} {}\n", *key, *text);
  }
  // This also catches an object longer than the bytes read, which would be cut off before its end.
  if (!object.take("endobj")) return refuse("its document information object does not end");
  info += ">>";

  // The update: the new information, its cross-reference section and a
  // trailer that points back at cairo's.
  unsigned char digest[kIdBytes];
  // The digest covers cairo's bytes alone, since the update does not pass through the write
  // callback. The same output from cairo thus gives the same ID.
  if (crypto_generichash_final(&digest_->state, digest, sizeof digest) != 0)
    return fail("cannot finish " + out_.target().string() + ": the digest failed");
  std::string id;
  for (unsigned char byte : digest) id += fmt::format("{:02x}", byte);
  // The information gets a new object number: if cairo counted 12 objects (0 to 11), it becomes
  // object 12 and the new size is 13.
  const std::uint64_t number = trailer.size;
  const std::uint64_t objectAt = end;
  std::string update = fmt::format("{} 0 obj\n{}\nendobj\n", number, info);
  // Offsets count from the start of the file, and the update begins where cairo's bytes ended.
  const std::uint64_t updateXrefAt = objectAt + update.size();
  // The section lists just the new object, in an entry of exactly 20 bytes; /Prev leads readers to
  // cairo's table for the others. The last startxref in the file is the one readers follow, so it
  // must give the new table's offset.
  update += fmt::format(
      "xref\n{} 1\n{:010} 00000 n \ntrailer\n<< /Size {}\n   /Root {} 0 R\n   /Info {} 0 R\n   /Prev {}\n"
      "   /ID [<{}> <{}>]\n>>\nstartxref\n{}\n%%EOF\n",
      number, objectAt, number + 1, trailer.root, number, *xrefAt, id, id, updateXrefAt);
  if (Result<void> appended = out_.write(update); !appended) return appended;
  return out_.commit();
}

}  // namespace vlt::report::detail
