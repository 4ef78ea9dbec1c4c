// assetgen: writes the game's textures, sound effects and music into a run
// folder. Everything is drawn and synthesised here from fixed seeds, so two
// runs produce identical files.
//
//   assetgen OUTPUT_DIR [RELATIVE_PATH...]
//
// With paths, only those files are generated.

#include "AssetCatalog.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR [RELATIVE_PATH...]\n", argv[0]);
        return 2;
    }
    const fs::path outputDir = argv[1];
    std::vector<Asset> catalog = AssetCatalog::all();

    // Named jobs keep their command-line order, and a path given twice runs twice. An unknown path
    // ends the run before anything is written.
    std::vector<Asset> jobs;
    if (argc == 2) {
        jobs = catalog;
    } else {
        for (int i = 2; i < argc; ++i) {
            auto found = std::find_if(catalog.begin(), catalog.end(),
                                      [&](const Asset& asset) { return asset.path == argv[i]; });
            if (found == catalog.end()) {
                std::fprintf(stderr, "assetgen: unknown asset %s\n", argv[i]);
                return 2;
            }
            jobs.push_back(*found);
        }
    }
    // Slow assets move to the front, keeping their relative order, so they start first rather than
    // being left running alone at the end.
    std::stable_partition(jobs.begin(), jobs.end(), [](const Asset& asset) { return asset.slow; });

    std::atomic<std::size_t> nextJob{0};
    std::atomic<bool> failed{false};
    std::mutex printing;
    auto worker = [&] {
        // The atomic post-increment hands each index to exactly one worker. A worker stops once
        // the index it claims passes the end.
        for (std::size_t i = nextJob++; i < jobs.size(); i = nextJob++) {
            const Asset& asset = jobs[i];
            auto started = std::chrono::steady_clock::now();
            try {
                fs::path file = outputDir / asset.path;
                fs::create_directories(file.parent_path());
                asset.produce(file);
                double seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                // The lock keeps lines from different workers from interleaving.
                std::lock_guard<std::mutex> lock(printing);
                std::printf("assetgen: wrote %s (%.2f s)\n", asset.path.c_str(), seconds);
            } catch (const std::exception& error) {
                // A failed asset is reported and the worker moves on to the next job. Only the
                // exit code, 1, records the failure.
                failed = true;
                std::lock_guard<std::mutex> lock(printing);
                std::fprintf(stderr, "assetgen: %s: %s\n", asset.path.c_str(), error.what());
            }
        }
    };
    // hardware_concurrency may return 0, and max turns that into one worker. The count is capped
    // at four.
    unsigned workerCount = std::max(1u, std::min(std::thread::hardware_concurrency(), 4u));
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < workerCount; ++i)
        workers.emplace_back(worker);
    for (std::thread& thread : workers)
        thread.join();
    std::fflush(stdout);
    return failed ? 1 : 0;
}
