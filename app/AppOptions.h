#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the command line asked for. Every value here has been checked: numbers
// are in range, paths are non-empty, a screenshot file can be written.
struct AppOptions {
    bool headless = false;
    std::optional<long> frames;           // at least 1: run this many frames, then exit
    std::optional<std::uint32_t> seed;    // absent: drawn at start and printed
    std::string dataDir;                  // empty: chosen by DataFolderTarnwick
    std::string contentDir;               // empty: content/ beside the binary, else the source tree's
    bool validateContent = false;         // check every content file and exit
    bool devUnlockAll = false;            // developer setting: every shop item counts as owned
    bool dev = false;                     // developer keys and shortcuts; without it a stray key never changes a game
    int windowWidth = 1280, windowHeight = 720;  // --window WxH, in screen points, each kMinWindowSide..kMaxWindowSide
    bool fullscreen = false;
    bool gles = false;                    // OpenGL ES 3.0 instead of OpenGL 3.3
    std::string screenshot;               // non-empty: render off-screen, write this PNG after the frames, exit
    // Absent: the game. K: the show-case of level K; the number of levels is
    // known only once the content folder is read, so K is checked against it then.
    std::optional<int> demoLevel;
    std::string showScreen;               // non-empty: open this screen over the main scene
    std::vector<std::string> press;       // with showScreen: buttons of it pressed by name, in order, once it settles
    bool autoplay = false;                // the autopilot plays the user's side
    std::optional<long> games;            // at least 1: exit after this many finished games
    std::string report;                   // non-empty: one JSON line per game into this file (checked writable)
    // Autoplay only: a game longer than this (game time, > 0) is reported "timeout" and its level reloaded.
    double maxGameSeconds = kDefaultMaxGameSeconds;
    std::string autopilotSkill = "mid";   // autoplay: the autopilot's grade, "low", "mid" or "high"
    // Autoplay: every game on this level record (1-based; checked against the records once they are read).
    std::optional<int> autopilotLevel;
    // Empty: no remote configuration (its fetch fails, the defaults stay). Else a
    // JSON file's path, or an http:// or https:// address.
    std::string remoteConfig;
    // Non-empty: write the run's recording to this file (checked writable).
    std::string record;
    // Non-empty: play this recording back instead of taking input (headless or in a window).
    std::string replay;
    // --lang: "zh" or "en" for this run, over the language stored in the settings; empty: the stored one.
    std::string lang;
    // --render-icon DIR: draw the game's icon into DIR/<N>x<N>/apps/ at each of kIconSizes, exit.
    std::string renderIcon;

    // The ad network: "house" (the game's own ads, shown as overlays) or "none" (no ad
    // service: rewards are granted at once, no interstitial is shown).
    std::string ads = "house";
    double adFill = 1.0;         // chance a load finds an ad, 0..1
    double adFail = 0.0;         // chance a ready ad fails to display, 0..1
    double adLoadSeconds = 1.5;  // real seconds a load takes, 0..60

    static constexpr double kDefaultMaxGameSeconds = 600.0;

    static constexpr int kMinWindowSide = 64, kMaxWindowSide = 16384;
};

// Outcome of reading the command line: either options to run with, or an exit
// code with the text to print (help to stdout, errors to stderr). A refused
// command line exits 2, and its message names the option and what it accepts.
struct ParsedCommandLine {
    std::optional<AppOptions> options;
    int exitCode = 0;
    std::string out;
    std::string err;
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

// Empty when `file` can be written as a new or replaced file; else why not, in
// words ("the folder /x does not exist"). Creates nothing that stays.
std::string WhyFileCannotBeWritten(const std::string& file);
