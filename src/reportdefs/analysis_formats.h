// The report formats of an analysis definition: the one-letter code a
// definition keeps in JCL.ANALYSISTYPE, the text of its button in the
// definition form, the report procedure it prints and the server that runs
// it.
//
// Letters are case-sensitive: "D" is the purchase-order review and "d" the
// same review with quantities. The definitions list and form send the
// letters of the first server to JCANALYSISSERVER and every other letter to
// JCANALYSISSERVER2; "P" is run by both.
#pragma once

#include <span>
#include <string_view>

namespace vltjc {

enum class AnalysisServer { First, Second };  // JCANALYSISSERVER, JCANALYSISSERVER2

struct AnalysisFormat {
  char letter;
  std::string_view buttonText;
  std::string_view report;  // the report procedure's name
  AnalysisServer server;    // the server the list and the form call for it
};

// In the order of the form's buttons.
std::span<const AnalysisFormat> analysisFormats();
// nullptr for a letter that names no report format.
const AnalysisFormat* analysisFormat(char letter);
// Whether the server lists the letter among those it runs.
bool serverRuns(AnalysisServer server, char letter);

}  // namespace vltjc
