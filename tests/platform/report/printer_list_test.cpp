// The spooler's printers read from lpstat's two answers.
#include <gtest/gtest.h>

#include "platform/report/printer_list.h"

namespace vlt::report::test {
namespace {

TEST(SpoolerPrinterList, TheDefaultComesFirstAndNamesLpWouldRefuseAreLeftOut) {
  // In the first case Front_Desk moves from third to first, the others keep their order and the
  // carriage return is dropped. In the last, a leading dash, an empty line and a space each rule a
  // name out, and the refused default leaves defaultPrinter empty.
  const struct {
    const char* destinations;
    const char* defaultLine;
    std::vector<std::string> names;
    const char* defaultPrinter;
  } cases[] = {
      {"Office_Laser\nPlotter\r\nFront_Desk\n", "system default destination: Front_Desk\n",
       {"Front_Desk", "Office_Laser", "Plotter"}, "Front_Desk"},
      {"Office_Laser\n", "no system default destination\n", {"Office_Laser"}, ""},
      {"", "", {}, ""},
      {"-o\n\nbad name\nok\n", "system default destination: -d\n", {"ok"}, ""},
  };
  for (const auto& c : cases) {
    const SpoolerPrinters printers = readSpoolerPrinters(c.destinations, c.defaultLine);
    EXPECT_EQ(printers.names, c.names) << c.destinations;
    EXPECT_EQ(printers.defaultPrinter, c.defaultPrinter) << c.destinations;
  }
}

TEST(SpoolerPrinterList, ASpoolerThatCannotBeAskedIsAnError) {
  PrinterSettings settings;
  // The first program cannot be started at all; the second runs but exits with a failure. Both
  // must give an error, not an empty list.
  settings.listProgram = "/nonexistent/lpstat";
  EXPECT_FALSE(listPrinters(settings));
  settings.listProgram = "false";
  EXPECT_FALSE(listPrinters(settings));
}

}  // namespace
}  // namespace vlt::report::test
