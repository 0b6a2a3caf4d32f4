// edgefall-levels: checks, solves, generates and shows level files (see tools/levels/levels_command.h).

#include <iostream>
#include <string>
#include <vector>

#include "tools/levels/levels_command.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return Tools::LevelsCommand::Run(args, std::cout, std::cerr);
}
