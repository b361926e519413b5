/*
 * Gathers the glyphs pages use of each font file and embeds one subset per face as a composite
 * TrueType font. faceOf gives a page the file and advances behind a pango font; add() merges a
 * page's glyphs and returns the object number the page can refer to at once; write() comes after
 * the last add(), when the glyph sets are complete. Glyph indexes keep their values throughout, so
 * page codes, widths, Unicode map and subset agree.
 */
#include "platform/report/pdf_fonts.h"

#include <cmath>
#include <memory>
#include <unordered_map>

#include <fontconfig/fontconfig.h>
#include <hb-ot.h>
#include <hb-subset.h>
#include <pango/pangofc-font.h>

#include "platform/report/pdf_syntax.h"

namespace vlt::report::detail {

namespace {

// The destroy function is part of the type, so these pointers carry no extra state. Each owns one
// HarfBuzz reference and gives it back on every return path.
template <class T, void (*Destroy)(T*)>
struct HbDeleter {
  void operator()(T* object) const { Destroy(object); }
};
using HbBlob = std::unique_ptr<hb_blob_t, HbDeleter<hb_blob_t, hb_blob_destroy>>;
using HbFace = std::unique_ptr<hb_face_t, HbDeleter<hb_face_t, hb_face_destroy>>;
using HbFont = std::unique_ptr<hb_font_t, HbDeleter<hb_font_t, hb_font_destroy>>;
using HbSubsetInput = std::unique_ptr<hb_subset_input_t, HbDeleter<hb_subset_input_t, hb_subset_input_destroy>>;

// Advances in font units: a font at the face's own scale.
std::vector<double> widthsOf(hb_face_t* face) {
  HbFont font(hb_font_create(face));
  const unsigned upem = hb_face_get_upem(face);
  const unsigned count = hb_face_get_glyph_count(face);
  std::vector<double> widths(count);
  for (unsigned glyph = 0; glyph < count; ++glyph) {
    // In thousandths of the em: 1229 units of 2048 make 600.098.
    const double units = hb_font_get_glyph_h_advance(font.get(), glyph);
    // Rounded as the widths array writes them, so a page's pen follows
    // exactly where a reader puts each glyph.
    widths[glyph] = static_cast<double>(std::llround(units * 1000000.0 / upem)) / 1000.0;
  }
  return widths;
}

// A table's big-endian numbers.
int readI16(const char* data, unsigned at) {
  // The narrowing to 16 bits brings back the sign: bytes FF 38 read as -200. Callers check the
  // table's length first.
  return static_cast<std::int16_t>((static_cast<unsigned char>(data[at]) << 8) | static_cast<unsigned char>(data[at + 1]));
}
std::uint32_t readU32(const char* data, unsigned at) {
  std::uint32_t value = 0;
  for (unsigned i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(data[at + i]);
  return value;
}

// Six capitals that name a subset: readers tell subsets apart by them, so
// they follow from the face and the glyphs it holds.
std::string subsetTag(std::string_view name, const std::map<std::uint32_t, std::string>& glyphs) {
  // The map runs in ascending glyph order, so the tag depends on the set of glyphs and not on the
  // order pages added them. The texts do not count.
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  for (const auto& [glyph, text] : glyphs) hash = (hash ^ glyph) * 1099511628211ull;
  std::string tag;
  for (int i = 0; i < 6; ++i) {
    tag += static_cast<char>('A' + hash % 26);
    hash /= 26;
  }
  return tag;
}

void appendHex4(std::string& out, std::uint32_t value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // Writes exactly four digits, so 0x41 gives 0041; bits above the sixteenth would be dropped.
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xf];
}

// UTF-16 units of UTF-8 text, in hex.
std::string utf16Hex(std::string_view utf8) {
  std::string hex = textString(utf8);
  // textString gives printable ASCII as a literal; the map wants hex always.
  if (hex.front() == '(') {
    std::string units;
    for (unsigned char c : utf8) appendHex4(units, c);
    return units;
  }
  // For é, the four digits 00E9 remain.
  return hex.substr(5, hex.size() - 6);  // without "<FEFF" and ">"
}

std::string toUnicodeMap(const std::map<std::uint32_t, std::string>& glyphs) {
  // Glyphs without text are left out: they are later glyphs of a cluster, and its first glyph
  // carries the characters.
  std::vector<std::pair<std::uint32_t, const std::string*>> mapped;
  for (const auto& [glyph, text] : glyphs)
    if (!text.empty()) mapped.emplace_back(glyph, &text);
  std::string map =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  // A bfchar block may hold at most 100 entries, so 250 glyphs go out as 100, 100 and 50.
  for (std::size_t start = 0; start < mapped.size(); start += 100) {
    const std::size_t end = std::min(mapped.size(), start + 100);
    appendInteger(map, static_cast<long long>(end - start));
    map += " beginbfchar\n";
    for (std::size_t i = start; i < end; ++i) {
      map += '<';
      appendHex4(map, mapped[i].first);
      map += "> <" + utf16Hex(*mapped[i].second) + ">\n";
    }
    map += "endbfchar\n";
  }
  map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return map;
}

}  // namespace

// References into an unordered_map survive its growth, so a page's writer can hold the face's
// address while other fonts are added.
const PdfFace& faceOf(PangoFont* font) {
  thread_local std::unordered_map<PangoFont*, PdfFace> faces;
  auto found = faces.find(font);
  if (found != faces.end()) return found->second;
  PdfFace face;
  FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(font));
  FcChar8* file = nullptr;
  if (FcPatternGetString(pattern, FC_FILE, 0, &file) == FcResultMatch) face.file = reinterpret_cast<char*>(file);
  FcPatternGetInteger(pattern, FC_INDEX, 0, &face.index);
  // The advances come from the face, not from pango's sized font, so one face used at two sizes
  // has the same widths.
  face.widths = widthsOf(hb_font_get_face(pango_font_get_hb_font(font)));
  return faces.emplace(font, std::move(face)).first->second;
}

