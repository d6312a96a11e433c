#pragma once

#include <functional>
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
//   FRAME key back
// Blank lines and lines starting with # are ignored. Frames count from 0.
class InputScript {
public:
    struct Event {
        enum class Kind { Down, Move, Up, Back };
        long frame = 0;
        Kind kind = Kind::Down;
        bool world = false;
        Vector2 position;
        int line = 0;
    };

    // Largest coordinate a line may give, in pixels or world units.
    static constexpr float s_coordinateLimit = 1.0e6f;

    static InputScript Parse(const std::string& text, const std::string& fileName);
    static InputScript LoadFile(const std::string& path);

    // Feeds the events due at `frame` into Input; worldToScreen converts world points.
    void FeedFrame(long frame, const std::function<Vector2(Vector2)>& worldToScreen);

    const std::vector<Event>& events() const { return m_events; }

private:
    std::vector<Event> m_events;
    size_t m_next = 0;
};

}  // namespace qw
