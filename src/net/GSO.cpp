/*
 * Reads and writes one player's GSO to an SFML packet: first the single fields in a wire order of
 * their own, then the fixed-size next row and board, then three counted lists. The writer puts an
 * Int32 count before each list, and the reader takes the lists back in the same order: extra rows,
 * cleared cells, extra cells. A list that ends early keeps its complete entries. The packet's
 * failed state then makes every later read fail, so any lists after it come out empty.
 */
#include "net/GSO.h"

namespace {
// A damaged count must never make us allocate entries the packet does not
// hold, so each entry is read into a temporary and kept only if complete.
template <typename Entry, typename ReadEntry>
void readList(sf::Packet& packet, std::vector<Entry>& list, ReadEntry readEntry) {
    list.clear();
    sf::Int32 count = 0;
    // With no readable count, the list stays empty. A zero or negative count also leaves it empty,
    // because the loop does not run.
    if (!(packet >> count)) return;
    for (sf::Int32 i = 0; i < count; ++i) {
        Entry entry{};
        readEntry(entry);
        // A failed read stops here. A count of 1000 with only two entries present keeps just those
        // two.
        if (!packet) return;
        list.push_back(entry);
    }
}
} // namespace

sf::Packet& operator>>(sf::Packet& packet, GSO& state) {
    packet >> state.score >> state.cursorColumn >> state.cursorRow >> state.stateNumber >> state.spareNumber >>
        state.multiplier >> state.chainCount >> state.riseHeld >> state.riseCountdownMs >> state.rose;
    // The next row and the board carry no count. Both ends rely on the fixed sizes: 8 values, then
    // 20 × 8 = 160, row by row.
    for (sf::Int32& value : state.nextRow) packet >> value;
    for (auto& row : state.board)
        for (sf::Int32& value : row) packet >> value;

    readList(packet, state.extraRows, [&](std::array<sf::Int32, GSO::Columns>& row) {
        for (sf::Int32& value : row) packet >> value;
    });
    readList(packet, state.clearedCells, [&](CellPosition& cell) { packet >> cell.row >> cell.column; });
    readList(packet, state.extraCells,
             [&](std::pair<sf::Int32, sf::Int32>& pair) { packet >> pair.first >> pair.second; });
    return packet;
}

sf::Packet& operator<<(sf::Packet& packet, const GSO& state) {
    packet << state.score << state.cursorColumn << state.cursorRow << state.stateNumber << state.spareNumber
           << state.multiplier << state.chainCount << state.riseHeld << state.riseCountdownMs << state.rose;
    for (sf::Int32 value : state.nextRow) packet << value;
    for (const auto& row : state.board)
        for (sf::Int32 value : row) packet << value;

    // Counts go out as Int32 to match the Int32 count that readList reads first.
    packet << static_cast<sf::Int32>(state.extraRows.size());
    for (const auto& row : state.extraRows)
        for (sf::Int32 value : row) packet << value;
    packet << static_cast<sf::Int32>(state.clearedCells.size());
    for (const CellPosition& cell : state.clearedCells) packet << cell.row << cell.column;
    packet << static_cast<sf::Int32>(state.extraCells.size());
    for (const auto& pair : state.extraCells) packet << pair.first << pair.second;
    return packet;
}
