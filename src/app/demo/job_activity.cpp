// What the suite posted for a demo job and what waits unposted: weekly
// payroll with its burden, material and service invoices, subcontractors'
// pay applications with retention, weekly equipment charges, cost transfers,
// purchase orders with their open lines, monthly billings of the job's
// billing type and the owner's payments, and this week's time sheets and
// invoices still in their batches.
//
// Each line's cost grows towards what it will cost at completion in
// proportion to how far its work window has run by the day the job's
// activity stops (the day the books stand at, completion, or the day the job
// was put on hold).
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include <fmt/format.h>

#include "app/demo/calendar.h"
#include "app/demo/job_builder.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/picture.h"

namespace vltjc::demo::detail {

namespace {

using vlt::tables::GLTransRecord;

// A basis point is a hundredth of a percent, so callers holding whole percents multiply them by
// 100 first. 620 basis points of 1,000.00 are 62.00.
Cents percentOf(Cents amount, int basisPoints) { return scaled(amount, basisPoints, 10000); }

// "MM/DD/YY".
std::string shortDate(std::int32_t day) { return vlt::formatDate(day, "@d01").value(); }

// The payroll taxes of the employer that the company charges to its jobs
// (social security and medicare: the one payroll setting that reads
// "Distribute"), in basis points of the gross pay.
constexpr int kFica = 620, kMedicare = 145;

// Picks the postings that count as cost of a budget line. billInvoice marks its income lines with
// JobBilling, which keeps them out, and the equipment credits stay out because they carry no
// subsidiary.
bool isCostLine(const GLTransRecord& line) {
  return line.SubsidiaryID.str() == "J" && line.JobBilling == 0 && line.CostCode.str() != kIncomeCode;
}

// Debits count up and credits down, so a reclass out of a line lowers its cost when the entries
// are added up.
Cents signedCents(const GLTransRecord& line) {
  const Cents amount = hundredthsOf(line.Amount);
  return line.CreditDebit.str() == "D" ? amount : -amount;
}

}  // namespace

// The tests come in this order so that the last line is reached only when start <= activityEnd_ <
// finish, which rules out a division by zero. A line of 4,000.00 running from day 100 to day 200
// has a target of 1,000.00 when activity stops on day 125.
Cents JobBuilder::costTarget(const PlannedLine& line) const {
  if (state_ == JobState::Closed) return line.finalCost;
  if (activityEnd_ < line.start) return 0;
  if (activityEnd_ >= line.finish) return line.finalCost;
  return scaled(line.finalCost, activityEnd_ - line.start, line.finish - line.start);
}

// For a line that has not begun this can lie before its start, so callers ask worked() first.
std::int32_t JobBuilder::workEnd(const PlannedLine& line) const { return std::min(line.finish, activityEnd_); }

// The start is tested as well as the target, because on a closed job costTarget gives the full
// cost whatever the dates are.
bool JobBuilder::worked(const PlannedLine& line) const { return line.start <= activityEnd_ && costTarget(line) > 0; }

// Gives count days in ascending order within the range, evenly spaced and then moved by up to
// three days either way. From day 0 to day 30 with a count of 3, the days before that shift are
// 10, 20 and 30.
std::vector<std::int32_t> JobBuilder::spread(std::int32_t from, std::int32_t to, int count) {
  std::vector<std::int32_t> days;
  // std::clamp below needs its lower bound not to exceed the upper one.
  if (to < from) to = from;
  for (int k = 0; k < count; ++k) {
    const std::int32_t base = from + static_cast<std::int32_t>(static_cast<std::int64_t>(to - from) * (k + 1) / count);
    days.push_back(std::clamp<std::int32_t>(base + static_cast<std::int32_t>(random_.between(-3, 3)), from, to));
  }
  // The random shift can put neighbouring days out of order, and callers pair the days with
  // amounts by position.
  std::sort(days.begin(), days.end());
  return days;
}

// Cuts a total into uneven parts that add up to it exactly. It can return fewer parts than asked
// for, and none for a total of zero or less, so callers must go by the size of the result.
std::vector<Cents> JobBuilder::split(Cents total, int parts) {
  std::vector<Cents> out;
  if (total <= 0 || parts <= 0) return out;
  // Limits the number of parts so that they average at least 100.00: a total of 250.00 asked for
  // in 5 parts gives 2.
  parts = static_cast<int>(std::min<Cents>(parts, std::max<Cents>(1, total / 100'00)));
  std::vector<std::int64_t> weights;
  std::int64_t sum = 0;
  for (int k = 0; k < parts; ++k) sum += weights.emplace_back(random_.between(60, 140));
  Cents given = 0;
  // Each part but the last is rounded down and the last takes the remainder, so no cent is lost.
  // With weights 60 and 140, 250.00 splits into 75.00 and 175.00.
  for (int k = 0; k + 1 < parts; ++k) given += out.emplace_back(total * weights[static_cast<std::size_t>(k)] / sum);
  out.push_back(total - given);
  return out;
}

// Capped at the day the books stand at, so no payment is dated after it.
std::int32_t JobBuilder::paidOn(std::int32_t invoiced, int minDays, int maxDays) {
  return std::min(calendar::asOf(), invoiced + static_cast<std::int32_t>(random_.between(minDays, maxDays)));
}

// Makes the payment record alone and posts nothing to the ledger. The invoice is given by its
// position in records_.apInvoices, and the record ID returned lets the caller tie the payment to
// an invoice detail.
std::uint32_t JobBuilder::payInvoice(std::size_t invoice, std::int32_t day, Cents amount, Cents discount) {
  const auto& paid = records_.apInvoices[invoice];
  vlt::tables::APINVPMTRecord payment;
  payment.RecordID = ++numbers_.apPayment;
  payment.InvoiceID = paid.InvoiceID;
  payment.PaymentDate = day;
  payment.CheckNo = ++numbers_.apCheck;
  payment.FiscalPeriod = static_cast<std::uint16_t>(calendar::periodOf(day));
  payment.VendorID = paid.VendorID;
  payment.AmountPaid = money(amount);
  payment.DiscountTaken = money(discount);
  records_.apPayments.push_back(std::move(payment));
  // The ID is read from the stored record because the local one has been moved from.
  return records_.apPayments.back().RecordID;
}

// Empty when no Friday falls between the line's start and its last work day. Payroll then skips
// the line, while equipment falls back on that last day.
std::vector<std::int32_t> JobBuilder::fridays(const PlannedLine& line) const {
  std::vector<std::int32_t> days;
  for (std::int32_t day = calendar::fridayOnOrAfter(line.start); day <= workEnd(line); day += 7) days.push_back(day);
  return days;
}

// Lets a ledger entry be traced to its budget line through the entry's SubsidiaryCode. The
// positions are used for lines_ as well, so records_.lines and lines_ must keep the same order.
std::map<std::string, std::size_t> JobBuilder::linesByRecord() const {
  std::map<std::string, std::size_t> byRecord;
  for (std::size_t i = 0; i < records_.lines.size(); ++i) byRecord[records_.lines[i].RecordID.str()] = i;
  return byRecord;
}

// Posts one entry: a debit of the full amount to the budget line and a credit for each account
// given. The credits have to add up to the amount or the entry will not balance; a subcontract
// invoice of 10,000.00 passes 9,000.00 payable and 1,000.00 retention.
void JobBuilder::postInvoice(const vlt::tables::APInvRecord& invoice, int line, Cents amount, std::int64_t quantity,
                             const std::string& text, std::initializer_list<std::pair<const char*, Cents>> credits) {
  ledger_.entry("A/P", invoice.InvoiceDate);
  GLTransRecord& cost = ledger_.jobLine(record(line), 'D', amount, quantity, text);
  cost.VendorID = invoice.VendorID;
  cost.APInvoiceID = invoice.InvoiceID;
  for (const auto& [account, part] : credits) {
    GLTransRecord& payable = ledger_.line(account, 'C', part, text);
    payable.SubsidiaryID = "V";
    payable.VendorID = invoice.VendorID;
    payable.APInvoiceID = invoice.InvoiceID;
  }
}

// Makes the receipt and its ledger entry together, debiting cash and crediting the account the
// caller names: the receivable for an ordinary payment, the retention receivable for a release.
// The reference returned points into records_.arReceipts and holds only until the next receipt is
// added.
vlt::tables::ARRCPTRecord& JobBuilder::receiveCheck(const vlt::tables::ARInvRecord& invoice, std::int32_t day,
                                                    Cents amount, const char* credited, std::string_view what) {
  vlt::tables::ARRCPTRecord receipt;
  receipt.RecordID = ++numbers_.arReceipt;
  receipt.CustomerID = invoice.CustomerID;
  receipt.JobID = id_;
  receipt.InvoiceID = invoice.InvoiceID;
  receipt.ReceiptDate = day;
  receipt.FiscalPeriod = static_cast<std::uint16_t>(calendar::periodOf(day));
  receipt.CheckNo = fmt::format("{}", random_.between(1000, 99999));
  receipt.Amount = money(amount);
  const std::string text = fmt::format("{} check {}", what, receipt.CheckNo.str());
  ledger_.entry("C/R", day);
  ledger_.line(account::Cash, 'D', amount, text);
  vlt::tables::GLTransRecord& received = ledger_.incomeLine(id_, credited, 'C', amount, text);
  received.CustomerID = invoice.CustomerID;
  // Ties the receipt to its credit line, so it can be set only once that line has been made.
  receipt.GLRecordID = received.RecordID;
  records_.arReceipts.push_back(std::move(receipt));
  return records_.arReceipts.back();
}

// Works in two passes. The first sets hours and pay for each labour line, Friday and crew member
// and makes the payroll details; the second posts one entry per pay day. The split is needed
// because an entry gathers the pay of several lines, and the burden in it depends on gross pay
// that must be complete for that day.
void JobBuilder::postPayroll() {
  struct Pay {
    int line;
    int employee;
    std::int64_t regular, overtime;  // hours in hundredths
    Cents regularPay, overtimePay, taxes;
    std::uint32_t transaction;
  };
  // Keyed by day, so the second pass posts in date order.
  std::map<std::int32_t, std::vector<Pay>> paydays;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const PlannedLine& line = lines_[i];
    if (line.type != 'L' || !worked(line)) continue;
    // The cost of a labour line includes the employer's taxes, so they are taken out to find the
    // gross pay: a target of 1,076.50 leaves 1,000.00 at 7.65 percent.
    const Cents grossTarget = scaled(costTarget(line), 10000, 10000 + kFica + kMedicare);
    const std::vector<std::int32_t> days = fridays(line);
    if (days.empty()) continue;
    // An even share for each person and week. A labour line must have a crew, since its size is
    // part of the divisor.
    const Cents weekly = grossTarget / static_cast<Cents>(days.size() * line.crew.size());
    for (std::int32_t day : days) {
      for (int person : line.crew) {
        const Employee& employee = directory_.employee(person);
        // Turns money into hundredths of hours, varied by up to a quarter either way. A share of
        // 1,000.00 at 25.00 an hour with a draw of 100 gives 100000 * 10000 / 250000 = 4000, or 40
        // hours.
        std::int64_t hours = scaled(weekly, 100 * random_.between(75, 125), employee.rate * 100);
        // Rounds down to quarter hours, so 4137 becomes 4125, then holds the week between 4 and 55
        // hours. Together with the random draw this means that the posted pay comes near the
        // line's target without meeting it exactly.
        hours = std::clamp<std::int64_t>(hours / 25 * 25, 400, 5500);
        Pay pay{static_cast<int>(i), person, std::min<std::int64_t>(hours, 4000), 0, 0, 0, 0, 0};
        // Hours over 40 on the line are overtime, and zero when there are none.
        pay.overtime = hours - pay.regular;
        pay.regularPay = scaled(pay.regular, employee.rate, 100);
        // Time and a half, written as rate * 3 / 200 to stay in whole numbers: 5 hours at 30.00
        // come to 500 * 9000 / 200 = 22500, or 225.00.
        pay.overtimePay = scaled(pay.overtime, employee.rate * 3, 200);
        const Cents gross = pay.regularPay + pay.overtimePay;
        pay.taxes = percentOf(gross, kFica) + percentOf(gross, kMedicare);
        // The check may already hold pay from another line or job for the same day, so its gross
        // is added to and not set.
        Payroll::Check& check = payroll_.check(person, day);
        check.gross += gross;
        pay.transaction = check.transaction;

        vlt::tables::PRDETAILRecord detail;
        detail.RecordID = ++numbers_.prDetail;
        detail.TransID = check.transaction;
        detail.DetailType = "Job";
        detail.JobID = id_;
        detail.CostCode = line.recordId(id_).substr(10);
        detail.Date = day;
        detail.Hours = hundredths(hours);
        detail.FICAAmount = money(percentOf(gross, kFica));
        detail.MedicareAmount = money(percentOf(gross, kMedicare));
        // This amount and the three after it are kept on the payroll detail alone. Only FICA and
        // Medicare go into pay.taxes and from there into the job's cost.
        detail.FUTAAmount = money(percentOf(gross, 60));
        detail.SUTAAmount = money(percentOf(gross, 170));
        detail.WorkersCompAmount = money(percentOf(gross, employee.role == Role::Crew ? 650 : 180));
        detail.LiabilityAmount = money(percentOf(gross, 100));
        detail.GrossAmount = money(gross);
        records_.payrollLines.push_back(std::move(detail));
        // Kept by labour line and day for the burden lines, which look it up in the second pass.
        labourGross_[static_cast<int>(i)][day] += gross;
        paydays[day].push_back(pay);
      }
    }
  }

  for (const auto& [day, pays] : paydays) {
    ledger_.entry("P/R", day);
    Cents gross = 0, taxes = 0;
    // A set, so that someone paid on two lines of the job counts once towards the peak crew.
    std::set<int> people;
    for (const Pay& pay : pays) {
      const Employee& employee = directory_.employee(pay.employee);
      // The debit carries gross pay and employer taxes together, which the two credits at the end
      // of the entry take apart again.
      GLTransRecord& line = ledger_.jobLine(record(pay.line), 'D', pay.regularPay + pay.overtimePay + pay.taxes,
                                            pay.regular + pay.overtime,
                                            fmt::format("Payroll W/E {} - {}", shortDate(day), employee.fullName()));
      line.EmployeeID = static_cast<std::uint32_t>(pay.employee);
      line.PRTransIID = pay.transaction;
      line.PRQuantityOT = hundredths(pay.overtime);
      line.PRAmountOT = money(pay.overtimePay);
      gross += pay.regularPay + pay.overtimePay;
      taxes += pay.taxes;
      people.insert(pay.employee);
    }
    // Burden is applied with the payroll, on the gross pay of the labour
    // line each burden line follows.
    Cents burden = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      const PlannedLine& line = lines_[i];
      if (line.type != 'B') continue;
      const auto& labour = labourGross_[line.labourLine];
      const auto paid = labour.find(day);
      // Nothing is charged on a day when the labour line had no pay. A burden of 35 percent on
      // 1,000.00 of gross pay gives 350.00.
      const Cents amount = paid == labour.end() ? 0 : percentOf(paid->second, line.burdenPercent * 100);
      if (amount <= 0) continue;
      ledger_.jobLine(record(static_cast<int>(i)), 'D', amount, 0, fmt::format("Labor burden W/E {}", shortDate(day)));
      burden += amount;
    }
    // Gross, taxes and burden were added up from the debits above, so these credits balance the
    // entry.
    ledger_.line(account::AccruedPayroll, 'C', gross, fmt::format("Payroll W/E {}", shortDate(day)));
    ledger_.line(account::PayrollTaxes, 'C', taxes, fmt::format("Employer taxes W/E {}", shortDate(day)));
    if (burden) ledger_.line(account::BurdenApplied, 'C', burden, fmt::format("Labor burden W/E {}", shortDate(day)));
    // Only a larger crew replaces the peak, so the first of several equal days is kept.
    if (static_cast<int>(people.size()) > peakCrew_) {
      peakCrew_ = static_cast<int>(people.size());
      peakDay_ = day;
    }
    // Days come in ascending order, so the last pay day is what remains.
    lastWorked_ = day;
  }
}

// Handles material lines, lines of type G and rented equipment. Each part of a line's cost becomes
// an invoice with one detail and a ledger entry, and the older ones get a payment too.
void JobBuilder::postPayables() {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const PlannedLine& line = lines_[i];
    // Equipment with a vendor is rented and invoiced here; without one it is the company's own and
    // is charged by postEquipment.
    const bool rental = line.type == 'E' && line.vendor != 0;
    if (!(line.type == 'M' || line.type == 'G' || rental) || !worked(line)) continue;
    const Vendor& vendor = directory_.vendor(line.vendor);
    const Cents unitCost = rental ? line.code->equipmentRate : line.code->unitCost;
    const int interval = line.type == 'M' ? 10 : (line.type == 'G' ? 14 : 30);
    // About one invoice for each interval, and at least one: 45 days of work on a material line
    // ask for 45 / 10 = 4.
    const std::vector<Cents> amounts = split(costTarget(line), std::max(1, (workEnd(line) - line.start) / interval));
    // Sized by the amounts and not by the number asked for, because split may return fewer.
    const std::vector<std::int32_t> days = spread(line.start, workEnd(line), static_cast<int>(amounts.size()));
    const std::string prefix = vendor.name.substr(0, 1);
    for (std::size_t k = 0; k < amounts.size(); ++k) {
      const Cents amount = amounts[k];
      const std::int32_t day = days[k];
      // In hundredths of a unit: 100.00 at a unit cost of 25.00 is 10000 * 100 / 2500 = 400, or 4
      // units. A code without a unit cost gets a quantity of 0.
      const std::int64_t quantity = unitCost ? amount * 100 / unitCost : 0;
      const Cents discount = percentOf(amount, vendor.discountPercent * 100);

      vlt::tables::APInvRecord invoice;
      invoice.InvoiceID = ++numbers_.apInvoice;
      invoice.VendorID = static_cast<std::uint32_t>(vendor.id);
      invoice.InvoiceNumber = fmt::format("{}{:06d}", prefix, random_.between(1000, 999999));
      invoice.InvoiceType = "R";
      invoice.InvoiceDate = day;
      invoice.FiscalPeriod = static_cast<std::uint16_t>(calendar::periodOf(day));
      invoice.JobID = id_;
      invoice.Amount = money(amount);
      invoice.DiscountAmount = money(discount);
      records_.apInvoices.push_back(invoice);

      vlt::tables::APDETAILRecord detail;
      detail.DetailID = ++numbers_.apDetail;
      detail.InvoiceID = invoice.InvoiceID;
      detail.DetailType = "Job";
      detail.JobID = id_;
      detail.CostCode = line.entryMask();
      detail.Account = record(static_cast<int>(i)).ControlAccount;
      detail.Description = line.code->description;
      // The detail keeps four decimal places, so hundredths are multiplied by 100: 400 becomes
      // 40000, still 4 units.
      detail.Quantity = tenThousandths(quantity * 100);
      detail.Amount = money(amount);
      records_.apDetails.push_back(detail);

      postInvoice(invoice, static_cast<int>(i), amount, quantity,
                  fmt::format("{} inv {}", vendor.name, invoice.InvoiceNumber.str()), {{account::Payable, amount}});

      // Paid about a month later; the newest invoices (and a few disputed
      // ones) are still open.
      if (state_ == JobState::Closed || (day + 30 <= calendar::asOf() && random_.chance(92))) {
        // The invoice just stored is the last one in the list. What is paid is the amount less the
        // discount, and the discount is recorded beside it, so the two together settle the
        // invoice.
        const std::uint32_t payment =
            payInvoice(records_.apInvoices.size() - 1, paidOn(day, 20, 45), amount - discount, discount);
        // Ties the payment to the job detail as well as to the invoice.
        vlt::tables::APDETPMTRecord applied;
        applied.RecordID = ++numbers_.apDetailPayment;
        applied.DetailID = detail.DetailID;
        applied.PaymentID = payment;
        applied.AmountPaid = money(amount - discount);
        records_.apDetailPayments.push_back(std::move(applied));
      }
    }
  }
}

// Bills each subcontract line once a month through its work, holding back a tenth of each
// application until the job is closed.
void JobBuilder::postSubcontracts() {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const PlannedLine& line = lines_[i];
    if (line.type != 'S' || !worked(line)) continue;
    const Vendor& vendor = directory_.vendor(line.vendor);
    // A pay application at each month end of the line's work, the last on
    // the day its work stops.
    std::vector<std::int32_t> days;
    for (int period = calendar::periodOf(line.start); period <= calendar::periodOf(workEnd(line)); ++period)
      days.push_back(std::min(calendar::periodEnd(period), workEnd(line)));
    const std::vector<Cents> amounts = split(costTarget(line), static_cast<int>(days.size()));
    for (std::size_t k = 0; k < amounts.size(); ++k) {
      const Cents amount = amounts[k];
      // When split returns fewer amounts than there are month ends, they take the latest days: 3
      // amounts over 5 days use the third to the fifth. The last application therefore falls on
      // the day the work stops.
      const std::int32_t day = days[days.size() - amounts.size() + k];
      const Cents retention = percentOf(amount, 1000);
      const std::int64_t quantity = line.unitsFor(amount);

      vlt::tables::APInvRecord invoice;
      invoice.InvoiceID = ++numbers_.apInvoice;
      invoice.VendorID = static_cast<std::uint32_t>(vendor.id);
      invoice.InvoiceNumber = fmt::format("{}-{}", records_.lines[i].ContractNumber.str(), k + 1);
      invoice.InvoiceType = "S";
      invoice.InvoiceDate = day;
      invoice.FiscalPeriod = static_cast<std::uint16_t>(calendar::periodOf(day));
      invoice.JobID = id_;
      invoice.CostCode = line.entryMask();
      invoice.Quantity = hundredths(quantity);
      invoice.Amount = money(amount);
      invoice.Retention = money(retention);
      records_.apInvoices.push_back(invoice);

      // The full amount is cost at once, while the vendor's side is divided into what is payable
      // now and what is retained.
      postInvoice(invoice, static_cast<int>(i), amount, quantity, fmt::format("{} pay app {}", vendor.name, k + 1),
                  {{account::Payable, amount - retention}, {account::RetentionPayable, retention}});

      const std::size_t at = records_.apInvoices.size() - 1;
      if (state_ == JobState::Closed || day + 30 <= calendar::asOf()) {
        const std::int32_t paid = paidOn(day, 25, 45);
        // Leaves the retention unpaid. On a closed job it follows as a second payment, never dated
        // before this one.
        payInvoice(at, paid, amount - retention, 0);
        // Retention is released once the job is closed.
        if (state_ == JobState::Closed)
          payInvoice(at, std::max(paid, closedOn_ - static_cast<std::int32_t>(random_.between(0, 10))), retention, 0);
      }
    }
  }
}

