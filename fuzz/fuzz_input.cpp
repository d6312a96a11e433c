// Feeds arbitrary bytes to the input-script reader, as --input would. What
// it takes must be in frame order with coordinates in range, and must play
// into the input system without trouble but for clicks on hidden widgets.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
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
    // Widgets with a name of even length are shown; a click on any other must
    // be refused, naming it, and nothing else may be.
    const auto shown = [](const std::string& name) { return name.size() % 2 == 0; };
    const auto findWidget = [&](const std::string& name) -> std::optional<qw::Vector2> {
        return shown(name) ? std::optional<qw::Vector2>(qw::Vector2(200.0f, 100.0f)) : std::nullopt;
    };
    for (const auto& e : script.events()) {
        try {
            script.FeedFrame(e.frame, toScreen, findWidget);
        } catch (const qw::InputScriptError& error) {
            const bool refused = std::any_of(script.events().begin(), script.events().end(), [&](const auto& other) {
                return other.frame == e.frame && other.kind == qw::InputScript::Event::Kind::Click &&
                       !shown(other.widget);
            });
            Require(refused && std::string(error.what()).find("no visible widget named") != std::string::npos,
                    "only a click on a hidden widget is refused");
            return 0;
        }
        qw::Input::BeginFrame();
    }
    return 0;
}
