// The forms of one billing phase, opened by the job form's phase lists with
// the job in the thread's JCHeader buffer and (change, view) the phase in
// the JCPhase buffer: UpdateJCPhase for a job billed automatically,
// UpdateJCPhaseAIA for a scheduled value of a job billed by draws. Both take
// GLOBALREQUEST and answer GLOBALRESPONSE; a confirmed insert sets
// RepeatPhaseInsert (6 and 2) so the job form opens the next one at once.
//
// A phase number above 32767 is refused: the cost-code links repeat it in
// 16 bits. A new phase takes the next number the job form offered
// (NextPhaseNumber) and the last place in its job's order.
#pragma once

namespace vltjc {

void UpdateJCPhase();
void UpdateJCPhaseAIA();

}  // namespace vltjc
