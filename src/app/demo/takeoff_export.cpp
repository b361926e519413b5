/*
 * Builds a small folder tree and writes two fixed takeoff texts into it, one comma-separated and
 * one tab-separated. The texts are compiled in as constants, so the function needs nothing but the
 * target folder. The first failure ends the work and goes back to the caller as an error, and a
 * file already written stays where it is.
 */
#include "app/demo/takeoff_export.h"

#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "platform/runtime/file.h"

namespace vltjc::demo {

namespace fs = std::filesystem;

namespace {

// Prices follow from cost and markup, rounded to cents: 6.5 plus 15 % is 7.475, so 7.48, and 420
// of them make 3141.60. The first description holds a comma and therefore stands in quotes.
constexpr const char* kDemoWarehouseTakeoff =
    "Level,Name,Cost Type,Cost Code,Qty,Cost Each,Markup %,Price Each,Price Total,Description\r\n"
    "1,Foundations,,,,,,,,\r\n"
    "2,Footing forms,L,031110,420,6.5,15,7.48,3141.60,\"Strip footings, north and east\"\r\n"
    "2,Footings,M,033110,62,168,12,188.16,11665.92,4000 psi ready-mix\r\n"
    "3,Footing pump truck,E,033110,1,950,10,1045,1045,\r\n"
    "2,Section A - alternates,M,033130,40,168,12,188.16,7526.40,priced separately\r\n"
    "3,Thickened slab edge,M,033130,12,168,12,188.16,2257.92,\r\n"
    "1,Framing,,,,,,,,\r\n"
    "2,Wall framing,M,061110,6.5,980,12,1097.60,7134.40,\r\n"
    "2,Wall framing labour,L,061110,260,52,15,59.80,15548,\r\n"
    "2,Blocking and backing,B,061110,1,400,0,400,400,\r\n"
    "2,Dumpster swaps,G,,4,350,10,385,1540,no code yet\r\n";

// Fields are parted by tabs and lines end in a bare newline, unlike the warehouse text.
constexpr const char* kDemoClinicTakeoff =
    "Level\tName\tCost Type\tCost Code\tQty\tCost Each\tMarkup %\tPrice Each\tPrice Total\tDescription\n"
    "1\tInterior\t\t\t\t\t\t\t\t\n"
    "2\tGypsum board\tS\t092910\t5200\t3.85\t10\t4.24\t22048\tLevel 4 finish\n"
    "2\tPainting\tS\t099110\t9800\t2.45\t10\t2.70\t26460\t\n"
    "2\tMillwork allowance\tO\t064000\t1\t12000\t8\t12960\t12960\tnot in the dictionary yet\n"
    "1\tCloseout\t\t\t\t\t\t\t\t\n"
    "2\tFinal cleaning\tL\t017410\t80\t38\t15\t43.70\t3496\t\n";

}  // namespace

vlt::Result<void> addTakeoffExport(const fs::path& folder) {
  const fs::path storage = folder / "Takeoff Export" / "Main Office";
  std::error_code error;
  // Folders that already exist are no error here, so a repeated call goes on to the files.
  fs::create_directories(storage, error);
  if (error) return vlt::fail(fmt::format("cannot create the folder {}: {}", storage.string(), error.message()));
  for (const auto& [name, text] : {std::pair{"Warehouse Addition.csv", kDemoWarehouseTakeoff},
                                   std::pair{"Clinic Fit-Out.txt", kDemoClinicTakeoff}})
    if (auto written = vlt::replaceFile(storage / name, text, 0644); !written) return written.error();
  return {};
}

}  // namespace vltjc::demo