int PdfFonts::add(PdfDocument& pdf, const FaceUse& use) {
  // Fonts that differ only in size share a file and index, and so share one embedded font.
  std::pair<std::string, int> key{use.file, use.index};
  auto [found, isNew] = faces_.try_emplace(key);
  if (isNew) {
    found->second.object = pdf.reserve();
    // Faces are written in the order they were first added, which keeps the output the same for
    // the same sequence of pages.
    order_.push_back(key);
  }
  use.forEach([&glyphs = found->second.glyphs](std::uint32_t glyph, std::string_view text) {
    // A glyph first met inside a cluster has no text yet; a later page that knows its characters
    // fills them in. Once set, a text stays.
    auto [known, added] = glyphs.try_emplace(glyph, text);
    if (!added && known->second.empty()) known->second = text;
  });
  return found->second.object;
}

Result<void> PdfFonts::write(PdfDocument& pdf) {
  for (const auto& key : order_)
    if (Result<void> written = writeFace(pdf, key, faces_.at(key)); !written) return written;
  return {};
}

Result<void> PdfFonts::writeFace(PdfDocument& pdf, const std::pair<std::string, int>& key, const Face& used) {
  const auto& [file, index] = key;
  HbBlob blob(hb_blob_create_from_file_or_fail(file.c_str()));
  if (!blob) return fail("cannot read the font " + file);
  HbFace face(hb_face_create(blob.get(), static_cast<unsigned>(index)));
  const unsigned upem = hb_face_get_upem(face.get());
  // HarfBuzz gives an empty face, not an error, for data it cannot read, so the glyph count tells.
  // The units per em are divided by below.
  if (upem == 0 || hb_face_get_glyph_count(face.get()) == 0) return fail("the font " + file + " has no glyphs");

  HbSubsetInput input(hb_subset_input_create_or_fail());
  if (!input) return fail("cannot subset the font " + file);
  hb_set_t* glyphs = hb_subset_input_glyph_set(input.get());
  // Glyph 0 is the one shown for missing characters, and a TrueType font must have it.
  hb_set_add(glyphs, 0);
  for (const auto& [glyph, text] : used.glyphs) hb_set_add(glyphs, glyph);
  // Page content is coded with the original glyph indexes. Without this flag the subset would
  // renumber them and the text would show other glyphs.
  hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_RETAIN_GIDS);
  HbFace subset(hb_subset_or_fail(face.get(), input.get()));
  if (!subset) return fail("cannot subset the font " + file);
  HbBlob subsetBlob(hb_face_reference_blob(subset.get()));
  unsigned length = 0;
  // The bytes belong to subsetBlob, which must live until the font file is written below.
  const char* data = hb_blob_get_data(subsetBlob.get(), &length);
  // Our fonts are TrueType; outlines of another kind would need another font program.
  HbBlob glyf(hb_face_reference_table(subset.get(), HB_TAG('g', 'l', 'y', 'f')));
  if (hb_blob_get_length(glyf.get()) == 0) return fail("the font " + file + " has no TrueType outlines");

  // What readers need of the face to stand in for it.
  HbBlob head(hb_face_reference_table(face.get(), HB_TAG('h', 'e', 'a', 'd')));
  HbBlob post(hb_face_reference_table(face.get(), HB_TAG('p', 'o', 's', 't')));
  unsigned headLength = 0, postLength = 0;
  const char* headData = hb_blob_get_data(head.get(), &headLength);
  const char* postData = hb_blob_get_data(post.get(), &postLength);
  auto thousandths = [&](double units) { return units * 1000.0 / upem; };
  HbFont metricsFont(hb_font_create(face.get()));
  hb_position_t ascent = 0, descent = 0, capHeight = 0;
  hb_ot_metrics_get_position(metricsFont.get(), HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &ascent);
  hb_ot_metrics_get_position(metricsFont.get(), HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &descent);
  // A font that states no capital height gets its ascent instead.
  if (!hb_ot_metrics_get_position(metricsFont.get(), HB_OT_METRICS_TAG_CAP_HEIGHT, &capHeight)) capHeight = ascent;
  // The angle is a signed 16.16 fixed-point number: FFF40000 is -12 degrees. A table too short to
  // hold a field counts as upright and not fixed in pitch.
  const double italicAngle = postLength >= 8 ? static_cast<std::int32_t>(readU32(postData, 4)) / 65536.0 : 0;
  const bool fixedPitch = postLength >= 16 && readU32(postData, 12) != 0;
  char nameBuffer[128];
  unsigned nameLength = sizeof nameBuffer;
  // On return nameLength is the length actually written; a longer name is cut to fit the buffer.
  hb_ot_name_get_utf8(face.get(), HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &nameLength, nameBuffer);
  std::string postScriptName;
  // Spaces and PDF delimiters would end the name early, and # would start an escape, so they are
  // dropped.
  for (unsigned i = 0; i < nameLength; ++i)
    if (nameBuffer[i] > ' ' && nameBuffer[i] < 0x7f && std::string_view("()<>[]{}/%#").find(nameBuffer[i]) ==
                                                           std::string_view::npos)
      postScriptName += nameBuffer[i];
  const std::string name = subsetTag(postScriptName, used.glyphs) + "+" + postScriptName;

  // The objects refer to one another by number, so all are reserved before the first body is
  // built. Each must then be written, or the document's finish() fails.
  const int cidFont = pdf.reserve(), descriptor = pdf.reserve(), fontFile = pdf.reserve(),
            toUnicode = pdf.reserve();
  std::string body = "<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
                     " /Encoding /Identity-H /DescendantFonts [" + std::to_string(cidFont) +
                     " 0 R] /ToUnicode " + std::to_string(toUnicode) + " 0 R >>";
  if (Result<void> written = pdf.write(used.object, body); !written) return written;

  body = "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" +
         name + " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
         std::to_string(descriptor) + " 0 R /DW 0 /W [";
  const std::vector<double> widths = widthsOf(face.get());
  bool open = false;
  std::uint32_t next = 0;
  // Neighbouring glyphs share one bracketed list: 5, 6 and 9 give a list starting at 5 with two
  // widths and one starting at 9 with one. This relies on the map's ascending order.
  for (const auto& [glyph, text] : used.glyphs) {
    if (glyph >= widths.size()) continue;
    if (!open || glyph != next) {
      if (open) body += "]";
      body += ' ';
      appendInteger(body, glyph);
      body += " [";
      open = true;
    } else {
      body += ' ';
    }
    appendNumber(body, widths[glyph]);
    next = glyph + 1;
  }
  if (open) body += "]";
  body += "]";
  body += " /CIDToGIDMap /Identity >>";
  if (Result<void> written = pdf.write(cidFont, body); !written) return written;

  // In the descriptor's flags, 4 means symbolic, 1 fixed pitch and 64 italic.
  const int flags = 4 | (fixedPitch ? 1 : 0) | (italicAngle != 0 ? 64 : 0);
  body = "<< /Type /FontDescriptor /FontName /" + name + " /Flags " + std::to_string(flags) + " /FontBBox [";
  // Bytes 36 to 43 of the head table hold the box as xMin, yMin, xMax and yMax; a table too short
  // gives zeros.
  for (unsigned at = 36; at < 44; at += 2) {
    appendNumber(body, headLength >= 54 ? thousandths(readI16(headData, at)) : 0, 0);
    body += at < 42 ? " " : "]";
  }
  body += " /ItalicAngle ";
  appendNumber(body, italicAngle, 2);
  body += " /Ascent ";
  appendNumber(body, thousandths(ascent), 0);
  body += " /Descent ";
  appendNumber(body, thousandths(descent), 0);
  body += " /CapHeight ";
  appendNumber(body, thousandths(capHeight), 0);
  body += " /StemV 80 /FontFile2 " + std::to_string(fontFile) + " 0 R >>";
  if (Result<void> written = pdf.write(descriptor, body); !written) return written;

  // Length1 is the font program's size before compression, which the stream's own length does not
  // tell.
  const std::string keys = "/Length1 " + std::to_string(length);
  if (Result<void> written = pdf.write(fontFile, flateStream(std::string_view(data, length), keys)); !written)
    return written;
  return pdf.write(toUnicode, flateStream(toUnicodeMap(used.glyphs)));
}

}  // namespace vlt::report::detail
