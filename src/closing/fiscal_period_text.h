// The description of a fiscal period (GLFISCAL), as the closing windows and
// the closing test's report show it: blank for a period without a row.
#pragma once

#include <cstdint>
#include <string>

namespace vltjc {

std::string fiscalPeriodDescription(std::int64_t period);

}  // namespace vltjc
