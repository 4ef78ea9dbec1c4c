/*
 * Checks the byte layout of Protocol's messages and how their readers cope with bad input. The
 * helpers bytes(), packetOf() and putInt() turn packets into raw bytes and back, so expected wire
 * bytes can be written by hand. fixedStatePart() builds the fixed part of a game state, so tests
 * can append hand-made list counts. The cases cover client and server message layouts,
 * AccountStats and game state round trips, and bad counts or short packets. They also cover which
 * packets readClientMessage accepts.
 */
#include "net/Protocol.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {
std::vector<unsigned char> bytes(const sf::Packet& packet) {
    const auto* data = static_cast<const unsigned char*>(packet.getData());
    // Copies the payload only; any framing added when sending is not part of getData.
    return std::vector<unsigned char>(data, data + packet.getDataSize());
}

sf::Packet packetOf(const std::vector<unsigned char>& raw) {
    sf::Packet packet;
    // Appends raw bytes as they are, so a test can feed a reader data no writer would produce.
    packet.append(raw.data(), raw.size());
    return packet;
}

void putInt(std::vector<unsigned char>& raw, sf::Int32 value) {
    auto v = static_cast<sf::Uint32>(value);
    // Writes big-endian, most significant byte first. For example, 3200 becomes 0, 0, 12, 128.
    for (int shift = 24; shift >= 0; shift -= 8) raw.push_back(static_cast<unsigned char>(v >> shift));
}

// A GameState payload with the given fixed part, then raw list bytes.
std::vector<unsigned char> fixedStatePart() {
    std::vector<unsigned char> raw;
    for (int i = 0; i < 7; ++i) putInt(raw, 0); // score .. chainCount
    raw.push_back(0);                          // riseHeld
    putInt(raw, 0);                            // riseCountdownMs
    raw.push_back(0);                          // rose
    // The 8 next-row values, then 160 board values. That matches board[19][7] as the last cell of
    // 20 rows by 8 columns.
    for (int i = 0; i < 8 + 160; ++i) putInt(raw, 0);
    // The fixed part is 7×4 + 1 + 4 + 1 + 168×4 = 706 bytes; the three list counts come after it.
    return raw;
}
} // namespace

TEST(Protocol, SwapIsTheCodeThenFourBytes) {
    // The code 4 as a 32-bit value, then the two cells as four single bytes.
    EXPECT_EQ(bytes(protocol::swap(2, 5, 2, 6)), (std::vector<unsigned char>{0, 0, 0, 4, 2, 5, 2, 6}));
}

TEST(Protocol, NamesAreALengthThenTheirBytes) {
    // Code 0, then each string as a 32-bit length followed by its bytes.
    std::vector<unsigned char> expected{0, 0, 0, 0, 0, 0, 0, 5, 'p', 'l', 'a', 'y', 'r', 0, 0, 0, 5};
    for (char c : std::string("secrt")) expected.push_back(static_cast<unsigned char>(c));
    EXPECT_EQ(bytes(protocol::login("playr", "secrt")), expected);
    // Register differs only in its code, whose lowest byte is 1.
    EXPECT_EQ(bytes(protocol::registerAccount("playr", "secrt"))[3], 1);
}

TEST(Protocol, BareMessagesCarryOnlyTheirCode) {
    struct Case {
        sf::Packet packet;
        sf::Int32 code;
    };
    const Case cases[] = {
        {protocol::startSinglePlayer(), 2}, {protocol::raise(), 5},      {protocol::disconnect(), 8},
        {protocol::checkAlive(), 9},        {protocol::joinQueue(), 15}, {protocol::leaveQueue(), 16},
        {protocol::leaveGame(), 20},        {protocol::gameOver(), 7},   {protocol::foundGame(), 17},
        {protocol::victory(), 18},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> expected;
        putInt(expected, c.code);
        EXPECT_EQ(bytes(c.packet), expected) << c.code;
    }
    // cursorMove carries two full 32-bit values after its code 21.
    EXPECT_EQ(bytes(protocol::cursorMove(7, 19)), (std::vector<unsigned char>{0, 0, 0, 21, 0, 0, 0, 7, 0, 0, 0, 19}));
}

TEST(Protocol, AccountStatsTravelInTheirWireOrder) {
    std::vector<unsigned char> raw{0, 0, 0, 5, 'a', 'l', 'i', 'c', 'e'};
    putInt(raw, 10);
    putInt(raw, 4);
    putInt(raw, 7);
    putInt(raw, 3200);
    sf::Packet packet = packetOf(raw);
    AccountStats stats;
    ASSERT_TRUE(packet >> stats);
    EXPECT_EQ(stats.username, "alice");
    EXPECT_EQ(stats.gamesPlayed, 10);
    EXPECT_EQ(stats.gamesWon, 4);
    // The wire order is username, gamesPlayed, gamesWon, spareStat, highScore; writing stats back
    // must give the same bytes.
    EXPECT_EQ(stats.spareStat, 7);
    EXPECT_EQ(stats.highScore, 3200);

    sf::Packet written;
    written << stats;
    EXPECT_EQ(bytes(written), raw);
}

