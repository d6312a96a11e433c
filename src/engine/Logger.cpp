/*
 * Sends each log line to stderr, to an optional file and to the trace. The public Log functions
 * differ only in the severity they pass to Write, which does all the output under one mutex, so
 * lines from several threads come out whole and in the same order everywhere.
 */
#include "engine/Logger.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>

#include "engine/Trace.h"

namespace qw {

namespace {
// The two flags are atomic because their setters do not take the mutex; g_file is touched only
// while it is held.
std::atomic<bool> g_quiet{false};
std::atomic<bool> g_verbose{false};
std::mutex g_logMutex;
std::ofstream g_file;
}  // namespace

void Logger::Log(const std::string& message) { Write(Severity::Info, message); }
void Logger::LogWarning(const std::string& message) { Write(Severity::Warning, message); }
void Logger::LogError(const std::string& message) { Write(Severity::Error, message); }
void Logger::LogException(const std::string& message) { Write(Severity::Exception, message); }
void Logger::LogException(const std::exception& e) { Write(Severity::Exception, e.what()); }

void Logger::SetQuiet(bool quiet) { g_quiet = quiet; }
void Logger::SetVerbose(bool verbose) { g_verbose = verbose; }

bool Logger::OpenFile(const std::filesystem::path& path) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_file.close();
    g_file.clear();
    // The last run's log is kept beside the new one: after a crash it is the
    // one worth reading, and a second game on the same folder moves the
    // first one's log aside instead of emptying it.
    std::error_code ec;
    // The error_code overloads report a filesystem failure instead of throwing it, and the new log
    // is opened whatever they report.
    if (std::filesystem::exists(path, ec)) {
        std::filesystem::path previous = path;
        previous += ".old";
        std::filesystem::rename(path, previous, ec);
    }
    g_file.open(path, std::ios::out | std::ios::trunc);
    return g_file.is_open();
}

void Logger::CloseFile() {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_file.close();
}

const char* Logger::SeverityName(Severity severity) {
    switch (severity) {
        case Severity::Info: return "info";
        case Severity::Warning: return "warning";
        case Severity::Error: return "error";
        case Severity::Exception: return "exception";
    }
    return "info";
}

// Quiet wins over verbose: with both set, nothing reaches the terminal.
bool Logger::ShowsOnTerminal(Severity severity) {
    return !g_quiet && (g_verbose || severity != Severity::Info);
}

// The mutex is not recursive, so nothing called from here may log through Logger again.
void Logger::Write(Severity severity, const std::string& message) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    if (ShowsOnTerminal(severity)) {
        std::cerr << '[' << SeverityName(severity) << "] " << message << '\n';
    }
    if (g_file.is_open()) {
        g_file << '[' << SeverityName(severity) << "] " << message << '\n';
        // Flushing every line hands it to the system at once, so it outlives a crash of the
        // process.
        g_file.flush();
    }
    Trace::Emit("log", {{"severity", SeverityName(severity)}, {"message", message}});
}

}  // namespace qw
