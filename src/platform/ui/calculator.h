// The calculator on its hot key.
//
// A small "Calculator" window: a display ("?Display") where the digits and
// operator buttons add to the expression, or where a person types it; "="
// works it out (a mistake shows in "?Error"); "C" clears; "OK" works it out
// and closes. Arithmetic is exact
// (Decimal): + - * / with the usual precedence, parentheses and a leading
// minus. A result goes into the focused field unless that field is read-only
// or the result is blank, as if typed there (through the field's picture;
// the field refuses what it cannot hold). Cancel changes nothing.
#pragma once

namespace vlt::ui {

class Control;
class Window;

// The hot-key action on the running session's window.
void runCalculator(Window& window, Control* field);

}  // namespace vlt::ui
