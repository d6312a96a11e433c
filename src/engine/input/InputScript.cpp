/*
 * Turns a text script into a list of timed events and replays them into Input frame by frame.
 * Parse checks the whole text up front and throws at the first bad line, so FeedFrame deals with
 * well-formed events and can fail only on a click whose widget is not found. LoadFile reads a file
 * and hands its text to Parse. FeedFrame keeps a cursor into the list and room for one outstanding
 * click release, so it expects frame numbers that do not go backwards.
 */
#include "engine/input/InputScript.h"

#include <algorithm>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/input/Input.h"

namespace qw {

namespace {

// Runs of spaces and tabs count as one separator, so no word is ever empty and a blank line gives
// an empty list.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string w;
    while (in >> w) {
        words.push_back(w);
    }
    return words;
}

// The whole word has to be consumed: "12px" stops at the p and is refused. from_chars also accepts
// "inf" and "nan", which the isfinite test turns away.
bool ParseNumber(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// The cast to long keeps the decimals of the float out of the message, giving "-1000000..1000000".
std::string RangeText() {
    const std::string limit = std::to_string(static_cast<long>(InputScript::s_coordinateLimit));
    return "-" + limit + ".." + limit;
}

// "1.5" is refused because parsing stops at the dot, "-1" by the sign test, and a number too large
// for long by the error code.
bool ParseFrame(const std::string& s, long& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 0;
}

}  // namespace

InputScript InputScript::Parse(const std::string& text, const std::string& fileName) {
    InputScript script;
    script.m_fileName = fileName;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    long lastFrame = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const auto words = Words(line);
        // The emptiness test has to come first, since words[0] does not exist on a blank line.
        if (words.empty() || words[0][0] == '#') {
            continue;
        }
        auto fail = [&](const std::string& what) {
            throw InputScriptError("input " + fileName + ":" + std::to_string(lineNumber) + ": " + what);
        };
        Event e;
        e.line = lineNumber;
        if (!ParseFrame(words[0], e.frame)) {
            fail("expected a frame number, found '" + words[0] + "'");
        }
        // Equal frames are fine, so 10, 10, 12 passes and 12, 10 does not. FeedFrame stops at the
        // first event not yet due, so an earlier frame listed later would be held up behind it.
        if (e.frame < lastFrame) {
            fail("frame " + words[0] + " comes before frame " + std::to_string(lastFrame));
        }
        lastFrame = e.frame;
        if (words.size() < 2) {
            fail("expected down, move, up, key or click after the frame");
        }
        const std::string& verb = words[1];
        if (verb == "key") {
            static const char* const keys[] = {"back", "enter", "left", "right", "up", "down", "pageup", "pagedown"};
            // FeedKey treats a name it does not recognise as an arrow key with no direction, so
            // unknown names have to be stopped here.
            if (words.size() != 3 || std::find(std::begin(keys), std::end(keys), words[2]) == std::end(keys)) {
                fail("expected 'key back|enter|left|right|up|down|pageup|pagedown'");
            }
            e.kind = Event::Kind::Key;
            e.key = words[2];
            script.m_events.push_back(e);
            continue;
        }
        if (verb == "click") {
            if (words.size() != 3) {
                fail("expected 'click NAME'");
            }
            e.kind = Event::Kind::Click;
            e.widget = words[2];
            script.m_events.push_back(e);
            continue;
        }
        if (verb == "down") {
            e.kind = Event::Kind::Down;
        } else if (verb == "move") {
            e.kind = Event::Kind::Move;
        } else if (verb == "up") {
            e.kind = Event::Kind::Up;
        } else {
            fail("unknown event '" + verb + "' (expected down, move, up, key or click)");
        }
        // Index of the first coordinate: 2 in "5 down 10 20", 3 in "5 down world 1 2".
        size_t at = 2;
        if (words.size() > at && words[at] == "world") {
            e.world = true;
            ++at;
        }
        // An exact count refuses trailing words and guarantees that words[at + 1] exists below.
        if (words.size() != at + 2) {
            fail("expected two coordinates after '" + verb + (e.world ? " world" : "") + "'");
        }
        if (!ParseNumber(words[at], e.position.x) || !ParseNumber(words[at + 1], e.position.y)) {
            fail("coordinates must be numbers, found '" + words[at] + " " + words[at + 1] + "'");
        }
        // Far beyond any window or level: the aim would overflow into infinities.
        if (std::fabs(e.position.x) > s_coordinateLimit || std::fabs(e.position.y) > s_coordinateLimit) {
            fail("coordinates " + words[at] + " " + words[at + 1] + " are outside " + RangeText());
        }
        script.m_events.push_back(e);
    }
    return script;
}

