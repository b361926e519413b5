// The forms of one billing phase, opened by the job form's phase lists with
// the job in the thread's JCHeader buffer and (change, view) the phase in
// the JCPhase buffer: UpdateJCPhase for a job billed automatically,
// UpdateJCPhaseAIA for a scheduled value of a job billed by draws,
// UpdateJCPhaseUPB for a unit-price phase, which stands for one budget line
// (picked through BrowseJCCost) and keeps quantity times unit price as its
// contract. Each takes GLOBALREQUEST and answers GLOBALRESPONSE; a confirmed
// insert sets RepeatPhaseInsert (6, 2 and 7) so the job form opens the next
// one at once.
//
// A phase number above 32767 is refused: the cost-code links repeat it in
// 16 bits. A new phase takes the next number the job form offered
// (NextPhaseNumber) and the last place in its job's order.
#pragma once

namespace vltjc {

void UpdateJCPhase();
void UpdateJCPhaseAIA();
void UpdateJCPhaseUPB();

}  // namespace vltjc