// Gathers the charges of all lines by day before posting, so that each day gets one entry with the
// cost debits first and a matching credit for each.
void JobBuilder::postEquipment() {
  // Company equipment is charged from the weekly time cards: one entry per
  // week for every machine on the job.
  struct Charge {
    int line;
    const Machine* machine;
    std::int64_t hours;
    Cents amount;
  };
  std::map<std::int32_t, std::vector<Charge>> weeks;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const PlannedLine& line = lines_[i];
    if (line.type != 'E' || line.vendor != 0 || !worked(line)) continue;
    // A second machine is drawn for some lines. If the draw gives the same one again, the line
    // keeps a single machine.
    std::vector<const Machine*> machines = {&random_.pick(directory_.fleet())};
    if (random_.chance(40)) {
      const Machine* second = &random_.pick(directory_.fleet());
      if (second != machines.front()) machines.push_back(second);
    }
    std::vector<std::int32_t> days = fridays(line);
    // A line too short to include a Friday is charged on its last work day.
    if (days.empty()) days.push_back(workEnd(line));
    const std::vector<Cents> amounts = split(costTarget(line), static_cast<int>(days.size() * machines.size()));
    for (std::size_t k = 0; k < amounts.size(); ++k) {
      // The machines take turns through the amounts, and the division below finds the week: with
      // two machines, parts 0 and 1 belong to the first week, 2 and 3 to the second.
      const Machine& machine = *machines[k % machines.size()];
      // Whole hours, at least one, held in hundredths. The charge is then worked out again from
      // the hours, so 1,000.00 at 75.00 an hour becomes 13 hours and 975.00.
      const std::int64_t hours = std::max<std::int64_t>(1, amounts[k] / machine.rate) * 100;
      weeks[days[std::min(days.size() - 1, k / machines.size())]].push_back(
          {static_cast<int>(i), &machine, hours, scaled(hours, machine.rate, 100)});
    }
  }
  for (const auto& [day, charges] : weeks) {
    ledger_.entry("E/C", day);
    for (const Charge& charge : charges) {
      GLTransRecord& cost = ledger_.jobLine(
          record(charge.line), 'D', charge.amount, charge.hours,
          fmt::format("{} {} - {} hrs", charge.machine->id, charge.machine->description, charge.hours / 100));
      cost.EquipmentID = charge.machine->id;
    }
    // The equipment side credits each machine's use on each job: the usage
    // the equipment reports count, outside job cost (no subsidiary, no cost
    // type), naming the budget line by its entry mask and cost code.
    for (const Charge& charge : charges) {
      const vlt::tables::JCCostRecord& line = record(charge.line);
      // Credits the same amount as the machine's cost line, which balances the entry.
      GLTransRecord& used = ledger_.line(account::EquipmentRevenue, 'C', charge.amount,
                                         fmt::format("Equipment charged W/E {}", shortDate(day)));
      used.JobID = line.JobID;
      used.CodeTypeGroup = line.EntryMask;
      used.CostCode = line.CostCode;
      used.EquipmentID = charge.machine->id;
      used.CostCategory = ".I";
      used.SubsidiaryQuantity = hundredths(charge.hours);
      used.SubsidiaryUnit = "HOURS";
    }
  }
}

