/*
 * Writes sample import files and returns the source records that describe how each one is read.
 * Estimate lines are made from the first cost codes, billing phases from a fixed table, and both
 * are rendered to text in memory before a file is touched. The estimate goes out in three formats
 * and the phases in two, so the format strings here and the layout strings of the returned records
 * have to agree column by column.
 */
#include "app/demo/import_sources.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "app/demo/calendar.h"
#include "budget/import/import_source.h"
#include "platform/runtime/file.h"
#include "platform/runtime/text.h"

namespace vltjc::demo {

namespace {

using namespace vlt::tables;
namespace fs = std::filesystem;

// Used twice: below the company folder when the files are written, and alone in the stored path,
// which stays relative.
constexpr const char* kDemoImportFolder = "Import Files";

struct DemoImportEstimateLine {
  std::string code;
  char type;
  std::string group;
  std::string description;
  long long quantityHundredths;
  long long unitCostCents;
  std::string unit;
  // Hundredths times cents gives ten-thousandths, so adding 50 before dividing by 100 rounds a
  // half up: 14.50 x 21.85 is 1450 * 2185 = 3168250, which becomes 31683, or 316.83.
  long long amountCents() const { return (quantityHundredths * unitCostCents + 50) / 100; }  // to the cent
};

// Also prints quantities held in hundredths. The value must not be negative, as the sign would
// show up in the part after the point too.
std::string demoImportMoney(long long cents) { return fmt::format("{}.{:02}", cents / 100, cents % 100); }

// Money as a person types it: "$12,500.00".
std::string demoImportDollars(long long cents) {
  std::string whole = std::to_string(cents / 100);
  // Working from the right keeps the positions still to come valid after each insertion. "12500"
  // gets its comma at 2 and becomes "12,500"; the test for at > 0 keeps "500" from starting with
  // one.
  for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) whole.insert(static_cast<std::size_t>(at), ",");
  return fmt::format("${}.{:02}", whole, cents % 100);
}

// Inner quotes become apostrophes, so the quoted field never holds a quote that would end it
// early.
std::string demoImportCsvText(std::string text) {
  std::replace(text.begin(), text.end(), '"', '\'');
  return "\"" + text + "\"";
}

std::vector<DemoImportEstimateLine> demoImportEstimateLines(const std::vector<JCCodeRecord>& costCodes) {
  std::vector<DemoImportEstimateLine> lines;
  const std::size_t codes = std::min<std::size_t>(costCodes.size(), 5);
  for (std::size_t i = 0; i < codes; ++i) {
    const std::string code = vlt::clip(costCodes[i].CostCode.str());
    // Thirty characters is the width of the description column in the fixed-position file.
    const std::string description = vlt::cut(costCodes[i].Description.str(), 30);
    const long long n = static_cast<long long>(i);
    lines.push_back({code, 'L', "001", description, 4000 + 1000 * n, 4250 + 125 * n, "HR"});
    lines.push_back({code, 'M', "001", description, 1200 + 250 * n, 1875 + 310 * n, "EA"});
  }
  // The one line not taken from costCodes, so the estimate has a line even when that list is
  // empty. It is also the only one in group 002.
  lines.push_back({"990100", 'M', "002", "Winter protection, blankets", 2400, 3500, "EA"});
  return lines;
}

JCLimitsRecord demoImportSource(std::uint32_t limitId, std::string_view kind, const char* title, char format,
                                const char* file, const char* layout, bool header) {
  JCLimitsRecord source{};
  source.LimitID = limitId;
  source.USERID = "ADM";
  source.REPORT = kind;
  source.ReportTitle = title;
  source.MODIFYDATE = calendar::asOf();
  importFileFormat(source) = static_cast<std::uint8_t>(format);
  fileToImport(source) = (fs::path(kDemoImportFolder) / file).string();
  importLayoutText(source) = layout;
  fileHasHeaderRecord(source) = header ? 1 : 0;
  return source;
}

struct DemoImportPhase {
  int number;
  const char* description;
  long long amountCents;
  int quantity;
  const char* unit;
  const char* account;
};

constexpr DemoImportPhase kDemoImportPhases[] = {
    {1, "General conditions", 1850000, 1, "LS", "4010"},
    {2, "Sitework, excavation and fill", 4275050, 1, "LS", "4010"},
    {3, "Concrete foundations", 6120000, 340, "CY", "4020"},
    {4, "Framing and sheathing", 8890000, 1, "LS", "4020"},
    {5, "Drywall and finishes", 3125025, 1, "LS", "4030"},
};

}  // namespace

