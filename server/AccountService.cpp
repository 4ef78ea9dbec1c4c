/*
 * Handles login, registration, logout and the storing of game results for the server's io thread.
 * Cheap checks such as name and password rules and the failed-login throttle run on the io thread
 * itself. Database lookups and password hashing are posted to a worker through runOnWorker, which
 * then posts a result handler back to the io thread. The set of logged-in accounts and the
 * throttle are touched only from the io thread. pendingJobs counts the round trips still open, and
 * refuseWhenBusy checks it before account work is queued.
 */
#include "AccountService.h"

#include "CredentialRules.h"
#include "ServerLog.h"

#include <optional>

AccountService::AccountService(asio::io_context& io, const ServerSettings& settings)
    : io(io), settings(settings), store(std::make_unique<AccountStore>(settings.databasePath)),
      hasher(std::make_unique<PasswordHasher>()),
      throttle(settings.throttleFailures, settings.throttleWindow, settings.throttleBlock) {}

AccountService::~AccountService() { shutdown(); }

void AccountService::shutdown() {
    // Joining the worker lets every queued job finish before the store they use is destroyed.
    worker.join();
    store.reset();
}

// Runs job() on the worker, then its result handler on the io thread. The work guard
// keeps the io loop running until the result is back, so shutdown finishes the work.
template <typename Job> void AccountService::runOnWorker(Job job) {
    ++pendingJobs;
    // The work guard is captured into the job, so io keeps running until the result handler has
    // been posted.
    asio::post(worker, [this, job = std::move(job), guard = asio::make_work_guard(io)]() mutable {
        auto onIoThread = job();
        asio::post(io, [this, onIoThread = std::move(onIoThread)]() mutable {
            // pendingJobs is raised on the calling thread and lowered here on the io thread, once
            // the result is back.
            --pendingJobs;
            onIoThread();
        });
    });
}

bool AccountService::refuseWhenBusy(const Reply& reply) {
    // Refuses once the waiting jobs reach the limit. With a limit of 32, the 33rd concurrent
    // request is answered at once with a refusal.
    if (pendingJobs < settings.maxPendingAccountJobs) return false;
    ServerLog::line("account request refused: too many waiting");
    reply(Outcome{});
    return true;
}

void AccountService::login(std::weak_ptr<const void> requester, const std::string& address,
                           const std::string& username, const std::string& password, Reply reply) {
    const auto now = LoginThrottle::Clock::now();
    // A blocked address is refused before the name or password is even looked at.
    if (throttle.isBlocked(address, now)) {
        ServerLog::line("login refused from " + address + ": too many failed attempts");
        reply(Outcome{});
        return;
    }
    if (!credentials::isValidUsername(username) || !credentials::isValidPassword(password)) {
        // A malformed name or password also counts as a failed attempt against the address.
        throttle.recordFailure(address, now);
        ServerLog::line("login refused from " + address + ": malformed name or password");
        reply(Outcome{});
        return;
    }
    if (refuseWhenBusy(reply)) return;

    runOnWorker([this, requester, address, username, password, reply = std::move(reply)]() {
        std::optional<StoredAccount> account = store->find(username);
        bool passwordMatches = false;
        if (account)
            passwordMatches = hasher->verify(account->passwordHash, password);
        else
            hasher->verifyAgainstDummy(password);
        // This handler runs on the io thread, where the throttle and loggedIn may be changed.
        return [this, requester, address, username, reply, account, passwordMatches]() {
            if (!account || !passwordMatches) {
                throttle.recordFailure(address, LoginThrottle::Clock::now());
                // An unknown name may be a mistyped password: keep it out of the log.
                ServerLog::line(account ? "login refused for " + account->stats.username + " from " + address +
                                              ": wrong password"
                                        : "login refused from " + address + ": unknown user name");
                reply(Outcome{});
                return;
            }
            // If the requester is gone, a correct login neither answers nor marks the account as
            // logged in.
            if (requester.expired()) return;
            // One session per account: a second correct login is refused while the first is
            // recorded in loggedIn.
            if (loggedIn.count(account->id)) {
                ServerLog::line("login refused for " + account->stats.username + " from " + address +
                                ": already logged in elsewhere");
                reply(Outcome{});
                return;
            }
            loggedIn.insert(account->id);
            ServerLog::line("login " + account->stats.username + " from " + address);
            reply(Outcome{true, account->id, account->stats});
        };
    });
}

void AccountService::registerAccount(std::weak_ptr<const void> requester, const std::string& address,
                                     const std::string& username, const std::string& password, Reply reply) {
    // Registration does not go through the login throttle. Only the name and password rules are
    // checked here.
    if (!credentials::isValidUsername(username) || !credentials::isValidPassword(password)) {
        ServerLog::line("registration refused from " + address + ": malformed name or password");
        reply(Outcome{});
        return;
    }
    if (refuseWhenBusy(reply)) return;

    runOnWorker([this, requester, address, username, password, reply = std::move(reply)]() {
        AccountStore::Creation creation;
        // If hashing yields nothing, creation keeps its default value, and the handler logs any
        // result other than Created or NameTaken as a database error.
        if (auto hash = hasher->hash(password)) creation = store->create(username, *hash);
        return [this, requester, address, username, reply, creation]() {
            if (creation.result != AccountStore::CreateResult::Created) {
                ServerLog::line("registration refused for " + username + " from " + address +
                                (creation.result == AccountStore::CreateResult::NameTaken ? ": name taken"
                                                                                           : ": database error"));
                reply(Outcome{});
                return;
            }
            ServerLog::line("registered " + username + " from " + address);
            // The account is already stored at this point. Only the automatic login is skipped
            // when the requester has gone.
            if (requester.expired()) return;
            loggedIn.insert(creation.account.id);
            ServerLog::line("login " + username + " from " + address);
            reply(Outcome{true, creation.account.id, creation.account.stats});
        };
    });
}

// Erasing an id that is not logged in does nothing.
void AccountService::logout(std::int64_t accountId) { loggedIn.erase(accountId); }

// The callback runs on the io thread and only when the store returns stats. A failure is logged
// instead.
void AccountService::recordSinglePlayerGame(std::int64_t accountId, sf::Int32 score, StatsReply committed) {
    runOnWorker([this, accountId, score, committed = std::move(committed)]() {
        std::optional<AccountStats> stats = store->recordSinglePlayerGame(accountId, score);
        return [accountId, stats, committed]() {
            if (!stats) {
                ServerLog::line("could not store a game result for account " + std::to_string(accountId));
                return;
            }
            committed(*stats);
        };
    });
}

// Both players' results go to the store in one call. committed receives the two updated stats in
// the same first/second order.
void AccountService::recordVersusMatch(std::int64_t firstId, bool firstWon, std::int64_t secondId, bool secondWon,
                                       PairReply committed) {
    runOnWorker([this, firstId, firstWon, secondId, secondWon, committed = std::move(committed)]() {
        auto stats = store->recordVersusMatch(firstId, firstWon, secondId, secondWon);
        return [firstId, secondId, stats, committed]() {
            if (!stats) {
                ServerLog::line("could not store a versus result for accounts " + std::to_string(firstId) + " and " +
                                std::to_string(secondId));
                return;
            }
            committed(stats->first, stats->second);
        };
    });
}
