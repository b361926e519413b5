#include "reports/analysis/declared_variable.h"

namespace vltjc {

vlt::Decimal keep(const DeclaredVariable& variable, const vlt::Decimal& exact) { return exact.round(variable.places); }

}  // namespace vltjc
