#pragma once

#include <SFML/Audio/Sound.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Time.hpp>
#include <SFML/System/Vector2.hpp>

#include <array>
#include <functional>
#include <string>
#include <vector>

// The board effects of the online modes, drawn over every screen: the swap
// slide, the hopping icons of nearly full columns, and the burst of cleared
// blocks. Screens feed it during their update; the game loop runs it once per
// frame after the screens are drawn. Works in window pixels.
class EffectsManager {
public:
    static EffectsManager* getInstance();

    // The game uses the one instance; tests build their own.
    EffectsManager() = default;
    EffectsManager(const EffectsManager&) = delete;
    EffectsManager& operator=(const EffectsManager&) = delete;

    void init();
    // Advances and draws every effect into the game window.
    void runFrame();

    void setBlockSize(int pixels) { blockSize = pixels; }
    // The first cell is the cursor's.
    void swap(const sf::RectangleShape& first, const sf::RectangleShape& second);
    void clearBounce();
    void bounce(const sf::RectangleShape& cell);
    void assignBounceIcons();
    void addPendingClear(const sf::RectangleShape& cell) { pendingClear.push_back(cell); }
    // Turns the pending cells into one burst.
    void startClear();
    // Hides and freezes the hopping icons, for frames where an overlay is open.
    void setSuppressBounce(bool suppress) { suppressBounce = suppress; }

    // Icon texture of a block colour, matched on red, green and blue; empty for other colours.
    static std::string iconFile(sf::Color colour);

    struct BounceIcon {
        sf::Sprite sprite;
        int step;
    };
    struct BurstCell {
        sf::RectangleShape cell;
        // Index within its burst: even cells fly right, odd ones left.
        int order;
        // Vertical speed in pixels per frame.
        float speed;
        sf::Time start;
        sf::Time age;
    };

    // Where the effects read the time; tests replace it to step through the timelines.
    std::function<sf::Time()> timeSource;

    std::vector<sf::Sprite> swapSprites;
    sf::Vector2i swapFrom;
    sf::Vector2i swapTo;
    // Moves up to the present while no slide plays, so a new slide starts from the last frame.
    sf::Time swapStart;
    sf::Time swapElapsed;
    bool swapDone = false;

    std::vector<BounceIcon> bounceSprites;
    std::vector<sf::Color> bounceColours;
    bool bounceRising = true;
    bool suppressBounce = false;

    std::vector<sf::RectangleShape> pendingClear;
    std::vector<BurstCell> clearCells;
    // Pixels per frame, chosen once per run.
    float launchSpeed = 2.f;
    int blockSize = 24;

    sf::Sound blastSound;
    std::array<sf::Sound, 3> chargeSounds;

private:
    sf::Time now() const;
    void giveIcon(sf::Sprite& sprite, sf::Color colour) const;
    void moveSwap();
    void moveBurst();
    void moveAndDrawBounce(sf::RenderTarget& target);
    void drawSwapAndBurst(sf::RenderTarget& target);
    void shakeView();

    sf::Clock runClock;
};
