#include "level/SavePointLook.h"

#include "engine/DataReader.h"

namespace qw {

SavePointLook SavePointLook::FromData(DataReader& reader) {
    SavePointLook look;
    DataReader pin = reader.Object("Pin", true);
    pin.ReadPositive("IdleSpeed", look.IdleSpeed);
    pin.ReadPositive("BobHeight", look.BobHeight);
    pin.ReadPositive("SpinSpeed", look.SpinSpeed);
    pin.ReadPositive("SpinDuration", look.SpinDuration);
    pin.Finish();
    reader.Finish();
    return look;
}

const SavePointLook& SavePointLook::Game() {
    static const SavePointLook look = [] {
        const nlohmann::json json = DataReader::LoadResource(s_resourceName);
        DataReader reader(json, s_resourceName);
        return FromData(reader);
    }();
    return look;
}

}  // namespace qw
