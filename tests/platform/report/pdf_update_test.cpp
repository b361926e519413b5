// Finishing cairo's output in place: the update appended to a PDF laid out
// as cairo 1.16 writes it, and every other tail refused with the target left
// as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/report/page_file.h"
#include "platform/report/pdf_update.h"
#include "report_checks.h"

namespace vlt::report::test {
namespace {

namespace fs = std::filesystem;

// Left at its defaults, this describes a file the update accepts; each field changes one thing
// cairoShaped writes, so a refused file differs from the accepted one in a single known place.
struct Layout {
  std::string info = "<< /Producer (cairo 1.16.0 (https://cairographics.org))\n   /Title <FEFF0043006F00FB0074>\n"
                     "   /Author (A \\(paren\\) name)\n   /CreationDate (20261216103000)\n>>";
  // Put in just before the trailer's closing >>, so a value has to end with its own newline.
  std::string trailerExtra;
  // The letter in the table entry of object 2: n marks an object in use, f a free one.
  char infoEntryKind = 'n';
  bool xrefAtFirstObject = false;
  bool ended = true;
};

// Objects 1 (the page tree), 2 (the information), 3 (the catalog) and 4
// (one page), a cross-reference table of one section and the trailer, as
// cairo lays them.
std::string cairoShaped(const Layout& layout) {
  std::string pdf = "%PDF-1.5\n%\xb5\xed\xae\xfb\n";
  std::vector<std::size_t> offsets;
  // The offset is pushed before the body is appended, so offsets.size() is already the new
  // object's number: the first call writes "1 0 obj", and offsets[i] belongs to object i + 1.
  auto object = [&](std::string_view body) {
    offsets.push_back(pdf.size());
    pdf += fmt::format("{} 0 obj\n{}\nendobj\n", offsets.size(), body);
  };
  object("<< /Type /Pages\n   /Kids [ 4 0 R ]\n   /Count 1\n>>");
  object(layout.info);
  object("<< /Type /Catalog\n   /Pages 1 0 R\n>>");
  object("<< /Type /Page\n   /Parent 1 0 R\n   /MediaBox [ 0 0 612 792 ]\n>>");
  // Taken before the table is appended, because startxref has to give the byte at which the word
  // xref begins.
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 5\n0000000000 65535 f \n";
  // Each entry must be exactly 20 bytes, since readers find one by multiplying: 10 digits, a
  // space, 5 digits, a space, the letter, a space and a newline. Index 1 is object 2, the
  // information.
  for (std::size_t i = 0; i < offsets.size(); ++i)
    pdf += fmt::format("{:010} 00000 {} \n", offsets[i], i == 1 ? layout.infoEntryKind : 'n');
  // /Size is one more than the highest object number, 4. With xrefAtFirstObject the offset is a
  // real one inside the file, but "1 0 obj" stands there and no table.
  pdf += fmt::format("trailer\n<< /Size 5\n   /Root 3 0 R\n   /Info 2 0 R\n{}>>\nstartxref\n{}\n", layout.trailerExtra,
                     layout.xrefAtFirstObject ? offsets[0] : xref);
  if (layout.ended) pdf += "%%EOF\n";
  return pdf;
}

class PdfUpdate : public ::testing::Test {
 protected:
  // The bytes streamed in pieces, as cairo gives them, then finished.
  Result<void> finish(const std::string& bytes) {
    detail::StreamedPdf pdf(target());
    // Seven bytes are fewer than the nine letters of startxref, so that word is always split
    // between calls, and a writer that looked at single pieces would not find it. The last piece
    // may be shorter.
    for (std::size_t at = 0; at < bytes.size(); at += 7) {
      const std::string piece = bytes.substr(at, 7);
      EXPECT_EQ(detail::StreamedPdf::write(&pdf, reinterpret_cast<const unsigned char*>(piece.data()),
                                           static_cast<unsigned int>(piece.size())),
                CAIRO_STATUS_SUCCESS);
    }
    return pdf.finish();
  }
  fs::path target() const { return out_.path() / "report.pdf"; }
  // Counts whatever lies in the folder, so a leftover temporary file shows up whatever its name
  // is.
  std::size_t files() const {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(out_.path())) ++count;
    return count;
  }

