// The notes of ledger lines: a line's note is the first Notes row (by date)
// whose EntityTable is "GLTrans" and whose EntityID is the line's reference
// number written as a plain number.
//
// A listing asks for the note of every line it prints, and few lines have
// one: the lines that may are learnt from one read of the ledger's notes
// when the first is asked for, and only those are looked up. A listing runs
// on one state of the company (ReadSnapshot), so what was learnt holds for
// the run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>

#include "platform/data/tables/sys.h"

namespace vltjc::detail_listing {

class LedgerNotes {
 public:
  std::optional<vlt::tables::NotesRecord> of(std::uint32_t recordId);

 private:
  std::optional<std::unordered_set<std::string>> noted_;  // EntityIDs of the ledger's notes
};

}  // namespace vltjc::detail_listing
