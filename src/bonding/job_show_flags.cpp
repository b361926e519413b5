/*
 * Filters and colours a browse of jobs by three flags, and keeps those flags as a short digit
 * string in an ini file. Reading and writing share showFlagsIni for the path, and parseShowFlags
 * and showFlagsText must agree on the digit order. The filter and the row colouring both look at
 * the shared record JCH, so they judge whichever job is loaded there at that moment.
 */
#include "bonding/job_show_flags.h"

#include "platform/runtime/ini.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/controls.h"
#include "platform/ui/list.h"
#include "platform/ui/style.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

namespace {

constexpr std::string_view kShowFlagsSection = "Korrind Veltrane";
constexpr ui::Rgb kClosedJobText{255, 0, 0};
constexpr ui::Rgb kClosedJobSelected{255, 200, 200};
constexpr ui::Rgb kInactiveJobText{0, 128, 0};
constexpr ui::Rgb kInactiveJobSelected{0, 255, 0};

// Keeps the digit itself, not just on or off: "15" gives 1, 5 and 0, and shows() treats the 5 as
// off because it tests for exactly 1.
std::uint8_t flagAt(std::string_view entry, std::size_t at) {
  if (at >= entry.size() || entry[at] < '0' || entry[at] > '9') return 0;
  return static_cast<std::uint8_t>(entry[at] - '0');
}

void colourJobRow(ui::Row& row) {
  ui::Colors colors;
  // Closed is tested before Active, as in shows(), so a job that is both closed and inactive is
  // red. An open, active job keeps the default colours.
  if (JCH.Closed == 1) {
    colors.text = kClosedJobText;
    colors.selectedText = kClosedJobSelected;
  } else if (JCH.Active == 0) {
    colors.text = kInactiveJobText;
    colors.selectedText = kInactiveJobSelected;
  }
  for (ui::Cell& cell : row.cells) cell.colors = colors;
}

}  // namespace

bool ShowFlags::shows(const JCHeaderRecord& job) const {
  if (job.Closed == 1) return ShowClosed == 1;
  return job.Active == 1 ? ShowActive == 1 : ShowInactive == 1;
}

ShowFlags parseShowFlags(std::string_view entry) {
  const std::string value = vlt::clip(entry);
  // Without this test an empty entry would parse as three zeros and hide every job, instead of
  // giving the defaults.
  if (value.empty()) return {};
  return {flagAt(value, 0), flagAt(value, 1), flagAt(value, 2)};
}

std::string showFlagsText(const ShowFlags& flags) {
  std::string text;
  // One character per flag keeps the positions fixed for parseShowFlags.
  for (const std::uint8_t flag : {flags.ShowActive, flags.ShowInactive, flags.ShowClosed})
    text += std::to_string(flag).front();
  return text;
}

std::filesystem::path showFlagsIni() {
  const std::filesystem::path folder = vlt::suite::INIPATH();
  return folder.empty() ? std::filesystem::path() : folder / "Veltrane.ini";
}

ShowFlags readShowFlags(std::string_view entry) {
  const std::filesystem::path ini = showFlagsIni();
  return ini.empty() ? ShowFlags{} : parseShowFlags(vlt::readIni(ini, kShowFlagsSection, entry, ""));
}

vlt::Result<void> writeShowFlags(std::string_view entry, const ShowFlags& flags) {
  const std::filesystem::path ini = showFlagsIni();
  if (ini.empty()) return vlt::fail("No settings folder is set: the list's settings were not saved.");
  return vlt::writeIni(ini, kShowFlagsSection, entry, showFlagsText(flags));
}

void showFlagJobList(ui::BrowseList& browse, const ShowFlags& flags, ui::Entry* locator) {
  browse.column({"Job ID", 52, "@s10"}, &JCHeaderRecord::JobID)
      .column({"Job Name", 120, "@s30"}, &JCHeaderRecord::JobName);
  // The filter holds flags by reference, so the caller's object must live as long as the browse.
  browse.addSortOrder(JCHeaderFile::KEYJOBID)
      .filter([&flags] { return flags.shows(JCH); })
      .locator(&JCHeaderRecord::JobID, ui::Locator::Incremental, locator);
  browse.setQueueRecord = colourJobRow;
  browse.stripe(ui::colors::ButtonFace);
}

}  // namespace vltjc
