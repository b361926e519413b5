// The job entry wizard's steps: the job form's tabs 1 to 11 in window order,
// each step available while its tab is not hidden for the user.
//
// Back moves to the nearest available step below, Next to the nearest one
// above; with none there the step stays. The buttons follow the step: Back
// while an available step lies below, Next while one lies above, and OK
// ("&Finish") only on the last available step, so a user whose last tabs are
// hidden can still finish the job they entered.
#pragma once

#include <array>

namespace vltjc {

inline constexpr int kWizardSteps = 11;

// available[0] is step 1.
using WizardSteps = std::array<bool, kWizardSteps>;

struct WizardButtons {
  bool back = false;
  bool next = false;
  bool ok = false;
  friend bool operator==(const WizardButtons&, const WizardButtons&) = default;
};

int wizardBack(int step, const WizardSteps& available);
int wizardNext(int step, const WizardSteps& available);
// The first available step; 1 when none is.
int wizardFirstStep(const WizardSteps& available);
WizardButtons wizardButtons(int step, const WizardSteps& available);

}  // namespace vltjc
