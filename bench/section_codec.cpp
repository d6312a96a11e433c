// Stored-form speed of a large section: 400 objects of eight-point outlines
// plus the other lists a busy section carries.
#include <benchmark/benchmark.h>

#include <cmath>

#include "level/SectionCodec.h"

namespace {

// Every value is computed from the loop indices, so each call returns the same section and both
// benchmarks work on identical data.
qw::TouchItLevel BigSection() {
    qw::TouchItLevel level;
    level.Id = 123;
    for (int i = 0; i < 400; ++i) {
        qw::TouchItObject o;
        // Lays the objects out 20 to a row: object 45 falls in column 5, row 2, at (6.85, 4.22).
        o.Position = {static_cast<float>(i % 20) * 1.37f, static_cast<float>(i / 20) * 2.11f};
        o.Scale = {1.0f, 1.0f + static_cast<float>(i % 7) * 0.1f};
        o.Rotation = static_cast<float>(i) * 3.3f;
        o.Id = i + 1;
        for (int k = 0; k < 8; ++k) {
            // 0.785398 is a quarter of pi, so eight steps go once round an ellipse. The extra 0.01
            // per object turns the start angle, which keeps the outlines from repeating the same
            // numbers.
            const float a = static_cast<float>(k) * 0.785398f + static_cast<float>(i) * 0.01f;
            o.Points.push_back({std::cos(a) * 0.8f, std::sin(a) * 0.6f});
        }
        o.Material = i % 25;
        o.JointObject = i % 10 == 0 ? i + 1 : -1;
        o.HasJoint = i % 10 == 0;
        o.ConnectedObject = -1;
        o.GearOffset = {0.13f, -0.2f};
        // Ids are i + 1, so these are the next two objects: at i = 40 the object with Id 41 lists
        // 42 and 43.
        if (i % 40 == 0) o.Children = {i + 2, i + 3};
        level.Objects.push_back(std::move(o));
    }
    level.Connections = {{qw::LevelConnectionType::BOTTOMLEFT, {-10, 0}}, {qw::LevelConnectionType::TOPRIGHT, {10, 40}}};
    for (int i = 0; i < 4; ++i) level.SavePoints.push_back({{0, i * 10.0f}, {0, 0.5f}, 1.5f, i});
    for (int i = 0; i < 200; ++i) {
        level.Hint.Points.push_back({{i * 0.05f, i * 0.21f}, i * 0.02f, qw::HintPointType::Point});
    }
    return level;
}

void BM_DecodeSection(benchmark::State& state) {
    // Encoded once outside the loop, so only decoding is timed.
    const auto encoded = qw::SectionCodec::Encode(BigSection());
    for (auto _ : state) {
        benchmark::DoNotOptimize(qw::SectionCodec::Decode(encoded.text));
    }
    state.counters["json_chars"] = static_cast<double>(encoded.jsonChars);
    state.counters["stored_chars"] = static_cast<double>(encoded.text.size());
}
BENCHMARK(BM_DecodeSection)->Unit(benchmark::kMillisecond);

void BM_EncodeSection(benchmark::State& state) {
    // Built ahead of the loop to keep its cost out of the encoding time.
    const qw::TouchItLevel level = BigSection();
    for (auto _ : state) {
        benchmark::DoNotOptimize(qw::SectionCodec::Encode(level));
    }
}
BENCHMARK(BM_EncodeSection)->Unit(benchmark::kMillisecond);

}  // namespace
