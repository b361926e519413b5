/*
 * Gathers everything a change-order document shows into one sheet before printing. The content
 * comes first because its logoType can pick the logo's Images row; that row then decides whether a
 * picture is extracted, and row and measured size together give the logo layout. The Images buffer
 * is shared between the steps: the row lookup leaves it on the row whose picture is extracted, so
 * nothing may move it in between.
 */
#include "changeorders/change_order_sheet.h"

#include <optional>

#include "platform/report/picture_to_png.h"
#include "platform/runtime/picture_size.h"
#include "platform/runtime/text.h"
#include "platform/suite/attachment_store.h"
#include "platform/suite/data_globals.h"

namespace vltjc {

using namespace vlt::tables;
namespace fs = std::filesystem;
using vlt::clip;

namespace {

// An Images table that cannot be opened and a missing row give the same empty result, so neither
// stops the document.
std::optional<LogoRow> documentLogoRow(const SystemsRecord& company, const std::string& type) {
  if (Images.ensureOpen() != 0) return std::nullopt;
  Images.clear();
  IMG.Type = company.UseUniversalLogo != 0 ? std::string("UniversalLogo") : type;
  IMG.NumericID = 1;
  IMG.Caption = "";
  if (Images.fetch(ImagesFile::KEYTYPENUMERICID) != 0) return std::nullopt;
  return LogoRow{IMG.FileName.str(), IMG.Scale, IMG.Placement.str()};
}

// The stored picture of the row in the Images buffer, as a PNG in the run's
// folder (a JPEG, GIF or BMP is converted here, once for every page).
std::optional<fs::path> extractDocumentLogo(const fs::path& runFolder) {
  vlt::suite::EXTRACTIMAGEFILE();
  const std::string stored = clip(vlt::suite::PDFFILENAME().str());
  if (stored.empty()) return std::nullopt;
  const fs::path copy = runFolder / "logo.png";
  if (!vlt::report::writePictureAsPng(stored, copy)) return std::nullopt;
  return copy;
}

}  // namespace

vlt::Result<ChangeOrderSheet> composeChangeOrderSheet(const ChangeOrderDocumentRequest& request,
                                                      const SystemsRecord& company, const fs::path& runFolder,
                                                      std::string footerMessage) {
  // A failure here returns before any logo work, with the error passed on unchanged.
  vlt::Result<ChangeOrderContent> content = gatherChangeOrder(request, company);
  if (!content) return content.error();
  ChangeOrderSheet sheet;
  sheet.content = std::move(content).value();
  sheet.company = companyBlock(company);
  sheet.companyPhone = clip(company.Phone.str());
  sheet.footerMessage = std::move(footerMessage);

  const std::optional<LogoRow> row = documentLogoRow(company, sheet.content.logoType);
  std::optional<vlt::PictureSize> size;
  const std::string placement = row ? clip(row->placement) : std::string();
  // When this test or the extraction fails, size stays empty and logoFile blank, and layOutLogo
  // still gets the row.
  if (row && !clip(row->fileName).empty() && placement != "N" && placement != "B")
    if (const std::optional<fs::path> copy = extractDocumentLogo(runFolder)) {
      size = vlt::pictureFileSize(*copy);
      sheet.logoFile = copy->string();
    }
  sheet.logo = layOutLogo(row, size);
  return sheet;
}

}  // namespace vltjc
