// A timed headless autoplay run: whole games (level load, role reveal, play,
// result wait) played by the autopilot on the virtual clock, as fast as the
// frames go. Prints how many times faster than real time a whole game runs
// (game seconds between two games' ends over the wall seconds between them;
// the median over the games, and the whole run's), and the process's
// resident memory (VmRSS) after the 5th, 25th, 50th and the last game, and
// the allocator's bytes in use after the 5th and the last (what lives, apart
// from code, libraries and pages the allocator keeps).
//   build/bench/bench_autoplay [games, default 100] [seed, default 1]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/GameRecordTarnwick.h"
#include "engine/core/Time.h"

namespace {
long VmRssKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
}  // namespace

int main(int argc, char** argv) {
    const long games = argc > 1 ? std::atol(argv[1]) : 100;
    const long seed = argc > 2 ? std::atol(argv[2]) : 1;
    if (games < 5) {
        std::fprintf(stderr, "bench_autoplay: at least 5 games\n");
        return 2;
    }
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("tarnwick-bench-autoplay-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);

    AppOptions o;
    o.headless = true;
    o.autoplay = true;
    o.games = games;
    o.seed = static_cast<std::uint32_t>(seed);
    o.dataDir = data.string();

    using Clock = std::chrono::steady_clock;
    std::vector<double> ratios;
    long rssAfter5 = -1, rssAfter25 = -1, rssAfter50 = -1, rssAfterLast = -1;
    long heapAfter5 = -1, heapAfterLast = -1;  // KiB in use
    int played = 0;
    double lastGameTime = 0;
    Clock::time_point lastWall{};
    Clock::time_point firstWall{};
    double firstGameTime = 0;
    GameRunHooks hooks;
    hooks.onGame = [&](const GameRecordTarnwick&) {
        const Clock::time_point now = Clock::now();
        const double gameTime = engine::Time::timeAsDouble();
        if (played == 0) {
            firstWall = now;
            firstGameTime = gameTime;
        } else {
            const double wall = std::chrono::duration<double>(now - lastWall).count();
            if (wall > 0) ratios.push_back((gameTime - lastGameTime) / wall);
        }
        lastWall = now;
        lastGameTime = gameTime;
        ++played;
        if (played == 5) {
            rssAfter5 = VmRssKiB();
            heapAfter5 = static_cast<long>(mallinfo2().uordblks / 1024);
        }
        if (played == 25) rssAfter25 = VmRssKiB();
        if (played == 50) rssAfter50 = VmRssKiB();
        if (played == games) {
            rssAfterLast = VmRssKiB();
            heapAfterLast = static_cast<long>(mallinfo2().uordblks / 1024);
        }
    };
    const Clock::time_point start = Clock::now();
    const int code = RunGame(o, hooks);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    std::filesystem::remove_all(data);
    const double span = std::chrono::duration<double>(lastWall - firstWall).count();
    std::printf("bench_autoplay: %d games in %.1f s of wall time (exit code %d)\n", played, wall, code);
    std::printf("whole game: median %.0fx real time over %zu games (games 2..%d together: %.0fx)\n", Median(ratios),
                ratios.size(), played, span > 0 ? (lastGameTime - firstGameTime) / span : 0.0);
    std::printf("VmRSS after game 5: %ld KiB; 25: %ld KiB; 50: %ld KiB; %d: %ld KiB (%+.1f%% from game 5)\n", rssAfter5,
                rssAfter25, rssAfter50, played, rssAfterLast,
                rssAfter5 > 0 ? 100.0 * static_cast<double>(rssAfterLast - rssAfter5) / static_cast<double>(rssAfter5)
                              : 0.0);
    std::printf("heap in use after game 5: %ld KiB; %d: %ld KiB\n", heapAfter5, played, heapAfterLast);
    return code;
}
