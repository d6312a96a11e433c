#include "objects/GadgetTuning.h"

#include "engine/DataReader.h"

namespace qw {

namespace {

void ReadPositive(DataReader& reader, const char* field, float& out) {
    reader.Read(field, out, true);
    if (!(out > 0.0f)) {
        reader.Fail(field, "must be greater than 0");
    }
}

}  // namespace

GadgetTuning GadgetTuning::FromData(DataReader& reader) {
    GadgetTuning tuning;
    DataReader sw = reader.Object("Switch", true);
    ReadPositive(sw, "Speed", tuning.SwitchSpeed);
    ReadPositive(sw, "Torque", tuning.SwitchTorque);
    ReadPositive(sw, "Angle", tuning.SwitchAngle);
    sw.Finish();
    DataReader button = reader.Object("Button", true);
    ReadPositive(button, "Speed", tuning.ButtonSpeed);
    ReadPositive(button, "Torque", tuning.ButtonTorque);
    button.Finish();
    DataReader toggle = reader.Object("ToggleButton", true);
    ReadPositive(toggle, "Delay", tuning.ToggleDelay);
    toggle.Finish();
    DataReader explosive = reader.Object("Explosive", true);
    ReadPositive(explosive, "Force", tuning.ExplosionForce);
    explosive.Finish();
    reader.Finish();
    return tuning;
}

const GadgetTuning& GadgetTuning::Game() {
    static const GadgetTuning tuning = [] {
        const nlohmann::json json = DataReader::LoadResource(s_resourceName);
        DataReader reader(json, s_resourceName);
        return FromData(reader);
    }();
    return tuning;
}

}  // namespace qw
