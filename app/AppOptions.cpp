/*
 * Turns the program's arguments into one checked set of options, or into an exit code with the
 * text to print. CLI11 splits the arguments and fills switches and plain strings directly, while
 * numbers, sizes and chances arrive as text and go through Checker and ParseWindow. A scan of the
 * raw arguments comes before the parse, and checks between options come after it, when all values
 * are known. Checker keeps only the first problem, so the order of the checks decides which
 * message is printed. Files to be written are tried out through WhyFileCannotBeWritten, which
 * touches the file system.
 */
#include "app/AppOptions.h"

#include <cctype>

#include <fcntl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cmath>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

namespace fs = std::filesystem;

namespace {
// A whole number written in decimal digits, with an optional leading '-' and
// nothing else around it. Absent when s is not one; `tooLarge` is set when its
// digits are fine but it does not fit in a long long.
std::optional<long long> WholeNumber(const std::string& s, bool& tooLarge) {
    // Cleared first because a caller reads it after a failure, where a leftover true would put the
    // wrong words in the message.
    tooLarge = false;
    long long v = 0;
    const char* end = s.data() + s.size();
    // from_chars skips no spaces and takes no leading '+', so " 5" and "+5" stop at the first
    // character and leave ptr short of the end.
    auto [ptr, ec] = std::from_chars(s.data(), end, v);
    // Tested before ec: "12a" yields 12 without an error, and only ptr shows that something is
    // left over. An empty string needs its own test, as there ptr equals end although nothing was
    // read.
    if (s.empty() || ptr != end) return std::nullopt;
    // Even on overflow ptr moves past all the digits, so twenty nines in a row reach this test,
    // while the same digits followed by a letter were already turned away above.
    if (ec == std::errc::result_out_of_range) {
        tooLarge = true;
        return std::nullopt;
    }
    if (ec != std::errc()) return std::nullopt;
    return v;
}

// The quotes make an empty or blank value visible in a message, as in (got "").
std::string Quoted(const std::string& v) { return "\"" + v + "\""; }

// The first problem found, in the words printed after "tarnwick: ".
struct Checker {
    // Empty means that no check has failed so far; ParseCommandLine reads it after the last check.
    std::string problem;
    // Later problems are dropped, so checking can go on after a failure without covering up the
    // first message. The text must not be empty, or the failure would pass unnoticed.
    void Fail(std::string p) {
        if (problem.empty()) problem = std::move(p);
    }

    // A whole number from lo up to the largest long.
    std::optional<long> AtLeast(const char* name, const std::string& v, long lo) {
        bool tooLarge = false;
        const auto n = WholeNumber(v, tooLarge);
        // The upper limit matters where long is narrower than long long, as on 32-bit systems;
        // without it the cast could change the number.
        if (n && *n >= lo && *n <= std::numeric_limits<long>::max()) return static_cast<long>(*n);
        std::string p = std::string(name) + " must be a whole number of at least " + std::to_string(lo);
        // The upper limit is named only when the number is out of reach: "0" with a minimum of 1
        // is told just "at least 1", while twenty nines are told the largest long as well.
        if (tooLarge || (n && *n > std::numeric_limits<long>::max()))
            p += " and at most " + std::to_string(std::numeric_limits<long>::max());
        Fail(p + " (got " + Quoted(v) + ")");
        return std::nullopt;
    }

    std::optional<long long> Between(const char* name, const std::string& v, long long lo, long long hi) {
        // Not read afterwards: the message names both bounds in any case, so a number that
        // overflows needs no words of its own.
        bool tooLarge = false;
        const auto n = WholeNumber(v, tooLarge);
        if (n && *n >= lo && *n <= hi) return *n;
        Fail(std::string(name) + " must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
             " (got " + Quoted(v) + ")");
        return std::nullopt;
    }

