// A report's filter, order or computed item as a stored form file carries it:
// outside text. Whatever it is, compiling ends in an expression or in an
// error worded in valid UTF-8 that names a character inside the text, and an
// expression that compiles evaluates to a value of the kind it was compiled
// to, or to an error, never to a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/expression.h"
#include "platform/runtime/text.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

class FuzzNames : public vlt::ExpressionNames {
 public:
  std::optional<Found> find(std::string_view name) const override {
    if (name.size() == 1 && (name[0] == 'n' || name[0] == 'N')) return Found{0, vlt::ValueKind::Number};
    if (name.size() == 1 && (name[0] == 't' || name[0] == 'T')) return Found{1, vlt::ValueKind::Text};
    if (name.size() == 1 && (name[0] == 'd' || name[0] == 'D')) return Found{2, vlt::ValueKind::Date};
    return std::nullopt;
  }
  vlt::ExpressionValue value(int slot) const override {
    if (slot == 0) return vlt::Decimal(42);
    if (slot == 1) return std::string("Harbor Plaza  ");
    return vlt::DateValue{80000};
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  FuzzNames names;
  vlt::Result<vlt::CompiledExpression> compiled = vlt::compileExpression(text, names);
  if (!compiled) {
    const std::string& message = compiled.error().message;
    check(vlt::isValidUtf8(message));
    const std::size_t at = message.rfind(" at character ");
    check(at != std::string::npos);
    const long where = std::strtol(message.c_str() + at + 14, nullptr, 10);
    check(where >= 1 && static_cast<std::size_t>(where) <= size + 1);
    return 0;
  }
  check(size <= vlt::kMaxReportExpressionLength);
  vlt::Result<vlt::ExpressionValue> value = compiled->evaluate();
  if (value) check(vlt::kindOf(*value) == compiled->kind());
  else check(vlt::isValidUtf8(value.error().message));
  return 0;
}
