// soundsynth: renders the game's music and sound effects as Ogg Vorbis files.
//
//   soundsynth OUTDIR          the thirteen clips into OUTDIR
//   soundsynth OUTDIR --wav    the same, plus 16-bit WAV copies to listen to
#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "EffectClips.h"
#include "Mix.h"
#include "OggWriter.h"
#include "Song.h"
#include "Tracks.h"
#include "WavWriter.h"

using namespace soundsynth;

namespace {

constexpr float kMusicQuality = 0.3f;
constexpr float kEffectQuality = 0.5f;

bool Save(const std::filesystem::path& dir, const std::string& name, const std::vector<std::vector<float>>& channels,
          float quality, bool wav) {
    bool ok = OggWriter::Write((dir / (name + ".ogg")).string(), channels, kRate, quality);
    if (wav) {
        ok = WavWriter::Write((dir / (name + ".wav")).string(), channels, kRate) && ok;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::string(argv[2]) != "--wav")) {
        std::fprintf(stderr, "usage: soundsynth OUTDIR [--wav]\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const bool wav = argc == 3;
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "soundsynth: cannot make %s: %s\n", dir.string().c_str(), error.message().c_str());
        return 1;
    }

    // The songs are independent: one thread each, the effects on another.
    std::vector<std::future<bool>> jobs;
    for (const SongSpec& spec : Tracks::All()) {
        jobs.push_back(std::async(std::launch::async, [spec, &dir, wav] {
            return Save(dir, spec.name, Song::Render(spec), kMusicQuality, wav);
        }));
    }
    jobs.push_back(std::async(std::launch::async, [&dir, wav] {
        bool ok = true;
        for (const EffectClip& clip : EffectClips::All()) {
            ok = Save(dir, clip.name, {clip.samples}, kEffectQuality, wav) && ok;
        }
        return ok;
    }));
    bool ok = true;
    for (std::future<bool>& job : jobs) {
        ok = job.get() && ok;
    }
    return ok ? 0 : 1;
}
