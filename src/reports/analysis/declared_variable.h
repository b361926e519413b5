// How the analysis reports keep the figures their bands print.
//
// A report keeps most of its figures in working variables of its own, each
// with its places. A figure kept in one is stored at the variable's places,
// rounded half away from zero as any stored decimal is, and the band's
// picture then rounds it again to what it shows: 24.4983 kept with 2 places
// is 24.50 and prints 25 whole; kept with none it is 24 and prints 24. A
// figure kept in no variable reaches its picture exact and is rounded once,
// there.
//
// Each report names, beside the bands that print them, the variables its
// figures are kept in and their places; keep() gives what a variable holds
// once a figure is stored in it. The page and the export both print what
// the variable holds.
#pragma once

#include <string_view>

#include "platform/runtime/decimal.h"

namespace vltjc {

struct DeclaredVariable {
  std::string_view name;
  int places;
};

vlt::Decimal keep(const DeclaredVariable& variable, const vlt::Decimal& exact);

}  // namespace vltjc