    // A number of seconds written in decimal (digits, an optional fraction or
    // exponent), finite and above zero.
    std::optional<double> Positive(const char* name, const std::string& v) {
        double d = 0;
        const char* end = v.data() + v.size();
        // from_chars ignores the locale, so "0.5" reads the same whatever the user's settings;
        // "1e2" gives 100.
        auto [ptr, ec] = std::from_chars(v.data(), end, d);
        // from_chars also accepts "inf" and "nan", which reach the end of the text without an
        // error, so isfinite has to turn them away. "1e999" fails through ec, and "0" through d >
        // 0.
        if (!v.empty() && ptr == end && ec == std::errc() && std::isfinite(d) && d > 0) return d;
        Fail(std::string(name) + " must be a number of seconds greater than 0, like 120 or 0.5 (got " + Quoted(v) +
             ")");
        return std::nullopt;
    }

    // A decimal number within lo..hi (both included).
    std::optional<double> InRange(const char* name, const std::string& v, double lo, double hi, const char* what) {
        double d = 0;
        const char* end = v.data() + v.size();
        auto [ptr, ec] = std::from_chars(v.data(), end, d);
        // Reads the text as Positive does, but with both bounds included: for 0..1 "0" and "1"
        // pass and "1.01" does not. The message prints `what` and not lo and hi, so the caller's
        // words have to agree with the numbers it passes.
        if (!v.empty() && ptr == end && ec == std::errc() && std::isfinite(d) && d >= lo && d <= hi) return d;
        Fail(std::string(name) + " must be " + what + " (got " + Quoted(v) + ")");
        return std::nullopt;
    }

    // Returns nothing, so a caller that goes on to use the value must test for emptiness itself.
    void NotEmpty(const char* name, const std::string& v, const char* what) {
        if (v.empty()) Fail(std::string(name) + " needs " + what + ", not an empty value");
    }
};

// WxH: two whole numbers in digits only, joined by one 'x' (or 'X').
bool ParseWindow(const std::string& v, int& w, int& h) {
    // Splits at the first x only: "1280x720" gives "1280" and "720", while "1x2x3" leaves "2x3" as
    // its second part, which then fails the digits test.
    const auto x = v.find_first_of("xX");
    if (x == std::string::npos) return false;
    const std::string a = v.substr(0, x), b = v.substr(x + 1);
    // WholeNumber would let a '-' through; this keeps the sides to bare digits and also catches a
    // missing one, as in "x720".
    auto digitsOnly = [](const std::string& s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
    };
    if (!digitsOnly(a) || !digitsOnly(b)) return false;
    bool tooLarge = false;
    // Both calls can share tooLarge because it is not read here: an overflowing side comes back
    // absent and fails inRange just like one that is too small.
    const auto wn = WholeNumber(a, tooLarge), hn = WholeNumber(b, tooLarge);
    auto inRange = [](const std::optional<long long>& n) {
        return n && *n >= AppOptions::kMinWindowSide && *n <= AppOptions::kMaxWindowSide;
    };
    if (!inRange(wn) || !inRange(hn)) return false;
    // w and h are written only after both sides have passed, so a refused value leaves the
    // caller's sizes untouched. The range test also makes the casts exact.
    w = static_cast<int>(*wn);
    h = static_cast<int>(*hn);
    return true;
}

// CLI11's own refusals start with the option's name ("--seed: 1 required TEXT
// missing"); say them in plain words when they do.
// `valued` pairs each option taking a value with what that value is, in words.
std::string PlainWords(const CLI::ParseError& e, const std::vector<std::pair<std::string, std::string>>& valued) {
    const std::string what = e.what();
    for (const auto& [name, value] : valued) {
        // The colon is part of the match, so that a name cannot match a longer option that begins
        // with it.
        if (what.rfind(name + ":", 0) != 0) continue;
        // "--seed: 1 required TEXT missing" becomes "--seed needs a number". These searches depend
        // on CLI11's English wording; a message with neither phrase goes out as CLI11 wrote it.
        if (what.find("missing") != std::string::npos) return name + " needs " + value;
        if (what.find("At Most") != std::string::npos) return name + " may be given only once";
    }
    return what;
}
}  // namespace

