#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <cstdio>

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
    std::string window;
    cli.add_option("--window", window, "Window size in points, as WxH (default 1280x720)")
        ->check([](const std::string& v) {
            int w = 0, h = 0;
            char x = 0;
            return std::sscanf(v.c_str(), "%d%c%d", &w, &x, &h) == 3 && (x == 'x' || x == 'X') && w >= 64 && h >= 64 &&
                           w <= 16384 && h <= 16384
                       ? std::string()
                       : std::string("expected WxH, each from 64 to 16384, like 1280x720");
        });
    cli.add_flag("--fullscreen", o.fullscreen, "Fill the screen");
    cli.add_flag("--gles", o.gles, "Draw with OpenGL ES 3.0 instead of OpenGL 3.3");
    cli.add_option("--screenshot", o.screenshot,
                   "Render off-screen (no display needed), write FILE as a PNG after --frames N frames (default 1), exit");
    cli.add_option("--demo-level", o.demoLevel, "Show level K with every model walking about, instead of the game")
        ->check(CLI::PositiveNumber);
    cli.add_option("--show-screen", o.showScreen,
                   "Open the screen NAME over the main scene (with --frames N --screenshot FILE: a picture of it)");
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
    if (!window.empty()) std::sscanf(window.c_str(), "%d%*c%d", &o.windowWidth, &o.windowHeight);
    result.options = o;
    return result;
}
