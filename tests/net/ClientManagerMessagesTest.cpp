/*
 * Feeds messages from a scripted server into the client's inbox and checks what each update
 * applies. The receiving thread only queues messages and update applies one per call, so tests
 * wait with deliver or waitForInbox and then count updates to control how many are applied.
 * Covered are game states in single and versus play, end-of-game messages, stats, the opponent
 * name, unknown codes, and how versus pairing is left or restarted.
 */
#include "net/ClientManagerFixture.h"

namespace {
// Appends the value as four big-endian bytes, the way SFML packets write 32-bit integers; 1500
// becomes 0, 0, 5, 220.
void putInt(ScriptedServer::Bytes& raw, sf::Int32 value) {
    auto v = static_cast<sf::Uint32>(value);
    for (int shift = 24; shift >= 0; shift -= 8) raw.push_back(static_cast<unsigned char>(v >> shift));
}
} // namespace

using ClientMessages = ClientManagerTest;

TEST_F(ClientMessages, AppliesOneMessagePerFrameInArrivalOrder) {
    ScriptedServer server;
    connectTo(server);
    // Both states are queued before the first update, so the checks below show one update applies
    // only the first.
    deliver(server, {protocol::gameState(stateWithScore(10)), protocol::gameState(stateWithScore(20))});

    ConsoleCapture console;
    client->update();
    EXPECT_EQ(client->playerOne.score, 10);
    EXPECT_TRUE(client->newState);
    EXPECT_EQ(inboxSize(), 1u);

    // Clearing the flag shows the second update sets it again by itself.
    client->newState = false;
    client->update();
    EXPECT_EQ(client->playerOne.score, 20);
    EXPECT_TRUE(client->newState);
    EXPECT_EQ(inboxSize(), 0u);
    EXPECT_NE(console.text().find("were updating the gso \n"), std::string::npos);
}

TEST_F(ClientMessages, ReadsTheBoardInWireOrderBottomRowFirst) {
    ScriptedServer server;
    connectTo(server);
    // Hand-built GameState: score 0, cursor (3, 9), state 7, spare 0,
    // multiplier 4, chainCount 2, not held, countdown 1500, not risen.
    ScriptedServer::Bytes raw;
    // The first int is the message code, as with the StatsUpdate code written further down; the
    // rest follow the comment above.
    for (sf::Int32 value : {3, 0, 3, 9, 7, 0, 4, 2}) putInt(raw, value);
    raw.push_back(0);
    putInt(raw, 1500);
    raw.push_back(0);
    for (int column = 0; column < 8; ++column) putInt(raw, 0);
    // 160 cells fill 20 rows of 8 columns; cell 0 lands in board[0][0] and cell 159 in
    // board[19][7], so the wire fills row 0 first.
    for (int cell = 0; cell < 160; ++cell) putInt(raw, cell == 0 ? 5 : cell == 159 ? 1 : 0);
    putInt(raw, 0);                                     // extraRows
    for (sf::Int32 value : {1, 2, 6}) putInt(raw, value); // one cleared cell: row 2, column 6
    putInt(raw, 0);                                     // extraCells
    server.sendFrame(raw);
    waitForInbox(1);

    client->update();
    EXPECT_EQ(client->playerOne.board[0][0], 5);
    EXPECT_EQ(client->playerOne.board[19][7], 1);
    EXPECT_EQ(client->playerOne.multiplier, 4);
    EXPECT_EQ(client->playerOne.chainCount, 2);
    EXPECT_EQ(client->playerOne.riseCountdownMs, 1500);
    EXPECT_EQ(client->playerOne.stateNumber, 7);
    ASSERT_EQ(client->playerOne.clearedCells.size(), 1u);
    EXPECT_EQ(client->playerOne.clearedCells[0], (CellPosition{2, 6}));
}

