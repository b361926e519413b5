// Message boxes and the beep.
//
// Message(text, caption, icon, buttons, default) shows a modal box and returns
// the button pressed. With a button set the result is the button's code (OK 1,
// Yes 2, No 4, Abort 8, Retry 16, Ignore 32, Cancel 64; buttons appear in that
// order); with a caption list ("&Yes|&No|&Ignore") it is the position of the
// pressed caption, 1 for the first. The default is a code, or a position for a
// caption list; Enter presses it. In the text "|" starts a new line. A box
// shown without a caption takes the title of the window it is shown over (the
// program's, "Job Cost", over none).
//
// Closing the box (Esc, its close box, the session ending) presses Cancel
// when the box has one, OK when OK is its only button, and otherwise answers
// 0, which matches no button.
//
// The box is a window of the model (kind "message"), so it needs a user
// session: the driver reads its icon ("?Image"), text ("?Text") and buttons
// and presses one. In an unattended session no box opens: the caption, the
// text and the answer go to the session's log ("Caption: text [OK]", lines
// of the text on lines of their own) and the default button answers, the
// first button when no default is given.
#pragma once

#include <string_view>

namespace vlt::ui {

enum class Icon { None, Exclamation, Question, Information, Hand, Warning, Tick, Cross };

namespace button {
inline constexpr int OK = 1;
inline constexpr int Yes = 2;
inline constexpr int No = 4;
inline constexpr int Abort = 8;
inline constexpr int Retry = 16;
inline constexpr int Ignore = 32;
inline constexpr int Cancel = 64;
}  // namespace button

int Message(std::string_view text, std::string_view caption = {}, Icon icon = Icon::None, int buttons = button::OK,
            int defaultButton = 0);
int Message(std::string_view text, std::string_view caption, Icon icon, std::string_view captionList,
            int defaultButton = 0);

std::string_view iconName(Icon icon);

// The warning sound; the session counts it so a test can see a refusal beeped.
void beep();

}  // namespace vlt::ui
