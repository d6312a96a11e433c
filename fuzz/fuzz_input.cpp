// Feeds arbitrary bytes to the input-script reader, as --input would. What
// it takes must be in frame order with coordinates in range, and must play
// into the input system without trouble.
#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzRequire.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    qw::InputScript script;
    try {
        script = qw::InputScript::Parse(text, "fuzz.txt");
    } catch (const qw::InputScriptError&) {
        return 0;
    }
    long last = 0;
    for (const auto& e : script.events()) {
        Require(e.frame >= last, "frames in order");
        last = e.frame;
        Require(std::isfinite(e.position.x) && std::isfinite(e.position.y), "finite coordinates");
        Require(std::fabs(e.position.x) <= qw::InputScript::s_coordinateLimit &&
                    std::fabs(e.position.y) <= qw::InputScript::s_coordinateLimit,
                "coordinates in range");
    }
    qw::Input::Reset();
    // A world point goes through a camera that magnifies it, as a zoomed one would.
    const auto toScreen = [](qw::Vector2 world) { return world * 64.0f; };
    for (const auto& e : script.events()) {
        script.FeedFrame(e.frame, toScreen);
        qw::Input::BeginFrame();
    }
    return 0;
}
