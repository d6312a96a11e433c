#pragma once

#include <memory>
#include <vector>

#include "engine/Math.h"
#include "fx/ProcMaterial.h"
#include "level/LevelScenery.h"
#include "objects/PolyCreate.h"

namespace qw {

class Camera;
class GameObject;
struct BackgroundData;

// The scenery behind a level or the menu: a gradient sky, two mountain
// ranges on their plains, a tinted fog between them, two layers of drifting
// clouds and two meteor showers, on the parallax layers. Textures,
// materials and meshes are made once from the background data and shared by
// every background of the run. The game that draws owns one and connects it.
class TouchItLevelBackground : public LevelScenery {
public:
    static constexpr float s_planeWidth = 2500.0f;
    static constexpr float s_planeHeight = 200.0f;
    static constexpr int s_planeTextureSize = 256;
    static constexpr int s_cloudTextureSize = 64;

    // Its random draws continue from the global generator's state without
    // moving it, so the game draws the same with or without scenery.
    // Nothing (logged) without the data manager.
    GameObject* CreateBackground(GameObject* parent, Vector3 offset, float scale) override;
    // Shows the parallax layers through camera in perspective, at the
    // background data's eye distance, over the sky's top colour.
    static void ViewThrough(Camera& camera);

private:
    struct Shared {
        ProcMaterial BG1, BG2, M1, M2, M3, Fog, Cloud1, Cloud2;
        std::vector<PolyCreate::Mesh> Mountains;
        std::vector<PolyCreate::Mesh> Clouds;
    };
    static const Shared& EnsureShared(const BackgroundData& data);
    static inline std::unique_ptr<Shared> s_shared;
};

}  // namespace qw
