/*
 * Builds the report as a tab-separated text for spreadsheets in one of three layouts, chosen when
 * the object is made. Each adding method appends finished rows to rows_, so the order of the calls
 * is the order of the file: headings first, then group headings, job rows and group totals as they
 * come, and the grand totals with the column legend last. Nothing reaches the disk until
 * writeBondingExportFile asks for the whole text. The headings, job rows, total rows and legend of
 * a layout each name their field numbers on their own, so a change of column has to be made in all
 * of them.
 */
#include "bonding/bonding_export_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <utility>

#include "platform/runtime/file.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/text.h"

namespace vltjc {

namespace fs = std::filesystem;
using vlt::Decimal;

namespace {

// Writes the number without a print picture, so the receiving program gets a plain value and no
// width can cut it.
std::string filePlain(const Decimal& value) { return value.toString(); }
// A zero date, or one that can't be formatted, leaves the field empty.
std::string fileDay(std::int32_t date) { return date == 0 ? std::string() : vlt::formatDate(date, "@d1").valueOr(""); }
std::string fileRule(std::size_t count) { return std::string(count, '_'); }

}  // namespace

BondingExportFile::BondingExportFile(BondingSheet sheet) : sheet_(sheet) {}

// The number of fields text() writes for every row of this layout; whatever a row holds beyond it
// stays out of the file.
std::size_t BondingExportFile::fieldCount() const {
  switch (sheet_) {
    case BondingSheet::Short: return 15;
    case BondingSheet::Modified: return 14;
    case BondingSheet::Long: return 23;
  }
  // Reached only by a value the switch doesn't handle, which then gets the full width of a row.
  return kFields;
}

// Field numbers start at 1, as spreadsheet columns do, and are shifted by one for the array; 0 is
// not allowed. Fields not named stay empty, so an empty list makes a spacer row that still has its
// tabs.
void BondingExportFile::add(std::initializer_list<std::pair<std::size_t, std::string>> fields) {
  Row row;
  for (const auto& [field, text] : fields) row[field - 1] = text;
  rows_.push_back(std::move(row));
}

// Underscores from field `first` to `last`; `widths` gives each field's
// count in turn (10 where it gives none).
void BondingExportFile::addRule(std::size_t first, std::size_t last, const std::vector<std::size_t>& widths) {
  Row row;
  // The widths count from `first`, not from field 1: for fields 3 to 15 with widths 10, 10, 10,
  // 10, 5, 10, 8, the 5 goes to field 7, the 8 to field 9, and fields 10 to 15 get 10.
  for (std::size_t field = first; field <= last; ++field) {
    const std::size_t i = field - first;
    row[field - 1] = fileRule(i < widths.size() ? widths[i] : 10);
  }
  rows_.push_back(std::move(row));
}

// Appends the company and title rows, then the column letters, two rows of titles and a rule for
// the layout. Meant to be called once, before any other row, since rows can't be inserted later.
void BondingExportFile::addHeadingRows(std::string_view companyName, std::int32_t today, std::int32_t time,
                                       std::int32_t effectiveDate) {
  add({{1, vlt::clip(companyName)}, {15, fileDay(today)}});
  add({{1, "Contracts in Progress - Financial Status Report"}, {15, vlt::formatTime(time, "@T3").valueOr("")}});
  add({});
  add({{1, "Effective as of: " + fileDay(effectiveDate)}});
  Row letters;
  // Fills a row from field 1 on without gaps, so a column with no title needs an empty string to
  // hold its place. The list must not be longer than a row.
  const auto titles = [this](std::initializer_list<const char*> texts) {
    Row row;
    std::size_t i = 0;
    for (const char* text : texts) row[i++] = text;
    rows_.push_back(std::move(row));
  };
  switch (sheet_) {
    case BondingSheet::Short:
      // The margin percentage in field 7 has no letter, so the lettering breaks there: A to D
      // stand over fields 3 to 6, and E to L over 8 to 15. The legend under the grand totals uses
      // the same letters.
      for (std::size_t f = 3; f <= 6; ++f) letters[f - 1] = std::string(1, static_cast<char>('A' + f - 3));
      for (std::size_t f = 8; f <= 15; ++f) letters[f - 1] = std::string(1, static_cast<char>('E' + f - 8));
      rows_.push_back(letters);
      titles({"", "", "Contract", "Budgeted", "Est Total", "Final", "", "Costs", "%", "Profit", "Earned", "Billed",
              "Excess", "Cost To", "Contract"});
      titles({"Job #", "Description", "Amount", "Amount", "Cost", "Profit", "%", "To Date", "Comp", "To Date",
              "To Date", "To Date", "Billings", "Complete", "Balance"});
      addRule(1, 15, {10, 24, 10, 10, 10, 10, 5, 10, 8, 10, 10, 10, 10, 10, 10});
      return;
    case BondingSheet::Modified:
      // Twelve lettered columns without a gap: field 3 is A and field 14 is L.
      for (std::size_t f = 3; f <= 14; ++f) letters[f - 1] = std::string(1, static_cast<char>('A' + f - 3));
      rows_.push_back(letters);
      titles({"", "", "Contract", "Job", "Labor", "Labor", "Mat-Sub-Eq", "Total", "Cost At", "Estimated", "Earned",
              "Percent", "Cost In", "Billings In"});
      titles({"Job #", "Description", "Price", "Billings", "Cost", "Overhead", "Gen Cost", "Cost", "Completion",
              "Gross", "To Date", "Complete", "Excess", "Excess"});
      // Only the job number and description have widths of their own; the other twelve fields fall
      // back to 10.
      addRule(1, 14, {10, 24});
      return;
    case BondingSheet::Long:
      // Field 23 gives 'A' + 20, which is U, the last letter the long legend explains.
      for (std::size_t f = 3; f <= 23; ++f) letters[f - 1] = std::string(1, static_cast<char>('A' + f - 3));
      rows_.push_back(letters);
      titles({"", "", "Contract", "Cost", "Prior", "Current", "Cost To", "Est Total", "Est Final", "Gross Profit",
              "Prior Years", "Current Yrs", "Cost+Profit", "Profit Earn", "Current", "Billed", "Prior", "Current",
              "Billings In", "Costs In", "Contract", "Pct", "Pct"});
      titles({"Job #", "Description", "Amount", "To Date", "Yrs Cost", "Yrs Cost", "Complete", "Cost", "Profit",
              "To Date", "Profit", "Profit", "To Date", "To Date", "Cost+Profit", "To Date", "Billings", "Billings",
              "Excess", "Excess", "Balance", "Comp", "G.M."});
      addRule(1, 23);
      return;
  }
}

void BondingExportFile::addGroupHeadingRow(std::string_view heading) { add({{1, vlt::clip(heading)}}); }

// Fills each field in the order of the titles above it. `c` has to be computed from the same job
// `j`, because a row mixes the gathered amounts with the derived ones.
void BondingExportFile::addJobRow(const BondingJob& j, const BondingColumns& c) {
  const std::string id = vlt::clip(j.JOBID), name = vlt::clip(j.JOBNAME);
  switch (sheet_) {
    case BondingSheet::Short:
      // Field 13 is the signed whole-unit figure, so one column shows overbilling as positive and
      // underbilling as negative; the other two layouts use a separate column for each.
      add({{1, id}, {2, name}, {3, filePlain(j.CONTRACTAMOUNT)}, {4, filePlain(j.TOTALBUDGETED)}, {5, filePlain(j.ESTTOTALCOST)},
           {6, filePlain(c.ESTFINALPROFIT)}, {7, filePlain(c.PERGM)}, {8, filePlain(j.TOTALCOSTTODATE)}, {9, filePlain(c.PERCMPLET)},
           {10, filePlain(c.GROSSPROFIT)}, {11, filePlain(c.COSTPLUSPROFIT)}, {12, filePlain(j.TOTALBILLEDTODATE)},
           {13, filePlain(c.BILLINGINEXCESSSHORT)}, {14, filePlain(c.COSTTOCOMPLETE)}, {15, filePlain(c.CONTRACTBALANCE)}});
      return;
    case BondingSheet::Modified:
      // The completion cost in field 9 is the budget, not the latest estimate, and field 10 goes
      // with it as contract less budget. The percentage in field 12 still comes from the estimate.
      add({{1, id}, {2, name}, {3, filePlain(j.CONTRACTAMOUNT)}, {4, filePlain(j.TOTALBILLEDTODATE)}, {5, filePlain(j.LABORCOST)},
           {6, filePlain(j.LABOROVERHEAD)}, {7, filePlain(j.OTHERCOST)}, {8, filePlain(j.TOTALCOSTTODATE)},
           {9, filePlain(j.TOTALBUDGETED)}, {10, filePlain(j.CONTRACTLESSBUDGET)}, {11, filePlain(c.GROSSPROFIT)},
           {12, filePlain(c.PERCMPLET)}, {13, filePlain(c.COSTINEXCESS)}, {14, filePlain(c.BILLINGINEXCESS)}});
      return;
    case BondingSheet::Long:
      add({{1, id}, {2, name}, {3, filePlain(j.CONTRACTAMOUNT)}, {4, filePlain(j.TOTALCOSTTODATE)},
           {5, filePlain(j.TOTALPRIORYRSCOST)}, {6, filePlain(c.CURRENTYRSCOST)}, {7, filePlain(c.COSTTOCOMPLETE)},
           {8, filePlain(j.ESTTOTALCOST)}, {9, filePlain(c.ESTFINALPROFIT)}, {10, filePlain(c.GROSSPROFIT)},
           {11, filePlain(j.PRIORYRSPROFIT)}, {12, filePlain(c.CURRENTYRSPROFIT)}, {13, filePlain(c.COSTPLUSPROFIT)},
           {14, filePlain(c.PRIORYRSEARNINGS)}, {15, filePlain(c.CURRENTYRSEARNINGS)}, {16, filePlain(j.TOTALBILLEDTODATE)},
           {17, filePlain(j.PRIORYRSBILLINGS)}, {18, filePlain(c.CURRENTYRSBILLINGS)}, {19, filePlain(c.BILLINGINEXCESS)},
           {20, filePlain(c.COSTINEXCESS)}, {21, filePlain(c.CONTRACTBALANCE)}, {22, filePlain(c.PERCMPLET)}, {23, filePlain(c.PERGM)}});
      return;
  }
}

// Appends three rows: a rule over the figures, the totals with the label in the description field,
// and an empty row. The rules start at field 3, which leaves the job number and description clear.
void BondingExportFile::addGroupRows(std::string_view label, const BondingTotals& t) {
  const std::string text = vlt::clip(label);
  switch (sheet_) {
    case BondingSheet::Short:
      addRule(3, 15, {10, 10, 10, 10, 5, 10, 8});
      // Field 7 is skipped, so the margin percentage appears on job rows only.
      add({{2, text}, {3, filePlain(t.CONTRACTAMOUNT)}, {4, filePlain(t.BUDGETED)}, {5, filePlain(t.ESTTOTALCOST)},
           {6, filePlain(t.ESTFINALPROFIT)}, {8, filePlain(t.COSTTODATE)}, {9, filePlain(t.PERCMPLET)}, {10, filePlain(t.GROSSPROFIT)},
           {11, filePlain(t.COSTPLUSPROFIT)}, {12, filePlain(t.BILLEDTODATE)}, {13, filePlain(t.BILLINGINEXCESSSHORT)},
           {14, filePlain(t.COSTTOCOMPLETE)}, {15, filePlain(t.CONTRACTBALANCE)}});
      break;
    case BondingSheet::Modified:
      addRule(3, 14);
      // Field 12 is skipped, so this layout shows no percent complete for a total.
      add({{2, text}, {3, filePlain(t.CONTRACTAMOUNT)}, {4, filePlain(t.BILLEDTODATE)}, {5, filePlain(t.LABORCOST)},
           {6, filePlain(t.LABOROVERHEAD)}, {7, filePlain(t.OTHERCOST)}, {8, filePlain(t.COSTTODATE)}, {9, filePlain(t.BUDGETED)},
           {10, filePlain(t.CONTRACTLESSBUDGET)}, {11, filePlain(t.GROSSPROFIT)}, {13, filePlain(t.COSTINEXCESS)},
           {14, filePlain(t.BILLINGSINEXCESS)}});
      break;
    case BondingSheet::Long:
      addRule(3, 23);
      add({{2, text}, {3, filePlain(t.CONTRACTAMOUNT)}, {4, filePlain(t.COSTTODATE)}, {5, filePlain(t.PRIORYRSCOST)},
           {6, filePlain(t.CURRENTYRSCOST)}, {7, filePlain(t.COSTTOCOMPLETE)}, {8, filePlain(t.ESTTOTALCOST)},
           {9, filePlain(t.ESTFINALPROFIT)}, {10, filePlain(t.GROSSPROFIT)}, {11, filePlain(t.PRIORYRSPROFIT)},
           {12, filePlain(t.CURRENTYRSPROFIT)}, {13, filePlain(t.COSTPLUSPROFIT)}, {14, filePlain(t.PRIORYRSEARNINGS)},
           {15, filePlain(t.CURRENTYRSEARNINGS)}, {16, filePlain(t.BILLEDTODATE)}, {17, filePlain(t.PRIORYRSBILLINGS)},
           {18, filePlain(t.CURRENTYRSBILLINGS)}, {19, filePlain(t.BILLINGSINEXCESS)}, {20, filePlain(t.COSTINEXCESS)},
           {21, filePlain(t.CONTRACTBALANCE)}, {22, filePlain(t.PERCMPLET)}, {23, filePlain(t.PERGM)}});
      break;
  }
  // Separates the group from what follows. addGrandRows removes exactly this row, so it must
  // remain the last one added here.
  add({});
}

// Reuses the group's rows for the grand totals, then adds the legend of the layout. To be called
// last, after every job has been added to `grand`.
void BondingExportFile::addGrandRows(const BondingTotals& grand) {
  addGroupRows("Grand Totals:", grand);
  rows_.pop_back();  // the grand row is followed by its own rows, not the group's empty one
  switch (sheet_) {
    case BondingSheet::Short: {
      add({});
      // The grand row's field 13 is the net of both figures. Jobs at -300, 500 and -100 net to 100
      // there, while this row shows 400 under and 500 over; abs() drops the minus sign, as the
      // label already tells the direction.
      add({{9, "Under Billings:"}, {11, filePlain(grand.UNDERBILLINGS.abs())}, {13, "Over Billings:"},
           {15, filePlain(grand.OVERBILLINGS.abs())}});
      add({});
      add({});
      add({});
      // Unlike addRule, this puts one long run of underscores into each of the three fields where
      // the legend texts begin, and leaves the fields between them empty.
      const auto rule = [this] { add({{3, fileRule(50)}, {8, fileRule(40)}, {12, fileRule(35)}}); };
      rule();
      add({{8, "Legend of Columns"}});
      rule();
      add({});
      // The formulas refer to the letters of this layout only: E / C is cost to date over latest
      // estimate here, while the long layout calls the same quotient B / F.
      add({{3, "A  Revised Contract Price"}, {8, "E  Costs to Date"}, {12, "I  Amount Billed to Date"}});
      add({{3, "B  Budgeted Cost"}, {8, "F  Percent Complete (E/C)"},
           {12, "J  Billings in Excess of Costs & Profit (I-H)"}});
      add({{3, "C  Latest Cost Estimate"}, {8, "G  Profit to Date (FxD or D if loss)"},
           {12, "K  Estimated Cost to Complete (C-E)"}});
      add({{3, "D  Estimated Profit (-Loss) at Completion (A-C)"}, {8, "H  Amount Earned to Date (G+E)"},
           {12, "L  Contract Balance (A-I)"}});
      return;
    }
    case BondingSheet::Modified:
      add({});
      add({});
      addRule(3, 14);
      add({{8, "Legend of Columns"}});
      addRule(3, 14);
      add({});
      add({{3, "A  Contract Price"}, {8, "E  Material, Subcontract, Equipment & General Costs"},
           {12, "I  Earned to Date"}});
      add({{3, "B  Job Billings"}, {8, "F  Total Cost"}, {12, "J  Percent Complete"}});
      add({{3, "C  Labor Cost"}, {8, "G  Cost at Completion (Budget)"}, {12, "K  Cost in Excess of Billings"}});
      add({{3, "D  Labor Overhead"}, {8, "H  Estimated Gross (A-G)"}, {12, "L  Billings in Excess of Cost"}});
      return;
    case BondingSheet::Long:
      add({});
      add({});
      addRule(3, 17);
      add({{10, "Legend of Columns"}});
      addRule(3, 17);
      add({});
      // Four blocks here, starting at fields 3, 7, 11 and 15. The first three explain five letters
      // each and the last one six, so U ends up alone on the final row.
      add({{3, "A  Revised Contract Price"}, {7, "F  Estimated Total Cost"}, {11, "K  Cost+Profit to Date (B+H)"},
           {15, "P  Current Years Billings (N-O)"}});
      add({{3, "B  Cost to Date"}, {7, "G  Estimated Final Profit (A-F)"},
           {11, "L  Less Prior Years Earned to Date (C+I)"}, {15, "Q  Billings in Excess of Cost (N-K)"}});
      add({{3, "C  Less Prior Years Cost"}, {7, "H  Gross Profit to Date (B/F)*G"},
           {11, "M  Current Cost+Profit (K-L)"}, {15, "R  Cost in Excess of Billings (K-N)"}});
      add({{3, "D  Current Years Cost (B-C)"}, {7, "I  Prior Years Profit"}, {11, "N  Billed to Date"},
           {15, "S  Contract Balance (A-N)"}});
      add({{3, "E  Estimated Cost to Complete (F-B)"}, {7, "J  Current Years Profit (H-I)"},
           {11, "O  Less Prior Years Billings"}, {15, "T  Percent Complete (B/F)"}});
      add({{15, "U  Percent Gross Margin (G/A)"}});
      return;
  }
}

// Joins the rows into one string. Every row gets the same number of fields, empty ones included,
// so columns stay aligned; a long row always has 22 tabs.
std::string BondingExportFile::text() const {
  std::string text;
  const std::size_t fields = fieldCount();
  for (const Row& row : rows_) {
    for (std::size_t i = 0; i < fields; ++i) {
      // Goes before each field but the first, so no row ends in an extra tab.
      if (i) text += '\t';
      text += vlt::clip(row[i]);
    }
    text += "\r\n";
  }
  return text;
}

// Writes the text to a work file in the run's folder first and replaces the target only once that
// has succeeded, so a failed write leaves the target as it was. Each failure message ends with the
// step that failed.
vlt::Result<void> writeBondingExportFile(const BondingExportFile& file, const fs::path& runFolder,
                                         const fs::path& target) {
  const fs::path work = runFolder / "Export.txt";
  const std::string text = file.text();
  {
    // Binary mode keeps the "\r\n" of text() as it is; in text mode Windows would turn it into
    // "\r\r\n". An old work file is emptied first.
    std::ofstream out(work, std::ios::binary | std::ios::trunc);
    if (!out) return vlt::fail(std::string(std::strerror(errno)) + " Creating File");
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closed before the test below, because buffered data may be written only now and a full disk
    // would show up here.
    out.close();
    if (!out) return vlt::fail(std::string(std::strerror(errno)) + " Adding Export");
  }
  // Passing an error code keeps remove() from throwing. Its value is not looked at, so a work file
  // that can't be deleted doesn't turn a finished export into a failure.
  std::error_code removed;
  // The target is written from the text in memory, not read back from the work file.
  if (vlt::Result<void> copied = vlt::replaceFile(target, text, vlt::personsFileMode()); !copied) {
    fs::remove(work, removed);
    return vlt::fail(copied.error().message + " Copying File");
  }
  fs::remove(work, removed);
  return {};
}

}  // namespace vltjc
