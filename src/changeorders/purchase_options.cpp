/*
 * Builds and looks up the codes of option lines, and totals or deletes all lines of one option.
 * Totalling and deleting share one walk: clear JCCODAlias, set the COID, position on KEYCOID and
 * read until another COID comes up. Both therefore move the JCCOD1 buffer, but only the total puts
 * it back.
 */
#include "changeorders/purchase_options.h"

#include <vector>

#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/ui/message.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;

std::string optionLineCode(std::string_view code, std::string_view type) {
  return vlt::sub(clip(code) + clip(type), 1, 11);
}

std::string optionCodeDescription(std::string_view code) {
  const std::string plain = clip(vlt::sub(code, 1, 10));
  if (plain.empty() || JCCODEALIAS.ensureOpen() != 0) return {};
  JCCODEALIAS.clear();
  JCD2.CostCode = plain;
  return JCCODEALIAS.fetch(JCCodeFile::KEYCOSTCODE) == 0 ? clip(JCD2.Description.str()) : std::string();
}

bool optionTotalCost(std::uint32_t coid, vlt::Decimal& total) {
  if (JCCODAlias.ensureOpen() != 0) return false;
  // The option form's list stands on this buffer: its record and current
  // row are put back after the walk.
  const JCCODRecord kept = JCCOD1;
  const std::int64_t keptAt = JCCODAlias.position();
  vlt::Decimal sum;
  JCCODAlias.clear();
  JCCOD1.COID = coid;
  int code = JCCODAlias.setFrom(JCCODFile::KEYCOID);
  if (code == 0) {
    while ((code = JCCODAlias.next()) == 0 && JCCOD1.COID == coid) sum += JCCOD1.BudgetRevisionAmt.value();
    // Code 33 counts as a normal end of the walk, as does a line of another option.
    if (code == 33 || JCCOD1.COID != coid) code = 0;
  }
  if (keptAt != 0) (void)JCCODAlias.reget(keptAt);  // a row gone meanwhile is the list's to find
  // Comes after reget, which loads the stored row into the buffer and would otherwise replace
  // values the caller had not saved.
  JCCOD1 = kept;
  if (code != 0) return false;
  total = sum.round(2);
  return true;
}

bool removeOptionLines(std::uint32_t coid) {
  if (JCCODAlias.ensureOpen() != 0) {
    vlt::ui::Message(vlt::errorText() + " Opening JCCODAlias", "", vlt::ui::Icon::Exclamation);
    return false;
  }
  // Positions are gathered first so that deleting does not disturb the keyed walk.
  std::vector<std::int64_t> lines;
  JCCODAlias.clear();
  JCCOD1.COID = coid;
  if (JCCODAlias.setFrom(JCCODFile::KEYCOID) == 0)
    while (JCCODAlias.next() == 0 && JCCOD1.COID == coid) lines.push_back(JCCODAlias.position());
  for (const std::int64_t line : lines)
    if (JCCODAlias.reget(line) != 0 || JCCODAlias.remove() != 0) {
      vlt::ui::Message(vlt::errorText() + " Deleting JCCOD", "", vlt::ui::Icon::Exclamation);
      return false;
    }
  return true;
}

}  // namespace vltjc
