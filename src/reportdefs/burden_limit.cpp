/*
 * Edits the burden settings of the definition in JCL through one window, with two helpers that
 * turn the stored mask into six boxes and back. The boxes are bound to local bytes, so the mask in
 * JCL changes only on OK, while the percent entry is bound to JCL itself. The outcome is left in
 * GLOBALRESPONSE for the caller.
 */
#include "reportdefs/burden_limit.h"

#include <string>

#include "frame/frame.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"
#include "reportdefs/analysis_definition.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

std::array<bool, 6> burdenCostTypeBoxes(std::uint8_t mask) {
  std::array<bool, 6> boxes{};
  int left = mask;
  // Takes the largest value first and subtracts it. 37 gives 32, 4 and 1, so the sixth type,
  // Subcontract and Labor are ticked. Comparing instead of testing bits matters above 63: 64
  // leaves 32, 16, 8, 4, 2 and 1 in turn and ticks all six.
  for (int type = 5; type >= 0; --type)
    if (left >= (1 << type)) {
      boxes[static_cast<std::size_t>(type)] = true;
      left -= 1 << type;
    }
  return boxes;
}

// Labor and Subcontract give 1 + 4 = 5. Masks from 0 to 63 survive the way to boxes and back; a
// larger one returns as 63.
std::uint8_t burdenMask(const std::array<bool, 6>& boxes) {
  std::uint8_t mask = 0;
  for (std::size_t type = 0; type < boxes.size(); ++type)
    if (boxes[type]) mask = static_cast<std::uint8_t>(mask | (1u << type));
  return mask;
}

void UpdateBurdenLimit() {
  (void)ui::takeRequest();
  const std::array<bool, 6> read = burdenCostTypeBoxes(burdenCostTypes(JCL));
  std::uint8_t printOverall = burdenCostTypes(JCL) != 0 ? 1 : 0;
  std::array<std::uint8_t, 6> apply{};
  for (std::size_t type = 0; type < apply.size(); ++type) apply[type] = read[type] ? 1 : 0;
  std::string sixth = vlt::clip(SYS.UDCostType.str());
  if (sixth.empty()) sixth = "Burden";

  ui::Window window("Burden Setup");
  window.setProcedure("UpdateBurdenLimit");
  window.setIcon(privateLabelIcon("jc.ico"));
  window.spellCheck().calculator().useUserFont();
  ui::Check& overall = window.check("Print Overall Burden Line", printOverall).setUse("?PrintOverall");
  ui::Group& types = window.group("").setUse("?BurdenGroup");
  types.prompt("Apply Burden Percent to the following cost types:");
  // The null marks the sixth type, whose caption is the company's own name for it, or "Burden"
  // when that is blank.
  const std::array<const char*, 6> captions{"Labor", "Material", "Subcontract", "Equipment", "General", nullptr};
  for (std::size_t type = 0; type < apply.size(); ++type)
    types.check(captions[type] ? captions[type] : sixth, apply[type]).setUse("?Apply" + std::to_string(type + 1));
  types.prompt("Burden Percent");
  types.entry(burdenPercent(JCL), "@n6.1~%~").setUse("?JCL:AMOUNTFROM");
  ui::Button& ok = window.button("OK").setUse("?OK");
  ok.setDefault();

  // Sets the first state by hand, because the loop does so only after the box is clicked.
  types.disable(printOverall == 0);
  bool completed = false;
  while (auto event = window.accept()) {
    if (!event->is(ui::EventKind::Accepted)) continue;
    if (event->control == &overall) {
      types.disable(printOverall == 0);
    } else if (event->control == &ok) {
      std::array<bool, 6> boxes{};
      for (std::size_t type = 0; type < apply.size(); ++type) boxes[type] = apply[type] != 0;
      // Ticks under a switched-off overall line are dropped here. With the line on but no type
      // ticked the mask is 0 as well, so the window next opens with the line off.
      burdenCostTypes(JCL) = printOverall != 0 ? burdenMask(boxes) : std::uint8_t{0};
      completed = true;
      window.close();
    }
  }
  ui::GLOBALRESPONSE() = completed ? ui::RequestCompleted : ui::RequestCancelled;
}

}  // namespace vltjc
