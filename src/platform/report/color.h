// Colours of report text, lines and fills: the run time's colour under the
// report engine's names, so report definitions say report::Rgb and
// report::colors like the rest of the engine.
#pragma once

#include "platform/runtime/color.h"

namespace vlt::report {

using Rgb = vlt::Rgb;
namespace colors = vlt::colors;

}  // namespace vlt::report
