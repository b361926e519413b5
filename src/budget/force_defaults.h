// Forcing a cost code's dictionary defaults onto every budget line of that
// code, in all jobs: control accounts (optionally with each job's department
// digits), burden percents and burden per unit, the three craft codes of
// labour lines and the description.
//
// ForceDefaults is the window the dictionary form opens from its button: it
// works on the JCCode buffer as the form left it (the values on screen,
// saved or not), lets the user choose what to force, asks, and runs
// forceDefaults. forceDefaults rewrites the lines in one transaction over
// JCCost: when that cannot start within 5 seconds it says so and writes
// nothing, since lines rewritten one by one could stop half-way. A line that
// cannot be written is reported and the others still go.
//
// What each option does to a line of type L M S E G B:
//   accounts        the dictionary account of the line's type; a blank
//                   dictionary account gives the company default of the type,
//                   never a blank account; other type letters keep theirs
//   departments     with accounts: the job's department digits go into the
//                   forced account (budget_line.h, rule ForcedDefaults)
//   burden percents L M S E G: the type's burden percent, at 2 places
//   unit burdens    L M S E G: the type's burden per unit
//   workers' comp, liability, certified: L lines only, the craft code
//   description     the dictionary's description
// B lines keep their burden percent and unit burden.
#pragma once

#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/sys.h"

namespace vltjc {

struct ForceDefaultsOptions {
  bool accounts = false;
  bool burdenPercents = false;
  bool unitBurdens = false;
  bool workersComp = false;
  bool liability = false;
  bool certified = false;
  bool departments = false;
  bool description = false;

  // One of the six that change something on their own is chosen: the
  // department and description options do not count.
  bool anyProcess() const;
};

struct ForceDefaultsRun {
  bool started = false;  // false: the transaction could not start, nothing written
  bool committed = false;
  int written = 0;
  int failed = 0;
};

ForceDefaultsRun forceDefaults(const vlt::tables::JCCodeRecord& code, const ForceDefaultsOptions& options,
                               const vlt::tables::SystemsRecord& company);

void ForceDefaults();

}  // namespace vltjc
