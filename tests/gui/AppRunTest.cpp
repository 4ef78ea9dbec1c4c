#include "support/XWindowControl.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <thread>

extern char** environ;

// The real binary under the suite's virtual display: it opens its window,
// draws the game, and returns 0 when the window is closed.
TEST(AppRun, OpensDrawsAndExitsCleanlyWhenClosed) {
    char* argv[] = {const_cast<char*>(TUMBLEWICK_BINARY), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, TUMBLEWICK_BINARY, nullptr, nullptr, argv, environ), 0);

    ASSERT_TRUE(xwindow::waitForWindow("Tumblewick"));
    std::this_thread::sleep_for(std::chrono::seconds(3));

    const std::string shot = ::testing::TempDir() + "app-run.png";
    ASSERT_EQ(std::system(("import -window root " + shot).c_str()), 0);
    sf::Image image;
    ASSERT_TRUE(image.loadFromFile(shot));
    // The bottom-left corner shows the clear colour: the palette's light step, blue 255.
    sf::Color corner = image.getPixel(2, image.getSize().y - 3);
    EXPECT_EQ(corner.b, 255);
    EXPECT_GE(corner.r, 170);
    EXPECT_GE(corner.g, 170);

    ASSERT_TRUE(xwindow::requestClose("Tumblewick"));
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
