#include "engine/Logger.h"

#include <atomic>
#include <iostream>
#include <mutex>

#include "engine/Trace.h"

namespace qw {

namespace {
std::atomic<bool> g_quiet{false};
std::mutex g_logMutex;
}  // namespace

void Logger::Log(const std::string& message) { Write(Severity::Info, message); }
void Logger::LogWarning(const std::string& message) { Write(Severity::Warning, message); }
void Logger::LogError(const std::string& message) { Write(Severity::Error, message); }
void Logger::LogException(const std::string& message) { Write(Severity::Exception, message); }
void Logger::LogException(const std::exception& e) { Write(Severity::Exception, e.what()); }

void Logger::SetQuiet(bool quiet) { g_quiet = quiet; }

const char* Logger::SeverityName(Severity severity) {
    switch (severity) {
        case Severity::Info: return "info";
        case Severity::Warning: return "warning";
        case Severity::Error: return "error";
        case Severity::Exception: return "exception";
    }
    return "info";
}

void Logger::Write(Severity severity, const std::string& message) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    if (!g_quiet) {
        std::cerr << '[' << SeverityName(severity) << "] " << message << '\n';
    }
    Trace::Emit("log", {{"severity", SeverityName(severity)}, {"message", message}});
}

}  // namespace qw
