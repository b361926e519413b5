/*
 * Draws a small picture as page items, writes it out as a PNG, then keeps one Images row for each
 * entry of kLogoTypes. A row is inserted with the path of the drawn file, passed through
 * StoreImageFile, and only then updated to the path under storedAs. The Images record is shared
 * state, cleared at the start of each pass, and the first step to fail ends the run with its
 * error.
 */
#include "app/demo/logo.h"

#include <string>

#include "app/demo/calendar.h"
#include "jobs/job_attachments.h"
#include "platform/data/tables/sys.h"
#include "platform/report/page.h"
#include "platform/report/png_writer.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/error.h"
#include "platform/runtime/file.h"
#include "platform/suite/attachment_store.h"

namespace vltjc::demo {

namespace fs = std::filesystem;
using namespace vlt::tables;

namespace {

constexpr int kLogoWidth = 600;   // thousandths of an inch: under the
constexpr int kLogoHeight = 800;  // letterhead's 850, so it prints as drawn

// A roof over a wall with a door, in the company's blue, drawn by the report
// engine's own page renderer.
vlt::report::Page logoPicture() {
  const vlt::Rgb blue{24, 70, 140};
  const vlt::Rgb sky{214, 228, 245};
  vlt::report::Page page;
  page.number = 1;
  page.size = {kLogoWidth, kLogoHeight};
  // The roof lines meet at (300, 120), above the middle of the door, and the door's foot at 540 +
  // 180 = 720 is level with the wall's at 380 + 340.
  page.items.push_back(vlt::report::BoxItem{0, 0, kLogoWidth, kLogoHeight, blue, 20, sky});
  page.items.push_back(vlt::report::BoxItem{120, 380, 360, 340, std::nullopt, 0, blue});
  page.items.push_back(vlt::report::LineItem{60, 420, 300, 120, 60, blue});
  page.items.push_back(vlt::report::LineItem{300, 120, 540, 420, 60, blue});
  page.items.push_back(vlt::report::BoxItem{250, 540, 100, 180, std::nullopt, 0, vlt::colors::White});
  return page;
}

}  // namespace

vlt::Result<void> addLogo(const fs::path& folder, const fs::path& storedAs) {
  const fs::path file = fs::absolute(folder).lexically_normal() / kLogoFile;
  // Worked out as text without looking at the disk, so `storedAs` need not exist yet.
  const fs::path stored = fs::absolute(storedAs).lexically_normal() / kLogoFile;
  if (auto drawn = vlt::report::writePng(logoPicture(), 100, file); !drawn) return drawn.error();
  const std::int32_t date = calendar::asOf() - 400;
  for (const char* type : kLogoTypes) {
    Images.clear();
    IMG.Type = type;
    IMG.NumericID = 1;
    IMG.FileName = file.string();
    IMG.ImageType = attachmentType(file.string());
    IMG.FileDate = date;
    IMG.FileTime = vlt::time(8, 0, 0);
    IMG.Scale = 100;
    IMG.Placement = "C";
    if (Images.insert() != 0) return vlt::fail(vlt::errorText() + " Inserting Images");
    // Called while FileName still names the file just drawn; the path under `storedAs` may have
    // nothing behind it at this point.
    if (auto copied = vlt::suite::StoreImageFile(); !copied) return copied.error();
    IMG.FileName = stored.string();
    if (Images.update() != 0) return vlt::fail(vlt::errorText() + " Updating Images");
  }
  return {};
}

}  // namespace vltjc::demo
