// A layout's expressions checked against the names a form binds: what the
// designer refuses before it keeps a filter, an order, a group key or an
// item, and what a run compiles before it reads a row.
//
// Every check compiles through the one safe evaluator (expression.h); a
// layout's text is never read as anything but an expression. Errors name the
// part of the layout and, from the evaluator, the character.
#pragma once

#include <string_view>
#include <vector>

#include "platform/kits/report_builder/layout.h"
#include "platform/runtime/expression.h"
#include "platform/runtime/result.h"

namespace vlt::report_builder {

// A blank filter takes every row. One beginning with "=" is an expression
// whose value, a text, is the filter: the expression must compile to a text.
Result<void> checkFilter(std::string_view filter, const ExpressionNames& names);

struct OrderKey {
  CompiledExpression expression;
  bool descending = false;
};

// The order's keys: expressions separated by commas (outside quotes and
// parentheses), each optionally preceded by "-" for descending. Blank gives
// no key; an empty key between commas is an error.
Result<std::vector<OrderKey>> compileOrder(std::string_view order, const ExpressionNames& names);

// The band's group key and every field's name and expression of its items.
Result<void> checkBand(const Band& band, const ExpressionNames& names);

// The layout's shape as its file states it (lengths, measures, which entries
// belong where), so what the designer keeps always reads back.
Result<void> checkShape(const Layout& layout);

}  // namespace vlt::report_builder
