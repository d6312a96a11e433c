/*
 * Runs the audio manager against a real mixer on a dummy driver and checks music order, effect
 * volume and pitch, the switches and the loading of audio data. Each test builds an AudioScene,
 * changes settings or clips, and then calls Build, whose first frame makes the manager shuffle and
 * start the music. Two clocks matter: the fade-in follows frame time, so Step is enough for it,
 * while playback in the mixer follows real time and needs Wait. Tests that compare exact effect
 * volumes first run FadeIn, since the master volume scales them.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <set>
#include <unistd.h>

#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/audio/MusicClip.h"
#include "fx/AudioScene.h"
#include "fx/ButtonClicks.h"
#include "fx/EffectsManager.h"
#include "fx/PlaySoundOnClick.h"

namespace qw::test {

namespace {

int MixerVolume(float v) { return static_cast<int>(std::lround(v * 128.0f)); }

TEST(AudioManagerTest, TheShuffleIsAPermutationFixedByTheSeed) {
    std::set<std::vector<int>> orders;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        std::vector<int> first;
        for (int run = 0; run < 2; ++run) {
            AudioScene s;
            ASSERT_TRUE(s.opened);
            // Replaces the seed of 1 set by the AudioScene constructor. It has to come before
            // Build, whose frame does the shuffle.
            s.audio->SetSeed(seed);
            s.Build();
            const std::vector<int>& order = s.audio->MusicOrder();
            ASSERT_EQ(order.size(), s.library->Music.size());
            // Sorting a copy and comparing it with 0, 1, 2 and so on catches both a repeated and a
            // missing track.
            std::vector<int> sorted = order;
            std::sort(sorted.begin(), sorted.end());
            std::vector<int> identity(order.size());
            std::iota(identity.begin(), identity.end(), 0);
            EXPECT_EQ(sorted, identity) << "every track once";
            EXPECT_EQ(s.audio->MusicPlaying(), 0);
            // MusicPlaying is a position in the shuffled order, while CurrentTrack is an index
            // into the library, so position 0 means track order[0].
            EXPECT_EQ(s.audio->CurrentTrack(), order[0]) << "the first of the shuffled order plays";
            EXPECT_TRUE(s.audio->Music.IsPlaying());
            if (run == 0) {
                first = order;
            } else {
                EXPECT_EQ(order, first) << "the same seed, the same order";
            }
        }
        orders.insert(first);
    }
    // Four tracks have just 24 orders, so two seeds may well agree. The test therefore asks only
    // that the six seeds do not all give one order.
    EXPECT_GT(orders.size(), 1u) << "seeds shuffle differently";

    AudioScene s;
    s.audio->ShuffleMusicOnStart = false;
    s.Build();
    EXPECT_EQ(s.audio->MusicOrder(), (std::vector<int>{0, 1, 2, 3})) << "no shuffle keeps the library's order";
}

TEST(AudioManagerTest, MusicOffAtStartThenOnPlaysTheTrackAfterTheFirst) {
    AudioScene s;
    s.switches.Music = false;
    s.Build();
    s.Step(5);
    EXPECT_FALSE(s.audio->Music.IsPlaying());
    // No track has been chosen yet, which reads as -1 and not as track 0.
    EXPECT_EQ(s.audio->CurrentTrack(), -1);

    s.switches.Music = true;
    s.Step();
    EXPECT_TRUE(s.audio->Music.IsPlaying()) << "within a frame";
    // Switching on moves to the next position before playing. From the starting position 0 that
    // gives 1, so the first entry of the order is passed over.
    EXPECT_EQ(s.audio->MusicPlaying(), 1);
    EXPECT_EQ(s.audio->CurrentTrack(), s.audio->MusicOrder()[1]);

    s.switches.Music = false;
    s.Step();
    EXPECT_FALSE(s.audio->Music.IsPlaying()) << "switched off within a frame";
    s.switches.Music = true;
    s.Step();
    EXPECT_EQ(s.audio->CurrentTrack(), s.audio->MusicOrder()[2]) << "back on: the next track again";
}

// A tone of `seconds` as a 16-bit mono WAV file.
void WriteTone(const std::filesystem::path& path, float seconds) {
    const uint32_t frames = static_cast<uint32_t>(seconds * 44100);
    std::ofstream out(path, std::ios::binary);
    auto put32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out the file's first 8 bytes: 4 for "WAVE", 24 for the format chunk and
    // 8 for the data chunk's header make 36, plus 2 bytes per sample.
    put32(36 + frames * 2);
    out.write("WAVEfmt ", 8);
    put32(16);
    // Format 1 is uncompressed PCM; the 1 after it is the channel count.
    put16(1);
    put16(1);
    put32(44100);
    // Bytes per second: 44100 samples of 2 bytes each. The block size and the bits per sample that
    // follow must agree with it.
    put32(88200);
    put16(2);
    put16(16);
    out.write("data", 4);
    put32(frames * 2);
    for (uint32_t i = 0; i < frames; ++i) {
        // The value goes through int16_t first because converting a negative floating-point value
        // straight to an unsigned type is undefined. The step of 0.06 radians per sample gives a
        // tone of about 421 Hz.
        put16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.06))));
    }
}

TEST(AudioManagerTest, AOneTrackPlaylistRepeatsThatTrack) {
    // The process id keeps test processes running at the same time out of each other's directory.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("qw_audio_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    WriteTone(root / "short.wav", 0.15f);
    const std::filesystem::path previous = Resources::Root();
    {
        AudioScene s;
        // The root changes only after AudioScene is constructed, because its constructor reads
        // data/audio.json from the usual root. It is put back as soon as the clip is loaded.
        Resources::SetRoot(root);
        s.library->Music = {MusicClip::Load("short.wav")};
        Resources::SetRoot(previous);
        ASSERT_FALSE(s.library->Music[0]->empty());
        s.Build();
        s.Wait(0.6f);  // four times the track's length
        EXPECT_TRUE(s.audio->Music.IsPlaying());
        EXPECT_EQ(s.audio->CurrentTrack(), 0);
        // The position after the last one wraps to the start, and with one track that is 0 again.
        EXPECT_EQ(s.audio->MusicPlaying(), 0);
    }
    // The scene's block has ended, so the manager and the audio device are gone before the file is
    // deleted.
    std::filesystem::remove_all(root);
}

struct FloorCase {
    const char* name;
    float volume;  // negative: no volume given
    float plays;   // share of the effects channel's volume
};

class EffectVolumeTest : public ::testing::TestWithParam<FloorCase> {};

// The expected level is the larger of the given volume and 0.1, times EffectsVolume. A volume of
// 0.02 plays at 0.1, and so does 0, so a zero volume does not mute an effect.
TEST_P(EffectVolumeTest, AnEffectPlaysAtItsVolumeAboveTheFloor) {
    const FloorCase& c = GetParam();
    AudioScene s;
    s.Build();
    s.FadeIn();
    ASSERT_FLOAT_EQ(s.audio->MasterVolume(), 1.0f);
    const AudioClip* gong = s.library->EffectGong.get();
    // A negative volume in the table selects the overload without a volume argument; it is never
    // passed on.
    const int channel = c.volume < 0.0f ? s.audio->PlayEffect(gong) : s.audio->PlayEffect(gong, c.volume);
    ASSERT_GE(channel, 0);
    EXPECT_EQ(s.audio->Effects.Volume(channel), MixerVolume(c.plays * s.audio->EffectsVolume));
}

// The case name becomes part of the test's name, so it must be unique and hold only characters
// GoogleTest allows there.
INSTANTIATE_TEST_SUITE_P(Audio, EffectVolumeTest,
                         ::testing::Values(FloorCase{"FloorLifts002To01", 0.02f, 0.1f},
                                           FloorCase{"ZeroToTheFloor", 0.0f, 0.1f},
                                           FloorCase{"AboveTheFloorAsGiven", 0.6f, 0.6f},
                                           FloorCase{"NoVolumeFull", -1.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioManagerTest, TheFadeInRaisesTheMasterVolumeOverFiveSeconds) {
    AudioScene s;
    s.Build();
    // One frame of 0.02 s out of a 5 s fade gives about 0.004.
    EXPECT_LT(s.audio->MasterVolume(), 0.05f);
    const int quiet = s.audio->PlayEffect(s.library->EffectGong.get(), 1.0f);
    ASSERT_GE(quiet, 0);
    EXPECT_LT(s.audio->Effects.Volume(quiet), MixerVolume(0.05f));
    // About 125 frames, which with the one from Build make 2.52 s, or just over half of the fade.
    s.Step(static_cast<int>(2.5f / AudioScene::kStep));
    EXPECT_NEAR(s.audio->MasterVolume(), 0.5f, 0.02f);
    s.FadeIn();
    // FadeIn stops at the first frame with full volume, so the clock now shows how long the fade
    // took.
    EXPECT_NEAR(Time::time(), 5.0f, 0.05f);
}

TEST(AudioManagerTest, SoundSwitchedOffMidEffectLetsItFinishAndSilencesTheNext) {
    AudioScene s;
    s.Build();
    s.FadeIn();
    const int gong = s.audio->PlayEffect(s.library->EffectGong.get(), 1.0f);
    ASSERT_GE(gong, 0);
    s.switches.Sound = false;
    s.Step();
    EXPECT_TRUE(s.audio->Effects.IsPlaying(gong)) << "the gong rings on";
    // A refused effect returns -1 where a channel number would be, so callers must check before
    // using the result as a channel.
    EXPECT_EQ(s.audio->PlayEffect(s.library->EffectShatter.get(), 1.0f), -1);
    EXPECT_EQ(s.audio->PlayEffect(s.library->EffectClick.get()), -1);
    s.switches.Sound = true;
    // No frame runs after the switch goes back on: PlayEffect reads the switch at the moment of
    // the call.
    EXPECT_GE(s.audio->PlayEffect(s.library->EffectClick.get()), 0);
}

TEST(AudioManagerTest, EffectsOverlapAndAResetFadesThemOut) {
    AudioScene s;
    s.Build();
    s.FadeIn();
    const int a = s.audio->PlayEffect(s.library->EffectGong.get(), 1.0f);
    const int b = s.audio->PlayEffect(s.library->EffectExplosion.get(), 1.0f);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(s.audio->Effects.IsPlaying(a) && s.audio->Effects.IsPlaying(b));
    s.audio->Reset();
    // The fade-out runs in the mixer in real time, so stepping frames alone would not finish it.
    // The extra 0.25 s is a margin.
    s.Wait(AudioManager::s_resetFadeOut + 0.25f);
    EXPECT_FALSE(s.audio->Effects.IsPlaying(a));
    EXPECT_FALSE(s.audio->Effects.IsPlaying(b));
    EXPECT_TRUE(s.audio->Music.IsPlaying()) << "the music plays on";
}

TEST(AudioManagerTest, EffectsSpreadInPitchAndSlowMotionSlowsThem) {
    AudioScene s;
    auto* effects = s.scene.CreateObject("Effects")->AddComponent<EffectsManager>();
    s.Build();
    s.FadeIn();
    const AudioClip* gong = s.library->EffectGong.get();
    std::set<float> lengths;
    for (int i = 0; i < 8; ++i) {
        const int channel = s.audio->PlayEffect(gong, 1.0f);
        ASSERT_GE(channel, 0);
        // Length gives the playing time after the pitch change, so the clip's own length divided
        // by it is the pitch: a 2 s clip played in 1.96 s has pitch 1.02.
        const float ratio = gong->length() / s.audio->Effects.Length(channel);
        EXPECT_NEAR(ratio, 1.0f, 0.026f) << "within the pitch spread";
        lengths.insert(s.audio->Effects.Length(channel));
    }
    EXPECT_GT(lengths.size(), 4u) << "each play its own pitch";

    effects->SlowTime(1.0f, 0.0f, nullptr);
    s.Step(40);
    const float pitch = effects->EffectsAudioPitch();
    ASSERT_LT(pitch, 0.6f);
    const int channel = s.audio->PlayEffect(gong, 1.0f);
    ASSERT_GE(channel, 0);
    // The random spread still applies on top of the slow motion, hence a tolerance relative to the
    // pitch: at 0.5 the ratio may lie between 0.485 and 0.515.
    EXPECT_NEAR(gong->length() / s.audio->Effects.Length(channel), pitch, pitch * 0.03f)
        << "lower and slower with the slow motion";
    effects->ResumeTime();
}

TEST(AudioManagerTest, EveryEffectTheGameNamesIsInTheLibrary) {
    AudioScene s;
    for (const char* name : {"EffectCameraShutter", "EffectClick", "EffectClick2", "EffectShatter", "EffectShatter2",
                             "EffectCollision", "EffectExplosion", "EffectGong", "EffectBlip"}) {
        const AudioClip* clip = s.library->Effect(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_FALSE(clip->empty()) << name;
        EXPECT_GT(clip->length(), 0.05f) << name;
    }
    // An unknown name yields null instead of an error, so a misspelt name would show up only
    // through a check like the one above.
    EXPECT_EQ(s.library->Effect("EffectNone"), nullptr);
}

// Each song as the mixer decodes it: long enough, unclipped, at a gentle
// level, and its end runs into its start without a jump.
TEST(AudioManagerTest, TheSongsLoopCleanlyWithoutClipping) {
    AudioScene s;
    for (const auto& track : s.library->Music) {
        const std::string path = Resources::PathOf(track->name()).string();
        Mix_Chunk* chunk = MixerLibrary::Get().LoadWAV(path.c_str());
        ASSERT_NE(chunk, nullptr) << track->name();
        const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
        // alen counts bytes and each sample takes two. The samples of the two channels alternate,
        // so the length check below halves the count once more.
        const size_t count = chunk->alen / 2;
        EXPECT_GE(static_cast<double>(count) / 2 / AudioDevice::kRate, 90.0) << track->name();
        int peak = 0;
        double energy = 0;
        std::vector<int> steps;
        for (size_t i = 0; i < count; ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
            energy += static_cast<double>(samples[i]) * samples[i];
            // Takes every 64th sample to keep the list short. The sample two places back belongs
            // to the same channel; the one just before belongs to the other.
            if (i >= 2 && i % 64 == 0) {
                steps.push_back(std::abs(samples[i] - samples[i - 2]));
            }
        }
        EXPECT_LT(peak, 32000) << track->name() << " clips";
        // Level relative to 16-bit full scale: a root mean square of about 4630 gives -17 dB.
        const double rmsDb = 20 * std::log10(std::sqrt(energy / static_cast<double>(count)) / 32768.0);
        EXPECT_NEAR(rmsDb, -17.0, 3.0) << track->name();
        // Puts the 99th percentile in its place without a full sort; for 1000 steps that is index
        // 990. The largest step would be a poor limit, as a single sharp sound could set it.
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100), steps.end());
        const int usualStep = steps[steps.size() * 99 / 100];
        for (size_t c = 0; c < 2; ++c) {
            // Compares the first and last sample of the same channel, the pair that meets when the
            // song starts over.
            const int seam = std::abs(samples[c] - samples[count - 2 + c]);
            EXPECT_LE(seam, usualStep) << track->name() << " jumps where it loops";
        }
        MixerLibrary::Get().FreeChunk(chunk);
    }
}

// A null section leaves the game's own data in place, so an error can be traced to the one section
// that was replaced.
struct BadData {
    const char* name;
    const char* library;  // null: the game's own
    const char* manager;
    const char* names;    // what the error must say
};

class AudioDataTest : public ::testing::TestWithParam<BadData> {};

TEST_P(AudioDataTest, ABrokenAudioFileIsRefusedNamingTheField) {
    const BadData& c = GetParam();
    AudioScene s;
    nlohmann::json data = DataReader::LoadResource("data/audio.json");
    if (c.library != nullptr) {
        data["Library"] = nlohmann::json::parse(c.library);
    }
    if (c.manager != nullptr) {
        data["Manager"] = nlohmann::json::parse(c.manager);
    }
    try {
        DataReader library(data["Library"], "audio.json");
        s.library->Load(library);
        DataReader manager(data["Manager"], "audio.json");
        s.audio->Configure(manager);
        // Reached only if both sections load without throwing.
        FAIL() << "accepted";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
    }
}

// The second case lists every effect except EffectGong. The last shows that an unknown key is
// refused and not ignored, which catches misspelt settings.
INSTANTIATE_TEST_SUITE_P(
    Audio, AudioDataTest,
    ::testing::Values(BadData{"NoMusic", R"({"Music": []})", nullptr, "Music"},
                      BadData{"AnEffectMissing",
                              R"({"Music": ["sounds/music_climb.ogg"], "EffectCameraShutter": "a", "EffectClick": "a",
                                  "EffectClick2": "a", "EffectShatter": "a", "EffectShatter2": "a",
                                  "EffectCollision": "a", "EffectExplosion": "a", "EffectBlip": "a"})",
                              nullptr, "EffectGong"},
                      BadData{"ALoudVolume", nullptr, R"({"MusicVolume": 1.5})", "MusicVolume"},
                      BadData{"ATypo", nullptr, R"({"MusicVolum": 0.5})", "MusicVolum"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioManagerTest, AButtonWithTheComponentClicks) {
    AudioScene s;
    s.Build();
    GameObject* button = s.scene.CreateObject("Button");
    // Stands for the interface: keeps the listener its button would call.
    struct Clicks : ButtonClicks {
        GameObject* on = nullptr;
        std::function<void()> listener;
        bool AddClickListener(GameObject& object, std::function<void()> onClick) override {
            on = &object;
            listener = std::move(onClick);
            return true;
        }
    } clicks;
    ButtonClicks::Connect(&clicks);
    button->AddComponent<PlaySoundOnClick>();
    s.Step();
    // Disconnected before the assertion, which may return early and would leave a pointer to a
    // dead local registered.
    ButtonClicks::Disconnect(&clicks);
    ASSERT_TRUE(clicks.listener) << "the listener is added on the first frame";
    EXPECT_EQ(clicks.on, button);
    bool clicking = false;
    clicks.listener();
    // The listener returns no channel, so all of them are searched. Nothing else has played an
    // effect in this scene, so a busy channel must be the click.
    for (int c = 0; c < AudioDevice::kEffectChannels; ++c) {
        clicking = clicking || s.audio->Effects.IsPlaying(c);
    }
    EXPECT_TRUE(clicking);
}

}  // namespace

}  // namespace qw::test
