/*
 * Gathers motion samples into an arc, turns each finished arc into timed points per section, and
 * splices those points into the JSON text of the section files. EndStroke cuts the arc by section
 * and AddStroke thins each part into m_hints, which Write later reads, so a stroke has to be ended
 * before it can be written. The text is edited at offsets found by a small scanner; the JSON
 * library just compares the file before and after.
 */
#include "solve/HintWriter.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace qw {

namespace {

std::string Number(float value) {
    // Hundredths are plenty for a sketch and keep the file readable.
    const float rounded = std::round(value * 100.0f) / 100.0f;
    char buffer[32];
    // A value such as -0.004 rounds to negative zero, which compares equal to 0 and is replaced by
    // a plain 0. to_chars ignores the locale and adds no terminator, so the string ends at
    // result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), rounded == 0.0f ? 0.0f : rounded);
    return std::string(buffer, result.ptr);
}

std::string HintText(const std::vector<HintPoint>& points) {
    if (points.empty()) {
        return "{\"Points\": []}";
    }
    std::string text = "{\n    \"Points\": [\n";
    for (size_t i = 0; i < points.size(); ++i) {
        const HintPoint& p = points[i];
        // The enum's integer value goes into the file, so renumbering HintPointType would change
        // what existing hints mean.
        text += "      {\"Position\": {\"x\": " + Number(p.Position.x) + ", \"y\": " + Number(p.Position.y) +
                "}, \"Time\": " + Number(p.Time) + ", \"PointType\": " + std::to_string(static_cast<int>(p.PointType)) +
                "}" + (i + 1 < points.size() ? ",\n" : "\n");
    }
    return text + "    ]\n  }";
}

// Where the value of each top-level member starts and ends.
struct Member {
    std::string key;
    size_t valueBegin = 0;
    // One past the value: the index of the comma or closing brace after it, so whitespace before
    // that is still included.
    size_t valueEnd = 0;
};

// Scans once, counting brackets, and notes members only at depth 1. In {"a": [1, 2], "b": 3} the
// comma inside the array is at depth 2 and is ignored, so a's value spans 5 to 12, b's 18 to 20,
// and closing is 20.
std::vector<Member> TopLevelMembers(const std::string& text, size_t& closing) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || text[first] != '{') {
        throw std::runtime_error("not a JSON object");
    }
    std::vector<Member> members;
    int depth = 0;
    bool inString = false;
    size_t stringBegin = 0;
    std::string lastString;
    // Points into members, which push_back may reallocate; it is set again right after each push.
    Member* open = nullptr;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped character, so an escaped quote does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
                lastString = text.substr(stringBegin + 1, i - stringBegin - 1);
            }
            continue;
        }
        if (c == '"') {
            inString = true;
            stringBegin = i;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            // The last member has no comma after it, so the outer brace ends its value.
            if (depth == 1 && open != nullptr) {
                open->valueEnd = i;
                open = nullptr;
            }
            if (--depth == 0) {
                closing = i;
                return members;
            }
        } else if (depth == 1 && c == ':') {
            members.push_back({lastString, i + 1, 0});
            open = &members.back();
        } else if (depth == 1 && c == ',' && open != nullptr) {
            open->valueEnd = i;
            open = nullptr;
        }
    }
    throw std::runtime_error("not a JSON object");
}

}  // namespace

void HintWriter::BeginStroke() {
    m_recording = true;
    m_arc.clear();
}

void HintWriter::Add(const Simulator::Sample& sample) {
    if (m_recording && sample.alive) {
        m_arc.push_back(sample);
    }
}

void HintWriter::EndStroke() {
    if (!m_recording) {
        return;
    }
    m_recording = false;
    // Split where the arc moves into another section.
    std::vector<Simulator::Sample> part;
    int section = -1;
    for (const Simulator::Sample& s : m_arc) {
        const int at = SectionPlacement::IndexAt(m_sections, s.position);
        // Sections 0, 0, 1, 1, 0 give three parts; the sample that crosses over opens the new
        // part, and the final lone sample is dropped by AddStroke as too short.
        if (at != section && !part.empty()) {
            AddStroke(section, part);
            part.clear();
        }
        section = at;
        part.push_back(s);
    }
    if (!part.empty()) {
        AddStroke(section, part);
    }
    m_arc.clear();
}

