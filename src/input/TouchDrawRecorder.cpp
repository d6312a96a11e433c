/*
 * Turns live drawing input into a list of timed points, and such a list back into drawing calls.
 * While recording, points arrive through the callback that Start adds and are stored with their
 * time since StartRecording. Update replays the list against the clock through DrawPhysics.
 * Recording, loading and playback share m_points, so StartRecording and Load both discard what it
 * held. Save and Load pass it through ToXml and FromXml, and log a failure instead of throwing.
 */
#include "input/TouchDrawRecorder.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <pugixml.hpp>

#include "engine/Logger.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "input/TouchDrawPhysics.h"

namespace qw {

namespace {

constexpr const char* kRoot = "ArrayOfTimedPoint";
// The order must match the values of PointType: ToXml indexes this array with the enum, and
// ReadType casts the found index back to it.
constexpr const char* kTypeNames[] = {"Begin", "Middle", "End"};

std::string FloatText(float v) {
    char buffer[32];
    // Nine significant digits are enough for any finite float to read back as exactly the same
    // value.
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
    return buffer;
}

// Reads one child element as a float and throws, naming the point by its zero-based index, unless
// the whole text is a number. A missing parent or child gives empty text and so ends in the same
// error.
float ReadFloat(const pugi::xml_node& parent, const char* name, size_t index) {
    const pugi::xml_node node = parent.child(name);
    const std::string text = node.text().get();
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters: "1.5s" parses as 1.5 but stops one character
    // short of the end.
    if (!node || error != std::errc() || end != text.data() + text.size()) {
        throw std::runtime_error("point " + std::to_string(index) + ": " + name + " is not a number");
    }
    return value;
}

PointType ReadType(const pugi::xml_node& point, size_t index) {
    const std::string text = point.child("PointType").text().get();
    for (int i = 0; i < 3; ++i) {
        if (text == kTypeNames[i]) {
            return static_cast<PointType>(i);
        }
    }
    throw std::runtime_error("point " + std::to_string(index) + ": PointType \"" + text +
                             "\" is not Begin, Middle or End");
}

}  // namespace

void TouchDrawRecorder::Start() {
    // Without the flag, a second Start would add a second callback and every point would be
    // recorded twice.
    if (DrawPhysics && !m_subscribed) {
        DrawPhysics->OnRecordPoint.push_back([this](Vector2 p, PointType type) { RecordPoint(p, type); });
        m_subscribed = true;
    }
}

void TouchDrawRecorder::StartRecording() {
    m_recording = true;
    // Recording and playback exclude each other: StartRecording clears m_playback and Playback
    // clears m_recording, so a replayed stroke is not recorded again.
    m_playback = false;
    m_recordStartTime = Time::time();
    m_points.clear();
}

void TouchDrawRecorder::RecordPoint(Vector2 point, PointType type) {
    if (!m_recording) {
        return;
    }
    // Kept so that StopRecording can close the stroke at the place where it last was.
    m_previousPoint = point;
    m_points.push_back({Time::time() - m_recordStartTime, point, type});
}

void TouchDrawRecorder::StopRecording(bool addEndTimePoint) {
    if (!m_recording) {
        return;
    }
    if (addEndTimePoint) {
        // Must run before m_recording is cleared, because RecordPoint ignores points once
        // recording is off.
        RecordPoint(m_previousPoint, PointType::End);
    }
    m_recording = false;
}

std::string TouchDrawRecorder::ToXml(const std::vector<TimedPoint>& points) {
    pugi::xml_document doc;
    // pugixml writes a declaration of its own, without an encoding, when the document has none.
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = doc.append_child(kRoot);
    for (const TimedPoint& p : points) {
        pugi::xml_node node = root.append_child("TimedPoint");
        node.append_child("PointTime").text().set(FloatText(p.PointTime).c_str());
        pugi::xml_node at = node.append_child("Point");
        at.append_child("x").text().set(FloatText(p.Point.x).c_str());
        at.append_child("y").text().set(FloatText(p.Point.y).c_str());
        node.append_child("PointType").text().set(kTypeNames[static_cast<int>(p.PointType)]);
    }
    std::ostringstream out;
    doc.save(out, "  ");
    return out.str();
}

// Parses a whole recording or throws: one bad point rejects the list, so a caller never gets part
// of one.
std::vector<TimedPoint> TouchDrawRecorder::FromXml(const std::string& text) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        throw std::runtime_error(std::string("not XML: ") + parsed.description() + " at byte " +
                                 std::to_string(parsed.offset));
    }
    const pugi::xml_node root = doc.child(kRoot);
    if (!root) {
        throw std::runtime_error(std::string("no ") + kRoot + " element");
    }
    std::vector<TimedPoint> points;
    for (const pugi::xml_node& node : root.children("TimedPoint")) {
        // The number of points read so far is the index of the current one, used in the error
        // messages.
        const size_t index = points.size();
        TimedPoint p;
        p.PointTime = ReadFloat(node, "PointTime", index);
        const pugi::xml_node at = node.child("Point");
        p.Point = {ReadFloat(at, "x", index), ReadFloat(at, "y", index)};
        p.PointType = ReadType(node, index);
        points.push_back(p);
    }
    return points;
}

