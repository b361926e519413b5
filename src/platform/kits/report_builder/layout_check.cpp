/*
 * Checks a layout's filter, order, bands and shape before they are kept or run. The expression
 * checks pass each text to compileExpression with the form's names and put the part of the layout
 * before the evaluator's message. compileOrder also keeps what it compiled, in key order, for the
 * caller to use. checkShape needs no names: it sends the layout through the writer and the reader.
 */
#include "platform/kits/report_builder/layout_check.h"

#include <string>

#include "platform/runtime/text.h"

namespace vlt::report_builder {

namespace {

std::string inPart(std::string_view part, const Error& error) { return std::string(part) + ": " + error.message; }

// Where the order's keys end: commas outside quotes and parentheses.
std::vector<std::string_view> orderKeys(std::string_view order) {
  // The keys are views into the order text, which must outlive them.
  std::vector<std::string_view> keys;
  std::size_t start = 0;
  int depth = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const char c = order[i];
    // For "NAME, -LEFT(CITY, 3)" the first comma splits at depth 0 and the second, at depth 1,
    // does not, giving "NAME" and " -LEFT(CITY, 3)".
    if (c == '\'') quoted = !quoted;  // a doubled quote closes and opens again
    else if (quoted) continue;
    else if (c == '(') ++depth;
    else if (c == ')') --depth;
    else if (c == ',' && depth == 0) {
      keys.push_back(order.substr(start, i - start));
      start = i + 1;
    }
  }
  // The last key has no comma after it. A trailing comma leaves an empty one here, which
  // compileOrder reports as blank.
  keys.push_back(order.substr(start));
  return keys;
}

}  // namespace

Result<void> checkFilter(std::string_view filter, const ExpressionNames& names) {
  const std::string text = clip(filter);
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  // Spaces before "=" are allowed, and the sign itself is not part of what is compiled.
  if (text[first] == '=') {
    Result<CompiledExpression> compiled = compileExpression(std::string_view(text).substr(first + 1), names);
    if (!compiled) return fail(inPart("Filter", compiled.error()));
    if (compiled->kind() != ValueKind::Text) return fail("Filter: an expression after \"=\" must give a text");
    return {};
  }
  // A plain filter has to compile, but the kind of its value is not tested here.
  Result<CompiledExpression> compiled = compileExpression(text, names);
  if (!compiled) return fail(inPart("Filter", compiled.error()));
  return {};
}

Result<std::vector<OrderKey>> compileOrder(std::string_view order, const ExpressionNames& names) {
  std::vector<OrderKey> keys;
  // Without this test a blank order would come out as one blank key and be refused. The clipped
  // copy serves the test alone; the keys are cut from the caller's text, so they do not point into
  // a temporary.
  if (clip(order).find_first_not_of(' ') == std::string::npos) return keys;
  const std::vector<std::string_view> parts = orderKeys(order);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string part = "Order, key " + std::to_string(i + 1);
    std::string_view key = parts[i];
    const std::size_t first = key.find_first_not_of(' ');
    if (first == std::string_view::npos) return fail(part + ": is blank");
    key.remove_prefix(first);
    // The blank test above guarantees a first character. One "-" is taken as the direction; a
    // second would stay in the expression.
    const bool descending = key.front() == '-';
    if (descending) key.remove_prefix(1);
    Result<CompiledExpression> compiled = compileExpression(key, names);
    if (!compiled) return fail(inPart(part, compiled.error()));
    keys.push_back({std::move(compiled).value(), descending});
  }
  return keys;
}

Result<void> checkBand(const Band& band, const ExpressionNames& names) {
  const std::string bandName(bandKindName(band.kind));
  if (isGroupBand(band.kind)) {
    Result<CompiledExpression> key = compileExpression(band.key, names);
    if (!key) return fail(inPart(bandName + " key", key.error()));
  }
  for (std::size_t i = 0; i < band.items.size(); ++i) {
    const Item& item = band.items[i];
    // Counts from 1, unlike the reader's places: its items[0] is item 1 here.
    const std::string part = bandName + ", item " + std::to_string(i + 1);
    if (item.kind == ItemKind::Field && !names.find(clip(item.name)))
      return fail(part + ": " + clip(item.name) + " is not a name this form offers");
    if (item.kind == ItemKind::Expression) {
      Result<CompiledExpression> compiled = compileExpression(item.expression, names);
      if (!compiled) return fail(inPart(part, compiled.error()));
    }
    if (!item.once.empty()) {
      Result<CompiledExpression> once = compileExpression(item.once, names);
      if (!once) return fail(inPart(part + ", once", once.error()));
    }
  }
  return {};
}

Result<void> checkShape(const Layout& layout) {
  // The reread layout is dropped, not compared; what counts is whether the reader accepts it.
  // Copies of 0, for instance, are written as they stand and come back as an error.
  Result<Layout> reread = readLayout(writeLayout(layout));
  if (!reread) return reread.error();
  return {};
}

}  // namespace vlt::report_builder
