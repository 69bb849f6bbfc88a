// ondrel-tool: inspect and build game packages from the command line.
#include <iostream>

#include "commands.h"
#include "ondrel/errors.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // --help, -h and --version count only as the sole argument; with more arguments they go on to
    // RunCommand.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << ondrel::tool::kUsage;
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::cout << "ondrel-tool " ONDREL_VERSION "\n";
        return 0;
    }
    try {
        return ondrel::tool::RunCommand(args, std::cout);
    } catch (const ondrel::tool::UsageError& e) {
        std::cerr << "ondrel-tool: " << e.what() << '\n' << ondrel::tool::kUsage;
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "ondrel-tool: " << e.what() << '\n';
        return 1;
    }
}
