#include "Server.h"
#include "ServerLog.h"
#include "ServerSettings.h"

#include <exception>
#include <iostream>
#include <sys/resource.h>
#include <sys/stat.h>

int main(int argc, char* argv[]) {
    ParsedArguments arguments = parseServerArguments(argc, argv);
    const std::string program = argc > 0 ? argv[0] : "tumblewick-server";
    if (!arguments.error.empty()) {
        std::cerr << program << ": " << arguments.error << "\n" << serverUsage(program);
        return 2;
    }
    if (arguments.showHelp) {
        std::cout << serverUsage(program);
        return 0;
    }
    // The database holds password hashes: nobody else needs to read it.
    ::umask(077);
    // Every client is a descriptor; the usual soft limit of 1024 is too few for a busy server.
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
    try {
        Server server(arguments.settings);
        server.stopOnSignals();
        ServerLog::line("listening on " + arguments.settings.bindAddress + ":" + std::to_string(server.port()) +
                        ", database " + arguments.settings.databasePath);
        server.run();
    } catch (const std::exception& error) {
        std::cerr << program << ": " << error.what() << std::endl;
        return 1;
    }
    ServerLog::line("server stopped");
    return 0;
}
