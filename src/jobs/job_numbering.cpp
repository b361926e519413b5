/*
 * Hands out and takes back job IDs by changing the company record, and works out where a
 * department sits in an account number. Taking an ID keeps the stored value, computes its
 * successor as decimal text, writes that and commits before returning anything. Giving back
 * rereads the record and compares it with the value the take wrote. The department functions work
 * only on their arguments.
 */
#include "jobs/job_numbering.h"

#include <algorithm>
#include <chrono>

#include "platform/data/transaction.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"

namespace vltjc {

using vlt::tables::Systems;
using vlt::tables::SYS;

namespace {

constexpr auto kNumberingTimeout = std::chrono::seconds(5);

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number of `digits` (any length) plus the step, in decimal, without
// leading zeros.
std::string addTo(std::string_view digits, std::uint32_t increment) {
  std::string sum(digits);
  // The whole step starts as the carry and is added digit by digit, so long numbers cannot
  // overflow. "99" plus 5: 9+5 leaves 4 and carries 1, 9+1 leaves 0 and carries 1, and the loop
  // below puts that 1 in front, giving "104".
  std::uint64_t carry = increment;
  for (std::size_t i = sum.size(); i-- > 0 && carry != 0;) {
    carry += static_cast<std::uint64_t>(sum[i] - '0');
    sum[i] = static_cast<char>('0' + carry % 10);
    carry /= 10;
  }
  for (; carry != 0; carry /= 10) sum.insert(sum.begin(), static_cast<char>('0' + carry % 10));
  // The limit keeps the last digit of an all-zero sum, so "00" plus 0 gives "0" and not an empty
  // text.
  const std::size_t first = std::min(sum.find_first_not_of('0'), sum.empty() ? 0 : sum.size() - 1);
  return sum.substr(first);
}

// The company record, read for writing; false when there is none.
bool readCompany() {
  if (Systems.ensureOpen() != 0) return false;
  return Systems.setFileOrder() == 0 && Systems.next() == 0;
}

void sayNotSaved() {
  vlt::ui::Message(vlt::errorText() + " Saving Systems", "", vlt::ui::Icon::Exclamation);
}

}  // namespace

std::string advancedJobID(std::string_view stored, int jobIdLength, std::uint32_t increment) {
  const std::size_t width = static_cast<std::size_t>(std::clamp(jobIdLength, 1, 10));
  std::string id(stored.substr(0, std::min(stored.size(), width)));
  id.resize(width, ' ');  // positions beyond the stored text are blanks
  std::size_t p = 0;      // 1-based position of the last non-digit, 0 for none
  for (std::size_t i = 0; i < width; ++i)
    if (!isDigit(id[i])) p = i + 1;
  if (p == 0) return addTo(id, increment);
  const std::size_t n = width - p;
  const std::string number = addTo(std::string_view(id).substr(p), increment);
  // With six characters and step 1, "AB-009" has three digits and becomes "AB-010", while "AB-999"
  // needs four and gives a blank. An ID ending in a non-digit has n = 0, so any step above 0 ends
  // here.
  if (number.size() > n) return {};
  return id.substr(0, p) + std::string(n - number.size(), '0') + number;
}

std::optional<TakenJobID> takeNextJobID() {
  vlt::data::Transaction transaction(kNumberingTimeout, {&Systems});
  if (transaction.begin() != 0) {
    sayNotSaved();
    return std::nullopt;
  }
  if (!readCompany() || SYS.JobIDIncrement == 0 || vlt::clip(SYS.NextJobID.str()).empty()) return std::nullopt;
  // Copied before the buffer field is overwritten, because this old value is the ID the new job
  // receives.
  TakenJobID taken{SYS.NextJobID.str(), {}};
  taken.advanced = advancedJobID(taken.id, vlt::suite::JOBIDLEN(), SYS.JobIDIncrement);
  SYS.NextJobID = taken.advanced;
  if (Systems.update() != 0 || transaction.commit() != 0) {
    // The number was not moved on: proposing it would hand the same ID to
    // the next user too, so none is proposed.
    sayNotSaved();
    return std::nullopt;
  }
  return taken;
}

bool giveBackNextJobID(const TakenJobID& taken) {
  vlt::data::Transaction transaction(kNumberingTimeout, {&Systems});
  if (transaction.begin() != 0 || !readCompany()) return false;
  // After 0099 was taken and 100 written, a record still holding 100 goes back to 0099; one
  // already at 101 is left alone.
  if (vlt::clip(SYS.NextJobID.str()) != vlt::clip(taken.advanced)) return false;
  SYS.NextJobID = taken.id;
  if (Systems.update() != 0) {
    sayNotSaved();
    return false;
  }
  return transaction.commit() == 0;
}

std::optional<DepartmentSegment> departmentSegment(const vlt::tables::SystemsRecord& company) {
  if (company.UseDepartments != 1) return std::nullopt;
  if (company.AccountFormat == 2) return DepartmentSegment{company.AccountDigits1, company.AccountDigits2};
  // With segments of 4, 2 and 3 digits, format 3 gives start 6 and 3 digits; format 2 would give
  // start 4 and 2 digits.
  if (company.AccountFormat == 3)
    return DepartmentSegment{company.AccountDigits1 + company.AccountDigits2, company.AccountDigits3};
  return std::nullopt;
}

std::string accountWithDepartment(const std::string& account, const std::string& department, int start) {
  const std::string dept = vlt::clip(department);
  if (dept.empty() || start < 0) return account;
  std::string out = account;
  // Padding makes room for the replacement: "4000" with "12" at 5 grows to seven characters and
  // becomes "4000 12". Without it, a start beyond the account's end would make replace throw.
  out.resize(std::max<std::size_t>(out.size(), static_cast<std::size_t>(start) + dept.size()), ' ');
  out.replace(static_cast<std::size_t>(start), dept.size(), dept);
  return out.substr(0, 12);
}

}  // namespace vltjc