InputScript InputScript::LoadFile(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        throw InputScriptError("input " + path + ":0: is a directory, not a file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw InputScriptError("input " + path + ":0: cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        throw InputScriptError("input " + path + ":0: cannot be read");
    }
    return Parse(text.str(), path);
}

namespace {

// A key of the script, as the keyboard would give it.
void FeedKey(const std::string& key) {
    if (key == "back") {
        Input::FeedBack();
    } else if (key == "enter") {
        Input::FeedSubmit();
    } else if (key == "pageup" || key == "pagedown") {
        Input::FeedPageStep(key == "pagedown" ? 1 : -1);
    } else {
        // One axis moves at a time: "left" feeds (-1, 0) and "down" feeds (0, 1).
        Input::FeedNavigate(key == "left" ? -1 : key == "right" ? 1 : 0, key == "up" ? -1 : key == "down" ? 1 : 0);
    }
}

}  // namespace

void InputScript::FeedFrame(long frame, const std::function<Vector2(Vector2)>& worldToScreen,
                            const WidgetLocator& findWidget) {
    // The release goes out before this frame's events, so a second click due now starts with the
    // pointer already up.
    if (m_pendingRelease && m_pendingRelease->first <= frame) {
        Input::Feed({PointerEvent::Type::Up, 0, m_pendingRelease->second});
        m_pendingRelease.reset();
    }
    // The cursor only moves forward, so an event is fed once, and events of frames the caller
    // skipped are caught up here in script order.
    while (m_next < m_events.size() && m_events[m_next].frame <= frame) {
        const Event& e = m_events[m_next++];
        if (e.kind == Event::Kind::Key) {
            FeedKey(e.key);
            continue;
        }
        if (e.kind == Event::Kind::Click) {
            // Calling an empty std::function would throw bad_function_call, so a missing locator
            // is treated as a widget not found.
            const auto centre = findWidget ? findWidget(e.widget) : std::nullopt;
            if (!centre) {
                throw InputScriptError("input " + m_fileName + ":" + std::to_string(e.line) + ": no visible widget named '" +
                                       e.widget + "' at frame " + std::to_string(frame));
            }
            // The move comes first so that the pointer is already at the centre when the press
            // arrives.
            Input::Feed({PointerEvent::Type::Move, 0, *centre});
            Input::Feed({PointerEvent::Type::Down, 0, *centre});
            // Counted from the frame being fed, not from the script's: a click for frame 5 fed at
            // frame 7 is released at 8, still one frame after its press.
            m_pendingRelease = std::make_pair(frame + 1, *centre);
            continue;
        }
        PointerEvent p;
        p.type = e.kind == Event::Kind::Down ? PointerEvent::Type::Down
                 : e.kind == Event::Kind::Move ? PointerEvent::Type::Move
                                               : PointerEvent::Type::Up;
        // Without a converter the world point is passed on unconverted as the screen position.
        p.position = e.world && worldToScreen ? worldToScreen(e.position) : e.position;
        if (e.world) {
            p.world = e.position;
        }
        Input::Feed(p);
    }
}

}  // namespace qw
