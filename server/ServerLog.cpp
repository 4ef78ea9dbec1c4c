/*
 * Writes one line per call to standard output, stamped with the current UTC time, and serialises
 * writers through one process-wide mutex so lines from several threads never interleave.
 */
#include "ServerLog.h"

#include <chrono>
#include <ctime>
#include <iostream>
#include <mutex>

void ServerLog::line(const std::string& text) {
    // The worker thread logs too; keep lines whole.
    static std::mutex* outputMutex = new std::mutex();
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    // gmtime_r is the reentrant POSIX form: it fills the local utc rather than a shared static
    // buffer.
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::lock_guard<std::mutex> lock(*outputMutex);
    std::cout << stamp << ' ' << text << std::endl;
}
