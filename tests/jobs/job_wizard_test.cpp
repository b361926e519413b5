// The wizard's steps over the tabs the user sees: where Back and Next go and
// which of Back, Next and Finish can be pressed there.
#include <gtest/gtest.h>

#include <initializer_list>

#include "jobs/job_wizard.h"

namespace vltjc::test {
namespace {

// Tabs are numbered from 1 and the array from 0, so hiding tab 2 clears element 1. An empty list
// leaves every tab visible, and a 0 in the list would index outside the array.
WizardSteps withHidden(std::initializer_list<int> hidden) {
  WizardSteps available;
  available.fill(true);
  for (const int step : hidden) available[static_cast<std::size_t>(step - 1)] = false;
  return available;
}

TEST(JobWizard, StepsSkipHiddenTabsAndTheButtonsFollowTheStep) {
  struct Case {
    const char* what;
    std::initializer_list<int> hidden;
    int step;
    bool forward;
    int expected;
    WizardButtons buttons;  // back, next, ok at the step reached
  };
  // The buttons belong to the step reached, not the one left: from 9 with 11 hidden, Next arrives
  // at 10, where Next is off and Finish is on. When no visible tab lies in the direction asked,
  // the step stays as it was, as with Back from 2 when 1 is hidden.
  const Case cases[] = {
      {"next from 1 over a hidden budget", {2}, 1, true, 3, {true, true, false}},
      {"next from 10 with attachments hidden stays", {11}, 10, true, 10, {true, false, true}},
      {"next onto the last visible step finishes", {11}, 9, true, 10, {true, false, true}},
      {"back from 2 with general hidden stays", {1}, 2, false, 2, {false, true, false}},
      {"back over two hidden steps", {4, 5}, 6, false, 3, {true, true, false}},
      {"next onto step 11", {}, 10, true, 11, {true, false, true}},
      {"back onto step 1", {}, 2, false, 1, {false, true, false}},
      {"a middle step", {}, 5, true, 6, {true, true, false}},
  };
  for (const Case& c : cases) {
    const WizardSteps available = withHidden(c.hidden);
    const int reached = c.forward ? wizardNext(c.step, available) : wizardBack(c.step, available);
    EXPECT_EQ(reached, c.expected) << c.what;
    EXPECT_EQ(wizardButtons(reached, available), c.buttons) << c.what;
  }
}

TEST(JobWizard, TheFirstStepIsTheFirstVisibleTab) {
  EXPECT_EQ(wizardFirstStep(withHidden({})), 1);
  EXPECT_EQ(wizardFirstStep(withHidden({1, 2})), 3);
  // With all eleven tabs hidden there is no visible tab to find, and the result falls back to 1,
  // which is still a valid step number.
  EXPECT_EQ(wizardFirstStep(withHidden({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})), 1);
}

}  // namespace
}  // namespace vltjc::test
