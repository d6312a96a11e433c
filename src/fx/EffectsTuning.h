#pragma once

#include <vector>

#include "engine/Math.h"
#include "flow/GameplayData.h"
#include "fx/CameraShaker.h"
#include "fx/ParticleSystem.h"

namespace qw {

class DataReader;

// What the effects look like and how long they take, read from
// data/effects.json: the particle presets with their gradients, how many of
// each pooled effect are made, the timings of flashes, fades, slow motion and
// zooms, the camera sizes, the shake, the polygon explosion's colours and
// widths, the banded discs of the explosion and the impact ring, and the
// curves the timed effects grow and fade along.
struct EffectsTuning {
    static constexpr const char* s_resourceName = "data/effects.json";

    // One band of a disc of radius 0.5: inner and outer radius (shares of
    // the radius) with the colour at each.
    struct Band {
        float Inner = 0.0f;
        float Outer = 1.0f;
        Color InnerColor;
        Color OuterColor;
    };

    float ScreenFlashDuration = 0.35f;  // unscaled seconds
    float ScreenFadeDuration = 0.5f;
    float SlowTimeScale = 0.08f;  // the time scale at full slowness
    float CameraZoomDuration = 0.75f;
    float CameraZoomDefault = 39.0f;  // the play size until the scene sets its own
    float CameraZoomInSize = 1.0f;

    int SparkPool = 2;
    int FireworksPool = 3;
    int ImpactPool = 3;
    int ExplosionPool = 3;
    int ImpactRingPool = 5;
    int CrackPool = 20;

    CameraShaker::Preset CameraShake;

    Color PolyExplosionStartColor;
    Color PolyExplosionEndColor;
    float PolyExplosionStartWidth = 0.75f;
    float PolyExplosionEndWidth = 0.25f;

    ParticleSystem::Settings Spark;
    ParticleSystem::Settings Fireworks;
    ParticleSystem::Settings Impact;
    ParticleSystem::Settings Trail;

    std::vector<Band> ExplosionDisc;
    std::vector<Band> ImpactRingDisc;

    // How every timed grow-and-fade (explosion, impact ring, polygon
    // explosion) goes from its start to its end size and colour.
    GameplayData::EasingCurve ScaleCurve;
    GameplayData::EasingCurve ColorCurve;

    // Throws DataError naming the file and field on any mistake.
    static EffectsTuning FromData(DataReader& reader);
    // The game's record, read once.
    static const EffectsTuning& Game();
};

}  // namespace qw