TEST_F(ClientMessages, VersusStatesFillPlayerOneAndPlayerTwoInTurn) {
    ScriptedServer server;
    connectTo(server);
    // Set after connecting, because connect clears versusMode.
    client->versusMode = true;
    deliver(server, {protocol::gameState(stateWithScore(1)), protocol::gameState(stateWithScore(2)),
                     protocol::gameState(stateWithScore(3))});

    ConsoleCapture console;
    client->update();
    EXPECT_EQ(client->playerOne.score, 1);
    // nextVersusSlot is 1 after filling playerOne and back to 0 after playerTwo, so the third
    // state overwrites playerOne while playerTwo keeps 2.
    EXPECT_EQ(client->nextVersusSlot, 1);
    client->update();
    EXPECT_EQ(client->playerTwo.score, 2);
    EXPECT_EQ(client->nextVersusSlot, 0);
    client->update();
    EXPECT_EQ(client->playerOne.score, 3);
    EXPECT_EQ(client->playerTwo.score, 2);
    EXPECT_TRUE(client->newState);
    EXPECT_NE(console.text().find("I've got player one's GSO! \n"), std::string::npos);
    EXPECT_NE(console.text().find("I've got player two's GSO! \n"), std::string::npos);
}

TEST_F(ClientMessages, GameOverKeepsTheScoreAndResetsOnlyPlayerOne) {
    ScriptedServer server;
    connectTo(server);
    // Cursor and cleared cells are moved off their reset values so the checks can tell a reset
    // playerOne from the played one.
    GSO played = stateWithScore(700);
    played.cursorColumn = 0;
    played.cursorRow = 15;
    played.clearedCells = {{1, 1}, {1, 2}, {1, 3}};
    client->playerTwo = stateWithScore(450);
    client->won = true;
    deliver(server, {protocol::gameState(played), protocol::gameOver()});

    // The first update applies the state and the second the game over; finalScore keeps
    // playerOne's 700 before the reset, and the earlier won flag is cleared.
    client->update();
    client->update();
    EXPECT_TRUE(client->gameOver);
    EXPECT_FALSE(client->won);
    EXPECT_EQ(client->finalScore, 700);
    EXPECT_EQ(client->playerOne.score, 0);
    EXPECT_EQ(client->playerOne.cursorColumn, 3);
    EXPECT_EQ(client->playerOne.cursorRow, 9);
    EXPECT_TRUE(client->playerOne.clearedCells.empty());
    EXPECT_EQ(client->playerTwo.score, 450);
}

TEST_F(ClientMessages, VictoryEndsTheGameAsWon) {
    ScriptedServer server;
    connectTo(server);
    deliver(server, {protocol::victory()});
    client->update();
    EXPECT_TRUE(client->won);
    EXPECT_TRUE(client->gameOver);
}

TEST_F(ClientMessages, StatsUpdateTakesTheNumbersButKeepsTheName) {
    ScriptedServer server;
    connectTo(server);
    client->username = "alice";
    // The sent name differs from the stored one, so copying it would fail the name check.
    deliver(server, {protocol::statsUpdate(AccountStats{"mallory", 3200, 10, 4, 7})});
    client->update();
    EXPECT_EQ(client->username, "alice");
    EXPECT_EQ(client->highScore, 3200);
    EXPECT_EQ(client->gamesPlayed, 10);
    EXPECT_EQ(client->gamesWon, 4);
    EXPECT_EQ(client->spareStat, 7);
}

TEST_F(ClientMessages, ShortStatsUpdateKeepsTheFieldsItDoesNotCarry) {
    ScriptedServer server;
    connectTo(server);
    client->highScore = 900;
    client->spareStat = 5;
    ScriptedServer::Bytes raw;
    putInt(raw, 10);  // StatsUpdate
    putInt(raw, 0);   // empty name
    putInt(raw, 12);  // gamesPlayed
    // Ending here shows reading stops at the packet's end without zeroing spareStat or highScore.
    putInt(raw, 6);   // gamesWon, then the packet ends
    server.sendFrame(raw);
    waitForInbox(1);
    client->update();
    EXPECT_EQ(client->gamesPlayed, 12);
    EXPECT_EQ(client->gamesWon, 6);
    EXPECT_EQ(client->spareStat, 5);
    EXPECT_EQ(client->highScore, 900);
}

TEST_F(ClientMessages, OpponentNameIsStoredAndTheServerFlagChangesNothing) {
    ScriptedServer server;
    connectTo(server);
    deliver(server, {protocol::opponentName("bob"), protocol::serverFlag(true)});
    client->update();
    EXPECT_EQ(client->opponentName, "bob");
    client->update();
    EXPECT_EQ(inboxSize(), 0u);
    EXPECT_FALSE(client->newState);
    EXPECT_FALSE(client->gameOver);
}

