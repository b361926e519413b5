/*
 * Finds a period's row in GLFISCAL by key and returns its trimmed description, or an empty string
 * when the file or row is unavailable.
 */
#include "closing/fiscal_period_text.h"

#include "platform/data/tables/gl.h"
#include "platform/runtime/text.h"

namespace vltjc {

using namespace vlt::tables;

std::string fiscalPeriodDescription(std::int64_t period) {
  if (GLFISCAL.ensureOpen() != 0) return {};
  GLFISCAL.clear();
  GLF.FISCALPERIOD = vlt::Decimal(static_cast<long long>(period));
  if (GLFISCAL.fetch(GLFISCALFile::KEYFISCALPERIODDOWN) != 0) return {};
  return vlt::clip(GLF.DESCRIPTION.str());
}

}  // namespace vltjc
