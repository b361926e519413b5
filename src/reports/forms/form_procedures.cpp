/*
 * Turns nine argument-free procedures into runs of one shared entry: each passes its own name as
 * the key by which its form is looked up, and a designer window made for that one call goes with
 * it.
 */
#include "reports/forms/form_procedures.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "reports/forms/form_designer.h"
#include "reports/forms/form_entry.h"
#include "reports/forms/form_members.h"

namespace vlt::forms {

namespace {

void runNamedForm(std::string_view type) {
  const FormMember* member = formMember(type);
  // The names are literals in the procedures below, so a miss is a programming error, thrown
  // rather than told to the person.
  if (!member) throw std::logic_error("no report form is named " + std::string(type));
  ReportDesigner designer;
  runReportForm(*member, designer);
}

}  // namespace

void PrintChangeOrdersDW() { runNamedForm("PrintChangeOrdersDW"); }
void PrintOwnerChangeOrderDW() { runNamedForm("PrintOwnerChangeOrderDW"); }
void PrintSubChangeOrderDW() { runNamedForm("PrintSubChangeOrderDW"); }
void PrintSubcontractDW() { runNamedForm("PrintSubcontractDW"); }
void PrintCodeListDW() { runNamedForm("PrintCodeListDW"); }
void PrintJCAnalysis() { runNamedForm("PrintJCAnalysis"); }
void PrintJCDetailDW() { runNamedForm("PrintJCDetailDW"); }
void PrintJobListDW() { runNamedForm("PrintJobListDW"); }
void PrintJCSummaryDW() { runNamedForm("PrintJCSummaryDW"); }

}  // namespace vlt::forms
