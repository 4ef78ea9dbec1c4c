/*
 * Initialises the single Game instance, runs it, then returns zero.
 */
#include "core/Game.h"

int main() {
    Game::getInstance()->init();
    Game::getInstance()->run();
    return 0;
}