TEST_F(ClientMessages, UnknownCodesAreRemovedAndIgnored) {
    ScriptedServer server;
    connectTo(server);
    client->playerOne = stateWithScore(55);
    // 6 is unused; 4 is a client-to-server code; an empty packet has no code at all.
    for (sf::Int32 code : {6, 4, 99}) {
        ScriptedServer::Bytes raw;
        putInt(raw, code);
        putInt(raw, 1234);
        server.sendFrame(raw);
    }
    server.sendFrame({});
    waitForInbox(4);
    for (int frame = 0; frame < 4; ++frame) client->update();
    EXPECT_EQ(inboxSize(), 0u);
    EXPECT_EQ(client->playerOne.score, 55);
    EXPECT_FALSE(client->newState);
    EXPECT_FALSE(client->gameOver);
    EXPECT_FALSE(client->won);
    EXPECT_FALSE(client->versusMode);
    EXPECT_TRUE(client->connected);
}

TEST_F(ClientMessages, NothingIsAppliedWhileDisconnected) {
    // Pushed straight into the inbox with no connection, so update has to skip it.
    client->inbox.push(protocol::gameState(stateWithScore(80)));
    client->update();
    EXPECT_EQ(client->playerOne.score, 0);
    EXPECT_FALSE(client->newState);
    // Emptied by hand because the singleton client carries its inbox into the next test.
    client->inbox = {};
}

// After a versus match, logged-in single-player states must all reach
// playerOne again, with their rise and cleared cells.
TEST_F(ClientMessages, StartingSinglePlayerLeavesVersusMode) {
    ScriptedServer server;
    connectTo(server);
    client->versusMode = true;
    client->gameOver = true;
    // One state in versus mode leaves the pairing half done, with nextVersusSlot at 1.
    deliver(server, {protocol::gameState(stateWithScore(1))}); // the match ended on an odd count
    client->update();
    ASSERT_EQ(client->nextVersusSlot, 1);

    client->startSinglePlayer();
    EXPECT_FALSE(client->gameOver);
    EXPECT_FALSE(client->versusMode);
    EXPECT_EQ(client->nextVersusSlot, 0);

    GSO risen = stateWithScore(30);
    risen.rose = true;
    risen.clearedCells = {{0, 1}};
    deliver(server, {protocol::gameState(stateWithScore(20)), protocol::gameState(risen)});
    client->update();
    EXPECT_EQ(client->playerOne.score, 20);
    client->update();
    EXPECT_EQ(client->playerOne.score, 30);
    EXPECT_TRUE(client->playerOne.rose);
    EXPECT_EQ(client->playerOne.clearedCells.size(), 1u);

    client->disconnect();
    auto sent = server.messagesThroughDisconnect();
    ASSERT_FALSE(sent.empty());
    EXPECT_TRUE(protocol::isBareMessage(ScriptedServer::packetOf(sent[0]), MessageType::StartSinglePlayer));
}

// A match that ended on an odd number of states must not make the next match
// file the opponent's board as the player's.
TEST_F(ClientMessages, FoundGameStartsPairsAfresh) {
    ScriptedServer server;
    connectTo(server);
    client->versusMode = true;
    deliver(server, {protocol::gameState(stateWithScore(1))});
    client->update();
    ASSERT_EQ(client->nextVersusSlot, 1);

    ConsoleCapture console;
    // The found-game message precedes the new pair, so the first update resets the slot and the
    // next two fill playerOne, then playerTwo.
    deliver(server, {protocol::foundGame(), protocol::gameState(stateWithScore(2)),
                     protocol::gameState(stateWithScore(3))});
    client->update();
    EXPECT_TRUE(client->versusMode);
    EXPECT_EQ(client->nextVersusSlot, 0);
    EXPECT_TRUE(console.hasLine("Receive found game packet"));
    client->update();
    client->update();
    EXPECT_EQ(client->playerOne.score, 2);
    EXPECT_EQ(client->playerTwo.score, 3);
}
