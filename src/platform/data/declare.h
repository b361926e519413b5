// How a table of the suite is declared, once, in C++.
//
// A table header lists its fields and keys as two X-macros and hands them to
// VLT_TABLE; the matching source file hands the same macros to
// VLT_TABLE_DEFINE. From that one list come:
//   - the record struct (`JCCostRecord`), one member per field, typed by the
//     column types below (STRING<10> is a Text<10>, DECIMAL<15,2> a
//     DecimalField<15,2>, ...);
//   - the table description (`JCCostTable::def()`): label, prefix, fields with
//     kind, width and places, keys with components and options, from which the
//     store builds its schema and indexes;
//   - the file manager of each thread (`JCCost`), a File<JCCostTable> holding
//     that thread's record buffer, with the keys as members
//     (`JCCost.KEYRECORDID`);
//   - the buffer itself under the table's prefix (`JCC.CurrentBudget`), a
//     per-thread reference to the file manager's record.
// VLT_ALIAS declares a second file manager and buffer over the same table
// (`JCHEADERALIAS` / `JCH1`), independent of the first.
//
// Example:
/*
  #define VLT_JCCOST_FIELDS(FIELD)            \
    FIELD(JobID, STRING<10>)                  \
    FIELD(CurrentBudget, DECIMAL<15, 2>)
  #define VLT_JCCOST_KEYS(KEY)                                \
    KEY(KEYRECORDID, "RecordID", Unique)                      \
    KEY(KEYJOBCODETYPE, "JobID,EntryMask", Duplicates | NoCase)
  VLT_TABLE(JCCost, JCC, VLT_JCCOST_FIELDS, VLT_JCCOST_KEYS)
*/
// Key components are field names separated by commas; a leading "-" makes a
// component descending. Options: Unique or Duplicates, NoCase (text
// components compare without regard to case), AutoNumber (the last component
// is numbered by the file manager on insert).
#pragma once

#include "platform/data/columns.h"
#include "platform/data/file.h"
#include "platform/data/schema.h"

// ---- the macros ------------------------------------------------------------

#define VLT_DATA_MEMBER_(name, ...) __VA_ARGS__ name{};
#define VLT_DATA_DESCRIBE_(name, ...) .field(#name, &Record::name)
#define VLT_DATA_KEY_INDEX_(name, components, options) name,
#define VLT_DATA_KEY_MEMBER_(name, components, options) \
  static constexpr ::vlt::data::KeyRef<Table> name{KeyIndex::name};
#define VLT_DATA_KEY_DESCRIBE_(name, components, options) .key(#name, components, options)

// The numbered 40-character fields of the user-defined values a master
// file's record carries (UD1 to UD15, or UD1 to UD10) and of their captions
// (U1 to U15), named in their place in a field list:
// `FIELD(Aging5, DECIMAL<15, 2>) VLT_TEXT40_FIELDS_15(FIELD, UD)`.
#define VLT_TEXT40_FIELDS_10(FIELD, P)                                                                \
  FIELD(P##1, STRING<40>) FIELD(P##2, STRING<40>) FIELD(P##3, STRING<40>) FIELD(P##4, STRING<40>)     \
  FIELD(P##5, STRING<40>) FIELD(P##6, STRING<40>) FIELD(P##7, STRING<40>) FIELD(P##8, STRING<40>)     \
  FIELD(P##9, STRING<40>) FIELD(P##10, STRING<40>)
#define VLT_TEXT40_FIELDS_15(FIELD, P)                                                                \
  VLT_TEXT40_FIELDS_10(FIELD, P)                                                                      \
  FIELD(P##11, STRING<40>) FIELD(P##12, STRING<40>) FIELD(P##13, STRING<40>) FIELD(P##14, STRING<40>) \
  FIELD(P##15, STRING<40>)

// In the table's header.
#define VLT_TABLE(Label, Prefix, FIELDS, KEYS) VLT_TABLE_AS(Label, Label, Prefix, FIELDS, KEYS)

// A table whose label is also its prefix (JCCOH, JCCOD): the buffer keeps the
// name the code reads fields through (JCCOH.Status), and the file manager is
// named as the framework's own file-manager objects are (Access_JCCOH).
#define VLT_TABLE_AS(Label, FileName, Prefix, FIELDS, KEYS)                     \
  struct Label##Record {                                                       \
    FIELDS(VLT_DATA_MEMBER_)                                                   \
  };                                                                           \
  struct Label##Table {                                                        \
    using Record = Label##Record;                                              \
    struct KeyIndex {                                                          \
      enum : int { KEYS(VLT_DATA_KEY_INDEX_) };                                \
    };                                                                         \
    static const ::vlt::data::TableDef& def();                                 \
  };                                                                           \
  class Label##File : public ::vlt::data::File<Label##Table> {                 \
   public:                                                                     \
    using Table = Label##Table;                                                \
    using KeyIndex = Label##Table::KeyIndex;                                   \
    using ::vlt::data::File<Label##Table>::File;                               \
    KEYS(VLT_DATA_KEY_MEMBER_)                                                 \
  };                                                                           \
  extern thread_local Label##File FileName;                                    \
  extern thread_local Label##Record& Prefix;

// In the table's source file.
#define VLT_TABLE_DEFINE(Label, Prefix, FIELDS, KEYS) \
  VLT_TABLE_DEFINE_AS(Label, Label, Prefix, FIELDS, KEYS)
#define VLT_TABLE_DEFINE_AS(Label, FileName, Prefix, FIELDS, KEYS)              \
  VLT_TABLE_DEFINE_FILLED_AS(Label, FileName, Prefix, FIELDS, KEYS, )
// FILLS: builder calls .fill(...) for fields that take a stored value once.
#define VLT_TABLE_DEFINE_FILLED(Label, Prefix, FIELDS, KEYS, FILLS) \
  VLT_TABLE_DEFINE_FILLED_AS(Label, Label, Prefix, FIELDS, KEYS, FILLS)
#define VLT_TABLE_DEFINE_FILLED_AS(Label, FileName, Prefix, FIELDS, KEYS, FILLS) \
  const ::vlt::data::TableDef& Label##Table::def() {                           \
    using Record = Label##Record;                                              \
    using namespace ::vlt::data::key_options;                                  \
    static const ::vlt::data::TableDef table =                                 \
        ::vlt::data::TableBuilder<Record>(#Label, #Prefix)                     \
            FIELDS(VLT_DATA_DESCRIBE_) KEYS(VLT_DATA_KEY_DESCRIBE_) FILLS      \
                .build();                                                      \
    return table;                                                              \
  }                                                                            \
  thread_local Label##File FileName{#Label};                                   \
  thread_local Label##Record& Prefix = FileName.record;

// A second buffer over the same table, e.g. VLT_ALIAS(JCHEADERALIAS, JCH1, JCHeader).
#define VLT_ALIAS(AliasName, Prefix, Label) \
  extern thread_local Label##File AliasName;  \
  extern thread_local Label##Record& Prefix;
#define VLT_ALIAS_DEFINE(AliasName, Prefix, Label) \
  thread_local Label##File AliasName{#AliasName};    \
  thread_local Label##Record& Prefix = AliasName.record;
