#pragma once

#include "AccountStore.h"
#include "LoginThrottle.h"
#include "PasswordHasher.h"
#include "ServerSettings.h"

#include "net/AccountStats.h"

#include <asio.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>

// Logins, registrations and statistics. Called on the io thread; hashing and the
// database run on one worker thread, whose results come back on the io thread.
class AccountService {
public:
    struct Outcome {
        bool accepted = false;
        std::int64_t accountId = 0;
        AccountStats stats;
    };
    using Reply = std::function<void(const Outcome&)>;
    using StatsReply = std::function<void(const AccountStats&)>;

    // Opens the database (throws std::runtime_error when it cannot).
    AccountService(asio::io_context& io, const ServerSettings& settings);
    ~AccountService();

    // An accepted account counts as logged in until logout(), but only if the
    // requester still lives when the answer is ready; reply is then called.
    void login(std::weak_ptr<const void> requester, const std::string& address, const std::string& username,
               const std::string& password, Reply reply);
    void registerAccount(std::weak_ptr<const void> requester, const std::string& address,
                         const std::string& username, const std::string& password, Reply reply);
    void logout(std::int64_t accountId);

    // Stores the result once committed, then calls committed with the new statistics.
    void recordSinglePlayerGame(std::int64_t accountId, sf::Int32 score, StatsReply committed);
    // Counts a versus match for both accounts in one transaction, then calls
    // committed with the new statistics of first and second.
    using PairReply = std::function<void(const AccountStats& first, const AccountStats& second)>;
    void recordVersusMatch(std::int64_t firstId, bool firstWon, std::int64_t secondId, bool secondWon,
                           PairReply committed);

    // So much work is queued that a client adding more is flooding us.
    bool isSwamped() const { return pendingJobs >= settings.maxPendingAccountJobs * 16; }

    // Finishes the queued work and closes the database.
    void shutdown();

private:
    template <typename Job> void runOnWorker(Job job);
    bool refuseWhenBusy(const Reply& reply);

    asio::io_context& io;
    const ServerSettings& settings;
    std::unique_ptr<AccountStore> store;
    std::unique_ptr<PasswordHasher> hasher;
    LoginThrottle throttle;
    std::unordered_set<std::int64_t> loggedIn;
    std::size_t pendingJobs = 0;
    asio::thread_pool worker{1};
};
