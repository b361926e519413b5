// Arithmetic a person types, as the calculator reads it.
//
// Numbers (digits with at most one decimal point), + - * / with the usual
// precedence, parentheses, a leading minus on any operand, and spaces
// anywhere between. Arithmetic is exact Decimal; a quotient has Decimal's
// places. Division by zero and results too large to hold are errors, as is
// anything else in the text; the error says what is wrong in words a person
// reads. The text's length and nesting are bounded, so a pasted text can
// neither exhaust the stack nor take long.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/runtime/decimal.h"
#include "platform/runtime/result.h"

namespace vlt {

// The bounds. Depth counts the operands open at once: each opening
// parenthesis and leading minus, and the number inside them.
constexpr std::size_t kMaxExpressionLength = 400;
constexpr int kMaxExpressionDepth = 50;

Result<Decimal> evaluateExpression(std::string_view text);

}  // namespace vlt