// Fails with a message if the folder cannot be made, or with the error of the first file that
// cannot be written; files replaced before that one stay as they are.
vlt::Result<std::vector<JCLimitsRecord>> importSources(const fs::path& folder,
                                                       const std::vector<JCCodeRecord>& costCodes) {
  const fs::path files = folder / kDemoImportFolder;
  std::error_code error;
  fs::create_directories(files, error);
  if (error) return vlt::fail(fmt::format("cannot create {}: {}", files.string(), error.message()));

  const std::vector<DemoImportEstimateLine> lines = demoImportEstimateLines(costCodes);
  std::string comma = "Cost Code,Type,Description,Quantity,Unit,Unit Cost,Amount\r\n";
  std::string tab;
  std::string fixed;
  for (const DemoImportEstimateLine& line : lines) {
    const std::string quantity = demoImportMoney(line.quantityHundredths);
    comma += fmt::format("{},{},{},{},{},{},{}\r\n", line.code, line.type, demoImportCsvText(line.description),
                         quantity, line.unit, demoImportMoney(line.unitCostCents), demoImportMoney(line.amountCents()));
    tab += fmt::format("{}\t{}\t{}\t{}\t{}\n", line.code, line.type, line.group, line.description,
                       demoImportDollars(line.amountCents()));
    fixed += fmt::format("{:<10}{}{:<30}{:>10}{:<5}{:>10}{:>12}\n", line.code, line.type,
                         vlt::cut(line.description, 30), quantity, line.unit, demoImportMoney(line.unitCostCents),
                         demoImportMoney(line.amountCents()));
  }
  std::string phasesComma;
  std::string phasesFixed;
  for (const DemoImportPhase& phase : kDemoImportPhases) {
    // Exact for this table: 6120000 / 340 = 18000, or 180.00 per CY, and the other phases divide
    // by 1. A phase needs a quantity other than 0.
    const long long unitPriceCents = phase.amountCents / phase.quantity;
    // The amount is quoted because its thousands separators would otherwise split it into two
    // fields.
    phasesComma += fmt::format("{},{},\"{}\",{},{},{},{},10\r\n", phase.number, demoImportCsvText(phase.description),
                               demoImportDollars(phase.amountCents), phase.quantity, phase.unit,
                               demoImportMoney(unitPriceCents), phase.account);
    phasesFixed += fmt::format("{:05}{:<30}{:>12}\n", phase.number, phase.description, demoImportMoney(phase.amountCents));
  }
  for (const auto& [name, content] : {std::pair{"estimate.csv", &comma}, std::pair{"estimate.txt", &tab},
                                      std::pair{"estimate.prn", &fixed}, std::pair{"phases.csv", &phasesComma},
                                      std::pair{"phases.prn", &phasesFixed}})
    if (auto written = vlt::replaceFile(files / name, *content, 0644); !written) return written.error();

  // Numbered well clear of the saved report definitions, which the demo
  // numbers from 1 in the order it makes them.
  constexpr std::uint32_t kFirstSource = 901;
  std::vector<JCLimitsRecord> sources;
  sources.push_back(demoImportSource(kFirstSource, kBudgetImportKind, "Estimate - Comma with Header", 'C', "estimate.csv",
                                     "C10T01D40Q10U05P10B10", true));
  sources.push_back(demoImportSource(kFirstSource + 1, kBudgetImportKind, "Estimate - Tab Delimited", 'T', "estimate.txt",
                                     "C10T01G03D40B12", false));
  // The numbers in the layout are the column widths formatted above, 10, 1, 30, 10, 5, 10 and 12,
  // or 78 characters a line. Changing one side means changing the other.
  sources.push_back(demoImportSource(kFirstSource + 2, kBudgetImportKind, "Estimate - Fixed Position", 'F', "estimate.prn",
                                     "C10T01D30Q10U05P10B12", false));
  sources.push_back(demoImportSource(kFirstSource + 3, kBillingPhaseImportKind, "Billing Phases - Comma", 'C', "phases.csv",
                                     "P02D30A12Q05U05p10G12R05", false));
  // Matches the 5, 30 and 12 characters of the fixed phase line.
  sources.push_back(demoImportSource(kFirstSource + 4, kBillingPhaseImportKind, "Billing Phases - Fixed", 'F', "phases.prn",
                                     "P05D30A12", false));
  return sources;
}

}  // namespace vltjc::demo
