// The network kit's debug trace and its hidden notification window.
//
// Trace lines go to the trace log of the host: a sink the host installs (a
// file, the system log), or standard error while none is installed. The
// library writes its lines only when the command line asks for them; this
// kit writes whatever it is given. Lines are written whole, one call at a
// time, from any thread.
#pragma once

#include <functional>
#include <string_view>

namespace vlt::kits {

using TraceSink = std::function<void(std::string_view line)>;

// An empty sink restores standard error.
void setTraceSink(TraceSink sink);
void netDebugTrace(std::string_view line);

// Closes the kit's hidden notification window (there is none here to close;
// the call is noted).
void NetCloseCallBackWindow();

}  // namespace vlt::kits