// Reads the costs back from the ledger, so the postings that make up a line's cost have to be in
// it before this runs. A transfer leaves the job's total cost unchanged, since its debit and
// credit are equal.
void JobBuilder::postTransfers() {
  if (activityEnd_ < start_) return;
  // Indexed like lines_, in cents.
  std::vector<Cents> cost(lines_.size(), 0);
  const std::map<std::string, std::size_t> byRecord = linesByRecord();
  for (const GLTransRecord& entry : records_.ledger)
    if (isCostLine(entry)) cost[byRecord.at(entry.SubsidiaryCode.str())] += signedCents(entry);

  // A correction moves part of one line's cost to another line of the same
  // type; one still waiting to be posted sits in the current period.
  auto transfer = [&](std::int32_t earliest, std::int32_t latest, bool posted) {
    // Only lines with at least 2,000.00 of cost can give some away. Burden lines are left out.
    std::vector<std::size_t> donors;
    for (std::size_t i = 0; i < lines_.size(); ++i)
      if (lines_[i].type != 'B' && cost[i] >= 2000'00) donors.push_back(i);
    if (donors.empty()) return;
    const std::size_t from = random_.pick(donors);
    std::vector<std::size_t> receivers;
    for (std::size_t i = 0; i < lines_.size(); ++i)
      if (i != from && lines_[i].type == lines_[from].type) receivers.push_back(i);
    if (receivers.empty()) return;
    const std::size_t to = random_.pick(receivers);
    // Between 5 and 15 percent of the line's cost, rounded in steps of 100 cents.
    const Cents amount = roundTo(scaled(cost[from], random_.between(5, 15), 100), 100);
    // A date range that runs backwards gives no transfer, and neither does an amount rounded down
    // to nothing.
    if (amount <= 0 || latest < earliest) return;
    ledger_.entry("J/C", static_cast<std::int32_t>(random_.between(earliest, latest)), posted);
    ledger_.jobLine(record(static_cast<int>(from)), 'C', amount, 0,
                    fmt::format("Reclass to {}", lines_[to].entryMask()));
    ledger_.jobLine(record(static_cast<int>(to)), 'D', amount, 0,
                    fmt::format("Reclass from {}", lines_[from].entryMask()));
    // Lets the second transfer, if there is one, see what is left on this line.
    cost[from] -= amount;
  };
  if (random_.chance(30)) transfer(start_, activityEnd_, true);
  if (state_ == JobState::Active && random_.chance(25))
    transfer(calendar::periodStart(calendar::currentPeriod()), calendar::asOf(), false);
}

// Makes one order for a subcontract or material line with a vendor, and fills in how much of it
// has been invoiced. That is read from the invoices and details already made, so payables and
// subcontracts must be posted first.
void JobBuilder::issuePurchaseOrders() {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const PlannedLine& line = lines_[i];
    if ((line.type != 'S' && line.type != 'M') || line.vendor == 0) continue;
    const std::string mask = line.entryMask();
    Cents invoiced = 0;
    std::int64_t quantity = 0;
    std::int32_t lastInvoice = 0;
    // Subcontract invoices carry the cost code themselves, while material invoices carry it on
    // their details, so the two are added up in different ways.
    if (line.type == 'S') {
      for (const auto& invoice : records_.apInvoices)
        if (invoice.InvoiceType.str() == "S" && invoice.CostCode.str() == mask) {
          invoiced += hundredthsOf(invoice.Amount);
          quantity += hundredthsOf(invoice.Quantity);
          lastInvoice = std::max<std::int32_t>(lastInvoice, invoice.InvoiceDate);
        }
    } else {
      // The details have no invoice date, so the invoice IDs are collected here and looked up
      // afterwards for the latest one.
      std::set<std::uint32_t> invoices;
      for (const auto& detail : records_.apDetails)
        if (detail.CostCode.str() == mask) {
          invoiced += hundredthsOf(detail.Amount);
          quantity += hundredthsOf(detail.Quantity);
          invoices.insert(detail.InvoiceID);
        }
      for (const auto& invoice : records_.apInvoices)
        if (invoices.count(invoice.InvoiceID)) lastInvoice = std::max<std::int32_t>(lastInvoice, invoice.InvoiceDate);
    }
    // Lines whose work has not begun are ordered now and then ahead of time.
    if (!worked(line) && !random_.chance(40)) continue;

    // A subcontract is ordered for its whole current budget. Material is ordered for 92 to 100
    // percent of its final cost, but never for less than has been invoiced.
    Cents amount = line.type == 'S'
                       ? line.currentBudget()
                       : std::max(invoiced, roundTo(scaled(line.finalCost, random_.between(92, 100), 100), 100));
    // On a closed job the order equals its invoices, so nothing stays open. A line without
    // invoices then has an amount of zero and gets no order.
    if (state_ == JobState::Closed) amount = invoiced;
    if (amount <= 0) continue;
    const Cents open = amount - invoiced;
    // 2 for an order that is finished, 1 for one partly invoiced and 0 for one not invoiced yet.
    // An order of 5,000.00 with 2,000.00 invoiced gets 1.
    const std::uint8_t status = state_ == JobState::Closed || open <= 0 ? 2 : (invoiced > 0 ? 1 : 0);
    // One to three weeks before the work starts, but not before the contract and not after the day
    // the books stand at. The inner minimum keeps the lower bound from passing the upper one.
    const std::int32_t ordered =
        std::clamp<std::int32_t>(line.start - static_cast<std::int32_t>(random_.between(7, 21)),
                                 std::min(contractDate_, calendar::asOf()), calendar::asOf());
    const Vendor& vendor = directory_.vendor(line.vendor);

    vlt::tables::POMasterRecord order;
    order.POID = ++numbers_.purchaseOrder;
    order.JobID = id_;
    order.VendorID = static_cast<std::uint32_t>(vendor.id);
    order.OrderedBy = directory_.employee(managers_.front()).fullName();
    order.OrderDate = order.EntryDate = order.IssueDate = ordered;
    order.PONumber = fmt::format("{}", ++numbers_.purchaseOrderNumber);
    order.Status = "1";
    // The material or work is wanted when the line starts, though not before the order is placed.
    order.RequiredDate = order.PromisedDate = std::max(ordered, std::min(line.start, calendar::lastDay()));
    order.Terms = vendor.discountPercent ? "2% 10 Net 30" : "Net 30";
    order.ShipVia = line.type == 'S' ? "" : "Delivery";
    order.Subtotal = order.Total = money(amount);
    order.AmountInvoiced = order.AmountReceived = money(invoiced);
    if (lastInvoice) order.InvoicedDate = order.ReceivedDate = lastInvoice;
    if (status == 2) {
      order.Closed = 1;
      order.ClosedDate = state_ == JobState::Closed ? closedOn_ : std::max(lastInvoice, ordered);
    }
    records_.purchaseOrders.push_back(std::move(order));

    vlt::tables::PODetailRecord detail;
    // Taken from the counter because the order itself has been moved into the list.
    detail.POID = numbers_.purchaseOrder;
    detail.DetailID = ++numbers_.purchaseOrderLine;
    detail.Description = line.type == 'S' ? records_.lines[i].Memo.str() : line.code->description;
    detail.QtyOrdered = tenThousandths(line.currentUnits() * 100);
    // Cents divided by hundredths of units give the price in whole currency, as the two factors of
    // 100 cancel out: 500.00 for 20 units is 50000 / 2000 = 25.0.
    detail.UnitCost =
        line.currentUnits() ? static_cast<double>(amount) / static_cast<double>(line.currentUnits()) : 0.0;
    detail.Amount = detail.Total = money(amount);
    detail.Unit = records_.lines[i].UnitName;
    detail.DistributionType = "Job";
    detail.JobID = id_;
    detail.CostCode = mask;
    detail.Account = records_.lines[i].ControlAccount;
    detail.RequiredDate = detail.PromisedDate = records_.purchaseOrders.back().RequiredDate;
    detail.Status = status;
    detail.QtyInvoiced = detail.QtyReceived = tenThousandths(quantity * 100);
    detail.AppliedAmount = money(invoiced);
    if (lastInvoice) detail.ReceivedDate = lastInvoice;
    records_.purchaseOrderLines.push_back(std::move(detail));
  }
}

