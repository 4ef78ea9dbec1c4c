// Load on the versus server: N bot clients on loopback register, queue and play
// random swaps for a fixed time, queueing again after every match. Prints the
// server's CPU time per second and memory, the swap-to-state latency, and any
// pair that came late or out of order. Nothing here passes or fails.
//
// Usage: versus_load_bench [--seconds S] [client counts...]   (default 30 s; 100 and 1000)
#include "BenchServerProcess.h"
#include "LoadBot.h"

#include <asio.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/time.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The server's worker takes a bounded number of account requests at a time.
constexpr int RegistrationsInFlight = 32;

// Covers the whole bench process, the io thread that runs all the bots included.
double ownCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Other work on the machine slows server and bots alike; worth knowing beside the figures.
std::string loadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string oneMinute;
    file >> oneMinute;
    return oneMinute;
}

// Picks the nearest rank with rounding. For 101 values and 0.99: 0.99 × 100 + 0.5 = 99.5, which
// truncates to index 99. An empty list gives 0.
double percentile(std::vector<double>& sorted, double fraction) {
    if (sorted.empty()) return 0;
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(at, sorted.size() - 1)];
}

void raiseDescriptorLimit() {
    rlimit files{};
    // The soft limit is raised only when it is below the hard limit. The value printed is read
    // back, so it shows the limit actually in force.
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    getrlimit(RLIMIT_NOFILE, &files);
    std::printf("descriptor limit: %llu\n", static_cast<unsigned long long>(files.rlim_cur));
}

