// The SQL text of the SQLite store, built from table descriptions and
// queries.
//
// A table is a STRICT table named by its label, one NOT NULL column per field
// with a zero or empty default (so a column added later fills old rows), and
// the implicit rowid as the record's position. Each key is an index named
// <label>_<key>, UNIQUE for unique keys, with COLLATE NOCASE on the text
// components of case-insensitive keys and DESC on descending components.
// Values never appear in the text: every value is a numbered parameter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/data/backend.h"
#include "platform/data/schema.h"

namespace vlt::data::sqlite {

inline constexpr const char* kHoldTable = "vlt_holds";

std::string quotedName(std::string_view name);
std::string columnType(const FieldDef& field);
std::string columnDefinition(const FieldDef& field);

std::string createTable(const TableDef& table);
std::string indexName(const TableDef& table, const KeyDef& key);
// As SQLite keeps it in its schema, so a stored index can be compared.
std::string createIndex(const TableDef& table, const KeyDef& key);
std::string addColumn(const TableDef& table, const FieldDef& field);
// The one-time fill of an added field; the `whenIn` values are ?1..?n.
std::string fillColumn(const TableDef& table, const FieldFill& fill);
std::string createHoldTable();

std::string insertRow(const TableDef& table);
std::string updateRow(const TableDef& table);  // values ?1..?n, position ?n+1
std::string deleteRow(const TableDef& table);
std::string selectRow(const TableDef& table);  // position ?1
std::string countRows(const TableDef& table);
std::string highest(const TableDef& table, int field, const std::vector<int>& equal, const std::vector<bool>& nocase);

// A page of a query. Parameters: the conditions' values in order, then the
// seek values (level + 1 of them, none when level is -1), then the limit.
// Level i reads the rows whose first i order terms equal the seek values and
// whose term i comes after its seek value (or is equal too, when inclusive).
// A query held to a range of its order key (Query::orderKey) names that
// key's index, so the planner never trades the index order for a sort.
std::string selectPage(const Query& query, int level, bool inclusive, bool backward);
// How many rows that page would hold without its limit; the same
// parameters but the limit.
std::string countPage(const Query& query, int level, bool inclusive, bool backward);

// A short key that tells apart any two queries whose pages differ in text:
// it holds every input of selectPage except the shape of the page (level,
// inclusive, direction) and the values, which are parameters. Statements
// are found again under it without building their text.
std::string queryKey(const Query& query);
// The same for the statements of one table, of one kind ('I' insert, 'U'
// update, 'D' delete, 'R' one row, 'C' count) and of highest().
std::string tableKey(const TableDef& table, char kind);
std::string highestKey(const TableDef& table, int field, const std::vector<int>& equal, const std::vector<bool>& nocase);

}  // namespace vlt::data::sqlite