TEST(Protocol, GameStateReadsMultiplierBeforeChainCountAndRowZeroFirst) {
    GSO sent;
    sent.score = -5;
    sent.multiplier = 4;
    sent.chainCount = 2;
    sent.riseHeld = true;
    sent.riseCountdownMs = 9999;
    sent.rose = true;
    sent.board[0][0] = 5;
    sent.board[19][7] = 1;
    sent.nextRow[7] = 3;
    sent.clearedCells = {{1, 2}, {19, 7}};
    sent.extraCells = {{8, 9}};
    sent.extraRows = {{1, 2, 3, 4, 5, 6, 7, 8}};
    sf::Packet packet = protocol::gameState(sent);

    std::vector<unsigned char> raw = bytes(packet);
    // After the code: score, cursorColumn, cursorRow, stateNumber, spareNumber, then multiplier.
    EXPECT_EQ(raw[4 + 5 * 4 + 3], 4);
    EXPECT_EQ(raw[4 + 6 * 4 + 3], 2);
    // The first board value on the wire (after the 8 next-row values) is row 0, column 0.
    const size_t boardStart = 4 + 7 * 4 + 1 + 4 + 1 + 8 * 4;
    EXPECT_EQ(raw[boardStart + 3], 5);

    sf::Int32 code = 0;
    packet >> code;
    GSO received;
    // Filled in beforehand so the test shows that reading replaces a list rather than appending to
    // it.
    received.clearedCells = {{3, 3}};
    ASSERT_TRUE(packet >> received);
    // Reading must use up every byte the writer produced.
    EXPECT_TRUE(packet.endOfPacket());
    EXPECT_EQ(received.multiplier, 4);
    EXPECT_EQ(received.chainCount, 2);
    EXPECT_EQ(received.score, -5);
    EXPECT_TRUE(received.riseHeld);
    EXPECT_EQ(received.riseCountdownMs, 9999);
    EXPECT_TRUE(received.rose);
    EXPECT_EQ(received.board[0][0], 5);
    EXPECT_EQ(received.board[19][7], 1);
    EXPECT_EQ(received.nextRow[7], 3);
    EXPECT_EQ(received.clearedCells, sent.clearedCells);
    EXPECT_EQ(received.extraCells, sent.extraCells);
    EXPECT_EQ(received.extraRows, sent.extraRows);
}

TEST(Protocol, DefaultStateHasTheCursorAtColumn3Row9) {
    GSO state;
    EXPECT_EQ(state.cursorColumn, 3);
    EXPECT_EQ(state.cursorRow, 9);
    EXPECT_EQ(state.stateNumber, 0);
    EXPECT_FALSE(state.riseHeld || state.rose);
    EXPECT_TRUE(state.clearedCells.empty());
}

TEST(Protocol, ZeroOrNegativeCountsEmptyEarlierLists) {
    // The last value is the smallest Int32, written this way because -2147483648 is not a valid
    // literal.
    for (sf::Int32 count : {0, -1, -2147483647 - 1}) {
        std::vector<unsigned char> raw = fixedStatePart();
        // The lists follow the fixed part in this order: extraRows, clearedCells, extraCells.
        putInt(raw, 0);     // extraRows
        putInt(raw, count); // clearedCells
        putInt(raw, 0);     // extraCells
        sf::Packet packet = packetOf(raw);
        GSO state;
        state.clearedCells = {{1, 1}, {2, 2}};
        packet >> state;
        EXPECT_TRUE(state.clearedCells.empty()) << count;
    }
}

TEST(Protocol, HostileCountsStopAtTheFirstIncompleteEntry) {
    std::vector<unsigned char> raw = fixedStatePart();
    putInt(raw, 2147483647); // extraRows: claims far more than the packet holds
    // One full row of eight values, 0 to 7; the next value starts a row that never finishes.
    for (int i = 0; i < 8; ++i) putInt(raw, i);
    putInt(raw, 0);          // half of a second row
    sf::Packet packet = packetOf(raw);
    GSO state;
    packet >> state;
    ASSERT_EQ(state.extraRows.size(), 1u);
    EXPECT_EQ(state.extraRows[0][7], 7);
    EXPECT_TRUE(state.clearedCells.empty());
    // A small capacity shows the reader did not reserve space for the count it was given.
    EXPECT_LT(state.extraRows.capacity(), 1000u);

    std::vector<unsigned char> cells = fixedStatePart();
    putInt(cells, 0);
    // A count of a million cells, then one full cell (4, 5) and a lone 6.
    putInt(cells, 1000000);
    putInt(cells, 4);
    putInt(cells, 5);
    putInt(cells, 6); // a row with no column
    sf::Packet cellPacket = packetOf(cells);
    // Reuses state. The extraRows count of 0 in this packet clears the rows from the first packet.
    cellPacket >> state;
    ASSERT_EQ(state.clearedCells.size(), 1u);
    EXPECT_EQ(state.clearedCells[0], (CellPosition{4, 5}));
}