// Bills month by month in step with posted cost, and once more when the job is closed. It reads
// the ledger, so the cost postings and transfers have to come before it. Time-and-material jobs
// take their own path.
void JobBuilder::bill() {
  if (activityEnd_ < start_) return;
  if (billingType_ == 'T') {
    billTimeAndMaterial();
    return;
  }
  // Posted cost of each line by day, to bill in step with the work.
  const std::map<std::string, std::size_t> byRecord = linesByRecord();
  std::vector<std::map<std::int32_t, Cents>> costByDay(lines_.size());
  // 0 stands for no posted cost so far; if it stays 0 there is nothing to bill.
  std::int32_t firstCost = 0;
  for (const GLTransRecord& entry : records_.ledger) {
    if (!isCostLine(entry) || !entry.Posted) continue;
    costByDay[byRecord.at(entry.SubsidiaryCode.str())][entry.TransDate] += signedCents(entry);
    if (!firstCost || entry.TransDate < firstCost) firstCost = entry.TransDate;
  }
  if (!firstCost) return;
  auto costTo = [&](std::size_t line, std::int32_t day) {
    Cents total = 0;
    for (auto it = costByDay[line].begin(); it != costByDay[line].end() && it->first <= day; ++it) total += it->second;
    return total;
  };
  Cents finalTotal = 0;
  for (const PlannedLine& line : lines_) finalTotal += line.finalCost;
  // Held between zero and the total final cost, so that the share of work done never passes 100
  // percent even when payroll has run over its target.
  auto jobCostTo = [&](std::int32_t day) {
    Cents total = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) total += costTo(i, day);
    return std::clamp<Cents>(total, 0, finalTotal);
  };

  const Cents contract = contract_ + approvedChanges_;
  // Drawn once for the job, so that its billing runs ahead of the work or behind it by the same
  // proportion each month.
  const int overbilling = static_cast<int>(random_.between(95, 108));
  // Unit-price phases bill installed quantities; change-order phases of a
  // unit-price job and every other job bill their share of the work done.
  std::vector<std::int64_t> billedUnits(lines_.size(), 0);
  // Compared with each new target, so that a change-order phase bills just the difference.
  std::map<std::size_t, Cents> changeOrderBilled;  // by phase
  Cents billed = 0;
  auto invoiceFor = [&](std::int32_t day, bool final) {
    std::vector<BilledLine> out;
    // The units and change-order amounts are worked out on copies and stored only when an invoice
    // goes out. Work from a month that bills nothing is thus carried over to the next one.
    std::vector<std::int64_t> units = billedUnits;
    std::map<std::size_t, Cents> changes = changeOrderBilled;
    if (billingType_ == 'U') {
      for (std::size_t i = 0; i < lines_.size(); ++i) {
        const PlannedLine& line = lines_[i];
        if (line.billingUnitPrice == 0) continue;
        // The original units in proportion to the line's cost, rounded down to whole units and
        // capped at the original quantity. With 500 units and a third of the cost posted, 50000 /
        // 3 = 16666 becomes 16600, or 166 units. The final billing takes whatever is left.
        const std::int64_t installed =
            final ? line.originalUnits
                  : std::min(line.originalUnits,
                             scaled(line.originalUnits, costTo(i, day), std::max<Cents>(1, line.finalCost)) / 100 * 100);
        // Only an increase is billed, so cost moved off the line by a transfer does not take units
        // back.
        if (installed > units[i]) {
          out.push_back(
              {static_cast<int>(i), installed - units[i], scaled(installed - units[i], line.billingUnitPrice, 100)});
          units[i] = installed;
        }
      }
      for (std::size_t p = 0; p < records_.phases.size(); ++p) {
        const auto& phase = records_.phases[p];
        if (phase.COID == 0) continue;
        const Cents amount = hundredthsOf(phase.ContractAmount);
        const Cents target = final ? amount : scaled(amount, jobCostTo(day), std::max<Cents>(1, finalTotal));
        if (target == changes[p]) continue;
        // Stays at -1 when no budget line matches the phase, and billInvoice then posts the income
        // to the job as a whole.
        int at = -1;
        for (std::size_t i = 0; i < lines_.size(); ++i)
          if (lines_[i].entryMask() == phase.CostCodeList.str()) at = static_cast<int>(i);
        out.push_back({at, 0, target - changes[p]});
        changes[p] = target;
      }
    } else {
      // The contract's share by cost, adjusted by the overbilling percentage and never above the
      // contract. With half the cost posted and a draw of 104, a contract of 1,000,000.00 has a
      // target of 520,000.00.
      const Cents target =
          final ? contract
                : std::min(contract, roundTo(scaled(contract, jobCostTo(day) * overbilling, finalTotal * 100), 100));
      // A progress billing waits until at least 100.00 more is due. The final one settles a
      // difference of any size, up or down.
      if (final ? target != billed : target - billed >= 100'00) out.push_back({-1, 0, target - billed});
    }
    Cents total = 0;
    for (const BilledLine& part : out) total += part.amount;
    // A progress billing goes out when it bills something; the final one
    // also when all it does is credit what deducting change orders took off.
    if (total > 0 || (final && total != 0)) {
      billInvoice(day, out);
      billed += total;
      billedUnits = std::move(units);
      changeOrderBilled = std::move(changes);
    }
  };
  // Starts with the month of the first posted cost, and dates the last billing no later than the
  // end of activity.
  for (int period = calendar::periodOf(firstCost); period <= calendar::periodOf(activityEnd_); ++period)
    invoiceFor(std::min(calendar::periodEnd(period), activityEnd_), false);
  // Sent 5 to 20 days after the finish, but not after the day the job was closed.
  if (state_ == JobState::Closed)
    invoiceFor(std::min<std::int32_t>(finish_ + static_cast<std::int32_t>(random_.between(5, 20)), closedOn_), true);
}

