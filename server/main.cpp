#include "Server.h"
#include "ServerLog.h"
#include "ServerSettings.h"

#include <exception>
#include <iostream>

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