// Tries the real operation instead of reading permission bits, so a read-only file system counts
// too. It goes from the path to its folder and then to the file itself, so that the reason given
// is the closest one. The filesystem calls take an error_code and so report failure as false
// instead of throwing.
std::string WhyFileCannotBeWritten(const std::string& file) {
    const fs::path path(file);
    std::error_code ec;
    // A path ending in a slash, such as "out/", has no file name and is refused even when no such
    // folder exists. An empty string ends here too.
    if (!path.has_filename() || fs::is_directory(path, ec)) return file + " names a folder, not a file";
    // A bare name like "shot.png" has an empty parent path, which stands for the current folder;
    // looking up the empty path itself would find nothing.
    const fs::path parent = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!fs::exists(parent, ec)) return "the folder " + parent.string() + " does not exist";
    if (!fs::is_directory(parent, ec)) return parent.string() + " is not a folder";
    // Open for writing without truncating: an existing file keeps its bytes, a
    // new one is removed again.
    int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    // Without O_CREAT a successful open proves that the file was already there, so it is closed
    // and not removed.
    if (fd >= 0) {
        ::close(fd);
        return {};
    }
    // ENOENT is the one error that can mean the file is simply not there yet; any other, such as
    // missing permission, is final.
    if (errno != ENOENT) return file + " cannot be written (" + std::strerror(errno) + ")";
    // O_EXCL makes this fail if the file has appeared since the first try, so the unlink below
    // follows only when this call created the file.
    fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return "the folder " + parent.string() + " does not take new files (" + std::strerror(errno) + ")";
    ::close(fd);
    ::unlink(file.c_str());
    return {};
}

