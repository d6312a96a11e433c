#pragma once

#include <exception>
#include <filesystem>
#include <string>

namespace qw {

// Plain-text log lines. Every line goes to the trace ("log" events) and to the
// log file when one is open; the terminal shows warnings and errors only,
// unless verbose.
class Logger {
public:
    enum class Severity { Info, Warning, Error, Exception };

    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    static void LogException(const std::string& message);
    static void LogException(const std::exception& e);

    // Quiet mode keeps stderr clean (tests); the trace and the file still get every line.
    static void SetQuiet(bool quiet);
    // Verbose puts information lines on stderr too.
    static void SetVerbose(bool verbose);
    // Starts the log file afresh at path, the one there before kept as
    // path + ".old"; false when it cannot be written.
    static bool OpenFile(const std::filesystem::path& path);
    static void CloseFile();

    // Severity name as it appears in the trace.
    static const char* SeverityName(Severity severity);
    // Whether a line of this severity reaches the terminal.
    static bool ShowsOnTerminal(Severity severity);

private:
    static void Write(Severity severity, const std::string& message);
};

}  // namespace qw
