/*
 * Fills the save point's look from a JSON resource, one nested object for the pin and one for the
 * dot, and keeps a single shared copy for the game. FromData can read any reader's data, while
 * Game ties it to the fixed resource.
 */
#include "level/SavePointLook.h"

#include "engine/DataReader.h"

namespace qw {

namespace {

void ReadSize(DataReader& reader, const char* name, Vector2& size) {
    reader.Read(name, size, true);
    // Written as a negation so that a NaN, which fails both comparisons, is refused too.
    if (!(size.x > 0.0f && size.y > 0.0f)) {
        reader.Fail(name, "needs a width and a height above 0");
    }
}

}  // namespace

SavePointLook SavePointLook::FromData(DataReader& reader) {
    SavePointLook look;
    DataReader pin = reader.Object("Pin", true);
    pin.ReadPositive("IdleSpeed", look.IdleSpeed);
    pin.ReadPositive("BobHeight", look.BobHeight);
    pin.ReadPositive("SpinSpeed", look.SpinSpeed);
    pin.ReadPositive("SpinDuration", look.SpinDuration);
    pin.ReadPositive("Height", look.PinHeight);
    ReadSize(pin, "Size", look.PinSize);
    pin.Finish();
    DataReader dot = reader.Object("Dot", true);
    ReadSize(dot, "Size", look.DotSize);
    dot.ReadPositive("Drop", look.DotDrop);
    dot.ReadPositive("Alpha", look.DotAlpha);
    dot.ReadPositive("PassedAlpha", look.PassedDotAlpha);
    dot.ReadPositive("ReachedAlpha", look.ReachedDotAlpha);
    dot.Finish();
    reader.Finish();
    return look;
}

const SavePointLook& SavePointLook::Game() {
    // A throw during loading leaves the static unset, so the next call tries again.
    static const SavePointLook look = [] {
        const nlohmann::json json = DataReader::LoadResource(s_resourceName);
        DataReader reader(json, s_resourceName);
        return FromData(reader);
    }();
    return look;
}

}  // namespace qw
