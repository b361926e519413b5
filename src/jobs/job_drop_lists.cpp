/*
 * Keeps values typed into a job on offer as later choices by storing them as DropList rows under
 * their list's name. Reading and adding share walkList, which steps through the rows of one name
 * and leaves each in the DPL buffer. AddJobDropListValues passes six job fields to
 * AddDropListValue, which walks the list first and inserts only what it did not find.
 */
#include "jobs/job_drop_lists.h"

#include "platform/data/tables/sys.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"

namespace vltjc {

using vlt::tables::DPL;
using vlt::tables::DropList;
using vlt::tables::DropListFile;

namespace {

// Walks the rows stored under the name (the key ignores case; the name must
// match exactly) and hands each value to `take` until it answers false.
template <class Take>
void walkList(const std::string& name, Take take) {
  if (DropList.ensureOpen() != 0) return;
  DropList.clear();
  DPL.FieldName = name;
  if (DropList.setFrom(DropListFile::KEYFIELDNAME) != 0) return;
  while (DropList.next() == 0) {
    if (vlt::upper(vlt::clip(DPL.FieldName.str())) != vlt::upper(name)) break;
    // A name that differs only in case sorts among the wanted rows, so it is passed over without
    // ending the walk.
    if (vlt::clip(DPL.FieldName.str()) != name) continue;
    if (!take(vlt::clip(DPL.StringVal.str()))) return;
  }
}

void sayFailed(const char* action) {
  vlt::ui::Message(vlt::errorText() + action, "", vlt::ui::Icon::Exclamation);
}

}  // namespace

std::vector<std::string> dropListValues(std::string_view listName) {
  std::vector<std::string> values;
  walkList(vlt::clip(vlt::Text<20>(listName).str()), [&](const std::string& value) {
    values.push_back(value);
    return true;
  });
  return values;
}

void AddDropListValue(std::string_view listName, std::string_view value) {
  const std::string name = vlt::clip(vlt::Text<20>(listName).str());
  // Cut before comparing, because the table holds 30 characters: a 35-character value would never
  // match its own row and would be inserted again at each call.
  const std::string wanted = vlt::clip(vlt::Text<30>(value).str());
  bool offered = false;
  walkList(name, [&](const std::string& stored) {
    offered = stored == wanted;
    return !offered;
  });
  if (offered || DropList.ensureOpen() != 0) return;
  // The walk leaves the last row it read in DPL, so the buffer is emptied before the new row is
  // filled in.
  DropList.clear();
  DPL.FieldName = name;
  DPL.StringVal = wanted;
  DPL.UserID = vlt::suite::USERID().str();
  DPL.Date = vlt::today();
  // The record number comes with the insert: no row exists half made.
  if (DropList.insert() != 0) sayFailed(" Inserting DropList");
}

void AddJobDropListValues(const vlt::tables::JCHeaderRecord& job) {
  const std::pair<const char*, std::string> offered[] = {
      {"JCH Const Class", job.ConstructionClass.str()}, {"JCH Salesman", job.Salesman.str()},
      {"JCH Foreman", job.Foreman.str()},                {"JCH Governing Region", job.GoverningRegion.str()},
      {"JCH County", job.County.str()},                  {"JCH Classification", job.Classification.str()}};
  for (const auto& [name, value] : offered)
    if (!vlt::clip(value).empty()) AddDropListValue(name, value);
}

}  // namespace vltjc