void JobBuilder::billTimeAndMaterial() {
  // Each month bills the posted cost not billed yet, marked up by type.
  for (int period = calendar::periodOf(start_); period <= calendar::periodOf(activityEnd_); ++period) {
    const std::int32_t day = std::min(calendar::periodEnd(period), activityEnd_);
    Cents total = 0;
    // Positions in the ledger and not references, because billInvoice adds ledger lines and a
    // growing vector can move its records.
    std::vector<std::size_t> billedLines;
    for (std::size_t g = 0; g < records_.ledger.size(); ++g) {
      GLTransRecord& entry = records_.ledger[g];
      // An entry missed in an earlier month is still picked up here, since only the end of the
      // month is tested and not its start.
      if (!isCostLine(entry) || !entry.Posted || entry.Billed || entry.TransDate > day) continue;
      const int markup = markupPercent_[costTypeIndex(entry.CostType.str().front())];
      // Keeps the sign, so a credit lowers the bill with the same markup: 1,000.00 at 15 percent
      // is charged at 1,150.00.
      const Cents charge = scaled(signedCents(entry), 100 + markup, 100);
      entry.Billed = 1;
      entry.AmountBilled = money(charge);
      total += charge;
      billedLines.push_back(g);
    }
    if (total <= 0) {
      // When credits outweigh the new costs, the marks are taken off again and the entries wait
      // for a later month's billing.
      for (std::size_t g : billedLines) {
        records_.ledger[g].Billed = 0;
        records_.ledger[g].AmountBilled = money(0);
      }
      continue;
    }
    const std::uint32_t invoice = billInvoice(day, {{-1, 0, total}});
    // The invoice number is known only after billing, so the entries get it in a second round.
    for (std::size_t g : billedLines) records_.ledger[g].BillingInvoiceID = invoice;
  }
}

