// The saved report definitions of a company as the host program lists them
// (`vltjc report DIR --list`), for checks that print one: a check finds a
// definition by its kind and letter, never by a number the demo happened to
// give it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vlt::test {

struct ListedDefinition {
  std::string which;  // "saved", or "universal" (run with --universal)
  std::string limitId;
  std::string kind;
  std::string letter;
  std::string title;
};

// Throws std::runtime_error when the program fails or lists a malformed line.
std::vector<ListedDefinition> listedDefinitions(const std::string& program, const std::filesystem::path& company);

// Every listed definition of the kind and letter, in limit-ID order; throws
// when there is none.
std::vector<ListedDefinition> definitionsOf(const std::string& program, const std::filesystem::path& company,
                                            std::string_view kind, std::string_view letter);

}  // namespace vlt::test
