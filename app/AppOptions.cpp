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
