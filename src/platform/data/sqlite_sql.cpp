/*
 * Turns table descriptions and queries into SQLite statement text, and into short byte keys under
 * which finished statements can be found again. Statements for one table are simple templates over
 * the field list, so parameter numbers follow field order. Paged queries name their sources s0, s1
 * and so on by position, and every column reference relies on those aliases. selectPage and
 * countPage share pageSource, which numbers parameters as it writes them, so the order of its
 * steps is the order in which values must be bound.
 */
#include "platform/data/sqlite_sql.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <fmt/format.h>

namespace vlt::data::sqlite {

namespace {

// These are SQL literals, used both as column defaults and inside IFNULL, so text and blob need
// their quotes: '' and X''.
const char* defaultValue(const FieldDef& field) {
  switch (field.store()) {
    case StoreType::Integer:
      return "0";
    case StoreType::Real:
      return "0.0";
    case StoreType::Text:
      return "''";
    case StoreType::Blob:
      return "X''";
  }
  return "0";
}

// Columns come out in field order. An empty alias gives bare names, as the column list of an
// INSERT requires.
std::string columnList(const TableDef& table, std::string_view alias) {
  std::string out;
  for (const FieldDef& field : table.fields) {
    if (!out.empty()) out += ", ";
    if (!alias.empty()) out += fmt::format("{}.", alias);
    out += quotedName(field.name);
  }
  return out;
}

// The columns a query reads of one source, after its row position.
std::string sourceColumns(const JoinSource& source, std::size_t index) {
  const std::string alias = fmt::format("s{}", index);
  // An empty field list means all columns, not none. With fields {2, 0} of source 1 the result is
  // s1.rowid, then column 2, then column 0, in the order asked for.
  if (source.fields.empty()) return fmt::format("{}.rowid, {}", alias, columnList(*source.table, alias));
  std::string out = alias + ".rowid";
  for (int field : source.fields) out += fmt::format(", {}.{}", alias, quotedName(source.table->fields.at(field).name));
  return out;
}

// The zero a missing outer-joined row reads as: its buffer is cleared.
const char* blankOf(const JoinSource& source, int field) {
  if (field == kRowPosition) return "0";
  return defaultValue(source.table->fields.at(field));
}

std::string columnExpression(const Query& query, const ColumnRef& column, bool nocase) {
  const JoinSource& source = query.sources.at(column.source);
  std::string expression = column.field == kRowPosition
                               ? fmt::format("s{}.rowid", column.source)
                               : fmt::format("s{}.{}", column.source, quotedName(source.table->fields.at(column.field).name));
  // For a missing outer row the column is NULL, and a comparison with NULL is never true. IFNULL
  // lets conditions, seeks and ordering see the same zero or empty value as the cleared buffer.
  if (source.outer) expression = fmt::format("IFNULL({}, {})", expression, blankOf(source, column.field));
  if (nocase) expression += " COLLATE NOCASE";
  return expression;
}

// Keys are bytes: a leading control character keeps them apart from the
// plain SQL text other statements are cached under.
template <class Int>
void put(std::string& key, Int value) {
  // Sizes, flags and field numbers all widen to eight bytes, so neighbouring values in a key
  // cannot run into each other.
  const auto wide = static_cast<std::int64_t>(value);
  char bytes[sizeof wide];
  std::memcpy(bytes, &wide, sizeof wide);
  key.append(bytes, sizeof wide);
}

void put(std::string& key, const ColumnRef& column) {
  put(key, column.source);
  put(key, column.field);
}

}  // namespace

std::string queryKey(const Query& query) {
  // The letter after \x01 must not be a hex digit, or C++ would read it as part of the escape. Q
  // here and T in tableKey keep the two sorts of key apart.
  std::string key = "\x01Q";
  put(key, query.sources.size());
  for (const JoinSource& source : query.sources) {
    put(key, source.table->serial);
    put(key, source.outer);
    // Each list is preceded by its length. Without it, the end of one list and the start of the
    // next could give the same bytes for two different queries.
    put(key, source.on.size());
    for (std::size_t i = 0; i < source.on.size(); ++i) {
      put(key, source.on[i].first);
      put(key, source.on[i].second);
      put(key, source.onNoCase.at(i));
    }
    put(key, source.fields.size());
    for (int field : source.fields) put(key, field);
  }
  put(key, query.order.size());
  for (const OrderTerm& term : query.order) {
    put(key, term.column);
    put(key, term.descending);
    put(key, term.nocase);
  }
  put(key, query.orderKey);
  put(key, query.where.size());
  for (const Condition& condition : query.where) {
    put(key, condition.column);
    put(key, static_cast<int>(condition.op));
    // The number of values matters because an IN list writes one parameter per value: IN (?1, ?2)
    // and IN (?1, ?2, ?3) are different statements.
    put(key, condition.values.size());
    put(key, condition.nocase);
  }
  return key;
}

std::string tableKey(const TableDef& table, char kind) {
  std::string key = "\x01T";
  key += kind;
  put(key, table.serial);
  return key;
}

std::string highestKey(const TableDef& table, int field, const std::vector<int>& equal,
                       const std::vector<bool>& nocase) {
  std::string key = tableKey(table, 'H');
  put(key, field);
  // No count is needed here: the pairs come last and have a fixed width, so the key's length tells
  // how many there are.
  for (std::size_t i = 0; i < equal.size(); ++i) {
    put(key, equal[i]);
    put(key, nocase.at(i));
  }
  return key;
}

std::string quotedName(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    // A quote inside a name is doubled, so a"b becomes "a""b" and cannot end the identifier early.
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

std::string columnType(const FieldDef& field) {
  switch (field.store()) {
    case StoreType::Integer:
      return "INTEGER";
    case StoreType::Real:
      return "REAL";
    case StoreType::Text:
      return "TEXT";
    case StoreType::Blob:
      return "BLOB";
  }
  return "ANY";
}

// Used for new tables and for added columns alike. SQLite accepts a NOT NULL column in ALTER TABLE
// only with a default that is not NULL.
std::string columnDefinition(const FieldDef& field) {
  return fmt::format("{} {} NOT NULL DEFAULT {}", quotedName(field.name), columnType(field), defaultValue(field));
}

// An existing table is left as it is, even when its fields differ; new fields reach it through
// addColumn.
std::string createTable(const TableDef& table) {
  std::string columns;
  for (const FieldDef& field : table.fields) {
    if (!columns.empty()) columns += ", ";
    columns += columnDefinition(field);
  }
  return fmt::format("CREATE TABLE IF NOT EXISTS {} ({}) STRICT", quotedName(table.label), columns);
}

// Index names share one namespace across the whole database, so the label keeps equal key names of
// different tables apart. pageSource names indexes through this too.
std::string indexName(const TableDef& table, const KeyDef& key) { return table.label + "_" + key.name; }

std::string createIndex(const TableDef& table, const KeyDef& key) {
  std::string components;
  for (const KeyComponent& component : key.components) {
    if (!components.empty()) components += ", ";
    components += quotedName(table.fields.at(component.field).name);
    // COLLATE has to come before DESC in SQLite's grammar. Spacing and quoting count as well,
    // since this text is compared with the stored one.
    if (table.nocase(key, component)) components += " COLLATE NOCASE";
    if (component.descending) components += " DESC";
  }
  return fmt::format("CREATE {}INDEX {} ON {}({})", key.unique ? "UNIQUE " : "", quotedName(indexName(table, key)),
                     quotedName(table.label), components);
}

std::string addColumn(const TableDef& table, const FieldDef& field) {
  return fmt::format("ALTER TABLE {} ADD COLUMN {}", quotedName(table.label), columnDefinition(field));
}

std::string fillColumn(const TableDef& table, const FieldFill& fill) {
  std::string values;
  for (std::size_t v = 0; v < fill.whenIn.size(); ++v) values += fmt::format("{}?{}", v ? ", " : "", v + 1);
  const std::string from = quotedName(table.fields.at(fill.from).name);
  // Rows whose source field is zero are skipped, as the added column already holds its zero
  // default there. Two values give IN (?1, ?2).
  return fmt::format("UPDATE {} SET {} = {} WHERE {} <> 0 AND {} IN ({})", quotedName(table.label),
                     quotedName(table.fields.at(fill.field).name), from, from,
                     quotedName(table.fields.at(fill.when).name), values);
}

// The primary key allows one row per table and position, so a second plain insert for the same
// record fails.
std::string createHoldTable() {
  return fmt::format(
      "CREATE TABLE IF NOT EXISTS {} (tbl TEXT NOT NULL, pos INTEGER NOT NULL, session INTEGER NOT NULL, "
      "process INTEGER NOT NULL, since INTEGER NOT NULL, PRIMARY KEY (tbl, pos)) STRICT",
      kHoldTable);
}

// The rowid is not listed, so SQLite assigns the new record's position.
std::string insertRow(const TableDef& table) {
  std::string parameters;
  for (std::size_t i = 0; i < table.fields.size(); ++i) parameters += fmt::format("{}?{}", i ? ", " : "", i + 1);
  return fmt::format("INSERT INTO {} ({}) VALUES ({})", quotedName(table.label), columnList(table, ""), parameters);
}

std::string updateRow(const TableDef& table) {
  std::string assignments;
  for (std::size_t i = 0; i < table.fields.size(); ++i)
    assignments += fmt::format("{}{} = ?{}", i ? ", " : "", quotedName(table.fields[i].name), i + 1);
  // The position comes after the values, so field values take the same numbers as in insertRow:
  // with three fields they are ?1 to ?3 and the position is ?4.
  return fmt::format("UPDATE {} SET {} WHERE rowid = ?{}", quotedName(table.label), assignments, table.fields.size() + 1);
}

std::string deleteRow(const TableDef& table) {
  return fmt::format("DELETE FROM {} WHERE rowid = ?1", quotedName(table.label));
}

std::string selectRow(const TableDef& table) {
  return fmt::format("SELECT {} FROM {} WHERE rowid = ?1", columnList(table, ""), quotedName(table.label));
}

std::string countRows(const TableDef& table) { return fmt::format("SELECT COUNT(*) FROM {}", quotedName(table.label)); }

std::string highest(const TableDef& table, int field, const std::vector<int>& equal, const std::vector<bool>& nocase) {
  std::string where;
  for (std::size_t i = 0; i < equal.size(); ++i)
    where += fmt::format("{}{}{} = ?{}", i ? " AND " : " WHERE ", quotedName(table.fields.at(equal[i]).name),
                         nocase.at(i) ? " COLLATE NOCASE" : "", i + 1);
  // MAX over no rows is NULL; IFNULL turns that into 0.
  return fmt::format("SELECT IFNULL(MAX({}), 0) FROM {}{}", quotedName(table.fields.at(field).name), quotedName(table.label),
                     where);
}

namespace {

// " FROM ... WHERE ..." of a page: the tables, the conditions and the seek
// of `level`; `parameter` counts the numbered parameters it uses.
std::string pageSource(const Query& query, int level, bool inclusive, bool backward, int& parameter) {
  if (query.sources.empty()) throw std::logic_error("a query without a table");
  std::string out = fmt::format(" FROM {} AS s0", quotedName(query.sources[0].table->label));
  // INDEXED BY is a demand, not a hint: SQLite refuses the statement if the index is missing or
  // unusable. It is therefore written only when a condition names the first order column.
  if (query.orderKey >= 0 && !query.order.empty()) {
    const ColumnRef& leading = query.order.front().column;
    const bool held = std::any_of(query.where.begin(), query.where.end(), [&](const Condition& condition) {
      return condition.column.source == leading.source && condition.column.field == leading.field;
    });
    const TableDef& table = *query.sources[0].table;
    if (held) out += fmt::format(" INDEXED BY {}", quotedName(indexName(table, table.keys.at(query.orderKey))));
  }
  for (std::size_t s = 1; s < query.sources.size(); ++s) {
    const JoinSource& source = query.sources[s];
    out += fmt::format(" {}JOIN {} AS s{} ON ", source.outer ? "LEFT " : "", quotedName(source.table->label), s);
    // A join without column pairs still needs an ON expression; 1 is true for each pair of rows.
    if (source.on.empty()) out += "1";
    for (std::size_t i = 0; i < source.on.size(); ++i) {
      // The first of the pair is a column of another source, the second a field of this one. If
      // that other source is an outer join with no match, its column reads as zero or empty, and
      // this join looks for that value.
      const auto& [outer, field] = source.on[i];
      out += fmt::format("{}s{}.{} = {}{}", i ? " AND " : "", s, quotedName(source.table->fields.at(field).name),
                         columnExpression(query, outer, false), source.onNoCase.at(i) ? " COLLATE NOCASE" : "");
    }
  }

  std::vector<std::string> where;
  for (const Condition& condition : query.where) {
    const std::string column = columnExpression(query, condition.column, condition.nocase);
    // Each call takes the next number, so it must be called once per bound value and in binding
    // order.
    auto next = [&] { return fmt::format("?{}", ++parameter); };
    switch (condition.op) {
      case Op::Eq:
        where.push_back(fmt::format("{} = {}", column, next()));
        break;
      case Op::Ne:
        where.push_back(fmt::format("{} <> {}", column, next()));
        break;
      case Op::Lt:
        where.push_back(fmt::format("{} < {}", column, next()));
        break;
      case Op::Le:
        where.push_back(fmt::format("{} <= {}", column, next()));
        break;
      case Op::Gt:
        where.push_back(fmt::format("{} > {}", column, next()));
        break;
      case Op::Ge:
        where.push_back(fmt::format("{} >= {}", column, next()));
        break;
      case Op::Between: {
        // The low bound is numbered in its own statement because C++ leaves the evaluation order
        // of function arguments open; two calls inside format could swap the bounds.
        std::string low = next();
        where.push_back(fmt::format("{} BETWEEN {} AND {}", column, low, next()));
        break;
      }
      case Op::In: {
        // An empty list matches nothing, so the condition becomes the constant 0 and uses no
        // parameter.
        if (condition.values.empty()) {
          where.push_back("0");
          break;
        }
        std::string list;
        for (std::size_t i = 0; i < condition.values.size(); ++i) list += (i ? ", " : "") + next();
        where.push_back(fmt::format("{} IN ({})", column, list));
        break;
      }
    }
  }

  // With order A, B, both ascending, and one condition value, level 1 gives A = ?2 AND B > ?3, and
  // level 0 gives A > ?2. The two never overlap. Level -1 adds nothing.
  for (int i = 0; i <= level; ++i) {
    const OrderTerm& term = query.order.at(i);
    const std::string column = columnExpression(query, term.column, term.nocase);
    const std::string value = fmt::format("?{}", ++parameter);
    if (i < level) {
      where.push_back(fmt::format("{} = {}", column, value));
    } else {
      // Reading backward flips each term: an ascending term seeks with <, a descending one with >.
      // The ORDER BY in selectPage flips by the same rule, and the two must stay in step.
      const bool ascending = term.descending == backward;
      where.push_back(fmt::format("{} {}{} {}", column, ascending ? ">" : "<", inclusive ? "=" : "", value));
    }
  }
  if (!where.empty()) {
    out += " WHERE ";
    for (std::size_t i = 0; i < where.size(); ++i) out += (i ? " AND " : "") + where[i];
  }
  return out;
}

}  // namespace

std::string selectPage(const Query& query, int level, bool inclusive, bool backward) {
  if (query.sources.empty()) throw std::logic_error("a query without a table");
  std::string out = "SELECT ";
  for (std::size_t s = 0; s < query.sources.size(); ++s) {
    if (s) out += ", ";
    out += sourceColumns(query.sources[s], s);
  }
  int parameter = 0;
  out += pageSource(query, level, inclusive, backward, parameter);
  out += " ORDER BY ";
  for (std::size_t i = 0; i < query.order.size(); ++i) {
    const OrderTerm& term = query.order[i];
    out += fmt::format("{}{}{}", i ? ", " : "", columnExpression(query, term.column, term.nocase),
                       term.descending != backward ? " DESC" : "");
  }
  // The limit takes the number after all others: two Eq conditions and level 1 use ?1 to ?4, so
  // the limit is ?5.
  out += fmt::format(" LIMIT ?{}", ++parameter);
  return out;
}

// Direction still matters without an ORDER BY, because it decides which side of the seek value is
// counted.
std::string countPage(const Query& query, int level, bool inclusive, bool backward) {
  int parameter = 0;
  return "SELECT COUNT(*)" + pageSource(query, level, inclusive, backward, parameter);
}

}  // namespace vlt::data::sqlite
