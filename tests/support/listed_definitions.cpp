/*
 * Runs the host program's list command and turns each line of its output into a record of five
 * tab-separated fields. definitionsOf() runs that listing anew on each call and filters it, so
 * both report trouble by throwing.
 */
#include "support/listed_definitions.h"

#include <sstream>
#include <stdexcept>

#include "platform/runtime/program.h"

namespace vlt::test {

std::vector<ListedDefinition> listedDefinitions(const std::string& program, const std::filesystem::path& company) {
  const Result<ProgramRun> ran = runProgram({program, "report", company.string(), "--list"});
  if (!ran) throw std::runtime_error(ran.error().message);
  if (ran->exitCode != 0) throw std::runtime_error("vltjc report --list failed: " + ran->output);
  std::vector<ListedDefinition> listed;
  std::istringstream lines(ran->output);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> cells;
    std::istringstream fields(line);
    for (std::string cell; std::getline(fields, cell, '\t');) cells.push_back(cell);
    // One bad line fails the whole listing, so a change in the program's output format shows up
    // here and not as a definition that cannot be found.
    if (cells.size() != 5 || (cells[0] != "saved" && cells[0] != "universal"))
      throw std::runtime_error("vltjc report --list wrote \"" + line + "\"");
    listed.push_back({cells[0], cells[1], cells[2], cells[3], cells[4]});
  }
  return listed;
}

std::vector<ListedDefinition> definitionsOf(const std::string& program, const std::filesystem::path& company,
                                            std::string_view kind, std::string_view letter) {
  std::vector<ListedDefinition> found;
  // Moving out of the list is fine because it is a temporary of this loop; matches keep the order
  // of the listing.
  for (ListedDefinition& definition : listedDefinitions(program, company))
    if (definition.which == "saved" && definition.kind == kind && definition.letter == letter) found.push_back(std::move(definition));
  if (found.empty())
    throw std::runtime_error("the company has no saved " + std::string(kind) + " definition " + std::string(letter));
  return found;
}

}  // namespace vlt::test
