/*
 * Keeps player accounts in one SQLite file through a single connection that this object owns. The
 * constructor opens the file, switches to WAL and full sync, creates the table if needed and
 * prepares every statement once. Each method then binds its values, steps a statement and resets
 * it through ResetOnExit so the statement can be used again. Writes that change statistics run
 * between BEGIN IMMEDIATE and COMMIT, and the new statistics are read back only after the commit
 * succeeds.
 */
#include "AccountStore.h"

#include <stdexcept>

namespace {
const char* const Schema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
    id            INTEGER PRIMARY KEY,
    user_name     TEXT    NOT NULL UNIQUE COLLATE NOCASE,
    password_hash TEXT    NOT NULL,
    high_score    INTEGER NOT NULL DEFAULT 0,
    games_played  INTEGER NOT NULL DEFAULT 0,
    games_won     INTEGER NOT NULL DEFAULT 0,
    single_games  INTEGER NOT NULL DEFAULT 0,
    created_at    TEXT    NOT NULL DEFAULT (datetime('now'))
);
)sql";

// The column order here is the order readStats reads, so the two must change together.
const char* const StatsColumns = "user_name, high_score, games_played, games_won, single_games";

// Reads the five statistic columns starting at index first. find passes 2 because id and
// password_hash come before them. The 64-bit integers are narrowed to sf::Int32.
AccountStats readStats(const SqliteStatement& row, int first) {
    AccountStats stats;
    stats.username = row.textColumn(first);
    stats.highScore = static_cast<sf::Int32>(row.integerColumn(first + 1));
    stats.gamesPlayed = static_cast<sf::Int32>(row.integerColumn(first + 2));
    stats.gamesWon = static_cast<sf::Int32>(row.integerColumn(first + 3));
    stats.spareStat = static_cast<sf::Int32>(row.integerColumn(first + 4));
    return stats;
}

// Resets a statement however the caller leaves.
struct ResetOnExit {
    SqliteStatement& statement;
    // Resetting lets the next call bind and step the same prepared statement again, even after an
    // early return.
    ~ResetOnExit() { statement.reset(); }
};
} // namespace

AccountStore::AccountStore(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // A failed open can still hand back a connection that carries the error text. Only a null
        // handle falls back to the fixed message.
        std::string message = database ? sqlite3_errmsg(database) : "out of memory";
        sqlite3_close(database);
        throw std::runtime_error("cannot open database " + path + ": " + message);
    }
    try {
        // Waits up to 5000 ms for a lock held by another connection instead of failing at once.
        sqlite3_busy_timeout(database, 5000);
        execute("PRAGMA journal_mode=WAL");
        // A confirmed registration must survive a power cut, not only a crash.
        execute("PRAGMA synchronous=FULL");
        // CREATE TABLE IF NOT EXISTS makes reopening an existing file harmless.
        execute(Schema);
        findByName = std::make_unique<SqliteStatement>(
            database, (std::string("SELECT id, password_hash, ") + StatsColumns + " FROM accounts WHERE user_name = ?1")
                          .c_str());
        // With the NOCASE unique name, a name that differs only in ASCII case hits the conflict,
        // inserts nothing and still finishes with SQLITE_DONE.
        insertAccount = std::make_unique<SqliteStatement>(
            database, "INSERT INTO accounts (user_name, password_hash) VALUES (?1, ?2) ON CONFLICT DO NOTHING");
        recordGame = std::make_unique<SqliteStatement>(
            database,
            "UPDATE accounts SET high_score = MAX(high_score, ?2), single_games = single_games + 1 WHERE id = ?1");
        recordVersus = std::make_unique<SqliteStatement>(
            database,
            "UPDATE accounts SET games_played = games_played + 1, games_won = games_won + ?2 WHERE id = ?1");
        statsById = std::make_unique<SqliteStatement>(
            database, (std::string("SELECT ") + StatsColumns + " FROM accounts WHERE id = ?1").c_str());
        // IMMEDIATE takes the write lock when the transaction begins rather than at the first
        // write.
        begin = std::make_unique<SqliteStatement>(database, "BEGIN IMMEDIATE");
        commit = std::make_unique<SqliteStatement>(database, "COMMIT");
        rollback = std::make_unique<SqliteStatement>(database, "ROLLBACK");
    } catch (...) {
        // The destructor does not run when a constructor throws, so the connection is closed here
        // before the exception moves on.
        sqlite3_close(database);
        throw;
    }
}