bool TouchDrawRecorder::Save(const std::filesystem::path& folder) const {
    try {
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / (std::string(FILENAME) + ".txt");
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << ToXml(m_points);
        // Closing flushes the buffered text, so the check that follows also sees a write that
        // fails only at that moment.
        out.close();
        if (!out) {
            throw std::runtime_error("cannot write " + file.string());
        }
        return true;
    } catch (const std::exception& e) {
        Logger::LogError(std::string("Failed to save touch recording: ") + e.what());
        return false;
    }
}

void TouchDrawRecorder::Load() {
    m_points.clear();
    const std::string name = std::string(s_resourceFolder) + FILENAME + std::to_string(m_index);
    try {
        const auto text = Resources::Load(name);
        if (!text) {
            throw std::runtime_error("no resource " + name);
        }
        m_points = FromXml(*text);
    } catch (const std::exception& e) {
        m_points.clear();
        Logger::LogError(std::string("Failed to load touch recording: ") + name + ": " + e.what());
    }
    // Wraps from the last number to the first: with six recordings 3 leads to 4, and 6 gives 6 % 6
    // + 1 = 1. It also moves on after a failure, so the next Load tries another recording.
    m_index = m_index % PlaybackCount + 1;
}

void TouchDrawRecorder::Playback() {
    m_recording = false;
    m_playback = true;
    m_playbackStartTime = Time::time();
    m_playbackIndex = 0;
    // Sets the number for the next Load only; the points already in m_points are the ones that
    // play now.
    m_index = Random::Range(1, PlaybackCount);
}

void TouchDrawRecorder::Update() {
    if (AutoPlayback) {
        // The flag limits this load to the first request; a later AutoPlayback replays whatever
        // m_points holds.
        if (!m_dataLoaded) {
            Load();
            m_dataLoaded = true;
        }
        if (!m_playback) {
            Playback();
        }
        // AutoPlayback is a request that is used up here; left set, it would start playback again
        // right after Stop.
        AutoPlayback = false;
    }
    if (!m_playback || !DrawPhysics) {
        return;
    }
    if (m_playbackIndex < m_points.size()) {
        const TimedPoint& next = m_points[m_playbackIndex];
        // One point a frame at most, even when several are due.
        if (Time::time() - m_playbackStartTime > next.PointTime) {
            // With a scale of 2 and an offset of (3, 1), the recorded point (1, 2) is drawn at (5,
            // 5).
            const Vector2 point = PlaybackOffset + next.Point * PlaybackScale;
            switch (next.PointType) {
                case PointType::End: DrawPhysics->EndDrawObject(point, true); break;
                case PointType::Middle: DrawPhysics->DrawObject(point); break;
                case PointType::Begin: DrawPhysics->StartDrawObject(point); break;
            }
            ++m_playbackIndex;
        }
        return;
    }
    // Reached on the Update after the one that played the last point, or at once when the list is
    // empty.
    DrawPhysics->ClearShapes();
    if (Loop) {
        // Each round of a loop plays the next numbered recording, so the clock and the position
        // start over with the new points.
        Load();
        m_playbackStartTime = Time::time();
        m_playbackIndex = 0;
    } else {
        m_playback = false;
    }
}

}  // namespace qw
