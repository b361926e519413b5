// A small report on the shared report output, for the tests of that output
// and of anything that runs reports: it starts its run, reads its records a
// cycle at a time in the progress window, prints one line per record (31
// lines to a page, "Page n of m" at the foot), collects one export row per
// line and ends in the output tail, as every report does.
//
// runSampleReport runs on a user session's thread. Its result is read right
// after the tail returns, while the run still holds its folder and requests;
// the run has ended (its folder removed, its requests cleared) by the time
// runSampleReport returns.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vltjc::test {

inline constexpr int kSampleLinesPerPage = 31;

struct SampleReport {
  std::string procedure = "PrintJobListing";
  int records = 80;            // records the report reads; 0: it finds none
  bool printsNothing = false;  // it opens, but its limits let no line print
  std::int64_t primaryRecords = 80;
  std::vector<std::string> description;  // the definition's description lines
  int haltAtRecord = 0;                  // throws vlt::Halt when reading this record
  int printerCopies = 0;  // not 0: the copies the user sets for the printer once the report starts
  bool ownFormula = false;  // the first record's formula is the report's own, not the user's text
  std::string startTitle;  // not empty: the progress window's caption from the start
  std::string walkTitle;   // not empty: its caption once the first record is read
};

struct SampleResult {
  int globalResponse = 0;
  std::uint8_t PDFRequested = 0;
  std::uint8_t ViewCreatedPDF = 0;
  std::uint8_t EMAILME = 0;
  std::uint8_t EXPORTME = 0;
  bool exportRowsWanted = false;  // as the run saw it while it printed
  std::string PDFFILENAME;
  std::filesystem::path runFolder;
};

// The export rows the sample collects: the job and a cell of the user's
// text; the first record's text would be a formula if taken as one.
std::string sampleExportRow(int record);

SampleResult runSampleReport(const SampleReport& sample);

// The folder the last sample run worked in (removed once it ended).
std::filesystem::path lastSampleRunFolder();

// pdfinfo's "Key: value" lines of a PDF (empty when pdfinfo refuses it).
std::map<std::string, std::string> pdfInfo(const std::filesystem::path& pdf);
int pdfPages(const std::filesystem::path& pdf);
std::string readFile(const std::filesystem::path& file);

}  // namespace vltjc::test