AccountStore::~AccountStore() {
    // Statements first: a connection with live statements does not close.
    findByName.reset();
    insertAccount.reset();
    recordGame.reset();
    recordVersus.reset();
    statsById.reset();
    begin.reset();
    commit.reset();
    rollback.reset();
    sqlite3_close(database);
}

void AccountStore::execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(database, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(std::string("database setup failed: ") + message);
    }
}

// Returns nullopt when no row matches the name.
std::optional<StoredAccount> AccountStore::find(const std::string& username) {
    ResetOnExit resetter{*findByName};
    findByName->bind(1, username);
    if (findByName->step() != SQLITE_ROW) return std::nullopt;
    StoredAccount account;
    account.id = findByName->integerColumn(0);
    account.passwordHash = findByName->textColumn(1);
    account.stats = readStats(*findByName, 2);
    return account;
}

AccountStore::Creation AccountStore::create(const std::string& username, const std::string& passwordHash) {
    Creation creation;
    {
        ResetOnExit resetter{*insertAccount};
        insertAccount->bind(1, username).bind(2, passwordHash);
        // Any step result other than SQLITE_DONE leaves result at its default, Failed.
        if (insertAccount->step() != SQLITE_DONE) return creation;
        // Zero changed rows after DONE means the conflict clause skipped the insert because the
        // name already exists.
        if (sqlite3_changes(database) == 0) {
            creation.result = CreateResult::NameTaken;
            return creation;
        }
    }
    // Outside a transaction the insert is committed once step() has returned.
    creation.account.id = sqlite3_last_insert_rowid(database);
    creation.account.passwordHash = passwordHash;
    creation.account.stats.username = username;
    creation.result = CreateResult::Created;
    return creation;
}

// All four statements are reset on every exit. commit is stepped only when the change succeeded,
// and a failed change or a failed commit is rolled back.
bool AccountStore::runInTransaction(SqliteStatement& change) {
    ResetOnExit resetBegin{*begin}, resetCommit{*commit}, resetRollback{*rollback}, resetChange{change};
    if (begin->step() != SQLITE_DONE) return false;
    if (change.step() != SQLITE_DONE || commit->step() != SQLITE_DONE) {
        rollback->step();
        return false;
    }
    return true;
}

std::optional<AccountStats> AccountStore::recordSinglePlayerGame(std::int64_t accountId, sf::Int32 score) {
    // The bound values stay on the statement until runInTransaction resets it. An unknown id
    // updates no row but still commits, and stats then returns nullopt.
    recordGame->bind(1, accountId).bind(2, static_cast<std::int64_t>(score));
    if (!runInTransaction(*recordGame)) return std::nullopt;
    return stats(accountId);
}

std::optional<std::pair<AccountStats, AccountStats>>
AccountStore::recordVersusMatch(std::int64_t firstId, bool firstWon, std::int64_t secondId, bool secondWon) {
    ResetOnExit resetBegin{*begin}, resetCommit{*commit}, resetRollback{*rollback};
    if (begin->step() != SQLITE_DONE) return std::nullopt;
    auto countFor = [this](std::int64_t id, bool won) {
        ResetOnExit resetter{*recordVersus};
        recordVersus->bind(1, id).bind(2, static_cast<std::int64_t>(won ? 1 : 0));
        // Requiring exactly one changed row makes an unknown id roll back both updates.
        return recordVersus->step() == SQLITE_DONE && sqlite3_changes(database) == 1;
    };
    if (!countFor(firstId, firstWon) || !countFor(secondId, secondWon) || commit->step() != SQLITE_DONE) {
        rollback->step();
        return std::nullopt;
    }
    auto first = stats(firstId);
    auto second = stats(secondId);
    if (!first || !second) return std::nullopt;
    return std::make_pair(*first, *second);
}

std::optional<AccountStats> AccountStore::stats(std::int64_t accountId) {
    ResetOnExit resetter{*statsById};
    statsById->bind(1, accountId);
    if (statsById->step() != SQLITE_ROW) return std::nullopt;
    return readStats(*statsById, 0);
}
