// The window "Reset Prior Year Figures".
#include <cstdint>

#include "bonding/bonding_windows.h"
#include "bonding/prior_year.h"
#include "platform/data/tables/gl.h"
#include "platform/runtime/datetime.h"
#include "platform/suite/pick_list.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

namespace {

constexpr const char* kPriorYearTitle = "Reset Prior Year Figures";

// The fiscal-period list on `period`; true when one was picked (then in `period`).
bool pickPeriod(std::uint16_t& period) {
  // The period goes into the shared record GLF before the list is called, and the choice is read
  // back from GLF afterwards. When nothing is picked, the caller's period stays as it was.
  GLFISCAL.clear();
  GLF.FISCALPERIOD = vlt::Decimal(period);
  ui::GLOBALREQUEST() = ui::SelectRecord;
  vlt::suite::BROWSEGLFISCAL();
  if (ui::GLOBALRESPONSE() != ui::RequestCompleted) return false;
  period = static_cast<std::uint16_t>(GLF.FISCALPERIOD.value().toInt64());
  return true;
}

// Looks the number up by key, which overwrites GLF with the period found.
bool periodExists(std::uint16_t period) {
  GLFISCAL.clear();
  GLF.FISCALPERIOD = vlt::Decimal(period);
  return GLFISCAL.ensureOpen() == 0 && GLFISCAL.fetch(GLFISCAL.KEYFISCALPERIODUP) == 0;
}

}  // namespace

void ResetPriorYear() {
  (void)ui::takeRequest();  // the window works the same for every request
  // Zero means no earlier period was found. The entry then shows blank, and Proceed will not run
  // until a period is given.
  std::uint16_t period = static_cast<std::uint16_t>(defaultPriorYearPeriod(vlt::today()));
  ui::Window window(kPriorYearTitle);
  window.setProcedure("ResetPriorYear");
  window.help();
  window.string(
      "This program will calculate prior year figures for all jobs.  These figures will be used for printing the "
      "long form Bonding Report.");
  window.prompt("Last Period of Prior Fiscal Year");
  ui::Entry& entry = window.entry(period, "@n4b").setUse("?Period");
  ui::Button& lookup = window.button("...").setUse("?LookupPeriod");
  ui::Progress& progress = window.progress(0, 100).setUse("?Progress");
  ui::Display& retrieving = window.string("Retrieving Records from Database ...").setUse("?Retrieving");
  progress.hide();
  retrieving.hide();
  ui::Button& proceed = window.button("&Proceed").setUse("?Proceed");
  ui::Button& cancel = window.button("&Cancel").setUse("?Cancel");
  ui::GLOBALRESPONSE() = ui::RequestCancelled;
  while (auto event = window.accept()) {
    if (event->accepted(lookup)) {
      pickPeriod(period);
    } else if (event->accepted(entry)) {
      // The order of the tests matters: a blank entry passes, a known period passes, and only an
      // unknown number opens the list. Focus returns to the entry if the user leaves that list
      // without picking.
      if (period != 0 && !periodExists(period) && !pickPeriod(period)) window.select(entry);
    } else if (event->accepted(cancel)) {
      window.close();
    } else if (event->accepted(proceed)) {
      // The window stays open here so that a period can still be entered.
      if (period == 0) {
        window.select(entry);
        continue;
      }
      progress.setValue(0);
      progress.unhide();
      retrieving.unhide();
      // Runs to its end inside this event. The callback moves the bar as jobs are handled and
      // drops fractions, so 66.7 shows as 66.
      const vlt::Result<PriorYearReset> reset =
          resetPriorYears(period, [&progress](double done) { progress.setValue(static_cast<int>(done)); });
      retrieving.hide();
      if (!reset.ok()) {
        ui::Message(reset.error().message, kPriorYearTitle, ui::Icon::Exclamation);
      } else {
        // A run in which single jobs failed still counts as completed; only the text and icon
        // differ.
        ui::Message(priorYearClosingText(*reset), kPriorYearTitle,
                    reset->failed.empty() ? ui::Icon::Information : ui::Icon::Exclamation);
        ui::GLOBALRESPONSE() = ui::RequestCompleted;
      }
      // Reached after success and failure alike, so another attempt means opening the window
      // again.
      window.close();
    }
  }
}

}  // namespace vltjc
