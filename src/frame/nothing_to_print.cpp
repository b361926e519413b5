#include "frame/nothing_to_print.h"

#include <utility>

#include "platform/ui/session.h"

namespace vltjc {

namespace {

struct NothingToPrint {
  std::optional<std::vector<std::string>> matchedNothing;  // the running report's reasons
  std::optional<std::string> printed;                      // the session's batch runs that printed nothing
};

NothingToPrint& sessionState() { return vlt::ui::thisSession().state<NothingToPrint>(); }

}  // namespace

void nothingMatched(std::vector<std::string> reasons) {
  // A report's body printed outside any user session (its own tests) is in
  // no batch run: there is no tail to tell.
  vlt::ui::UserSession* session = vlt::ui::currentSession();
  if (!session) return;
  session->state<NothingToPrint>().matchedNothing = std::move(reasons);
}

std::optional<std::vector<std::string>> takeNothingMatched() {
  return std::exchange(sessionState().matchedNothing, std::nullopt);
}

void notePrintedNothing(const std::vector<std::string>& reasons) {
  NothingToPrint& state = sessionState();
  std::string& printed = state.printed.emplace(state.printed.value_or(""));
  for (const std::string& reason : reasons) {
    if (!printed.empty()) printed += '\n';
    printed += reason;
  }
}

std::optional<std::string> printedNothing() { return sessionState().printed; }

}  // namespace vltjc