// Works in stages: register the options, scan the raw arguments, parse, then check values and
// combinations. For help and for refusals `options` stays absent, and the caller goes by exitCode,
// out and err.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
    ParsedCommandLine result;
    // CLI11 keeps references to o and to the strings below and writes to them during the parse, so
    // they have to stay in place until it returns.
    AppOptions o;
    CLI::App cli{"Tarnwick: a 3D hide-and-seek shooter.", "tarnwick"};
    // Numbers and sizes are taken as text and checked below, so that a refusal
    // names the option and its allowed values in words.
    std::string frames, seed, window, demoLevel, games, maxGameSeconds, autopilotLevel;
    std::string adFill, adFail, adLoadSeconds;
    cli.add_flag("--headless", o.headless, "Run without a window or sound, on the virtual clock");
    auto* framesOpt = cli.add_option("--frames", frames, "Run N frames (at least 1), then exit")->type_name("N");
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random generator, 0 to 4294967295 (printed at start "
                                                    "when not given)")->type_name("S");
    auto* dataDirOpt = cli.add_option("--data-dir", o.dataDir,
                                      "Folder of the stored progress (default $XDG_DATA_HOME/tarnwick, else "
                                      "~/.local/share/tarnwick)")->type_name("DIR");
    auto* contentDirOpt = cli.add_option("--content-dir", o.contentDir,
                                         "Folder of the game's content (default: content/ beside the binary, else ../share/tarnwick/content "
                                       "from it when installed)")
                              ->type_name("DIR");
    cli.add_flag("--validate-content", o.validateContent, "Check every content file and exit (2 when a problem is found)");
    cli.add_flag("--dev", o.dev, "Developer keys and shortcuts (without it a stray key never changes a game)");
    cli.add_flag("--dev-unlock-all", o.devUnlockAll,
                 "Developer setting: every shop item counts as owned (nothing is stored), 99999 coins, no ads");
    auto* windowOpt = cli.add_option("--window", window, "Window size in points, as WxH, each from 64 to 16384 "
                                                         "(default 1280x720)")->type_name("WxH");
    cli.add_flag("--fullscreen", o.fullscreen, "Fill the screen");
    cli.add_flag("--gles", o.gles, "Draw with OpenGL ES 3.0 instead of OpenGL 3.3");
    auto* screenshotOpt =
        cli.add_option("--screenshot", o.screenshot,
                       "Render off-screen (no display needed), write FILE as a PNG after --frames N frames (default 1), "
                       "exit")->type_name("FILE");
    auto* demoLevelOpt = cli.add_option("--demo-level", demoLevel,
                                        "Show level K with every model walking about, instead of the game")
                             ->type_name("K");
    auto* showScreenOpt =
        cli.add_option("--show-screen", o.showScreen,
                       "Open the screen NAME over a level in play (with --frames N --screenshot FILE: a picture of it and "
                       "FILE.layout.json, where its texts and buttons lie)")
            ->type_name("NAME");
    // expected(1) gives each --press a single value, so a further argument is not swallowed as
    // another name; TakeAll lets the option repeat and keeps the names in the order given.
    auto* pressOpt = cli.add_option("--press", o.press,
                                    "With --show-screen: press the screen's button NAME (an object's name under it, "
                                    "such as a shop tab) once its opening has settled; repeat for several, pressed in "
                                    "order a frame apart")
                         ->type_name("NAME")
                         ->expected(1)
                         ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    cli.add_flag("--autoplay", o.autoplay, "The autopilot plays the user's side, through touches and keys as a person "
                                           "would");
    auto* gamesOpt = cli.add_option("--games", games, "Exit after N finished games (at least 1)")->type_name("N");
    auto* reportOpt = cli.add_option("--report", o.report,
                                     "Append one JSON object per finished game to FILE (its folder must exist and take "
                                     "new files)")->type_name("FILE");
    auto* maxGameOpt =
        cli.add_option("--max-game-seconds", maxGameSeconds,
                       "With --autoplay: a game past S seconds of game time (more than 0, default 600) is reported as "
                       "a timeout and its level loaded again")->type_name("S");
    auto* skillOpt = cli.add_option("--autopilot-skill", o.autopilotSkill,
                                    "With --autoplay: how well the autopilot plays, low, mid (the default) or high")
                         ->type_name("GRADE");
    auto* levelOpt = cli.add_option("--autopilot-level", autopilotLevel,
                                    "With --autoplay: play every game on level record K (1 to the number of level "
                                    "records); a win does not move on")->type_name("K");
    auto* remoteConfigOpt =
        cli.add_option("--remote-config", o.remoteConfig,
                       "Remote tuning values: a JSON file, or an http:// or https:// address answering one (fetched "
                       "6 s after the start; absent: the defaults)")->type_name("PATH|URL");
    auto* recordOpt = cli.add_option("--record", o.record,
                                     "Write the run's recording to FILE: the seed, the build, the options and the "
                                     "content it played with, and every input, frame by frame")->type_name("FILE");
    auto* replayOpt = cli.add_option("--replay", o.replay,
                                     "Play the recording FILE back exactly (headless as fast as it goes, in a window at "
                                     "real speed); exit 2 when it is from another build or content, or damaged")
                          ->type_name("FILE");
    auto* langOpt = cli.add_option("--lang", o.lang,
                                   "The language of the texts for this run: zh (Chinese) or en (English); without it "
                                   "the one chosen in the settings (at first Chinese)")->type_name("zh|en");
    auto* renderIconOpt =
        cli.add_option("--render-icon", o.renderIcon,
                       "Draw the game's icon from its own models into DIR/NxN/apps/ at 256, 128, 64 and 48 pixels, "
                       "then exit")->type_name("DIR");
    auto* adsOpt = cli.add_option("--ads", o.ads, "The ad network: house (the game's own ads, the default) or none")
                       ->type_name("house|none");
    auto* adFillOpt = cli.add_option("--ad-fill", adFill, "Chance from 0 to 1 that an ad load finds an ad (default 1)")
                          ->type_name("P");
    auto* adFailOpt = cli.add_option("--ad-fail", adFail,
                                     "Chance from 0 to 1 that a ready ad fails to display (default 0)")->type_name("P");
    auto* adLoadOpt = cli.add_option("--ad-load-seconds", adLoadSeconds,
                                     "Real seconds an ad load takes, 0 to 60 (default 1.5)")->type_name("S");
    // Serves both the scan for an empty "--name=" and PlainWords. A new option that takes a value
    // needs an entry here, or both pass over it. The words must read well after "needs".
    const std::vector<std::pair<std::string, std::string>> valued = {
        {"--record", "a file name"}, {"--replay", "a recording file"},
        {"--ads", "house or none"}, {"--ad-fill", "a chance from 0 to 1"}, {"--ad-fail", "a chance from 0 to 1"},
        {"--ad-load-seconds", "a number of seconds"},
        {"--frames", "a number of frames"}, {"--seed", "a number"},          {"--data-dir", "a folder"},
        {"--content-dir", "a folder"},      {"--window", "a size WxH"},      {"--screenshot", "a file name"},
        {"--demo-level", "a level number"}, {"--show-screen", "a screen name"}, {"--press", "a button name"}, {"--games", "a number of games"},
        {"--report", "a file name"},        {"--max-game-seconds", "a number of seconds"},
        {"--autopilot-skill", "low, mid or high"}, {"--autopilot-level", "a level record number"},
        {"--remote-config", "a file or an http or https address"}, {"--lang", "zh or en"},
        {"--render-icon", "a folder"}};
    // Fills result and hands back a copy with `options` still absent, so a caller can return it
    // directly.
    auto refuse = [&](const std::string& message) {
        result.err = "tarnwick: " + message + "\nRun 'tarnwick --help' for the options.\n";
        result.exitCode = 2;
        return result;
    };
    // A new switch has to be listed here as well, or its "=value" form gets past the scan.
    const char* const switches[] = {"--headless", "--validate-content", "--dev", "--dev-unlock-all", "--fullscreen",
                                    "--gles", "--autoplay"};
    // Starts at 1 to skip the program's own name. It looks at the raw text because, once parsed,
    // the '=' form can no longer be told from the spaced one.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // CLI11 reads "--data-dir=" as "--data-dir" and takes the next argument as its value.
        for (const auto& [name, value] : valued)
            if (arg == name + "=") return refuse(name + " needs " + value + ", not an empty value");
        // CLI11 would read "--headless=0" as "not headless".
        for (const std::string name : switches)
            if (arg.rfind(name + "=", 0) == 0)
                return refuse(name + " is a switch and takes no value (got " + Quoted(arg) + ")");
    }
    // Unknown arguments are then collected in remaining() instead of ending the parse with an
    // exception, and are refused below in this program's own words.
    cli.allow_extras(true);
    // CallForHelp derives from ParseError, so its handler must come first; otherwise --help would
    // be reported as a refusal with code 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.out = cli.help();
        result.exitCode = 0;
        return result;
    } catch (const CLI::ParseError& e) {
        return refuse(PlainWords(e, valued));
    }

    // The checks below go on after a failure, so o may hold a mix of accepted and refused values;
    // the test of c.problem at the end keeps such a mix from leaving this function.
    Checker c;
    // Comes first, so that a mistyped option is named before any complaint that follows from it.
    // Only the first extra argument is mentioned.
    if (const auto extras = cli.remaining(); !extras.empty()) {
        const std::string& first = extras.front();
        // A lone "-" counts as a value and not as an option.
        if (first.size() > 1 && first[0] == '-')
            c.Fail("unknown option " + first);
        else
            c.Fail("unexpected value " + Quoted(first) + ": every value follows its option, like --frames 60");
    }
    // An option object converts to true when it was given. Without that test an absent option
    // would have its empty text checked and refused.
    if (*framesOpt) o.frames = c.AtLeast("--frames", frames, 1);
    if (*seedOpt) {
        // The upper limit is 4294967295, so the cast cannot wrap; "-1" and "4294967296" are both
        // refused.
        if (auto s = c.Between("--seed", seed, 0, std::numeric_limits<std::uint32_t>::max()))
            o.seed = static_cast<std::uint32_t>(*s);
    }
    if (*windowOpt && !ParseWindow(window, o.windowWidth, o.windowHeight))
        c.Fail("--window must be WxH, two whole numbers from " + std::to_string(AppOptions::kMinWindowSide) + " to " +
               std::to_string(AppOptions::kMaxWindowSide) + " joined by x, like 1280x720 (got " + Quoted(window) + ")");
    if (*demoLevelOpt) {
        bool tooLarge = false;
        // At this point the number only has to fit in an int, so that the cast keeps its value;
        // 3000000000 is refused here.
        const auto k = WholeNumber(demoLevel, tooLarge);
        // The upper bound is the number of levels, checked once the content is read.
        if (k && *k >= std::numeric_limits<int>::min() && *k <= std::numeric_limits<int>::max())
            o.demoLevel = static_cast<int>(*k);
        else
            c.Fail("--demo-level must be a whole number from 1 to the number of levels (got " + Quoted(demoLevel) +
                   ")");
    }
    // An empty string is also the default of these fields and stands for "not set", so an empty
    // value typed by the user must be refused here or it would look like an absent option.
    if (*dataDirOpt) c.NotEmpty("--data-dir", o.dataDir, "a folder");
    if (*contentDirOpt) c.NotEmpty("--content-dir", o.contentDir, "a folder");
    if (*showScreenOpt) c.NotEmpty("--show-screen", o.showScreen, "a screen name");
    if (*pressOpt) {
        // Parsing has finished, so it does not matter which of the two options came first.
        if (o.showScreen.empty()) c.Fail("--press needs --show-screen");
        for (const std::string& name : o.press) c.NotEmpty("--press", name, "a button name");
    }
    if (*screenshotOpt) {
        c.NotEmpty("--screenshot", o.screenshot, "a file name");
        // An empty name has been reported already and is not worth trying out.
        if (!o.screenshot.empty()) {
            // Checked now rather than after the frames have run.
            const std::string why = WhyFileCannotBeWritten(o.screenshot);
            if (!why.empty()) c.Fail("--screenshot cannot write " + o.screenshot + ": " + why);
        }
    }
    if (*gamesOpt) o.games = c.AtLeast("--games", games, 1);
    if (*maxGameOpt) {
        // The default of 600 stays unless the text passes.
        if (auto s = c.Positive("--max-game-seconds", maxGameSeconds)) o.maxGameSeconds = *s;
        if (!o.autoplay) c.Fail("--max-game-seconds applies only with --autoplay");
    }
    if (*skillOpt) {
        if (o.autopilotSkill != "low" && o.autopilotSkill != "mid" && o.autopilotSkill != "high")
            c.Fail("--autopilot-skill must be low, mid or high (got " + Quoted(o.autopilotSkill) + ")");
        if (!o.autoplay) c.Fail("--autopilot-skill applies only with --autoplay");
    }
    if (*levelOpt) {
        // AtLeast has already reported a malformed or too small number, so only the cap is left to
        // test. It keeps the cast to int exact; the real count is known once the level records are
        // read.
        if (auto k = c.AtLeast("--autopilot-level", autopilotLevel, 1)) {
            if (*k <= 10000) o.autopilotLevel = static_cast<int>(*k);
            else c.Fail("--autopilot-level must be a whole number from 1 to the number of level records (got " +
                        Quoted(autopilotLevel) + ")");
        }
        if (!o.autoplay) c.Fail("--autopilot-level applies only with --autoplay");
    }
    if (*reportOpt) {
        c.NotEmpty("--report", o.report, "a file name");
        if (!o.report.empty()) {
            const std::string why = WhyFileCannotBeWritten(o.report);
            if (!why.empty()) c.Fail("--report cannot write " + o.report + ": " + why);
        }
    }
    if (*remoteConfigOpt) {
        c.NotEmpty("--remote-config", o.remoteConfig, "a file or an http or https address");
        // Any other scheme (ftp://, file://) is refused rather than read as a file name.
        const auto scheme = o.remoteConfig.find("://");
        // Without "://" the value is taken as a file path; whether that file exists is not tested
        // here.
        if (scheme != std::string::npos) {
            std::string lower = o.remoteConfig.substr(0, scheme);
            for (auto& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            if (lower != "http" && lower != "https")
                c.Fail("--remote-config must be a file or an http or https address (got " + Quoted(o.remoteConfig) +
                       ")");
        }
    }
    if (*recordOpt) {
        c.NotEmpty("--record", o.record, "a file name");
        if (!o.record.empty()) {
            const std::string why = WhyFileCannotBeWritten(o.record);
            if (!why.empty()) c.Fail("--record cannot write " + o.record + ": " + why);
        }
        if (o.remoteConfig.find("://") != std::string::npos)
            c.Fail("--record needs a file for --remote-config: an address may answer differently on replay");
    }
    // Fields that start out empty, false or absent show by themselves whether they were set.
    // Others, such as ads and adFill, have real defaults, so the option object is asked instead:
    // "--ads house" equals the default and is still refused. Options outside the list, such as
    // --headless or --frames, may go with --replay.
    if (*replayOpt) {
        c.NotEmpty("--replay", o.replay, "a recording file");
        // The recording says who played and with what; these would make another game.
        for (const auto& [given, name] : {std::pair{o.autoplay, "--autoplay"}, {!o.record.empty(), "--record"},
                                          {!o.screenshot.empty(), "--screenshot"}, {!o.showScreen.empty(), "--show-screen"},
                                          {o.demoLevel.has_value(), "--demo-level"}, {o.dev, "--dev"},
                                          {o.devUnlockAll, "--dev-unlock-all"}, {o.games.has_value(), "--games"},
                                          {!o.remoteConfig.empty(), "--remote-config"}, {!o.lang.empty(), "--lang"},
                                          {bool(*adsOpt), "--ads"}, {bool(*adFillOpt), "--ad-fill"}, {bool(*adFailOpt), "--ad-fail"},
                                          {bool(*adLoadOpt), "--ad-load-seconds"},
                                          {bool(*skillOpt), "--autopilot-skill"},
                                          {bool(*levelOpt), "--autopilot-level"}})
            if (given) c.Fail(std::string("--replay takes its game from the recording: ") + name + " cannot be given with it");
    }
    if (*recordOpt && (!o.screenshot.empty() || !o.showScreen.empty() || o.demoLevel))
        c.Fail("--record records the game: not with --screenshot, --show-screen or --demo-level");
    // Asks whether the option was given and not whether the text is empty, so an empty --lang is
    // refused as well.
    if (*langOpt && o.lang != "zh" && o.lang != "en")
        c.Fail("--lang must be zh (Chinese) or en (English) (got " + Quoted(o.lang) + ")");
    // Only emptiness is tested; the folder is not tried out as the files of --record and --report
    // are.
    if (*renderIconOpt) c.NotEmpty("--render-icon", o.renderIcon, "a folder");
    if (*adsOpt && o.ads != "house" && o.ads != "none")
        c.Fail("--ads must be house or none (got " + Quoted(o.ads) + ")");
    if (*adFillOpt)
        if (auto p = c.InRange("--ad-fill", adFill, 0, 1, "a chance from 0 to 1, like 0.5")) o.adFill = *p;
    if (*adFailOpt)
        if (auto p = c.InRange("--ad-fail", adFail, 0, 1, "a chance from 0 to 1, like 0.5")) o.adFail = *p;
    if (*adLoadOpt)
        if (auto p = c.InRange("--ad-load-seconds", adLoadSeconds, 0, 60, "a number of seconds from 0 to 60"))
            o.adLoadSeconds = *p;
    if (!c.problem.empty()) return refuse(c.problem);
    // `options` is filled here and nowhere else, so a caller that finds it present knows that the
    // checks above found no problem.
    result.options = o;
    return result;
}
