/*
 * Encodes floats and colors; a color's channels go through the float overload, so one bad channel
 * becomes 0 and the other three keep their values.
 */
#include "persist/SaveJsonWriter.h"

#include <cmath>

#include "engine/Logger.h"

namespace qw {

SaveJson SaveJsonWriter::Encode(float value) {
    if (!std::isfinite(value)) {
        Logger::LogWarning("A saved value was not a finite number; it is saved as 0");
        return 0.0f;
    }
    return value;
}

SaveJson SaveJsonWriter::Encode(const Color& value) {
    SaveJson out = SaveJson::object();
    out["r"] = Encode(value.r);
    out["g"] = Encode(value.g);
    out["b"] = Encode(value.b);
    out["a"] = Encode(value.a);
    return out;
}

}  // namespace qw
