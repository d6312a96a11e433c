#include "engine/Trace.h"

#include <mutex>

#include "engine/Time.h"

namespace qw {

std::unique_ptr<std::ofstream> Trace::s_out;

namespace {
// Lines may come from the save writer's thread too (a warning while it
// writes); each goes out whole.
std::mutex s_mutex;
}  // namespace

bool Trace::Open(const std::string& path) {
    auto out = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
    if (!*out) {
        return false;
    }
    std::lock_guard lock(s_mutex);
    s_out = std::move(out);
    return true;
}

void Trace::Close() {
    std::lock_guard lock(s_mutex);
    s_out.reset();
}

bool Trace::IsOpen() {
    std::lock_guard lock(s_mutex);
    return s_out != nullptr;
}

void Trace::Emit(const std::string& event, const nlohmann::json& fields) {
    std::lock_guard lock(s_mutex);
    if (!s_out) {
        return;
    }
    nlohmann::ordered_json line;
    line["frame"] = Time::frameCount();
    // Rounded so that a trace reads the same on every machine.
    line["t"] = std::round(static_cast<double>(Time::unscaledTime()) * 1e6) / 1e6;
    line["event"] = event;
    if (fields.is_object()) {
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            line[it.key()] = it.value();
        }
    }
    *s_out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    s_out->flush();
}

}  // namespace qw
