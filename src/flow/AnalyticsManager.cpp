/*
 * Appends analytics events to a log, one JSON object per line. LogEvent builds the event name,
 * stamps it with UtcTimestamp and opens the file anew for each event, so no handle is held between
 * calls. Being switched off or having no data directory ends the call before the disk is touched.
 */
#include "flow/AnalyticsManager.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Logger.h"

namespace qw {

namespace {

// The struct tm counts years from 1900 and months from 0, so 124 and 2 print as "2024-03". The
// remainder modulo 1000 supplies the milliseconds.
std::string UtcTimestamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

}  // namespace

AnalyticsManager::AnalyticsManager(std::filesystem::path dataDirectory, bool enabled)
    : m_dataDirectory(std::move(dataDirectory)), m_enabled(enabled) {}

void AnalyticsManager::LogEvent(const std::string& category, const std::string& parameter, double /*value*/) {
    if (!m_enabled) {
        return;
    }
    const std::string name = category + "_" + parameter;
    // No data directory means nowhere to keep events, not the working directory.
    if (m_dataDirectory.empty()) {
        Logger::LogWarning("Analytics event " + name + " not written: no data directory");
        return;
    }
    nlohmann::ordered_json line;
    line["name"] = name;
    line["time"] = UtcTimestamp();
    std::error_code ec;
    // An error here is left in ec: if the directory is really unusable, the open below fails and
    // the final check logs it.
    std::filesystem::create_directories(m_dataDirectory, ec);
    std::ofstream out(LogPath(), std::ios::out | std::ios::app);
    if (out) {
        // An indent of -1 keeps the object on one line, and the replace handler substitutes
        // invalid UTF-8 where dump would otherwise throw.
        out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        // Flushing before the check brings a failed disk write to light while it can still be
        // logged.
        out.flush();
    }
    if (!out) {
        Logger::LogWarning("Analytics event " + name + " not written to " + LogPath().string());
    }
}

}  // namespace qw