void HintWriter::AddStroke(int section, const std::vector<Simulator::Sample>& samples) {
    if (section < 0 || samples.size() < 2) {
        return;
    }
    // Measured from the first sample, not along the path, so a jump that lands where it began
    // still counts if it rose far enough.
    const bool moves = std::any_of(samples.begin(), samples.end(), [&](const Simulator::Sample& s) {
        return (s.position - samples.front().position).Magnitude() >= s_pointSpacing;
    });
    if (!moves) {
        return;
    }
    const SectionPlacement& placement = m_sections[static_cast<size_t>(section)];
    // Creates the section's entry, so it comes after the checks; otherwise sections without
    // strokes would get empty hints.
    std::vector<HintPoint>& hint = m_hints[placement.id];
    // Read before any point of this stroke is added. If the last stroke ended at 2.0, this one
    // starts at 2.5, and a sample 30 frames in is timed 3.0.
    const float start = hint.empty() ? 0.0f : hint.back().Time + s_strokePause;
    auto point = [&](const Simulator::Sample& s, HintPointType type) {
        const Vector2 local = s.position - placement.offset;
        const float time = start + static_cast<float>(s.frame - samples.front().frame) * s_frameTime;
        hint.push_back({SerializableVector2(local.x, local.y), time, type});
    };
    point(samples.front(), HintPointType::Start);
    Vector2 last = samples.front().position;
    for (size_t i = 1; i + 1 < samples.size(); ++i) {
        if ((samples[i].position - last).Magnitude() >= s_pointSpacing) {
            point(samples[i], HintPointType::Point);
            last = samples[i].position;
        }
    }
    // The end of the arc, unless the last point is already there.
    if ((samples.back().position - last).Magnitude() < s_pointSpacing * 0.5f && hint.back().PointType == HintPointType::Point) {
        // An end 0.3 from the last point replaces it, while one 0.5 away is kept beside it. The
        // type check keeps the Start point from being removed.
        hint.pop_back();
    }
    point(samples.back(), HintPointType::End);
}

std::string HintWriter::ReplaceHint(const std::string& text, const std::vector<HintPoint>& points) {
    size_t closing = 0;
    const std::vector<Member> members = TopLevelMembers(text, closing);
    const std::string value = HintText(points);
    auto trimmedEnd = [&](size_t end) {
        while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1]))) {
            --end;
        }
        return end;
    };
    for (const Member& m : members) {
        if (m.key == "Hint") {
            // The value alone; the spacing around it stays.
            const size_t begin = text.find_first_not_of(" \t\r\n", m.valueBegin);
            return text.substr(0, begin) + value + text.substr(trimmedEnd(m.valueEnd));
        }
    }
    if (members.empty()) {
        // An empty object needs no comma before the new member.
        return text.substr(0, closing) + "\n  \"Hint\": " + value + "\n" + text.substr(closing);
    }
    // The new member goes after the last one, on its own line.
    const size_t end = trimmedEnd(members.back().valueEnd);
    // The comma follows the last value directly, and the whitespace before the closing brace is
    // kept after the hint.
    return text.substr(0, end) + ",\n  \"Hint\": " + value + text.substr(end);
}

// Files are replaced one by one in id order, so an exception leaves the earlier ones already
// rewritten.
void HintWriter::Write(const std::string& contentDir, const std::vector<int>& only) const {
    for (const auto& [id, points] : m_hints) {
        if (!only.empty() && std::find(only.begin(), only.end(), id) == only.end()) {
            continue;
        }
        const std::string path = contentDir + "/sections/" + std::to_string(id) + ".json";
        std::ifstream in(path);
        if (!in) {
            throw std::runtime_error("cannot read " + path);
        }
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string before = buffer.str();
        const std::string after = ReplaceHint(before, points);
        // Everything but the hint must read back the same.
        nlohmann::ordered_json a = nlohmann::ordered_json::parse(before);
        nlohmann::ordered_json b = nlohmann::ordered_json::parse(after);
        // Erasing a missing key does nothing, so a file that had no hint yet compares the same
        // way.
        a.erase("Hint");
        b.erase("Hint");
        if (a != b) {
            throw std::runtime_error("writing the hint would change more than the hint of " + path);
        }
        // The temporary file sits in the same folder, so the rename stays within one file system
        // and the section file is not left half written.
        const std::string temp = path + ".hint-tmp";
        {
            std::ofstream out(temp, std::ios::trunc);
            out << after;
            if (!out.flush()) {
                throw std::runtime_error("cannot write " + temp);
            }
        }
        std::error_code ec;
        std::filesystem::rename(temp, path, ec);
        if (ec) {
            throw std::runtime_error("cannot replace " + path + ": " + ec.message());
        }
    }
}

std::string HintWriter::DefaultContent() { return QUILLOWA_CONTENT_DIR; }

}  // namespace qw
