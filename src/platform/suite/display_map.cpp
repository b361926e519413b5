/*
 * Builds a one-line address from the job record in the thread's buffer and opens it in a web map.
 * DisplayMap takes the search address from the settings and the place from JobField, joins the two
 * into a web address and passes it to the desktop opener. The job record and JobField must
 * therefore be set before the call.
 */
#include "platform/suite/display_map.h"

#include <initializer_list>

#include "platform/data/tables/jc_job.h"
#include "platform/kits/desktop_opener.h"
#include "platform/runtime/ini.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"

namespace vlt::suite {

namespace {

using vlt::tables::JCH;

// Skipping empty parts avoids doubled commas: "12 Elm St", "", "Denver" and "CO 80202" give "12
// Elm St, Denver, CO 80202".
std::string joinedAddress(std::initializer_list<std::string> parts) {
  std::string line;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!line.empty()) line += ", ";
    line += part;
  }
  return line;
}

std::string stateAndZip(const std::string& state, const std::string& zip) {
  // With one of the two missing, the plain sum is just the other, without a stray blank.
  if (state.empty() || zip.empty()) return state + zip;
  return state + " " + zip;
}

std::string mapSearchSetting() {
  const std::filesystem::path folder = INIPATH();
  // Without a settings folder there is no file to read, so the built-in address applies.
  if (folder.empty()) return std::string(kDefaultMapSearch);
  return std::string(trimmed(readIni(folder / "VTSetup.ini", "Korrind Veltrane", "MapSearchAddress", kDefaultMapSearch)));
}

}  // namespace

std::string mapAddress(std::string_view place) {
  // The comparison is exact and case-sensitive: "job" matches no place and ends in the empty
  // result below.
  if (place == "Job")
    return joinedAddress({clip(JCH.Address.str()), clip(JCH.Address2.str()), clip(JCH.City.str()),
                          stateAndZip(clip(JCH.State.str()), clip(JCH.Zip.str())), clip(JCH.Province.str()),
                          clip(JCH.Country.str())});
  if (place == "Architect")
    return joinedAddress({clip(JCH.ArchitectAddress.str()), clip(JCH.ArchitectAddress2.str()),
                          clip(JCH.ArchitectCity.str()),
                          stateAndZip(clip(JCH.ArchitectState.str()), clip(JCH.ArchitectZip.str())),
                          clip(JCH.ArchitectProvince.str()), clip(JCH.ArchitectCountry.str())});
  if (place == "Bank")
    return joinedAddress({clip(JCH.BankAddress.str()), clip(JCH.BankAddress2.str()), clip(JCH.BankCity.str()),
                          stateAndZip(clip(JCH.BankState.str()), clip(JCH.BankZip.str())),
                          clip(JCH.BankProvince.str()), clip(JCH.BankCountry.str())});
  return {};
}

std::string mapSearchAddress(std::string_view search, std::string_view address) {
  // Only the address is encoded; the search text is a ready web address whose "?" and "=" must
  // stay as they are.
  return std::string(search) + kits::percentEncoded(address);
}

void DisplayMap() {
  const std::string search = mapSearchSetting();
  const std::string address = mapAddress(clip(JobField().str()));
  // Either one being blank is a quiet end, not an error, so no message appears.
  if (search.empty() || address.empty()) return;
  if (kits::documentOpened(kits::openWebAddress(mapSearchAddress(search, address)))) return;
  ui::Message("The map of " + address + " could not be opened in the web browser (the map search address \"" +
                  search + "\" must start with https://, and the desktop needs a web browser).",
              "View Map of Address", ui::Icon::Exclamation);
}

}  // namespace vlt::suite
