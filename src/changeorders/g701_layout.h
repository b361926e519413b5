// The report structure of the AIA G701 change-order form: the head block of
// the change-order document, a memo band, the page footer with its hidden
// amounts, and the page form that carries the form's prompts, rules,
// signature lines and check boxes.
//
// The structure binds values nobody fills: the form's figures (net change by
// earlier orders, contract sum before and after, this order's amount, the
// change in contract time, the date of substantial completion) are computed
// nowhere, and the entry that prints it (g701.h) prints none of its bands.
// The job and company fields show the thread's JCHeader and Systems buffers;
// the job's original contract stands on the page form, apart from its
// prompt.
#pragma once

#include <cstdint>
#include <string>

#include "platform/report/report.h"
#include "platform/runtime/decimal.h"

namespace vltjc {

// The values of the form that are not read from a record buffer; all blank
// or zero, as the entry sets none of them.
struct G701Values {
  std::int32_t date = 0;  // LOC:DATE
  std::string memo;       // LOC:MEMO
  std::string jobCityStateZip;
  std::string toName, toLine1, toLine2, toLine3;
  vlt::Decimal changeOrderAmount, previousContractAmount, revisedContractTotal;
  std::string paymentDescription;
  std::string footerMessage;  // REPORTFOOTERMESSAGE
};

// Portrait letter, Arial 10, the detail area from 250 below the top.
vlt::report::ReportSetup g701Setup();

// Adds the bands COHEADER and CODETAIL, the page footer FOOTER1 and the page
// form; `values` must outlive the report.
void declareG701Report(vlt::report::Report& report, const G701Values& values);

}  // namespace vltjc