// Makes the invoice and its balanced ledger entry: the receivable less retention, the retention,
// and income for each part. The parts are added up to give the invoice amount, which is negative
// for a credit note. Returns the invoice ID.
std::uint32_t JobBuilder::billInvoice(std::int32_t day, const std::vector<BilledLine>& parts) {
  Cents amount = 0;
  for (const BilledLine& part : parts) amount += part.amount;
  vlt::tables::ARInvRecord invoice;
  invoice.InvoiceID = ++numbers_.arInvoice;
  invoice.CustomerID = static_cast<std::uint32_t>(customer_);
  invoice.JobID = id_;
  // Numbers follow the invoice ID, so invoice 12 is 40012.
  invoice.InvoiceNo = fmt::format("{}", 40000 + invoice.InvoiceID);
  invoice.InvoiceDate = day;
  invoice.InvoiceType = "P";
  invoice.Status = 1;
  invoice.FiscalPeriod = static_cast<std::uint16_t>(calendar::periodOf(day));
  invoice.InvoiceAmount = money(amount);
  const Cents retention = percentOf(amount, retentionPercent_ * 100);
  invoice.Retention = money(retention);

  // The invoice is stored only at the end, so the count of earlier ones plus one is its
  // application number.
  const std::string text =
      fmt::format("Billing {} - application {}", invoice.InvoiceNo.str(), records_.arInvoices.size() + 1);
  ledger_.entry("S/J", day);
  auto customerSide = [&](GLTransRecord& line) {
    line.SubsidiaryID = "C";
    line.CustomerID = invoice.CustomerID;
    line.ARInvoiceID = invoice.InvoiceID;
  };
  // A credit note turns every side around.
  const char owed = amount >= 0 ? 'D' : 'C';
  // The side already shows the direction, so amounts are posted without a sign. A billing of
  // 5,000.00 with 10 percent retention debits 4,500.00 here and 500.00 below; a credit note of
  // that size credits both.
  customerSide(ledger_.line(account::Receivable, owed, std::abs(amount - retention), text));
  if (retention) customerSide(ledger_.line(account::RetentionReceivable, owed, std::abs(retention), text));
  // Income: one line on the job, or on each budget line a unit-price
  // billing bills (a credit note would be a debit).
  for (const BilledLine& part : parts) {
    const char side = part.amount >= 0 ? 'C' : 'D';
    // A part with line -1 belongs to no budget line and is posted to the job's income; the others
    // go to their own line with the units billed.
    GLTransRecord& income = part.line < 0
                                ? ledger_.incomeLine(id_, revenueAccount(), side, std::abs(part.amount), text)
                                : ledger_.jobLine(record(part.line), side, std::abs(part.amount), part.quantity, text);
    income.AccountNumber = revenueAccount();
    // This mark is what keeps the line out of isCostLine, so that billings to a budget line are
    // not taken for cost.
    income.JobBilling = 1;
    income.CustomerID = invoice.CustomerID;
    income.ARInvoiceID = invoice.InvoiceID;
  }
  records_.arInvoices.push_back(std::move(invoice));
  return records_.arInvoices.back().InvoiceID;
}

