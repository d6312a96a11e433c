/*
 * Times each frame between BeginFrame and EndFrame, then writes summary lines followed by one
 * comma-separated row per frame. BeginFrame stores three start readings; EndFrame subtracts them
 * from fresh ones and appends a Frame; Write puts each column of the stored frames through
 * Summarize. Both calls must come from the same thread, because the main CPU time is read from the
 * calling thread's own clock.
 */
#include "engine/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace qw {

namespace {

timespec Now(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t;
}

double MsBetween(const timespec& a, const timespec& b) {
    return static_cast<double>(b.tv_sec - a.tv_sec) * 1e3 + static_cast<double>(b.tv_nsec - a.tv_nsec) * 1e-6;
}

std::string Fixed(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v);
    return text;
}

}  // namespace

FrameStats::FrameStats(std::vector<clockid_t> rasterClocks) : m_rasterClocks(std::move(rasterClocks)) {}

// The total runs since the clocks began, so only the difference of two calls describes a frame. It
// adds up threads working in parallel and can therefore exceed the wall time.
double FrameStats::RasterCpuMs() const {
    double total = 0.0;
    for (const clockid_t clock : m_rasterClocks) {
        const timespec t = Now(clock);
        total += static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
    }
    return total;
}

void FrameStats::BeginFrame() {
    m_wallStart = Now(CLOCK_MONOTONIC);
    m_mainStart = Now(CLOCK_THREAD_CPUTIME_ID);
    m_rasterStart = RasterCpuMs();
}

void FrameStats::EndFrame() {
    Frame f;
    // Clocks are read in the reverse order of BeginFrame, so the wall interval encloses the other
    // two.
    f.rasterCpuMs = RasterCpuMs() - m_rasterStart;
    f.mainCpuMs = MsBetween(m_mainStart, Now(CLOCK_THREAD_CPUTIME_ID));
    f.wallMs = MsBetween(m_wallStart, Now(CLOCK_MONOTONIC));
    m_frames.push_back(f);
}

FrameStats::Summary FrameStats::Summarize(std::vector<double> values) {
    if (values.empty()) {
        return {};
    }
    std::sort(values.begin(), values.end());
    // Ranks count from 1: with 10 values p50 takes rank 5 (index 4) and p99 takes ceil(9.9) = 10
    // (index 9). The lower bound of 1 keeps the subtraction from wrapping around.
    auto rank = [&](double p) {
        const auto n = static_cast<double>(values.size());
        const size_t i = static_cast<size_t>(std::max(1.0, std::ceil(p / 100.0 * n))) - 1;
        return values[std::min(i, values.size() - 1)];
    };
    return {rank(50.0), rank(99.0), values.back()};
}

bool FrameStats::Write(const std::string& path) const {
    std::ofstream out(path);
    if (!out) {
        return false;
    }
    struct Column {
        const char* name;
        double (*of)(const Frame&);
    };
    const Column columns[] = {{"wall_ms", [](const Frame& f) { return f.wallMs; }},
                              {"main_cpu_ms", [](const Frame& f) { return f.mainCpuMs; }},
                              {"raster_cpu_ms", [](const Frame& f) { return f.rasterCpuMs; }},
                              {"cpu_ms", [](const Frame& f) { return f.cpuMs(); }}};
    out << "# frames " << m_frames.size() << ", raster threads " << m_rasterClocks.size() << " besides the main one\n";
    out << "# column p50 p99 max\n";
    for (const Column& c : columns) {
        std::vector<double> values;
        values.reserve(m_frames.size());
        for (const Frame& f : m_frames) {
            values.push_back(c.of(f));
        }
        const Summary s = Summarize(std::move(values));
        out << "# " << c.name << ' ' << Fixed(s.p50) << ' ' << Fixed(s.p99) << ' ' << Fixed(s.max) << '\n';
    }
    out << "frame";
    for (const Column& c : columns) {
        out << ',' << c.name;
    }
    out << '\n';
    for (size_t i = 0; i < m_frames.size(); ++i) {
        out << i;
        for (const Column& c : columns) {
            out << ',' << Fixed(c.of(m_frames[i]));
        }
        out << '\n';
    }
    // Flushing first lets a failure to write buffered text show in the returned stream state.
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace qw
