#include "calc/percent_complete.h"

namespace vltjc {

void judgePercentComplete(const CompletionLine&, const CompletionSettings&, LineFigures& figures) {
  figures.methodFlag = method_flag::None;
}

}  // namespace vltjc
