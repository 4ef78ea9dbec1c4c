#include "support/PrivateDisplay.h"
#include "support/XWindowControl.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// The real binary on a display of its own: it opens its window, draws the
// game, and returns 0 when the window is closed.
TEST(AppRun, OpensDrawsAndExitsCleanlyWhenClosed) {
    PrivateDisplay display;
    ASSERT_TRUE(display.started());

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("DISPLAY=", 0) != 0) env.push_back(*e);
    env.push_back("DISPLAY=" + display.displayName());
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    char* argv[] = {const_cast<char*>(TUMBLEWICK_BINARY), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, TUMBLEWICK_BINARY, nullptr, nullptr, argv, envp.data()), 0);

    ASSERT_TRUE(xwindow::waitForWindow("Tumblewick", display.displayName()));
    std::this_thread::sleep_for(std::chrono::seconds(3));

    const std::string shot = ::testing::TempDir() + "app-run.png";
    ASSERT_EQ(display.run("import -window root " + shot), 0);
    sf::Image image;
    ASSERT_TRUE(image.loadFromFile(shot));
    // The bottom-left corner shows the clear colour: the palette's light step, blue 255.
    sf::Color corner = image.getPixel(2, image.getSize().y - 3);
    EXPECT_EQ(corner.b, 255);
    EXPECT_GE(corner.r, 170);
    EXPECT_GE(corner.g, 170);

    ASSERT_TRUE(xwindow::requestClose("Tumblewick", display.displayName()));
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
