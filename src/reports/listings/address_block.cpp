/*
 * Builds the address blocks of a job, its architect and its lender. Each block function lists its
 * parts in printing order, with an empty string for a missing city, phone or contact line, and
 * compactedLines closes the gaps and pads the end.
 */
#include "reports/listings/address_block.h"

#include "frame/city_line.h"
#include "platform/runtime/text.h"

namespace vltjc {

namespace {

std::string cityPart(std::string_view city, std::string_view state, std::string_view zip) {
  // Tested before cityLine is called, so three blank parts give no line whatever cityLine would
  // make of them.
  if (vlt::clip(city).empty() && vlt::clip(state).empty() && vlt::clip(zip).empty()) return {};
  return cityLine(city, state, zip);
}

std::string contactPart(std::string_view contact) {
  return vlt::clip(contact).empty() ? std::string() : "Contact: " + vlt::clip(contact);
}

}  // namespace

// The result has exactly `lines` entries: "1 Main St", "", "Suite 4" in 4 lines gives the two
// texts and then two empty strings. Parts beyond the limit are dropped.
std::vector<std::string> compactedLines(const std::vector<std::string>& parts, std::size_t lines) {
  std::vector<std::string> out;
  for (const std::string& part : parts)
    if (!vlt::clip(part).empty() && out.size() < lines) out.push_back(vlt::clip(part));
  out.resize(lines);
  return out;
}

std::vector<std::string> jobAddressBlock(const vlt::tables::JCHeaderRecord& job) {
  const std::string phone = vlt::clip(job.Phone.str()), fax = vlt::clip(job.Fax.str());
  // One number is enough for the line, and both labels are then written.
  const std::string phoneLine = phone.empty() && fax.empty() ? std::string() : "Phone: " + phone + "  Fax: " + fax;
  return compactedLines({job.Address.str(), job.Address2.str(), cityPart(job.City.str(), job.State.str(), job.Zip.str()),
                         phoneLine},
                        4);
}

std::vector<std::string> architectBlock(const vlt::tables::JCHeaderRecord& job) {
  return compactedLines({job.ArchitectAddress.str(), job.ArchitectAddress2.str(),
                         cityPart(job.ArchitectCity.str(), job.ArchitectState.str(), job.ArchitectZip.str()),
                         job.ArchitectPhone.str(), contactPart(job.ArchitectContact.str())},
                        5);
}

std::vector<std::string> lenderBlock(const vlt::tables::JCHeaderRecord& job) {
  return compactedLines({job.BankAddress.str(), job.BankAddress2.str(),
                         cityPart(job.BankCity.str(), job.BankState.str(), job.BankZip.str()), job.BankPhone.str(),
                         contactPart(job.BankContact.str())},
                        5);
}

}  // namespace vltjc
