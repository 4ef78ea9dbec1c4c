#pragma once

#include "SqliteStatement.h"

#include "net/AccountStats.h"

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

struct StoredAccount {
    std::int64_t id = 0;
    std::string passwordHash;
    AccountStats stats;
};

// The accounts in one SQLite file (WAL mode). Every method returns only after its
// write is committed. Not thread-safe: the server uses it from its worker thread only.
class AccountStore {
public:
    enum class CreateResult { Created, NameTaken, Failed };
    struct Creation {
        CreateResult result = CreateResult::Failed;
        StoredAccount account;
    };

    // Opens or creates the file; throws std::runtime_error when it cannot.
    explicit AccountStore(const std::string& path);
    ~AccountStore();
    AccountStore(const AccountStore&) = delete;
    AccountStore& operator=(const AccountStore&) = delete;

    // Names match regardless of (ASCII) letter case.
    std::optional<StoredAccount> find(const std::string& username);
    Creation create(const std::string& username, const std::string& passwordHash);
    // Counts a finished single-player game and keeps the score if it beats the best.
    std::optional<AccountStats> recordSinglePlayerGame(std::int64_t accountId, sf::Int32 score);
    // Counts one versus match for both players in a single transaction: both rows
    // change or neither does. Returns the new statistics of first and second.
    std::optional<std::pair<AccountStats, AccountStats>> recordVersusMatch(std::int64_t firstId, bool firstWon,
                                                                           std::int64_t secondId, bool secondWon);
    std::optional<AccountStats> stats(std::int64_t accountId);

private:
    void execute(const char* sql);
    bool runInTransaction(SqliteStatement& change);

    sqlite3* database = nullptr;
    std::unique_ptr<SqliteStatement> findByName;
    std::unique_ptr<SqliteStatement> insertAccount;
    std::unique_ptr<SqliteStatement> recordGame;
    std::unique_ptr<SqliteStatement> recordVersus;
    std::unique_ptr<SqliteStatement> statsById;
    std::unique_ptr<SqliteStatement> begin;
    std::unique_ptr<SqliteStatement> commit;
    std::unique_ptr<SqliteStatement> rollback;
};
