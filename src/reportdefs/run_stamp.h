// What the page header and footer of a report show of its run: the company,
// the footer message the caller handed over (frame/report_output.h) and the
// moment the run starts. A report takes the stamp as it makes its bands.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace vltjc {

struct RunStamp {
  std::string companyName;
  std::string footerMessage;
  std::int32_t runDate = 0;
  std::int32_t runTime = 0;
};

RunStamp runStamp();

// Sets the stamp on a report's state, whose members bear the same names.
template <class State>
void stampRun(State& state) {
  RunStamp stamp = runStamp();
  state.companyName = std::move(stamp.companyName);
  state.footerMessage = std::move(stamp.footerMessage);
  state.runDate = stamp.runDate;
  state.runTime = stamp.runTime;
}

}  // namespace vltjc
