#pragma once

class AccountService;
class GameService;
class Matchmaker;
class SessionManager;

// The server-wide services a session talks to.
struct SessionServices {
    AccountService& accounts;
    GameService& games;
    SessionManager& sessions;
    Matchmaker& matchmaker;
};
