/*
 * Gives each frame test a fresh start and turns what a user session shows into plain values to
 * compare. SetUp empties the recorded kit and suite calls, so a test sees only its own, and
 * TearDown unloads a library the test left loaded. The other two functions read a waiting message
 * box and the halt that ended a session.
 */
#include "frame_support.h"

#include <stdlib.h>

#include <stdexcept>

#include "frame/frame.h"
#include "platform/kits/kit_calls.h"
#include "platform/runtime/halt.h"
#include "platform/suite/libraries.h"
#include "support/driver.h"

namespace vltjc::test {

void FrameTest::SetUp() {
  vlt::kits::clearKitCalls();
  vlt::suite::resetSuiteLibraries();
}

void FrameTest::TearDown() {
  // Unloading without a load throws, so tests that unload themselves need this check.
  if (libraryLoaded()) libraryUnload();
}

Box shownBox(vlt::ui::Driver& driver) {
  const std::optional<vlt::ui::WindowSnapshot> top = driver.top();
  if (!top || top->kind != "message") throw vlt::testing::DriverFailure("no message box waits for an answer");
  Box box;
  box.title = top->title;
  for (const vlt::ui::ControlSnapshot& control : top->controls) {
    if (control.use == "?Text") box.text = control.text;
    if (control.kind == vlt::ui::ControlKind::Image) box.icon = control.icon;
    if (control.kind == vlt::ui::ControlKind::Button) {
      box.buttons.push_back(vlt::ui::withoutAccessMarks(control.text));
      if (control.isDefault) box.defaultButton = box.buttons.back();
    }
  }
  return box;
}

std::string haltMessage(vlt::ui::Driver& driver) {
  const std::exception_ptr failure = driver.failure();
  if (!failure) return {};
  try {
    std::rethrow_exception(failure);
  } catch (const vlt::Halt& halt) {
    return halt.message();
  } catch (const std::exception& other) {
    // Any other exception is marked, so it cannot match an expected halt text.
    return std::string("not a halt: ") + other.what();
  }
}

}  // namespace vltjc::test
