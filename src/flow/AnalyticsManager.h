#pragma once

#include <filesystem>
#include <string>

#include "engine/SingletonComponent.h"

namespace qw {

// The analytics sink: each event is one JSON line (name and UTC time) appended
// to analytics.jsonl in the data directory. The player can switch it off;
// then nothing is written.
class AnalyticsManager : public SingletonComponent<AnalyticsManager> {
public:
    explicit AnalyticsManager(std::filesystem::path dataDirectory, bool enabled = true);

    // Sends the event category + "_" + parameter; the value is not sent.
    // A write failure (or no data directory) is logged, never thrown.
    void LogEvent(const std::string& category, const std::string& parameter, double value);

    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }
    std::filesystem::path LogPath() const { return m_dataDirectory / "analytics.jsonl"; }

private:
    std::filesystem::path m_dataDirectory;
    bool m_enabled;
};

}  // namespace qw