// Goes through the invoices made by bill(), so that has to run first. Each payment covers an
// invoice less its retention, and retention is settled afterwards for the whole job.
void JobBuilder::receive() {
  const std::int32_t asOf = calendar::asOf();
  Cents retained = 0;
  for (auto& invoice : records_.arInvoices) {
    // Added up before the test for payment, so unpaid invoices and credit notes count in the
    // retention total as well.
    retained += hundredthsOf(invoice.Retention);
    const std::int32_t billed = invoice.InvoiceDate;
    const Cents due = hundredthsOf(invoice.InvoiceAmount) - hundredthsOf(invoice.Retention);
    // On an open job an invoice is paid for certain after 55 days, half the time between 25 and 55
    // days, and not at all before that.
    const bool paid = state_ == JobState::Closed || billed + 55 <= asOf || (billed + 25 <= asOf && random_.chance(50));
    if (!paid || due <= 0) continue;  // a credit note is set off, not paid
    receiveCheck(invoice, paidOn(billed, 25, 55), due, account::Receivable,
                 fmt::format("Payment inv {}", invoice.InvoiceNo.str()));
    invoice.AmountPaid = money(due);
  }
  if (state_ != JobState::Closed || retained == 0) return;

  // A closed job's retention is paid with the last check, or now and then
  // settled without one.
  const bool paidOut = random_.chance(80);
  // Marks the retention of each invoice in full, either as paid or as reconciled. In the second
  // case the method ends below without a receipt or a ledger entry.
  for (auto& invoice : records_.arInvoices)
    (paidOut ? invoice.RetentionPaid : invoice.RetentionReconciled) = invoice.Retention;
  if (!paidOut) return;
  // The list cannot be empty here, because retained is not zero.
  const auto& last = records_.arInvoices.back();
  const std::int32_t day =
      std::max<std::int32_t>(last.InvoiceDate, closedOn_ - static_cast<std::int32_t>(random_.between(0, 10)));
  // One check releases the retention of the whole job and is recorded against its last invoice.
  // The receipt is completed through the returned reference right away, before another can be
  // added.
  receiveCheck(last, day, retained, account::RetentionReceivable, "Retention release").RetentionAmount =
      money(retained);
}

