#pragma once

namespace qw {

class Scene;
class TouchItLevel;
class TouchItMaterialList;

// One section file restored on its own, at its own position, under a still
// camera that frames all of it: for looking at a section and poking it with
// scripted pointer input. No character, no neighbours.
class SectionScene {
public:
    // Room left around the section's objects, as a fraction of its size.
    static constexpr float s_margin = 0.08f;

    // Throws std::runtime_error when the section cannot be loaded, and
    // DataError when the material table is broken.
    static void Build(Scene& scene, int sectionId, int width, int height);
    // The same for a record already decoded and validated; the record gets
    // its run-time links.
    static void Build(Scene& scene, TouchItLevel& level, const TouchItMaterialList& materials, int width, int height);
};

}  // namespace qw
