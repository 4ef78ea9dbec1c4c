/*
 * Wraps one SQLite prepared statement. The constructor prepares it or throws, each bind returns
 * the statement so calls can chain, step runs it one row at a time, and reset makes it reusable.
 * The destructor finalizes it.
 */
#include "SqliteStatement.h"

#include <stdexcept>

SqliteStatement::SqliteStatement(sqlite3* database, const char* sql) {
    if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("could not prepare a statement: ") + sqlite3_errmsg(database));
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement); }

SqliteStatement& SqliteStatement::bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the string may be destroyed before
    // step runs.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value) {
    sqlite3_bind_int64(statement, index, value);
    return *this;
}

int SqliteStatement::step() { return sqlite3_step(statement); }

std::int64_t SqliteStatement::integerColumn(int index) const { return sqlite3_column_int64(statement, index); }

std::string SqliteStatement::textColumn(int index) const {
    const auto* text = sqlite3_column_text(statement, index);
    // A NULL column gives an empty string. The byte count keeps any embedded zero bytes.
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(statement, index)));
}

void SqliteStatement::reset() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}