// Fills the batches that wait for posting, on active jobs only. Nothing here goes through the
// ledger, so the job's posted cost and billings stay as they are.
void JobBuilder::leaveUnposted() {
  if (state_ != JobState::Active) return;
  const std::int32_t asOf = calendar::asOf();
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const PlannedLine& line = lines_[i];
    // Keeps to lines whose work window includes the day the books stand at.
    if (line.start > asOf || line.finish < asOf) continue;
    switch (line.type) {
      case 'L':
        // This week's first day on the time sheets; supervision sits in
        // the batch that is kept and posted every week.
        for (std::size_t m = 0; m < std::min<std::size_t>(2, line.crew.size()); ++m) {
          const Employee& employee = directory_.employee(line.crew[m]);
          const bool supervision = employee.role != Role::Crew;
          vlt::tables::PRTIMDETRecord time;
          time.TimesheetID = payroll_.timesheet(supervision ? kSupervisionBatch : kTimeBatch, employee.id);
          time.RecordID = ++numbers_.prTimeLine;
          time.EmployeeID = static_cast<std::uint16_t>(employee.id);
          time.DetailType = "Job";
          time.JobID = id_;
          time.CostCode = line.entryMask();
          // Eight hours in hundredths, paid at the plain rate: 800 at 25.00 an hour is 200.00.
          time.RegHours = hundredths(800);
          time.RegPay = money(scaled(800, employee.rate, 100));
          time.Date = asOf;
          records_.timeLines.push_back(std::move(time));
        }
        break;
      case 'S':
      case 'M':
      case 'E': {
        const bool rental = line.type == 'E';
        // The company's own machines have no vendor and so no invoice. Rentals get one more often
        // than subcontracts and materials do.
        if (line.vendor == 0 || !random_.chance(rental ? 70 : 35)) break;
        const Cents amount = roundTo(scaled(line.currentBudget(), random_.between(3, 8), 100), 100);
        const std::int64_t quantity = line.unitsFor(amount);
        vlt::tables::APINVBRecord invoice;
        invoice.InvoiceID = ++numbers_.unpostedInvoice;
        invoice.BatchNo = fmt::format("{}", rental ? kRentalBatch : kInvoiceBatch);
        invoice.VendorID = static_cast<std::uint32_t>(line.vendor);
        invoice.InvoiceType = line.type == 'S' ? "S" : "R";
        invoice.InvoiceNumber = fmt::format("P{:06d}", random_.between(1000, 999999));
        invoice.InvoiceDate = asOf;
        invoice.JobID = id_;
        invoice.Amount = money(amount);
        // As with posted invoices, a subcontract carries its cost code and quantity on the
        // invoice, and the other types carry them on a detail line.
        if (line.type == 'S') {
          invoice.CostCode = line.entryMask();
          invoice.Quantity = hundredths(quantity);
        } else {
          vlt::tables::APDETBRecord detail;
          detail.DetailID = ++numbers_.unpostedInvoiceLine;
          detail.InvoiceID = invoice.InvoiceID;
          detail.DetailType = "Job";
          detail.JobID = id_;
          detail.CostCode = line.entryMask();
          detail.Account = records_.lines[i].ControlAccount;
          detail.Quantity = tenThousandths(quantity * 100);
          detail.Amount = money(amount);
          records_.unpostedInvoiceLines.push_back(std::move(detail));
        }
        records_.unpostedInvoices.push_back(std::move(invoice));
        break;
      }
      default:
        break;
    }
  }
  // Two active jobs in three have a billing waiting: a progress billing of 2 %
  // of the contract, or a retainer in the batch posted every month.
  if (index_ % 3 == 2) return;
  vlt::tables::ARINVBRecord billing;
  billing.InvoiceID = ++numbers_.unpostedBilling;
  // A remainder of 0 goes to the progress billings and 1 to the retainers.
  billing.BatchNo = fmt::format("{}", index_ % 3 == 0 ? kBillingBatch : kRetainerBatch);
  billing.CustomerID = static_cast<std::uint32_t>(customer_);
  billing.JobID = id_;
  billing.InvoiceNo = fmt::format("B{:06d}", billing.InvoiceID);
  billing.InvoiceDate = asOf;
  billing.InvoiceAmount = money(roundTo(scaled(contract_, 2, 100), 100));
  records_.unpostedBillings.push_back(std::move(billing));
  // Every other one of these jobs also has a payment waiting to be posted:
  // a cheque against its billings, or the retainer paid by standing order.
  if (index_ % 2 != 0) return;
  vlt::tables::ARRCPTBRecord receipt;
  receipt.ReceiptID = ++numbers_.unpostedReceipt;
  // Uses the same remainder as the billing: job 0 has a cheque to deposit, job 4 a standing
  // payment, and job 1 has a billing but no payment.
  receipt.BatchID = fmt::format("{}", index_ % 3 == 0 ? kDepositBatch : kStandingReceiptBatch);
  receipt.CustomerID = static_cast<std::uint32_t>(customer_);
  receipt.JobID = id_;
  receipt.ReceiptDate = asOf;
  receipt.Amount = money(roundTo(scaled(contract_, 1, 100), 100));
  records_.unpostedReceipts.push_back(std::move(receipt));
}

void JobBuilder::reportFieldProgress() {
  // The field reports a percent complete on some lines of the jobs in
  // progress, near what the cost says and now and then ahead of it.
  if (state_ != JobState::Active) return;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const PlannedLine& line = lines_[i];
    // The test for a final cost of zero protects the division in the next statement.
    if (line.finalCost == 0 || !worked(line) || !random_.chance(30)) continue;
    // The cost share in percent, moved by -5 to +8 points, so a line at 40 percent is reported
    // between 35 and 48. The result is then held between 1 and 100.
    const Cents percent = scaled(costTarget(line), 100, line.finalCost) + random_.between(-5, 8);
    records_.lines[i].PercentComplete = static_cast<double>(std::clamp<Cents>(percent, 1, 100));
    // The first job's latest field report is typed in but not yet saved.
    if (index_ == 0) {
      // Ten points above the saved percentage, within the same limits, so the pending value
      // normally differs from the stored one.
      records_.lines[i].FieldReportValue = vlt::Decimal(static_cast<int>(std::clamp<Cents>(percent + 10, 1, 100)));
      records_.lines[i].FieldReportValueChanged = 1;
    }
  }
}

}  // namespace vltjc::demo::detail
