// The report forms the user designs: for each, the data it offers a layout.
//
// A member is data, not code: its report type, its view (a primary table and
// the tables joined under it by key, every join an outer join), the tables
// it opens, images and counts, the names it binds in binding order and the
// field dictionary that the designer shows. The dictionary text is the
// frame's own format: entries of five fields (caption, icon, level, name,
// picture), each field followed by "|".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/data/file.h"
#include "platform/data/schema.h"
#include "platform/kits/report_builder/bind_scope.h"

namespace vlt::forms {

struct FormField {
  const data::TableDef* table = nullptr;
  std::string name;     // without the prefix
  std::string label;
  std::string picture;
  std::string bound() const { return table->prefix + ":" + name; }
};

struct FormTable {
  const data::TableDef* table = nullptr;
  int icon = 2;
  int depth = 1;            // 1 the primary table, 2 joined to it, ...; outside the view 1
  std::string joinKey;      // the joined table's key, e.g. "KEYJOBID"; empty for the primary table
  std::string linkedOn;     // the field of the table above, e.g. "JCCOH:JobID"
  std::vector<FormField> fields;
};

struct FormValue {
  std::string name;  // CompanyName, PrintChangeOrder, ...
  std::string label;
  std::string picture;
  ValueKind kind = ValueKind::Text;
  int size = 0;
  int places = 0;
};

struct FormMember {
  std::string type;  // also the procedure's name
  std::vector<FormTable> view;    // in tree order
  std::vector<FormTable> others;  // bound outside the view (Systems)
  std::vector<FormValue> values;  // under "@Data"
  std::vector<std::string> bindingOrder;  // table labels, in the order their fields are bound; values follow
  std::vector<std::string> opened;        // tables opened in print mode, in order
  std::vector<std::string> imaged;        // tables whose record images the run keeps, in order
  std::string counted;                    // the table whose record count shows progress
  bool previewQuestion = false;
  bool readsSystems = false;
  // The field of the view's primary table that names each row's job; empty
  // for a form over no job's records (the cost code dictionary). A user
  // restricted to the jobs he manages gets those jobs' rows alone.
  std::string jobField;
};

struct DictionaryEntry {
  std::string caption;
  int icon = 0;
  int level = 0;
  std::string name;
  std::string picture;
  friend bool operator==(const DictionaryEntry&, const DictionaryEntry&) = default;
};

// The nine members, by report type; nullptr for a type that is none of them.
const FormMember* formMember(std::string_view type);
const std::vector<const FormMember*>& formMembers();

std::vector<DictionaryEntry> dictionaryEntries(const FormMember& member);
std::string dictionaryText(const FormMember& member);
// Splits a dictionary text back into its entries; an incomplete entry is an error.
Result<std::vector<DictionaryEntry>> parseDictionary(std::string_view text);

// This thread's file manager and record buffer of a member's table.
struct MemberTable {
  data::FileBase& file;
  void* record;
};
MemberTable memberTable(const data::TableDef& def);
// The member's table of that label, in its view or outside it; nullptr when none.
const FormTable* memberTableNamed(const FormMember& member, std::string_view label);

// Every bound name, in binding order.
std::vector<std::string> boundNames(const FormMember& member);
// Binds the member's names to this thread's record buffers and its values.
void bindMember(const FormMember& member, report_builder::BindScope& scope);

}  // namespace vlt::forms
