#pragma once

#include <ctime>
#include <span>
#include <string>
#include <vector>

namespace qw {

// Per-frame timings of a whole run: wall time on the main thread, and CPU
// time spent by the main thread and by the raster threads during the frame.
// Written as a table with the median, 99th percentile and worst of each.
class FrameStats {
public:
    struct Frame {
        double wallMs = 0.0;
        double mainCpuMs = 0.0;
        double rasterCpuMs = 0.0;
        double cpuMs() const { return mainCpuMs + rasterCpuMs; }
    };
    struct Summary {
        double p50 = 0.0;
        double p99 = 0.0;
        double max = 0.0;
    };

    // `rasterClocks`: CPU clocks of the raster threads (the main thread is not among them).
    explicit FrameStats(std::vector<clockid_t> rasterClocks = {});

    void BeginFrame();
    void EndFrame();

    const std::vector<Frame>& frames() const { return m_frames; }
    int rasterThreads() const { return static_cast<int>(m_rasterClocks.size()); }
    // Nearest-rank median and 99th percentile, and the largest; all zero when empty.
    static Summary Summarize(std::vector<double> values);
    // The summary and every frame; false when the file cannot be written.
    bool Write(const std::string& path) const;

private:
    double RasterCpuMs() const;

    std::vector<clockid_t> m_rasterClocks;
    std::vector<Frame> m_frames;
    timespec m_wallStart{};
    timespec m_mainStart{};
    double m_rasterStart = 0.0;
};

}  // namespace qw
