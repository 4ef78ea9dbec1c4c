#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_set>

class Session;

// Every open session, so the server can stop them all.
class SessionManager {
public:
    void add(const std::shared_ptr<Session>& session);
    void remove(const std::shared_ptr<Session>& session);
    void stopAll(const std::string& reason);
    std::size_t count() const { return sessions.size(); }

private:
    std::unordered_set<std::shared_ptr<Session>> sessions;
};
