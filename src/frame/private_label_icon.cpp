// The private label's window icon.
#include <string>

#include "frame/frame.h"
#include "platform/suite/data_globals.h"

namespace vltjc {

std::string privateLabelIcon(std::string icon) {
  return vlt::suite::GNAME() == "Pellmont Accounting" ? "~jcpellmont.ico" : std::move(icon);
}

}  // namespace vltjc
