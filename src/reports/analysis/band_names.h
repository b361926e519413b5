// The page engine's names the reports' band builders are written in, brought
// into the module's namespace in one place for every file of bands.
#pragma once

#include "platform/report/report.h"
#include "platform/runtime/decimal.h"

namespace vltjc {

using vlt::Decimal;
using vlt::report::Align;
using vlt::report::Band;
using vlt::report::Control;
using vlt::report::Font;
using vlt::report::Rect;
using vlt::report::Report;
using vlt::report::Value;

}  // namespace vltjc