TEST(Protocol, AShortPacketKeepsWhatWasReadAndLeavesTheRest) {
    std::vector<unsigned char> raw;
    putInt(raw, 1234); // score
    putInt(raw, 6);    // cursorColumn, then the packet ends
    sf::Packet packet = packetOf(raw);
    GSO state;
    state.cursorRow = 11;
    state.board[3][3] = 2;
    packet >> state;
    // Reading past the end puts the packet into its failed state.
    EXPECT_FALSE(packet);
    EXPECT_EQ(state.score, 1234);
    EXPECT_EQ(state.cursorColumn, 6);
    // Fields the packet never reached keep their earlier values.
    EXPECT_EQ(state.cursorRow, 11);
    EXPECT_EQ(state.board[3][3], 2);
}

TEST(Protocol, AccountRepliesAreABoolAndOptionalStats) {
    sf::Packet refused = protocol::accountRefused();
    // A refusal is a single byte: the bool false, with no code and no stats.
    EXPECT_EQ(bytes(refused), (std::vector<unsigned char>{0}));
    // In brace order the second member is highScore, as the check on read.highScore shows.
    AccountStats stats{"bobby", 10, 2, 1, 0};
    sf::Packet accepted = protocol::accountAccepted(stats);
    bool ok = false;
    AccountStats read;
    ASSERT_TRUE(accepted >> ok >> read);
    EXPECT_TRUE(ok);
    EXPECT_EQ(read.username, "bobby");
    EXPECT_EQ(read.highScore, 10);
}

TEST(Protocol, ServerReadsEveryClientMessageAndRejectsBrokenOnes) {
    auto login = protocol::readClientMessage(protocol::login("alice", "pass5"));
    ASSERT_TRUE(login);
    EXPECT_EQ(login->type, MessageType::Login);
    EXPECT_EQ(login->username, "alice");
    EXPECT_EQ(login->password, "pass5");

    auto swap = protocol::readClientMessage(protocol::swap(2, 5, 3, 5));
    ASSERT_TRUE(swap);
    EXPECT_EQ(swap->type, MessageType::Swap);
    EXPECT_EQ(swap->otherRow, 3);

    auto cursor = protocol::readClientMessage(protocol::cursorMove(4, 12));
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->cursorColumn, 4);
    EXPECT_EQ(cursor->cursorRow, 12);

    for (const sf::Packet& bare : {protocol::startSinglePlayer(), protocol::raise(), protocol::disconnect(),
                                   protocol::checkAlive(), protocol::joinQueue(), protocol::leaveQueue(),
                                   protocol::leaveGame()})
        EXPECT_TRUE(protocol::readClientMessage(bare));

    // Broken inputs: bytes trailing a bare message, a swap with one byte instead of four, a
    // server-only code, the unknown code 6, and an empty packet.
    sf::Packet trailing = protocol::raise();
    trailing << sf::Int32(1);
    sf::Packet shortSwap;
    shortSwap << static_cast<sf::Int32>(MessageType::Swap) << sf::Uint8(1);
    sf::Packet serverOnly = protocol::gameOver();
    sf::Packet unknown;
    unknown << sf::Int32(6);
    for (const sf::Packet& broken : {trailing, shortSwap, serverOnly, unknown, sf::Packet()})
        EXPECT_FALSE(protocol::readClientMessage(broken));
}

TEST(Protocol, BareMessageTest) {
    EXPECT_TRUE(protocol::isBareMessage(protocol::checkAlive(), MessageType::CheckAlive));
    EXPECT_FALSE(protocol::isBareMessage(protocol::raise(), MessageType::CheckAlive));
    // An accepted account reply can start with the same bytes but carries more.
    AccountStats stats{"x", 0, 0, 0, 0};
    EXPECT_FALSE(protocol::isBareMessage(protocol::accountAccepted(stats), MessageType::CheckAlive));
    // A one-byte refusal is too short to hold a code.
    EXPECT_FALSE(protocol::isBareMessage(protocol::accountRefused(), MessageType::CheckAlive));
}
