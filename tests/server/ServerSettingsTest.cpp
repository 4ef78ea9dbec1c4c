/*
 * Checks parseServerArguments three ways: its defaults when no flags are given, flags whose value
 * is either the next argument or follows '=', and input it must reject by filling error rather
 * than picking a value.
 */
#include "ServerSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
ParsedArguments parse(std::vector<const char*> arguments) {
    // The vector is laid out like argv, so element 0 is the program name and the flags under test
    // start at index 1.
    arguments.insert(arguments.begin(), "tumblewick-server");
    return parseServerArguments(static_cast<int>(arguments.size()), arguments.data());
}
} // namespace

TEST(ServerSettings, DefaultsListenOnEveryInterfaceOnPort5000WithADatabaseHere) {
    ParsedArguments parsed = parse({});
    EXPECT_TRUE(parsed.error.empty());
    EXPECT_FALSE(parsed.showHelp);
    EXPECT_EQ(parsed.settings.port, 5000);
    EXPECT_EQ(parsed.settings.bindAddress, "0.0.0.0");
    EXPECT_EQ(parsed.settings.databasePath, "tumblewick-server.db");
}

TEST(ServerSettings, FlagsTakeTheirValueAsTheNextArgumentOrAfterAnEqualsSign) {
    ParsedArguments parsed = parse({"--port", "6000", "--bind=127.0.0.1", "--db", "/tmp/x.db"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_EQ(parsed.settings.port, 6000);
    EXPECT_EQ(parsed.settings.bindAddress, "127.0.0.1");
    EXPECT_EQ(parsed.settings.databasePath, "/tmp/x.db");
    EXPECT_TRUE(parse({"--help"}).showHelp);
}

TEST(ServerSettings, BadArgumentsAreReportedNotGuessed) {
    const std::vector<std::vector<const char*>> cases = {
        {"--port", "70000"}, {"--port", "12ab"}, {"--port", "-1"}, {"--port"},
        {"--db", ""},        {"--verbose"},      {"extra"},
    };
    // Each case must fail on its own. arguments[0] is printed on failure to show which case broke,
    // though the four '--port' cases share that first element.
    for (const auto& arguments : cases) EXPECT_FALSE(parse(arguments).error.empty()) << arguments[0];
}
