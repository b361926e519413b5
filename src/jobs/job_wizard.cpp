/*
 * Finds the step to move to, and the buttons to enable, by scanning the availability flags outward
 * from the current step. Nothing is stored here: the caller keeps the step and passes it in.
 */
#include "jobs/job_wizard.h"

namespace vltjc {

namespace {

bool stepAvailable(int step, const WizardSteps& available) {
  return step >= 1 && step <= kWizardSteps && available[static_cast<std::size_t>(step - 1)];
}

// The nearest available step from `step` in `direction` (-1 or +1); 0 for none.
int nearestStep(int step, int direction, const WizardSteps& available) {
  for (int candidate = step + direction; candidate >= 1 && candidate <= kWizardSteps; candidate += direction)
    if (stepAvailable(candidate, available)) return candidate;
  return 0;
}

}  // namespace

int wizardBack(int step, const WizardSteps& available) {
  const int found = nearestStep(step, -1, available);
  return found != 0 ? found : step;
}

int wizardNext(int step, const WizardSteps& available) {
  const int found = nearestStep(step, +1, available);
  return found != 0 ? found : step;
}

int wizardFirstStep(const WizardSteps& available) {
  // Starting at 0, just below the range, makes step 1 the first candidate.
  const int found = nearestStep(0, +1, available);
  return found != 0 ? found : 1;
}

WizardButtons wizardButtons(int step, const WizardSteps& available) {
  WizardButtons buttons;
  buttons.back = nearestStep(step, -1, available) != 0;
  buttons.next = nearestStep(step, +1, available) != 0;
  // Exactly one of Next and OK is on, even when no step is available.
  buttons.ok = !buttons.next;
  return buttons;
}

}  // namespace vltjc
