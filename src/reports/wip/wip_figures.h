// The work-in-progress figures of a job and of a group of jobs.
//
// Every value is stored with 2 places, rounded half away from zero:
//   C cost to date, D budget, F contract, H invoiced to date;
//   E percent complete = C x 100 / D (0 when D is 0), not capped at 100;
//   G amount earned = E x F / 100, from the stored two-place E;
//   I work in progress = G - H: positive is under-billed, negative over-billed.
// A group's lines add C, D, F, G, H and I; its E is worked from its own C and
// D, never summed, and its G is the sum of its jobs' G (not E x F).
//
// The percent has the width of the amounts (15 digits, 2 places): a cost far
// above a tiny budget gives a large percent, which the page shows as "#"
// where it does not fit rather than stopping the run.
#pragma once

#include "platform/runtime/decimal.h"

namespace vltjc {

struct WipFigures {
  vlt::Decimal cost;      // C
  vlt::Decimal budget;    // D
  vlt::Decimal percent;   // E
  vlt::Decimal contract;  // F
  vlt::Decimal earned;    // G
  vlt::Decimal billed;    // H
  vlt::Decimal wip;       // I

  // A job's figures from its gathered amounts.
  static WipFigures ofJob(const vlt::Decimal& cost, const vlt::Decimal& budget, const vlt::Decimal& contract,
                          const vlt::Decimal& billed);

  // Adds a job's (or a smaller group's) amounts; the percent is left for close().
  void add(const WipFigures& other);
  // The group's percent from its sums.
  void close();
};

// C x 100 / D with 2 places; 0 when D is 0.
vlt::Decimal percentComplete(const vlt::Decimal& cost, const vlt::Decimal& budget);

}  // namespace vltjc
