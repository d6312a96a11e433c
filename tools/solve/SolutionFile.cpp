/*
 * Writes pointer, key and click events as lines of text, with comments ahead of them. Write puts
 * the text of Format into a file; Format alone serves callers that want the script in memory.
 */
#include "solve/SolutionFile.h"

#include <charconv>
#include <fstream>
#include <stdexcept>

namespace qw {

namespace {

std::string Exact(float value) {
    // Without a precision, to_chars gives the shortest text that reads back as the same float, so
    // 0.1f becomes 0.1; 32 characters are ample for that.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

const char* KindName(InputScript::Event::Kind kind) {
    switch (kind) {
        case InputScript::Event::Kind::Down: return "down";
        case InputScript::Event::Kind::Move: return "move";
        case InputScript::Event::Kind::Up: return "up";
        case InputScript::Event::Kind::Key: return "key";
        case InputScript::Event::Kind::Click: return "click";
    }
    return "";
}

}  // namespace

std::string SolutionFile::Format(const std::vector<InputScript::Event>& events, const std::vector<std::string>& comments) {
    std::string text;
    for (const std::string& c : comments) {
        text += "# " + c + "\n";
    }
    for (const InputScript::Event& e : events) {
        // A press on frame 12 comes out as "12 down world 0.5 -3"; keys and clicks carry a name in
        // place of coordinates.
        text += std::to_string(e.frame) + " " + KindName(e.kind);
        if (e.kind == InputScript::Event::Kind::Key) {
            text += " " + e.key + "\n";
            continue;
        }
        if (e.kind == InputScript::Event::Kind::Click) {
            text += " " + e.widget + "\n";
            continue;
        }
        text += (e.world ? " world " : " ") + Exact(e.position.x) + " " + Exact(e.position.y) + "\n";
    }
    return text;
}

void SolutionFile::Write(const std::string& path, const std::vector<InputScript::Event>& events,
                         const std::vector<std::string>& comments) {
    std::ofstream out(path, std::ios::trunc);
    out << Format(events, comments);
    // Flushing brings out errors still hidden by buffering, and a file that failed to open fails
    // here too.
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace qw
