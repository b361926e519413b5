/*
 * Lets the user edit the overhead percentages held in JCL through a set of local numeric fields.
 * The stored text is unpacked into the fields before the event loop, and an accepted OK packs them
 * again and replaces the buffer's value. Prompts, fields and stored percentages are matched purely
 * by index, so all three have to keep the same column order.
 */
#include "reports/wip/overhead_window.h"

#include <array>
#include <string_view>

#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/decimal.h"
#include "platform/ui/controls.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"
#include "reportdefs/summary_definition.h"
#include "reports/wip/overhead_percentages.h"

namespace vltjc {

namespace ui = vlt::ui;

namespace {

constexpr std::array<std::string_view, kOverheadColumns> kOverheadPrompts{
    "Engineering Labor - ST Portion", "Engineering Labor - OT Portion", "Engineering Labor - DT Portion",
    "Shop Labor - ST Portion",        "Shop Labor - OT Portion",        "Shop Labor - DT Portion",
    "Field Labor - ST Portion",       "Field Labor - OT Portion",       "Field Labor - DT Portion",
    "Raw Materials",                  "Direct Costs",                   "Subcontractors"};

}  // namespace

void HalvornPercent() {
  (void)ui::takeRequest();
  std::array<vlt::DecimalField<3, 0>, kOverheadColumns> percent{};
  ui::Window window("Set Percentages");
  window.setProcedure("HalvornPercent");
  window.setIcon("jc.ico");
  ui::Font font;
  font.face = "Segoe UI";
  font.size = 9;
  window.setFont(font);
  window.prompt("Overhead Percentage");
  for (std::size_t n = 0; n < kOverheadColumns; ++n) {
    window.prompt(std::string(kOverheadPrompts[n]));
    // The entry is tied to percent[n], which is why the fields can be loaded after the controls
    // exist. Control names count from 1: percent[0] is ?OP1 and percent[11] is ?OP12.
    window.entry(percent[n], "@n-5~%~").setUse("?OP" + std::to_string(n + 1)).setRange(0, kLargestOverheadPercent);
  }
  ui::Button& ok = window.button("OK").setUse("?OK");
  window.spellCheck().calculator().useUserFont().help();

  const OverheadPercentages stored = readOverheadPercentages(summary::overheadPercentages(vlt::tables::JCL).padded());
  for (std::size_t n = 0; n < kOverheadColumns; ++n) percent[n] = vlt::Decimal(stored[n]);

  // Cancelled is the answer from the start, so a way out of the loop other than OK reports it
  // without code of its own.
  ui::GLOBALRESPONSE() = ui::RequestCancelled;
  while (auto event = window.accept()) {
    if (!event->accepted(ok)) continue;
    OverheadPercentages entered{};
    for (std::size_t n = 0; n < kOverheadColumns; ++n)
      entered[n] = static_cast<int>(percent[n].value().toInt64());
    summary::overheadPercentages(vlt::tables::JCL) = storedOverheadPercentages(entered);
    ui::GLOBALRESPONSE() = ui::RequestCompleted;
    window.close();
  }
}

}  // namespace vltjc
