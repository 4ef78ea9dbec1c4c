/*
 * Applies server messages to the model one at a time. Each ordering or content violation is
 * recorded as text instead of failing at once, so a test can print them all together. GameState
 * messages are taken in twos: the first waits in firstHalf until the second arrives. The pair is
 * then checked, and if both state numbers are new it becomes own and opponent. Flags such as
 * foundGame and ended record how far the match has got, so a later message can be checked against
 * what came before it.
 */
#include "VersusClientModel.h"

#include "net/MessageType.h"

void VersusClientModel::problem(const std::string& text) {
    // One bad stream can repeat a fault thousands of times; a few say enough.
    if (found.size() < 20) found.push_back(text + " (after " + std::to_string(pairs) + " pairs)");
}

void VersusClientModel::apply(sf::Packet packet) {
    sf::Int32 code = -1;
    packet >> code;
    const auto type = static_cast<MessageType>(code);
    // Checked before the switch, so any non-GameState message that arrives mid-pair is reported on
    // top of its own checks.
    if (waitingForSecondHalf && type != MessageType::GameState)
        problem("message " + std::to_string(code) + " between the halves of a pair");
    switch (type) {
    case MessageType::OpponentName:
        if (foundGame) problem("OpponentName after FoundGame");
        packet >> opponentName;
        break;
    case MessageType::FoundGame:
        if (opponentName.empty()) problem("FoundGame before OpponentName");
        if (foundGame) problem("a second FoundGame");
        foundGame = true;
        break;
    case MessageType::GameState: {
        if (!foundGame) problem("GameState before FoundGame");
        if (ended) problem("GameState after the end");
        GSO state;
        if (!(packet >> state)) problem("a GameState that does not decode");
        if (!waitingForSecondHalf) {
            firstHalf = state;
            waitingForSecondHalf = true;
            break;
        }
        waitingForSecondHalf = false;
        ++pairs;
        checkShape(firstHalf, "own");
        checkShape(state, "opponent's");
        // A pair with either number unchanged still counts in pairs, but not in pairsShown, and
        // does not replace own or opponent, just as the versus screen would skip it.
        if (firstHalf.stateNumber == own.stateNumber || state.stateNumber == opponent.stateNumber) {
            problem("a pair with a state number unchanged: " + std::to_string(firstHalf.stateNumber) + "/" +
                    std::to_string(state.stateNumber));
            break;
        }
        ++pairsShown;
        own = firstHalf;
        opponent = state;
        // Rises are counted only from shown pairs.
        ownRises += own.rose ? 1 : 0;
        opponentRises += opponent.rose ? 1 : 0;
        break;
    }
    case MessageType::GameOver:
    case MessageType::Victory:
        if (ended) problem("a second end of the match");
        if (!foundGame) problem("an end before FoundGame");
        ended = true;
        // Both messages end the match; only Victory sets won.
        won = type == MessageType::Victory;
        break;
    case MessageType::StatsUpdate: {
        AccountStats received;
        if (!(packet >> received)) problem("a StatsUpdate that does not decode");
        // Assigned even when decoding failed, so a wait on stats.has_value() still ends.
        stats = received;
        break;
    }
    case MessageType::CheckAlive:
        break;
    default:
        problem("unexpected message " + std::to_string(code));
    }
}

void VersusClientModel::checkShape(const GSO& state, const char* whose) {
    for (const CellPosition& cell : state.clearedCells) {
        // Each cleared cell must lie within GSO::Rows by GSO::Columns and be non-empty on the same
        // state's board. The else-if makes sure the board is never indexed out of range.
        if (cell.row < 0 || cell.row >= GSO::Rows || cell.column < 0 || cell.column >= GSO::Columns) {
            problem(std::string(whose) + " state lists a cleared cell off the board");
        } else if (state.board[cell.row][cell.column] == 0) {
            problem(std::string(whose) + " state lists a cleared cell that it shows empty");
        }
    }
}
