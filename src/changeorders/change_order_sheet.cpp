#include "changeorders/change_order_sheet.h"

#include <cstdio>
#include <optional>
#include <string_view>

#include "platform/runtime/picture_size.h"
#include "platform/runtime/text.h"
#include "platform/suite/attachment_store.h"
#include "platform/suite/data_globals.h"

namespace vltjc {

using namespace vlt::tables;
namespace fs = std::filesystem;
using vlt::clip;

namespace {

constexpr std::string_view kLogoPngSignature = "\x89PNG\r\n\x1a\n";

bool isPngLogo(const fs::path& file) {
  std::string head(kLogoPngSignature.size(), '\0');
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) return false;
  const std::size_t read = std::fread(head.data(), 1, head.size(), in);
  std::fclose(in);
  return read == head.size() && head == kLogoPngSignature;
}

std::optional<LogoRow> documentLogoRow(const SystemsRecord& company, const std::string& type) {
  if (Images.ensureOpen() != 0) return std::nullopt;
  Images.clear();
  IMG.Type = company.UseUniversalLogo != 0 ? std::string("UniversalLogo") : type;
  IMG.NumericID = 1;
  IMG.Caption = "";
  if (Images.fetch(ImagesFile::KEYTYPENUMERICID) != 0) return std::nullopt;
  return LogoRow{IMG.FileName.str(), IMG.Scale, IMG.Placement.str()};
}

// The stored picture of the row in the Images buffer, copied into the run's
// folder.
std::optional<fs::path> extractDocumentLogo(const fs::path& runFolder) {
  vlt::suite::EXTRACTIMAGEFILE();
  const std::string stored = clip(vlt::suite::PDFFILENAME().str());
  if (stored.empty() || !isPngLogo(stored)) return std::nullopt;
  const fs::path copy = runFolder / "logo.png";
  std::error_code error;
  if (!fs::copy_file(stored, copy, fs::copy_options::overwrite_existing, error)) return std::nullopt;
  return copy;
}

}  // namespace

vlt::Result<ChangeOrderSheet> composeChangeOrderSheet(const ChangeOrderDocumentRequest& request,
                                                      const SystemsRecord& company, const fs::path& runFolder,
                                                      std::string footerMessage) {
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
  if (row && !clip(row->fileName).empty() && placement != "N" && placement != "B")
    if (const std::optional<fs::path> copy = extractDocumentLogo(runFolder)) {
      size = vlt::pictureFileSize(*copy);
      sheet.logoFile = copy->string();
    }
  sheet.logo = layOutLogo(row, size);
  return sheet;
}

}  // namespace vltjc
