// Nothing to print: a run whose limits matched nothing says why, and a
// batch run then makes no PDF, not of an empty page, a "no records" page or
// a page of zero totals either.
//
// The one path every report takes:
//   - a report that prints a page of its own when nothing matched (the
//     detail listings' reasons, the daily listing's totals, a designed
//     form's empty run) calls nothingMatched() with why, before its output;
//   - the output tail (report_output_tail.h) takes that word for its run:
//     in a batch it then makes no PDF; a batch run that ends with no pages,
//     or with the report's word, is noted as having printed nothing, with
//     the report's reasons or the nothing-to-print text of its primary
//     table;
//   - whoever ran the batch asks printedNothing() once its run made no PDF:
//     the reasons, or nothing when no run of the session printed nothing
//     (it failed for another reason, told where it happened).
// The state is the user session's; a person's own run (previewed or
// printed) shows its page as it always did and leaves no note. A run starts
// without a word (ReportJob forgets one a run that never reached its tail
// left behind).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vltjc {

// The running report's limits matched nothing, for these reasons (none:
// the tail's nothing-to-print text of the report's primary table). Outside
// a user session (a report's body printed on its own) nothing is noted.
void nothingMatched(std::vector<std::string> reasons);

// The output tail: the reasons the running report gave with
// nothingMatched(), or nothing when it did not say so; then forgotten, so
// the next run starts afresh.
std::optional<std::vector<std::string>> takeNothingMatched();

// The output tail of a batch run that printed nothing, and why.
void notePrintedNothing(const std::vector<std::string>& reasons);

// The reasons a batch run of the session printed nothing, one a line;
// nothing when none did.
std::optional<std::string> printedNothing();

}  // namespace vltjc
