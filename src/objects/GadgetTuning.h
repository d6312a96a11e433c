#pragma once

namespace qw {

class DataReader;

// How the gadgets drive: the motor of a switch (its hinge, and a toggle
// button's slider when it toggles), the motor of a push or toggle button's
// slider and its travel, the pause between toggles, the push an explosive
// object's pieces get, a slider's drag, and the guides drawn for hinges,
// sliders and paths. Read from data/gadgets.json.
struct GadgetTuning {
    static constexpr const char* s_resourceName = "data/gadgets.json";

    float SwitchSpeed = 25.0f;
    float SwitchTorque = 250.0f;
    float SwitchAngle = 35.0f;  // degrees either side of the hinge's rest
    float ToggleDelay = 1.0f;   // unscaled seconds before a toggle button toggles again
    float ButtonSpeed = 25.0f;
    float ButtonTorque = 25.0f;
    float ButtonLowerLimit = 0.4f;  // a button's slider travels between these
    float ButtonUpperLimit = 0.8f;
    float ExplosionForce = 1000.0f;  // per unit of a piece's mass, outwards
    float SliderLinearDrag = 0.5f;
    int HingeSides = 15;  // the disc drawn at a hinge
    float HingeRadius = 0.25f;
    float SliderLineWidth = 0.2f;  // the dotted guide along a slider's travel
    float SliderLineAlpha = 0.5f;
    float PathLineWidth = 0.4f;  // the dotted guide along a movement path
    float PathLineAlpha = 0.25f;

    // Throws DataError naming the file and field on any mistake.
    static GadgetTuning FromData(DataReader& reader);
    // The game's record, read once.
    static const GadgetTuning& Game();

    bool operator==(const GadgetTuning&) const = default;
};

}  // namespace qw
