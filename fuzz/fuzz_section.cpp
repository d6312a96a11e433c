// Feeds arbitrary bytes to the section decoder. The first byte picks the
// entry point: the stored form, tolerant JSON or strict (authored) JSON.
// Whatever decodes must survive a round trip; whatever the game's validator
// then accepts is restored into a scene, stepped and drawn, as the game
// would build it.
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "FuzzRequire.h"
#include "FuzzResources.h"
#include "app/SectionScene.h"
#include "engine/Logger.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "level/SectionCodec.h"
#include "level/SectionFormatError.h"
#include "level/TouchItLevel.h"
#include "level/TouchItLevelJson.h"
#include "objects/TouchIt.h"
#include "objects/TouchItMaterialList.h"

namespace {
constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr int kFrames = 6;

std::unique_ptr<qw::TouchItMaterialList> s_materials;
std::unique_ptr<qw::RenderTarget> s_target;
std::unique_ptr<qw::RenderSystem> s_render;

// A decoded record that the game would build: stepped and drawn.
void Play(qw::TouchItLevel& level) {
    qw::Scene scene;
    qw::Scene::SetActive(&scene);
    qw::Time::Reset();
    qw::SectionScene::Build(scene, level, *s_materials, kWidth, kHeight);
    for (int i = 0; i < kFrames; ++i) {
        scene.Frame(1.0f / 60.0f);
    }
    s_render->Render(scene);
    qw::TouchIt::ClearAll();
    scene.Clear();
    qw::Scene::SetActive(nullptr);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qw::Logger::SetQuiet(true);
    UseGameResources();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::abort();
    }
    s_materials = std::make_unique<qw::TouchItMaterialList>(qw::TouchItMaterialList::Load());
    s_target = qw::RenderTarget::OpenHeadless(kWidth, kHeight);
    Require(s_target != nullptr, "a headless target");
    s_render = std::make_unique<qw::RenderSystem>(*s_target);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    qw::TouchItLevel level;
    try {
        switch (data[0] % 3) {
            case 0: level = qw::SectionCodec::Decode(text); break;
            case 1: level = qw::TouchItLevelJson::Read(text, false); break;
            default: level = qw::TouchItLevelJson::Read(text, true); break;
        }
    } catch (const qw::SectionFormatError&) {
        return 0;
    }

    const std::string compact = qw::TouchItLevelJson::Write(level);
    Require(qw::TouchItLevelJson::Read(compact, true) == level, "compact JSON");
    Require(qw::TouchItLevelJson::Read(qw::TouchItLevelJson::Write(level, true), true) == level, "indented JSON");
    try {
        const auto encoded = qw::SectionCodec::Encode(level);
        Require(qw::SectionCodec::Decode(encoded.text) == level, "stored form");
    } catch (const qw::SectionFormatError&) {
        // Too large for the buffer: refused, never stored.
        Require(compact.size() > 400000, "encode refused a small record");
    }

    if (qw::TouchItLevel::Refusal(level, *s_materials).empty()) {
        Play(level);
    }
    return 0;
}
