/*
 * Holds a shared pointer to each open session so stopAll can reach every one; sessions leave the
 * set through remove.
 */
#include "SessionManager.h"

#include "Session.h"

#include <vector>

void SessionManager::add(const std::shared_ptr<Session>& session) { sessions.insert(session); }

void SessionManager::remove(const std::shared_ptr<Session>& session) { sessions.erase(session); }

void SessionManager::stopAll(const std::string& reason) {
    // Stopping a session removes it from the set.
    std::vector<std::shared_ptr<Session>> open(sessions.begin(), sessions.end());
    for (auto& session : open) session->stop(reason);
    sessions.clear();
}
