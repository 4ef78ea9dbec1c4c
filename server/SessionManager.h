#pragma once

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

private:
    std::unordered_set<std::shared_ptr<Session>> sessions;
};
