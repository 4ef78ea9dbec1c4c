/*
 * Turns the command line into ServerSettings. A flag may carry its value after "=" or in the next
 * argument. Parsing stops at the first bad flag and leaves a message in error, and a later flag
 * overwrites an earlier one. Help is only flagged here; serverUsage supplies the text.
 */
#include "ServerSettings.h"

#include <charconv>

namespace {
// Accepts only a whole string of decimal digits no greater than 65535. from_chars rejects signs
// and spaces, rest != end rejects trailing text such as "80x", and "70000" parses but fails the
// range check. On failure port is left unchanged.
bool parsePort(const std::string& text, unsigned short& port) {
    unsigned value = 0;
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || rest != end || text.empty() || value > 65535) return false;
    port = static_cast<unsigned short>(value);
    return true;
}
} // namespace

ParsedArguments parseServerArguments(int argc, const char* const argv[]) {
    ParsedArguments result;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        std::string value;
        bool hasInlineValue = false;
        // Only arguments starting with "--" are split, and only at the first '=', so "--db=a=b"
        // gives the value "a=b". "-h=x" stays whole and is rejected as unknown, while "--help=x"
        // shows help and ignores the value.
        if (auto equals = flag.find('='); flag.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = flag.substr(equals + 1);
            flag = flag.substr(0, equals);
            hasInlineValue = true;
        }
        if (flag == "--help" || flag == "-h") {
            result.showHelp = true;
            continue;
        }
        if (flag != "--port" && flag != "--bind" && flag != "--db") {
            result.error = "unknown option " + flag;
            return result;
        }
        // The next argument is taken as the value whatever it looks like, so "--bind --port" sets
        // the bind address to "--port".
        if (!hasInlineValue) {
            if (i + 1 >= argc) {
                result.error = flag + " needs a value";
                return result;
            }
            value = argv[++i];
        }
        if (flag == "--port") {
            if (!parsePort(value, result.settings.port)) {
                result.error = "--port must be a number from 0 to 65535";
                return result;
            }
        } else if (flag == "--bind") {
            result.settings.bindAddress = value;
        } else {
            // An empty --bind value is stored as given; only --db refuses an empty one.
            if (value.empty()) {
                result.error = "--db needs a file name";
                return result;
            }
            result.settings.databasePath = value;
        }
    }
    return result;
}

std::string serverUsage(const std::string& programName) {
    return "Usage: " + programName +
           " [--port N] [--bind ADDRESS] [--db FILE]\n"
           "  --port N        TCP port to listen on (default 5000; 0 picks a free one)\n"
           "  --bind ADDRESS  local address to listen on (default 0.0.0.0, every interface)\n"
           "  --db FILE       SQLite database with the accounts, created if missing\n"
           "                  (default tumblewick-server.db in the current directory)\n"
           "  --help          show this text\n";
}
