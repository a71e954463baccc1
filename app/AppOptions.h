#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the command line asked for.
struct AppOptions {
    bool headless = false;
    std::optional<long> frames;           // run this many frames, then exit
    std::optional<std::uint32_t> seed;    // absent: drawn at start and printed
    std::string dataDir;                  // empty: $XDG_DATA_HOME/tarnwick, else ~/.local/share/tarnwick
    std::string contentDir;               // empty: content/ beside the binary, else the source tree's
    bool validateContent = false;         // check every content file and exit
    bool devUnlockAll = false;            // developer setting: every shop item counts as owned
    int windowWidth = 1280, windowHeight = 720;  // --window WxH, in screen points
    bool fullscreen = false;
    bool gles = false;                    // OpenGL ES 3.0 instead of OpenGL 3.3
    std::string screenshot;               // non-empty: render off-screen, write this PNG after the frames, exit
    int demoLevel = 0;                    // 0: the game; K: the show-case of level K
    std::string showScreen;               // non-empty: open this screen over the main scene
};

// Outcome of reading the command line: either options to run with, or an exit
// code with the text to print (help to stdout, errors to stderr).
struct ParsedCommandLine {
    std::optional<AppOptions> options;
    int exitCode = 0;
    std::string out;
    std::string err;
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);
