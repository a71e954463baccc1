/*
 * Exercises the command line parser from argument list to result: Parse feeds ParseCommandLine,
 * and the tests look at the options, the exit code and the two output texts it returns. A refused
 * line must give no options, exit code 2 and an explanation in err; an accepted one must give
 * options whose fields match a table row; help gives no options but exits with 0. The fixture
 * provides a real folder for cases about paths, and Expand writes its name into arguments and
 * expected messages alike. Most tests are tables run in one loop, where SCOPED_TRACE names the row
 * that failed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace fs = std::filesystem;

namespace {

// Adds a program name in front, because argv[0] is not an option: {"--frames", "1"} is parsed with
// a count of 3. The list is taken by value, so the insertion does not touch the caller's table
// row. No null pointer closes the array, so the count alone marks its end.
ParsedCommandLine Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "tarnwick");
    std::vector<const char*> argv;
    // The reference matters: argv keeps pointers into the strings of args, and a copy made per
    // step would be gone before the parser reads it.
    for (const auto& a : args) argv.push_back(a.c_str());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// Builds the text for failure traces. An empty last argument shows only as a trailing space, so
// {"--report", ""} reads "--report ".
std::string Joined(const std::vector<std::string>& args) {
    std::string s;
    for (const auto& a : args) s += (s.empty() ? "" : " ") + a;
    return s;
}

// A fresh folder per test, with a regular file in it; "{tmp}" in a case's
// arguments stands for the folder.
class AppOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps simultaneous runs apart and the test's name keeps the tests of one
        // run apart, so none of them sees another's files.
        tmp = fs::temp_directory_path() /
              ("tarnwick-options-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a run that was cut short may have left a folder of the same
        // name; it is emptied before use.
        fs::remove_all(tmp);
        fs::create_directories(tmp);
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before a test can read it.
        std::ofstream(tmp / "file.txt") << "kept";
    }
    // Also runs after a failed ASSERT in the test body, so the folder does not stay behind.
    void TearDown() override { fs::remove_all(tmp); }
    // Replaces each "{tmp}" in each argument; 5 is the length of that marker. With the folder
    // /tmp/a, "{tmp}/file.txt" becomes "/tmp/a/file.txt". The search starts over after a
    // replacement, so it ends only as long as the folder's own path does not contain the marker.
    std::vector<std::string> Expand(std::vector<std::string> args) const {
        for (auto& a : args)
            for (auto at = a.find("{tmp}"); at != std::string::npos; at = a.find("{tmp}"))
                a.replace(at, 5, tmp.string());
        return args;
    }
    fs::path tmp;
};

// One command line that must be refused. Both members may contain "{tmp}", since the loop expands
// the expected message in the same way as the arguments.
struct Refused {
    std::vector<std::string> args;
    std::string message;  // the error, after "tarnwick: "
};

// Compares the complete error text, so rewording a message or the closing help hint means changing
// this table too. The rows cover values that are missing, empty, malformed or out of range,
// options given twice, and options that are valid only with, or only without, another one.
TEST_F(AppOptionsTest, RefusedValuesNameTheOptionAndWhatItAccepts) {
    // These four hold the shared openings of messages; a row adds the ending. The "(got ...)" part
    // is left out because values of --frames past the 64-bit range put the upper limit in front of
    // it.
    const std::string anyFrames = "--frames must be a whole number of at least 1";
    // 4294967295 is the largest unsigned 32-bit value. The rows try -1 and 4294967296, one step
    // beyond either end.
    const std::string anySeed = "--seed must be a whole number from 0 to 4294967295";
    // The rows with 63 and 16385 lie one step outside the range, while 64 and 16384 themselves are
    // accepted in AcceptedValuesAtTheirBounds.
    const std::string anyWindow = "--window must be WxH, two whole numbers from 64 to 16384 joined by x, like 1280x720";
    // The C library's number conversion reads "inf" and "nan" without complaint and turns 1e999
    // into infinity, so a successful conversion alone is not enough: none of these gives a finite
    // limit for a game.
    const std::string anySeconds = "--max-game-seconds must be a number of seconds greater than 0, like 120 or 0.5";
    // Rows that test a bad value of an autoplay-only option also pass --autoplay, so that the
    // complaint about the missing switch cannot take the place of the one about the value.
    const Refused cases[] = {
        {{"--frames", "0"}, anyFrames + " (got \"0\")"},
        {{"--frames", "-3"}, anyFrames + " (got \"-3\")"},
        {{"--frames", "many"}, anyFrames + " (got \"many\")"},
        {{"--frames", "5x"}, anyFrames + " (got \"5x\")"},
        {{"--frames", "2.5"}, anyFrames + " (got \"2.5\")"},
        {{"--frames", "+5"}, anyFrames + " (got \"+5\")"},
        // Past the 64-bit range: refused, not clamped into a run that never ends.
        {{"--frames", "99999999999999999999"},
         anyFrames + " and at most 9223372036854775807 (got \"99999999999999999999\")"},
        {{"--frames", "9223372036854775808"},
         anyFrames + " and at most 9223372036854775807 (got \"9223372036854775808\")"},
        {{"--frames"}, "--frames needs a number of frames"},
        {{"--frames", "1", "--frames", "2"}, "--frames may be given only once"},
        {{"--seed", "-1"}, anySeed + " (got \"-1\")"},
        {{"--seed", "4294967296"}, anySeed + " (got \"4294967296\")"},
        {{"--seed"}, "--seed needs a number"},
        {{"--window", "100x100junk"}, anyWindow + " (got \"100x100junk\")"},
        {{"--window", "100x100x100"}, anyWindow + " (got \"100x100x100\")"},
        {{"--window", "1280"}, anyWindow + " (got \"1280\")"},
        {{"--window", "x720"}, anyWindow + " (got \"x720\")"},
        {{"--window", "-100x100"}, anyWindow + " (got \"-100x100\")"},
        {{"--window", "+100x100"}, anyWindow + " (got \"+100x100\")"},
        {{"--window", " 100x100"}, anyWindow + " (got \" 100x100\")"},
        {{"--window", "63x100"}, anyWindow + " (got \"63x100\")"},
        {{"--window", "100x16385"}, anyWindow + " (got \"100x16385\")"},
        {{"--window", "99999999999999999999x100"}, anyWindow + " (got \"99999999999999999999x100\")"},
        {{"--demo-level", "one"}, "--demo-level must be a whole number from 1 to the number of levels (got \"one\")"},
        {{"--demo-level", "99999999999"},
         "--demo-level must be a whole number from 1 to the number of levels (got \"99999999999\")"},
        {{"--data-dir", ""}, "--data-dir needs a folder, not an empty value"},
        {{"--data-dir="}, "--data-dir needs a folder, not an empty value"},
        // Not "--screenshot=--frames": an empty value never takes the next argument.
        {{"--screenshot=", "--frames", "2"}, "--screenshot needs a file name, not an empty value"},
        {{"--content-dir", ""}, "--content-dir needs a folder, not an empty value"},
        {{"--screenshot", ""}, "--screenshot needs a file name, not an empty value"},
        {{"--show-screen", ""}, "--show-screen needs a screen name, not an empty value"},
        {{"--screenshot", "{tmp}/missing/shot.png"},
         "--screenshot cannot write {tmp}/missing/shot.png: the folder {tmp}/missing does not exist"},
        {{"--screenshot", "{tmp}"}, "--screenshot cannot write {tmp}: {tmp} names a folder, not a file"},
        {{"--screenshot", "{tmp}/"}, "--screenshot cannot write {tmp}/: {tmp}/ names a folder, not a file"},
        {{"--screenshot", "{tmp}/file.txt/shot.png"},
         "--screenshot cannot write {tmp}/file.txt/shot.png: {tmp}/file.txt is not a folder"},
        {{"--no-such-flag"}, "unknown option --no-such-flag"},
        {{"--FRAMES", "3"}, "unknown option --FRAMES"},
        {{"-x"}, "unknown option -x"},
        {{"stray"}, "unexpected value \"stray\": every value follows its option, like --frames 60"},
        {{"--frames", "3", "4"}, "unexpected value \"4\": every value follows its option, like --frames 60"},
        {{"--headless=0"}, "--headless is a switch and takes no value (got \"--headless=0\")"},
        {{"--gles=maybe"}, "--gles is a switch and takes no value (got \"--gles=maybe\")"},
        {{"--autoplay=1"}, "--autoplay is a switch and takes no value (got \"--autoplay=1\")"},
        {{"--games", "0"}, "--games must be a whole number of at least 1 (got \"0\")"},
        {{"--games", "-2"}, "--games must be a whole number of at least 1 (got \"-2\")"},
        {{"--games", "three"}, "--games must be a whole number of at least 1 (got \"three\")"},
        {{"--games"}, "--games needs a number of games"},
        {{"--autoplay", "--max-game-seconds", "0"}, anySeconds + " (got \"0\")"},
        {{"--autoplay", "--max-game-seconds", "-30"}, anySeconds + " (got \"-30\")"},
        {{"--autoplay", "--max-game-seconds", "inf"}, anySeconds + " (got \"inf\")"},
        {{"--autoplay", "--max-game-seconds", "nan"}, anySeconds + " (got \"nan\")"},
        {{"--autoplay", "--max-game-seconds", "1e999"}, anySeconds + " (got \"1e999\")"},
        {{"--autoplay", "--max-game-seconds", "90s"}, anySeconds + " (got \"90s\")"},
        {{"--autoplay", "--max-game-seconds", ""}, anySeconds + " (got \"\")"},
        {{"--autoplay", "--max-game-seconds"}, "--max-game-seconds needs a number of seconds"},
        // A limit without the autopilot would end a person's game under them.
        {{"--max-game-seconds", "60"}, "--max-game-seconds applies only with --autoplay"},
        {{"--autoplay", "--autopilot-skill", "expert"}, "--autopilot-skill must be low, mid or high (got \"expert\")"},
        {{"--autoplay", "--autopilot-skill", "MID"}, "--autopilot-skill must be low, mid or high (got \"MID\")"},
        {{"--autopilot-skill", "high"}, "--autopilot-skill applies only with --autoplay"},
        {{"--autoplay", "--autopilot-skill"}, "--autopilot-skill needs low, mid or high"},
        {{"--autoplay", "--autopilot-level", "0"}, "--autopilot-level must be a whole number of at least 1 (got \"0\")"},
        {{"--autoplay", "--autopilot-level", "x"}, "--autopilot-level must be a whole number of at least 1 (got \"x\")"},
        {{"--autoplay", "--autopilot-level", "20000"},
         "--autopilot-level must be a whole number from 1 to the number of level records (got \"20000\")"},
        {{"--autopilot-level", "3"}, "--autopilot-level applies only with --autoplay"},
        {{"--report", ""}, "--report needs a file name, not an empty value"},
        {{"--report="}, "--report needs a file name, not an empty value"},
        {{"--report", "{tmp}/missing/games.jsonl"},
         "--report cannot write {tmp}/missing/games.jsonl: the folder {tmp}/missing does not exist"},
        {{"--report", "{tmp}"}, "--report cannot write {tmp}: {tmp} names a folder, not a file"},
        {{"--report", "{tmp}/file.txt/games.jsonl"},
         "--report cannot write {tmp}/file.txt/games.jsonl: {tmp}/file.txt is not a folder"},
        {{"--dev=1"}, "--dev is a switch and takes no value (got \"--dev=1\")"},
        {{"--remote-config", ""}, "--remote-config needs a file or an http or https address, not an empty value"},
        {{"--remote-config="}, "--remote-config needs a file or an http or https address, not an empty value"},
        {{"--remote-config"}, "--remote-config needs a file or an http or https address"},
        {{"--remote-config", "ftp://example.org/config.json"},
         "--remote-config must be a file or an http or https address (got \"ftp://example.org/config.json\")"},
        {{"--remote-config", "file:///etc/passwd"},
         "--remote-config must be a file or an http or https address (got \"file:///etc/passwd\")"},
        {{"--record", ""}, "--record needs a file name, not an empty value"},
        {{"--record", "{tmp}/missing/game.trec"},
         "--record cannot write {tmp}/missing/game.trec: the folder {tmp}/missing does not exist"},
        // An address may answer a replay differently: only a file's values can be kept.
        {{"--record", "{tmp}/game.trec", "--remote-config", "https://example.org/rc.json"},
         "--record needs a file for --remote-config: an address may answer differently on replay"},
        {{"--record", "{tmp}/game.trec", "--show-screen", "HomeGUI"},
         "--record records the game: not with --screenshot, --show-screen or --demo-level"},
        {{"--replay", ""}, "--replay needs a recording file, not an empty value"},
        {{"--replay", "{tmp}/game.trec", "--dev"},
         "--replay takes its game from the recording: --dev cannot be given with it"},
        {{"--replay", "{tmp}/game.trec", "--games", "2"},
         "--replay takes its game from the recording: --games cannot be given with it"},
        {{"--replay", "{tmp}/game.trec", "--record", "{tmp}/again.trec"},
         "--replay takes its game from the recording: --record cannot be given with it"},
        {{"--lang", "fr"}, "--lang must be zh (Chinese) or en (English) (got \"fr\")"},
        {{"--lang", "EN"}, "--lang must be zh (Chinese) or en (English) (got \"EN\")"},
        {{"--lang"}, "--lang needs zh or en"},
        {{"--render-icon", ""}, "--render-icon needs a folder, not an empty value"},
        {{"--ads", "elsewhere"}, "--ads must be house or none (got \"elsewhere\")"},
        {{"--ad-fill", "1.5"}, "--ad-fill must be a chance from 0 to 1, like 0.5 (got \"1.5\")"},
        {{"--ad-fail", "-0.1"}, "--ad-fail must be a chance from 0 to 1, like 0.5 (got \"-0.1\")"},
        {{"--ad-fail", "nan"}, "--ad-fail must be a chance from 0 to 1, like 0.5 (got \"nan\")"},
        {{"--ad-load-seconds", "61"}, "--ad-load-seconds must be a number of seconds from 0 to 60 (got \"61\")"},
        {{"--ad-fill"}, "--ad-fill needs a chance from 0 to 1"},
    };
    for (const auto& c : cases) {
        // Expanded once for both the parser and the trace, so a failing row prints the path that
        // was really used.
        const auto args = Expand(c.args);
        const ParsedCommandLine r = Parse(args);
        SCOPED_TRACE(Joined(args));
        // Nothing after this reads the options, so EXPECT is enough, and a failing row does not
        // keep the later rows from running.
        EXPECT_FALSE(r.options);
        EXPECT_EQ(r.exitCode, 2);
        // Expand works on lists, so the message is wrapped in a list of one and taken out again
        // with [0]. For {"-x"} the expected text is "tarnwick: unknown option -x", a newline, and
        // the line about --help.
        EXPECT_EQ(r.err, "tarnwick: " + Expand({c.message})[0] + "\nRun 'tarnwick --help' for the options.\n");
        // The explanation belongs in err alone; a script that reads standard output must not
        // receive it as data.
        EXPECT_TRUE(r.out.empty());
    }
}

// A folder nobody may add files to. /sys takes none even from root, who may write anywhere else.
TEST_F(AppOptionsTest, ScreenshotIntoAFolderThatTakesNoFilesIsRefused) {
    // /sys exists and is a folder, so this path gets past the refusals for a missing folder and
    // for a parent that is a regular file, and reaches the one about adding files.
    const ParsedCommandLine r = Parse({"--screenshot", "/sys/tarnwick-shot.png"});
    EXPECT_EQ(r.exitCode, 2);
    // The searched text stops at the opening parenthesis, which leaves the wording of the reason
    // inside it open.
    EXPECT_NE(r.err.find("--screenshot cannot write /sys/tarnwick-shot.png: the folder /sys does not take new files ("),
              std::string::npos)
        << r.err;
}

// One accepted line and the fields it must produce. In the optional members nullopt means that the
// option was not given, which is different from a given 0: both --seed 0 and --demo-level 0 must
// arrive as values.
struct Accepted {
    std::vector<std::string> args;
    std::optional<long> frames;
    std::optional<std::uint32_t> seed;
    int width, height;
    std::optional<int> demoLevel;
};

// Covers the edges of each range and the looser spellings that are allowed. A capital X may join
// the window's sides, and leading zeros stay decimal: "0640x0360" must give 640 by 360, where an
// octal reading would give 416 by 240.
TEST_F(AppOptionsTest, AcceptedValuesAtTheirBounds) {
    // The empty row fixes the defaults, and the others repeat them for whatever they do not set,
    // so a value that lands in the wrong field fails as well. The largest --frames value needs a
    // long of 64 bits.
    const Accepted cases[] = {
        {{}, std::nullopt, std::nullopt, 1280, 720, std::nullopt},
        {{"--frames", "1"}, 1, std::nullopt, 1280, 720, std::nullopt},
        {{"--frames=9223372036854775807"}, 9223372036854775807L, std::nullopt, 1280, 720, std::nullopt},
        {{"--seed", "0"}, std::nullopt, 0u, 1280, 720, std::nullopt},
        {{"--seed", "4294967295"}, std::nullopt, 4294967295u, 1280, 720, std::nullopt},
        {{"--window", "64x64"}, std::nullopt, std::nullopt, 64, 64, std::nullopt},
        {{"--window", "16384X16384"}, std::nullopt, std::nullopt, 16384, 16384, std::nullopt},
        {{"--window", "0640x0360"}, std::nullopt, std::nullopt, 640, 360, std::nullopt},
        // The level count is known only with the content: any whole number passes here.
        {{"--demo-level", "0"}, std::nullopt, std::nullopt, 1280, 720, 0},
        {{"--demo-level", "2"}, std::nullopt, std::nullopt, 1280, 720, 2},
    };
    for (const auto& c : cases) {
        const ParsedCommandLine r = Parse(c.args);
        SCOPED_TRACE(Joined(c.args));
        // This has to be ASSERT, because the checks below dereference the options, which a refused
        // line leaves empty. Printing err shows why the parser refused.
        ASSERT_TRUE(r.options) << r.err;
        EXPECT_EQ(r.exitCode, 0);
        // Optional is compared with optional, so a row expecting nullopt also fails when the
        // parser fills in a number that was not given.
        EXPECT_EQ(r.options->frames, c.frames);
        EXPECT_EQ(r.options->seed, c.seed);
        EXPECT_EQ(r.options->windowWidth, c.width);
        EXPECT_EQ(r.options->windowHeight, c.height);
        EXPECT_EQ(r.options->demoLevel, c.demoLevel);
    }
}

// The skill and the level stand last and have default values, so a row that sets neither can end
// after dev and still expects "mid" and no level.
struct AcceptedAutoplay {
    std::vector<std::string> args;
    bool autoplay;
    std::optional<long> games;
    std::string report;  // "{tmp}" stands for the test's folder
    double maxGameSeconds;
    bool dev;
    std::string skill = "mid";
    std::optional<int> level;
};

// Shows which options stand alone: --games and --report are accepted without --autoplay, whereas
// the time limit, the skill and the level are refused without it. The row that puts
// --max-game-seconds=2.5e2 before --autoplay must still give 250, so that condition can be judged
// only after the whole line has been read.
TEST_F(AppOptionsTest, AutoplayOptionsAndTheirDefaults) {
    // Taken from the constant of AppOptions, so a new default does not break the rows that expect
    // it.
    const double byDefault = AppOptions::kDefaultMaxGameSeconds;
    const AcceptedAutoplay cases[] = {
        {{}, false, std::nullopt, "", byDefault, false},
        {{"--autoplay"}, true, std::nullopt, "", byDefault, false},
        {{"--games", "1"}, false, 1, "", byDefault, false},
        {{"--autoplay", "--games", "40", "--max-game-seconds", "120"}, true, 40, "", 120.0, false},
        {{"--autoplay", "--max-game-seconds", "0.5"}, true, std::nullopt, "", 0.5, false},
        {{"--max-game-seconds=2.5e2", "--autoplay"}, true, std::nullopt, "", 250.0, false},
        {{"--report", "{tmp}/games.jsonl"}, false, std::nullopt, "{tmp}/games.jsonl", byDefault, false},
        // An existing file is accepted (and, as with --screenshot, left as it is by the check).
        {{"--report", "{tmp}/file.txt", "--dev"}, false, std::nullopt, "{tmp}/file.txt", byDefault, true},
        {{"--dev", "--dev-unlock-all"}, false, std::nullopt, "", byDefault, true},
        {{"--autoplay", "--autopilot-skill", "low"}, true, std::nullopt, "", byDefault, false, "low"},
        {{"--autoplay", "--autopilot-skill=high", "--autopilot-level", "22"}, true, std::nullopt, "", byDefault, false,
         "high", 22},
    };
    for (const auto& c : cases) {
        const auto args = Expand(c.args);
        const ParsedCommandLine r = Parse(args);
        SCOPED_TRACE(Joined(args));
        ASSERT_TRUE(r.options) << r.err;
        EXPECT_EQ(r.options->autoplay, c.autoplay);
        EXPECT_EQ(r.options->games, c.games);
        // The row still holds the marker here, so it is expanded before the comparison with the
        // path that the parser kept.
        EXPECT_EQ(r.options->report, Expand({c.report})[0]);
        // Allows a difference of a few units in the last place, which is enough for decimal text
        // converted to a double.
        EXPECT_DOUBLE_EQ(r.options->maxGameSeconds, c.maxGameSeconds);
        EXPECT_EQ(r.options->dev, c.dev);
        EXPECT_EQ(r.options->autopilotSkill, c.skill);
        EXPECT_EQ(r.options->autopilotLevel, c.level);
    }
    // An earlier row had this path accepted for --report. Parsing may test whether the file can be
    // written but must not leave it behind.
    EXPECT_FALSE(fs::exists(tmp / "games.jsonl"));
}

// The developer keys and the unlock-all setting are separate switches, neither a prefix of the other.
TEST_F(AppOptionsTest, DeveloperSwitchesAreIndependent) {
    struct Case {
        std::vector<std::string> args;
        bool dev, unlockAll;
    };
    // All four combinations of the two switches. The row with --dev-unlock-all alone is the one
    // that fails if the parser matches names by their beginning, since dev would then turn true.
    const Case cases[] = {
        {{}, false, false},
        {{"--dev"}, true, false},
        {{"--dev-unlock-all"}, false, true},
        {{"--dev-unlock-all", "--dev"}, true, true},
    };
    for (const Case& c : cases) {
        const ParsedCommandLine r = Parse(c.args);
        SCOPED_TRACE(Joined(c.args));
        ASSERT_TRUE(r.options) << r.err;
        EXPECT_EQ(r.options->dev, c.dev);
        EXPECT_EQ(r.options->devUnlockAll, c.unlockAll);
    }
}

// Help leaves the options empty just as a refusal does, so only the exit code, 0 against 2, tells
// a caller which of the two happened.
TEST_F(AppOptionsTest, HelpGoesToStdoutAndExitsZero) {
    const ParsedCommandLine r = Parse({"--help"});
    EXPECT_FALSE(r.options);
    EXPECT_EQ(r.exitCode, 0);
    // Looks for fragments, so the help text can be reworded around them, but the option and the
    // name of its value must stay together as written.
    EXPECT_NE(r.out.find("--frames N"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("--window WxH"), std::string::npos) << r.out;
    // The space at the end of "--dev " is deliberate: without it the entry for --dev-unlock-all
    // would satisfy the search even if --dev itself were not listed.
    for (const char* option : {"--autoplay", "--games N", "--report FILE", "--max-game-seconds S", "--dev "})
        EXPECT_NE(r.out.find(option), std::string::npos) << option << "\n" << r.out;
    EXPECT_TRUE(r.err.empty());
}

// The check before the first frame must leave the folder as it found it.
TEST_F(AppOptionsTest, CheckingAScreenshotPathLeavesNoFileAndKeepsAnExistingOne) {
    // The function returns the reason as text, so an empty answer means that the file can be
    // written. Finding that out for a new name may involve creating it, which is why its absence
    // is checked next.
    EXPECT_EQ(WhyFileCannotBeWritten((tmp / "new.png").string()), "");
    EXPECT_FALSE(fs::exists(tmp / "new.png"));
    // The existing file is the other half: a check that opened it for plain writing would give the
    // same answer but empty the file, which reading the word back reveals.
    EXPECT_EQ(WhyFileCannotBeWritten((tmp / "file.txt").string()), "");
    std::ifstream in(tmp / "file.txt");
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "kept");
}

// A bare file name has an empty parent path. Looking that up as a folder would find nothing and
// refuse the name, although it simply means the current folder.
TEST_F(AppOptionsTest, AScreenshotInTheCurrentFolderIsAccepted) {
    const fs::path before = fs::current_path();
    fs::current_path(tmp);
    const ParsedCommandLine r = Parse({"--screenshot", "shot.png"});
    // The current folder belongs to the whole process. It is put back before the ASSERT, which
    // could leave the test early, and before TearDown removes the folder.
    fs::current_path(before);
    ASSERT_TRUE(r.options) << r.err;
    EXPECT_EQ(r.options->screenshot, "shot.png");
    // The current folder has changed back by now, so the file is looked for by its full path.
    EXPECT_FALSE(fs::exists(tmp / "shot.png"));
}

}  // namespace

// The remote configuration's source is kept as given: a file, or an http or https address in any case.
TEST_F(AppOptionsTest, RemoteConfigTakesAFileOrAWebAddress) {
    // The test creates neither of the two files, so parsing must not demand that they exist. The
    // address in capitals must come back in capitals: the scheme is recognised in any case, but
    // the text is not normalised.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, ""},
        {{"--remote-config", "config.json"}, "config.json"},
        {{"--remote-config", "/srv/tuning/remote.json"}, "/srv/tuning/remote.json"},
        {{"--remote-config", "http://127.0.0.1:8080/rc.json"}, "http://127.0.0.1:8080/rc.json"},
        {{"--remote-config=HTTPS://example.org/rc"}, "HTTPS://example.org/rc"},
    };
    for (const auto& [args, source] : cases) {
        const ParsedCommandLine r = Parse(args);
        SCOPED_TRACE(Joined(args));
        ASSERT_TRUE(r.options) << r.err;
        EXPECT_EQ(r.options->remoteConfig, source);
    }
}

// The language of a run: as given, or empty for the one the settings stored.
TEST_F(AppOptionsTest, LangTakesChineseOrEnglish) {
    // The value may follow as its own argument or after an equals sign, with the same result.
    // Unlike the scheme of an address, the language code is case sensitive: "EN" is among the
    // refused rows.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, ""}, {{"--lang", "zh"}, "zh"}, {{"--lang", "en"}, "en"}, {{"--lang=en"}, "en"}};
    for (const auto& [args, lang] : cases) {
        const ParsedCommandLine r = Parse(args);
        SCOPED_TRACE(Joined(args));
        ASSERT_TRUE(r.options) << r.err;
        EXPECT_EQ(r.options->lang, lang);
    }
}

// The ad network's settings: the house network by default, each value kept as given.
TEST_F(AppOptionsTest, AdSettingsTakeTheNetworkAndItsChances) {
    // The last three numbers of a row are the expected chance of a fill, the chance of a failure
    // and the loading time in seconds.
    struct Case {
        std::vector<std::string> args;
        std::string ads;
        double fill, fail, load;
    };
    // Uses both ends of the closed range from 0 to 1, and a loading time of 0, as the counterpart
    // to the refused 1.5, -0.1 and 61. Fill and failure are independent: both may be 1 at once, so
    // their sum is not limited. An option left out keeps its default, as the 1.5 seconds in the
    // last row show.
    const Case cases[] = {
        {{}, "house", 1.0, 0.0, 1.5},
        {{"--ads", "none"}, "none", 1.0, 0.0, 1.5},
        {{"--ad-fill", "0", "--ad-fail", "0.5", "--ad-load-seconds", "0"}, "house", 0.0, 0.5, 0.0},
        {{"--ad-fill=1", "--ad-fail=1"}, "house", 1.0, 1.0, 1.5},
    };
    for (const Case& c : cases) {
        const ParsedCommandLine r = Parse(c.args);
        SCOPED_TRACE(Joined(c.args));
        ASSERT_TRUE(r.options) << r.err;
        EXPECT_EQ(r.options->ads, c.ads);
        EXPECT_DOUBLE_EQ(r.options->adFill, c.fill);
        EXPECT_DOUBLE_EQ(r.options->adFail, c.fail);
        EXPECT_DOUBLE_EQ(r.options->adLoadSeconds, c.load);
    }
}
