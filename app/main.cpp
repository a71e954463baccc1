/*
 * Parses the command line, then either prints the parser's texts and returns its exit code or runs
 * the game.
 */
#include <cstdio>

#include "app/AppOptions.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    ParsedCommandLine cl = ParseCommandLine(argc, argv);
    if (!cl.options) {
        std::fputs(cl.out.c_str(), stdout);
        std::fputs(cl.err.c_str(), stderr);
        return cl.exitCode;
    }
    return RunGame(*cl.options);
}
