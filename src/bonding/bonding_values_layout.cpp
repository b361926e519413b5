/*
 * Builds the controls for a job's bonding values in the window it is given. Entries are attached
 * to the fields of the shared JCH record, while the figures beside them come from the caller's
 * BondingValueFigures. The job must therefore be in the buffer, and the figures filled, before the
 * window is shown. Nothing is read from or written to a table here; loading and saving are the
 * caller's part.
 */
#include "bonding/bonding_values_layout.h"

#include "platform/data/tables/jc_job.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

ui::Group& layOutBondingValues(ui::ControlHost& window, BondingValueFigures& figures,
                               const BondingValueLayout& layout, ui::DateCalendars& dates) {
  const std::string& money = layout.picture;
  ui::Group& values = window.group("Bonding Report Values");
  values.string("Field Name");
  values.string("New Value");
  values.string("Current Value");
  values.prompt("Current Contract Amount");
  // Each such row pairs the editable record field with the value from figures, so a changed amount
  // can be compared with the one the job opened with.
  values.entry(JCH.CurrentContract, money).setUse("?JCH:CurrentContract");
  values.display(figures.contract, money).setUse(layout.contractUse);
  values.prompt("Billed to Date");
  values.entry(JCH.Billed, money).setUse("?JCH:Billed");
  values.display(figures.billed, money).setUse(layout.billedUse);
  // The budget is a sum over the job's lines and has no entry; the row is left out entirely unless
  // the caller asks for it.
  if (layout.totalBudget) {
    values.prompt("Total Budget");
    values.display(figures.budget, money).setUse("?TotalBudget");
  }
  values.prompt("Cost to Date");
  // Display only, like the budget: no record field is offered for change.
  values.display(figures.costToDate, money).setUse("?CostToDate");
  values.prompt("Estimated Total Cost");
  values.entry(JCH.EstimatedTotalCost, money).setUse("?JCH:EstimatedTotalCost");
  values.display(figures.estimate, money).setUse(layout.estimateUse);
  values.prompt("Prior Years Cost");
  values.entry(JCH.PriorYearsCost, money).setUse("?JCH:PriorYearsCost");
  values.prompt("Prior Years Profit");
  values.entry(JCH.PriorYearsProfit, money).setUse("?JCH:PriorYearsProfit");
  values.prompt("Prior Years Billings");
  values.entry(JCH.PriorYearsBillings, money).setUse("?JCH:PriorYearsBillings");

  ui::Group& construction = window.group("Construction Dates");
  construction.prompt("Beginning");
  // Each date is tied to its record field and is given a use name for the entry and another for
  // its calendar button.
  dates.add(construction, JCH.BeginConstDate, "?JCH:BeginConstDate", "?CalendarBegin");
  construction.prompt("Estimated Completion");
  dates.add(construction, JCH.EstimatedCompletionDate, "?JCH:EstimatedCompletionDate", "?CalendarEstimated");
  construction.prompt("Substantial Completion");
  dates.add(construction, JCH.SubstantialCompletionDate, "?JCH:SubstantialCompletionDate", "?CalendarSubstantial");
  construction.prompt("Actual Completion");
  dates.add(construction, JCH.CompletionDate, "?JCH:CompletionDate", "?CalendarActual");

  // The second argument of each radio is the code kept in CompletionStatus, and "E" is also what a
  // reset puts back.
  ui::OptionGroup& status = window.option("Job Completion Status", JCH.CompletionStatus);
  status.setUse("?JCH:CompletionStatus");
  status.radio("Evaluated", "E");
  status.radio("Completed", "C");
  status.radio("Incomplete", "I");

  ui::Group& miscellaneous = window.group("Miscellaneous");
  miscellaneous.check("Job is Currently Active", JCH.Active).setUse("?JCH:Active");
  miscellaneous.check("Include on Bonding Report", JCH.PrintBonding).setUse("?JCH:PrintBonding");
  return miscellaneous;
}

}  // namespace vltjc
