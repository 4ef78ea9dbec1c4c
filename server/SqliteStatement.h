#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

// One prepared statement, reset after each use so it can be run again.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* database, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& bind(int index, const std::string& text);
    SqliteStatement& bind(int index, std::int64_t value);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    std::int64_t integerColumn(int index) const;
    std::string textColumn(int index) const;
    // Clears bindings too: a password hash must not linger in a statement.
    void reset();

private:
    sqlite3_stmt* statement = nullptr;
};
