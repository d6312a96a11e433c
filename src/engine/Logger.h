#pragma once

#include <exception>
#include <string>

namespace qw {

// Plain-text log lines to stderr and to the trace ("log" events).
class Logger {
public:
    enum class Severity { Info, Warning, Error, Exception };

    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    static void LogException(const std::string& message);
    static void LogException(const std::exception& e);

    // Quiet mode keeps stderr clean (tests); the trace still gets every line.
    static void SetQuiet(bool quiet);

    // Severity name as it appears in the trace.
    static const char* SeverityName(Severity severity);

private:
    static void Write(Severity severity, const std::string& message);
};

}  // namespace qw
