// The real game and the real server, as a player meets them: register through
// the game's own pages on a display of its own, then check what the server kept.
#include "../ServerProcess.h"

#include "net/MessageType.h"
#include "support/PrivateDisplay.h"
#include "support/XWindowControl.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {
// The game always dials this port, so the test can only run where it is free.
bool portIsFree(unsigned short port) {
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    if (probe < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    const bool free = ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return free;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stored password hash of the account, read the way an operator would.
std::optional<std::string> storedHash(const fs::path& database, const std::string& name) {
    sqlite3* db = nullptr;
    std::optional<std::string> hash;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT password_hash FROM accounts WHERE user_name = ?1", -1, &statement,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW)
                hash = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            sqlite3_finalize(statement);
        }
    }
    sqlite3_close(db);
    return hash;
}

// A run folder of its own: the built assets linked in, and "IP.txt" naming this machine.
fs::path makeRunFolder(const fs::path& folder) {
    const fs::path assets = fs::current_path();
    const fs::path run = folder / "run";
    fs::create_directories(run);
    for (const char* name : {"Roboto-Regular.ttf", "Textures", "Sounds"})
        fs::create_symlink(assets / name, run / name);
    std::ofstream(run / "IP.txt") << "127.0.0.1\n";
    return run;
}

// Starts the game in `folder` on `display`, its output kept in `logFile`.
pid_t launchGame(const fs::path& folder, const std::string& display, const fs::path& logFile) {
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        int out = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        ::setenv("DISPLAY", display.c_str(), 1);
        ::execl(TUMBLEWICK_BINARY, TUMBLEWICK_BINARY, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// Pixel position of a widget laid out at this offset from the window centre.
std::string screenPoint(float x, float y, unsigned width, unsigned height) {
    const float scale = static_cast<float>(height) / 800.f;
    const int px = static_cast<int>(width / 2.f + std::floor(x) * scale);
    const int py = static_cast<int>(height / 2.f + std::floor(y) * scale);
    return std::to_string(px) + " " + std::to_string(py);
}

// Polls until the condition holds; false when it never does.
template <typename Condition>
bool eventually(Condition condition, int attempts = 600) {
    for (int i = 0; i < attempts; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

class RealGameAndServer : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        folder = fs::temp_directory_path() /
                 ("tumblewick-app-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        if (gamePid > 0) {
            ::kill(gamePid, SIGKILL);
            ::waitpid(gamePid, nullptr, 0);
        }
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    fs::path folder;
    pid_t gamePid = -1;
};
} // namespace

TEST_F(RealGameAndServer, APlayerRegistersThroughTheGameAndLandsOnTheHomePage) {
    if (!portIsFree(ServerPort))
        GTEST_SKIP() << "port " << ServerPort << " is in use here; the game can only reach a server on it";

    const fs::path database = folder / "server.db";
    ServerProcess server(database, folder / "server.log", ServerPort);
    ASSERT_EQ(server.port(), ServerPort) << server.log();

    PrivateDisplay display;
    ASSERT_TRUE(display.started());
    const fs::path run = makeRunFolder(folder);
    const fs::path gameLog = folder / "game.log";
    gamePid = launchGame(run, display.displayName(), gameLog);
    ASSERT_GT(gamePid, 0);
    ASSERT_TRUE(xwindow::waitForWindow("Tumblewick", display.displayName()));
    // Let the login page fade in before it is clicked.
    std::this_thread::sleep_for(std::chrono::seconds(3));

    const std::string name = "Wayfarer";
    const std::string password = "lantern-77";
    const std::string xdo = "xdotool ";
    ASSERT_EQ(display.run(xdo + "mousemove " + screenPoint(87.5f, 62.5f, 1920, 1080) + " click 1"), 0);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    // Nothing has focus on arrival: the first Tab lands on the user name.
    ASSERT_EQ(display.run(xdo + "key --delay 150 Tab"), 0);
    ASSERT_EQ(display.run(xdo + "type --delay 120 " + name), 0);
    ASSERT_EQ(display.run(xdo + "key --delay 150 Tab"), 0);
    ASSERT_EQ(display.run(xdo + "type --delay 120 " + password), 0);
    ASSERT_EQ(display.run(xdo + "key --delay 150 Tab"), 0);
    ASSERT_EQ(display.run(xdo + "type --delay 120 " + password), 0);
    ASSERT_EQ(display.run(xdo + "key --delay 150 Return"), 0);

    std::optional<std::string> hash;
    ASSERT_TRUE(eventually([&] { return (hash = storedHash(database, name)).has_value(); }))
        << "no account in the database\nserver:\n" << server.log() << "\ngame:\n" << readFile(gameLog);
    EXPECT_EQ(hash->find(password), std::string::npos);
    EXPECT_EQ(hash->rfind("$argon2id$", 0), 0u) << *hash;

    ASSERT_TRUE(eventually([&] { return server.log().find("login " + name) != std::string::npos; }));
    // The home page fades in after the reply.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const std::string shot = ::testing::TempDir() + "e2e-home-page.png";
    ASSERT_EQ(display.run("import -window root " + shot), 0);
    std::cout << "home page screenshot: " << shot << std::endl;

    ASSERT_TRUE(xwindow::requestClose("Tumblewick", display.displayName()));
    int status = -1;
    ASSERT_EQ(::waitpid(gamePid, &status, 0), gamePid);
    gamePid = -1;
    ASSERT_TRUE(WIFEXITED(status)) << readFile(gameLog);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(eventually([&] { return server.log().find("connection closed: " + name) != std::string::npos; }))
        << server.log();
}
