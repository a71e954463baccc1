#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
    ParsedCommandLine result;
    AppOptions o;
    CLI::App cli{"Tarnwick: a 3D hide-and-seek shooter.", "tarnwick"};
    cli.add_flag("--headless", o.headless, "Run without a window or sound, on the virtual clock");
    long frames = 0;
    auto* framesOpt = cli.add_option("--frames", frames, "Run N frames, then exit")->check(CLI::NonNegativeNumber);
    std::uint32_t seed = 0;
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random generator (printed at start when not given)");
    cli.add_option("--data-dir", o.dataDir, "Folder of the stored progress (default $XDG_DATA_HOME/tarnwick)");
    cli.add_option("--content-dir", o.contentDir, "Folder of the game's content (default: content/ beside the binary)");
    cli.add_flag("--validate-content", o.validateContent, "Check every content file and exit (2 when a problem is found)");
    cli.add_flag("--dev-unlock-all", o.devUnlockAll,
                 "Developer setting: every shop item counts as owned (nothing is stored), 99999 coins, no ads");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.out = cli.help();
        result.exitCode = 0;
        return result;
    } catch (const CLI::ParseError& e) {
        result.err = std::string("tarnwick: ") + e.what() + "\nRun 'tarnwick --help' for the options.\n";
        result.exitCode = 2;
        return result;
    }
    if (*framesOpt) o.frames = frames;
    if (*seedOpt) o.seed = seed;
    result.options = o;
    return result;
}