void runWith(int clients, int seconds) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("tumblewick-versus-load-" + std::to_string(getpid()) + "-" + std::to_string(clients));
    std::filesystem::create_directories(folder);
    {
        BenchServerProcess server(folder);
        const long restingKiB = server.residentKiB();
        asio::io_context io;
        // The work guard keeps io.run() from returning while no bot has work queued yet.
        auto work = asio::make_work_guard(io);
        std::thread ioThread([&io] { io.run(); });

        std::vector<std::unique_ptr<LoadBot>> bots;
        for (int index = 0; index < clients; ++index)
            bots.push_back(std::make_unique<LoadBot>(io, index, static_cast<std::uint32_t>(index * 7919 + 1)));

        // Connect and register a few at a time: a connection that waited silent
        // for its turn would be dropped by the server's idle limit.
        const auto registrationStart = std::chrono::steady_clock::now();
        std::promise<void> registeredPromise;
        const asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), server.port());
        // These counters are touched only from handlers on the io thread. The main thread reads
        // them after waiting on the promise.
        int next = 0, done = 0, connectFailures = 0, refused = 0;
        // Each finished bot, success or failure, starts the next one, so no more than
        // RegistrationsInFlight are connecting or registering at once.
        std::function<void()> startNext = [&] {
            if (next >= clients) return;
            LoadBot& bot = *bots[next++];
            auto finished = [&](bool ok, int& failures) {
                if (!ok) ++failures;
                // done counts failures too, so the promise is set once every bot has an outcome.
                if (++done == clients) registeredPromise.set_value();
                startNext();
            };
            bot.connect(endpoint, [&, finished](bool connected) {
                if (!connected) {
                    finished(false, connectFailures);
                    return;
                }
                bot.registerAccount([&, finished](bool accepted) { finished(accepted, refused); });
            });
        };
        // Posting makes the first batch start on the io thread, like every later start.
        asio::post(io, [&] {
            for (int i = 0; i < RegistrationsInFlight; ++i) startNext();
        });
        registeredPromise.get_future().get();
        const double registrationSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - registrationStart).count();

        // CPU time is sampled only around the play phase, so registration hashing is left out.
        const double cpuBefore = server.cpuSeconds();
        const double botsCpuBefore = ownCpuSeconds();
        const auto playStart = std::chrono::steady_clock::now();
        asio::post(io, [&] {
            for (auto& bot : bots) bot->play();
        });
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        const double cpuAfter = server.cpuSeconds();
        const double botsCpuAfter = ownCpuSeconds();
        const std::string loadAtEnd = loadAverage();
        const double playedSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - playStart).count();
        const long residentKiB = server.residentKiB();
        const long peakKiB = server.peakResidentKiB();
        // Before the bots hang up: their leaving ends matches too.
        const int matchesStarted = server.logLinesContaining("match start");
        const int matchesFinished = server.logLinesContaining("match end");

        std::promise<std::vector<LoadBot::Figures>> figuresPromise;
        // Bots are stopped and copied on the io thread, so their figures are not read while a
        // handler is changing them.
        asio::post(io, [&] {
            std::vector<LoadBot::Figures> all;
            for (auto& bot : bots) {
                bot->stop();
                all.push_back(bot->figures());
            }
            figuresPromise.set_value(std::move(all));
        });
        std::vector<LoadBot::Figures> figures = figuresPromise.get_future().get();
        // The guard is dropped and the loop stopped before the join, otherwise run() would never
        // return.
        work.reset();
        io.stop();
        ioThread.join();

        std::vector<double> latencies;
        long pairs = 0, late = 0, outOfOrder = 0, matchesEnded = 0, swapsSent = 0, notSeen = 0, dropped = 0;
        double longestGap = 0;
        std::string firstFault;
        for (const LoadBot::Figures& bot : figures) {
            latencies.insert(latencies.end(), bot.swapLatencyMs.begin(), bot.swapLatencyMs.end());
            pairs += bot.pairs;
            late += bot.latePairs;
            outOfOrder += bot.outOfOrder;
            matchesEnded += bot.matchesEnded;
            swapsSent += bot.swapsSent;
            notSeen += bot.swapsNotSeen;
            dropped += bot.dropped ? 1 : 0;
            longestGap = std::max(longestGap, bot.longestGapMs);
            // The fault kept is the one from the lowest-indexed bot that has a fault.
            if (firstFault.empty()) firstFault = bot.firstFault;
        }
        // Sorting serves both percentile() and back() as the maximum.
        std::sort(latencies.begin(), latencies.end());

        std::printf("\n== %d clients, %.1f s of play (machine load average %s at the end) ==\n", clients,
                    playedSeconds, loadAtEnd.c_str());
        std::printf("connect failures: %d; registration of %d accounts took %.1f s (%d refused)\n", connectFailures,
                    clients, registrationSeconds, refused);
        // For example, 3 s of server CPU over 30 s of play prints 0.100 s per second, or 10.0% of
        // one core.
        std::printf("server CPU time:      %.3f s per second (%.1f%% of one core)\n",
                    (cpuAfter - cpuBefore) / playedSeconds, 100 * (cpuAfter - cpuBefore) / playedSeconds);
        // The bots share the machine: when they run short of CPU, their latencies grow too.
        std::printf("bots' CPU time:       %.3f s per second\n", (botsCpuAfter - botsCpuBefore) / playedSeconds);
        std::printf("server memory (RSS):  %ld KiB at the end of play, %ld KiB before any client, peak %ld KiB\n",
                    residentKiB, restingKiB, peakKiB);
        std::printf("matches:              %d started, %d ended (as the log says); players saw %ld ends\n",
                    matchesStarted, matchesFinished, matchesEnded);
        std::printf("pairs received:       %ld (%.1f per player per second)\n", pairs,
                    static_cast<double>(pairs) / clients / playedSeconds);
        std::printf("swap-to-state:        p50 %.1f ms, p99 %.1f ms, max %.1f ms (%zu timed of %ld swaps; %ld not "
                    "seen within 2 s)\n",
                    percentile(latencies, 0.50), percentile(latencies, 0.99), latencies.empty() ? 0 : latencies.back(),
                    latencies.size(), swapsSent, notSeen);
        std::printf("late pairs (> %.0f ms after the one before): %ld; longest gap %.1f ms\n", LoadBot::LateGapMs,
                    late, longestGap);
        std::printf("out of order:         %ld%s%s\n", outOfOrder, firstFault.empty() ? "" : "; first: ",
                    firstFault.c_str());
        std::printf("connections lost:     %ld\n", dropped);
        std::fflush(stdout);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace

int main(int argc, char* argv[]) {
    int seconds = 30;
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // --seconds consumes the next argument. Every other argument is a client count, and
        // std::stoi throws on one that is not a number.
        if (argument == "--seconds" && i + 1 < argc)
            seconds = std::stoi(argv[++i]);
        else
            counts.push_back(std::stoi(argument));
    }
    if (counts.empty()) counts = {100, 1000};
    raiseDescriptorLimit();
    // Each count gets its own server process, folder and bots.
    for (int clients : counts) runWith(clients, seconds);
    return 0;
}
