#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace qw {

// A malformed script line; what() reads "input FILE:LINE: what is wrong".
class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Timed input for runs without a person. One event a line:
//   FRAME down|move|up X Y          window pixels
//   FRAME down|move|up world X Y    world units (through the main camera)
//   FRAME key back|enter|left|right|up|down|pageup|pagedown
//   FRAME click NAME                press at the centre of the visible widget
//                                   NAME, release a frame later
// Blank lines and lines starting with # are ignored. Frames count from 0.
class InputScript {
public:
    struct Event {
        enum class Kind { Down, Move, Up, Key, Click };
        long frame = 0;
        Kind kind = Kind::Down;
        bool world = false;
        Vector2 position;
        std::string widget;  // for Click
        std::string key;     // for Key
        int line = 0;
    };
    // The screen centre of the visible widget of that name, if there is one.
    using WidgetLocator = std::function<std::optional<Vector2>(const std::string&)>;

    // Largest coordinate a line may give, in pixels or world units.
    static constexpr float s_coordinateLimit = 1.0e6f;

    static InputScript Parse(const std::string& text, const std::string& fileName);
    static InputScript LoadFile(const std::string& path);

    // Feeds the events due at `frame` into Input; worldToScreen converts world
    // points, findWidget places clicks. A click on a widget that is hidden or
    // does not exist throws InputScriptError naming it.
    void FeedFrame(long frame, const std::function<Vector2(Vector2)>& worldToScreen,
                   const WidgetLocator& findWidget = {});

    const std::vector<Event>& events() const { return m_events; }

private:
    std::vector<Event> m_events;
    size_t m_next = 0;
    std::string m_fileName;
    // The release of a click, due the frame after its press.
    std::optional<std::pair<long, Vector2>> m_pendingRelease;
};

}  // namespace qw