  RunFolder out_ = RunFolder::create().value();
};

TEST_F(PdfUpdate, CairosLayoutGetsTheProducerAndAnIdInAnAppendedUpdate) {
  const std::string cairo = cairoShaped({});
  ASSERT_TRUE(finish(cairo).ok());
  const std::string finished = readFile(target());
  ASSERT_TRUE(finished.starts_with(cairo)) << "cairo's bytes are kept as they are";
  const std::string update = finished.substr(cairo.size());
  // Objects 1 to 4 are taken, so the information is written again as object 5. Only the producer
  // changes; the hex title and the escaped parentheses must come through byte for byte.
  EXPECT_NE(update.find("5 0 obj\n<< /Producer (vltjc)\n   /Title <FEFF0043006F00FB0074>\n"
                        "   /Author (A \\(paren\\) name)\n   /CreationDate (20261216103000)\n>>\nendobj\n"),
            std::string::npos)
      << update;
  // One object more makes /Size 6, and /Prev has to lead back to cairo's own table, or objects 1
  // to 4 could no longer be found.
  EXPECT_NE(update.find("/Size 6\n   /Root 3 0 R\n   /Info 5 0 R\n   /Prev " + std::to_string(cairo.find("xref\n0 5"))),
            std::string::npos)
      << update;

  // The string checks above prove the wording only; qpdf follows the offsets and pdfinfo decodes
  // the texts, so a wrong position in the update fails here.
  ToolRun check = tool({"qpdf", "--check", target().string()});
  EXPECT_EQ(check.exitCode, 0) << check.output;
  std::map<std::string, std::string> info = pdfInfo(target());
  EXPECT_EQ(info["Producer"], "vltjc");
  EXPECT_EQ(info["Title"], "Coût");
  EXPECT_EQ(info["Author"], "A (paren) name");

  // The ID is a digest of the content: the same bytes give the same file, others another ID.
  ASSERT_TRUE(finish(cairo).ok());
  // Finishing the same bytes again replaces the target with an identical file, so nothing that
  // varies between runs, such as a clock or a random number, may enter the update.
  EXPECT_EQ(readFile(target()), finished);
  Layout other;
  other.info = "<< /Producer (cairo)\n   /CreationDate (20261217103000)\n>>";
  ASSERT_TRUE(finish(cairoShaped(other)).ok());
  const std::string otherFile = readFile(target());
  // The last /ID is the one in the appended trailer. 75 characters have room for "/ID [" (5), two
  // bracketed strings of 32 hex digits (34 each), a space and the closing bracket. Without any
  // /ID, substr throws and the test fails.
  const auto id = [](const std::string& pdf) { return pdf.substr(pdf.rfind("/ID ["), 75); };
  EXPECT_NE(id(otherFile), id(finished));
  EXPECT_EQ(files(), 1u) << "no temporary file is left behind";
}

// The name becomes part of the test's name, where only letters, digits and underscores are
// allowed; the reason is a piece of the expected error message.
struct Refusal {
  const char* name;
  Layout layout;
  const char* reason;
};

class PdfUpdateRefusal : public PdfUpdate, public ::testing::WithParamInterface<Refusal> {};

TEST_P(PdfUpdateRefusal, AnUnexpectedTailIsRefusedAndTheEarlierFileStays) {
  // An earlier file has to exist first, so that the test can tell a target left alone from one
  // emptied or removed.
  writeFile(target(), "the earlier report");
  Result<void> finished = finish(cairoShaped(GetParam().layout));
  ASSERT_FALSE(finished.ok());
  EXPECT_NE(finished.error().message.find("cannot finish " + target().string()), std::string::npos)
      << finished.error().message;
  EXPECT_NE(finished.error().message.find(GetParam().reason), std::string::npos) << finished.error().message;
  EXPECT_EQ(readFile(target()), "the earlier report");
  EXPECT_EQ(files(), 1u) << "no temporary file is left behind";
}

// Starts from the accepted layout and changes it. A plain function pointer is enough because the
// lambdas passed in capture nothing.
Layout with(void (*change)(Layout&)) {
  Layout layout;
  change(layout);
  return layout;
}

INSTANTIATE_TEST_SUITE_P(
    Tails, PdfUpdateRefusal,
    ::testing::Values(
        Refusal{"AnIdAlreadyThere", with([](Layout& l) { l.trailerExtra = "   /ID [<00> <00>]\n"; }),
                "its trailer has /ID"},
        Refusal{"Encrypted", with([](Layout& l) { l.trailerExtra = "   /Encrypt 9 0 R\n"; }),
                "its trailer has /Encrypt"},
        Refusal{"NoEndOfFile", with([](Layout& l) { l.ended = false; }), "no %%EOF"},
        Refusal{"StartxrefAtAnObject", with([](Layout& l) { l.xrefAtFirstObject = true; }),
                "no cross-reference table"},
        Refusal{"InformationEntryFree", with([](Layout& l) { l.infoEntryKind = 'f'; }), "entry is not in use"},
        Refusal{"InformationWithAName",
                with([](Layout& l) { l.info = "<< /Producer (cairo)\n   /Trapped /False\n>>"; }), "other than texts"},
        Refusal{"InformationNotADictionary", with([](Layout& l) { l.info = "[ (cairo) ]"; }),
                "no information dictionary"},
        Refusal{"UnclosedText", with([](Layout& l) { l.info = "<< /Producer (cairo\n>>"; }), "other than texts"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vlt::report::test
