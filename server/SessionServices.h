#pragma once

class AccountService;
class GameService;
class SessionManager;

// The server-wide services a session talks to (a matchmaker joins them later).
struct SessionServices {
    AccountService& accounts;
    GameService& games;
    SessionManager& sessions;
};
