/*
 * Fills a tuning record from its data section by section and keeps one copy for the whole game.
 * Each section is read through its own reader, which is finished before the next is opened, and
 * the outer reader is finished last. Game loads the record through DataReader on first use.
 */
#include "objects/GadgetTuning.h"

#include "engine/DataReader.h"

namespace qw {

GadgetTuning GadgetTuning::FromData(DataReader& reader) {
    // Starts from the defaults in the struct, which the reads below are handed to overwrite.
    GadgetTuning tuning;
    DataReader sw = reader.Object("Switch", true);
    sw.ReadPositive("Speed", tuning.SwitchSpeed);
    sw.ReadPositive("Torque", tuning.SwitchTorque);
    sw.ReadPositive("Angle", tuning.SwitchAngle);
    sw.Finish();
    DataReader button = reader.Object("Button", true);
    button.ReadPositive("Speed", tuning.ButtonSpeed);
    button.ReadPositive("Torque", tuning.ButtonTorque);
    button.ReadPositive("LowerLimit", tuning.ButtonLowerLimit);
    button.ReadPositive("UpperLimit", tuning.ButtonUpperLimit);
    // Compared only after both limits are read. Equal limits fail too, since they leave no travel:
    // 0.4 and 0.8 pass, 0.4 and 0.4 do not.
    if (tuning.ButtonUpperLimit <= tuning.ButtonLowerLimit) {
        button.Fail("UpperLimit", "must be above the lower limit");
    }
    button.Finish();
    DataReader toggle = reader.Object("ToggleButton", true);
    toggle.ReadPositive("Delay", tuning.ToggleDelay);
    toggle.Finish();
    DataReader explosive = reader.Object("Explosive", true);
    explosive.ReadPositive("Force", tuning.ExplosionForce);
    explosive.Finish();
    DataReader slider = reader.Object("Slider", true);
    slider.ReadPositive("LinearDrag", tuning.SliderLinearDrag);
    slider.Finish();
    DataReader guides = reader.Object("Guides", true);
    // Three is the fewest sides that enclose an area.
    guides.ReadAtLeast("HingeSides", tuning.HingeSides, 3);
    guides.ReadPositive("HingeRadius", tuning.HingeRadius);
    guides.ReadPositive("SliderLineWidth", tuning.SliderLineWidth);
    guides.ReadPositive("SliderLineAlpha", tuning.SliderLineAlpha);
    guides.ReadPositive("PathLineWidth", tuning.PathLineWidth);
    guides.ReadPositive("PathLineAlpha", tuning.PathLineAlpha);
    guides.Finish();
    reader.Finish();
    return tuning;
}

const GadgetTuning& GadgetTuning::Game() {
    // Initialised on the first call; if loading throws, the next call tries again.
    static const GadgetTuning tuning = DataReader::LoadResourceAs<GadgetTuning>(s_resourceName);
    return tuning;
}

}  // namespace qw
