#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace qw {

// The run's trace: one JSON object a line, each with the frame, the unscaled
// time and the event name. Tests and tools read it to see what a run did.
class Trace {
public:
    static bool Open(const std::string& path);
    static void Close();
    static bool IsOpen();

    // Writes {"frame":..,"t":..,"event":name, ...fields}. Does nothing when no
    // trace is open, so callers need not check.
    static void Emit(const std::string& event, const nlohmann::json& fields = nlohmann::json::object());

private:
    static std::unique_ptr<std::ofstream> s_out;
};

}  // namespace qw
