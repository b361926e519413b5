// The posted ledger lines of one pair of job and cost code, as the detail
// listings' job loops read them: in the ledger's job-and-code order, through
// one ranged read that the store answers from its index, pair after pair.
//
// A walk from the pair's key read a first page of lines that ran on into
// the next pairs, through a statement per key component, and copied every
// line whole; this read asks for the pair's lines alone and only for the
// fields the listing uses, so a listing of every job reads each ledger line
// once, about half of it.
#pragma once

#include <functional>
#include <string_view>

#include "platform/data/tables/gl.h"
#include "reports/detail/detail_definition.h"

namespace vltjc::detail_listing {

// Which fields a line is read with. Totals: what its keys and sums need
// (IDs, journal, transaction date, period, code, type, group, amount,
// quantity, credit or debit, employee) and what `limits` test of it;
// TotalsAndParts also the payroll parts that split a labour line;
// SumsAndTexts every field the limits may test, the parts, what a listed
// line shows (period label, unit, description, billed flag, payroll
// transaction) and what its texts name (line number, check, vendor,
// customer, invoices, item). A summary, which prints no line, reads Totals
// or TotalsAndParts: a line's read costs about as much per field as the rest
// of its gathering.
enum class PostedLineFields { Totals, TotalsAndParts, SumsAndTexts };

// Hands each posted line of the job and cost code (SubsidiaryID "J", the
// job and code compared exactly) to `each`, in the order of GLTrans's
// KEYJOBCODE. The line is the ledger's buffer: valid until `each` returns,
// holding the `fields` asked for and blanks in the others. `each` may read
// other tables, never the ledger.
void forEachPostedLine(std::string_view jobId, std::string_view costCode, PostedLineFields fields,
                       const LedgerLimits& limits, const std::function<void(const vlt::tables::GLTransRecord&)>& each);

}  // namespace vltjc::detail_listing
