#pragma once

// Fixed identifiers of the registered pages; buttons carry them as plain ints,
// and an id outside this table (18) marks a button the page handles itself.
enum ScreenId : int {
    LoginScreenId = 0,
    RegisterScreenId = 1,
    HomeScreenId = 2,
    ProfileScreenId = 3,
    GameScreenId = 5,
    ResultScreenId = 6,
    OfflineResultScreenId = 9,
    CloseScreenId = 10,
    OfflineCloseScreenId = 11,
    MultiplayerScreenId = 12,
    NetworkedSinglePlayerId = 13,
    QueueScreenId = 14,
    NotificationScreenId = 15,
    InstructionScreenId = 16,
    MultiplayerResultScreenId = 17,
};

// A target that is never opened: the page reacts to the button itself.
constexpr int UnopenedScreen = 18;
