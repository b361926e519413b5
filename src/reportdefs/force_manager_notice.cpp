/*
 * Shows a notice window and acts on its check box after the event loop has ended, so USERFILE is
 * written at most once, whichever way the window closes. The manager's name is taken from the
 * PREmp buffer while the window is built and the user ID from the USERFILE buffer after it closes,
 * so the caller must have both rows loaded.
 */
#include "reportdefs/force_manager_notice.h"

#include <string>

#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/text.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"

namespace vltjc {

namespace {

using namespace vlt::tables;

void stopNotice() {
  // Copied first because clear() blanks the buffer the ID sits in, and the fetch needs it as key.
  const vlt::Text<3> user = USR.USERID;
  if (USERFILE.ensureOpen() != 0) return;
  USERFILE.clear();
  USR.USERID = user;
  if (USERFILE.fetch(USERFILEFile::KEYUSERID) != 0) return;
  const std::string options = USR.Options.padded();
  // Characters 1 to 12, the new "0", then 14 to 20: the length stays 20.
  USR.Options = vlt::sub(options, 1, 12) + "0" + vlt::sub(options, 14, 7);
  (void)USERFILE.update();
}

}  // namespace

void DisplayForceManagerMessage() {
  vlt::ui::Window window("Jobs Filtered by Manager");
  window.setProcedure("DisplayForceManagerMessage");
  vlt::ui::Font font;
  font.face = "Segoe UI";
  window.setFont(font);
  window.spellCheck().calculator().help();
  window.image(std::string(vlt::ui::iconName(vlt::ui::Icon::Information)));
  window.string("This report will only include jobs managed by " + vlt::clip(PRE.FULLNAME.str()) + ".");
  std::string hideMessage = "0";
  window.check("Don't show this message in the future", hideMessage).setUse("?LOC:HideMessage");
  auto& ok = window.button("OK");
  window.string("In order to see jobs managed by other managers, settings may be changed in Setup > User "
                "Information.");
  while (auto event = window.accept()) {
    if (event->accepted(ok)) window.close();
  }
  if (hideMessage == "1") stopNotice();
  vlt::ui::GLOBALRESPONSE() = vlt::ui::RequestCompleted;
}

}  // namespace vltjc
