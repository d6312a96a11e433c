#pragma once

#include <string>

namespace qw {

// Opens a web page or an e-mail in the system's program for it. Every
// address asked for goes into the trace; the system is handed it only once
// the game says a person is playing (never in a headless run or a test).
class LinkOpener {
public:
    static void SetSystemOpening(bool enabled) { s_systemOpening = enabled; }
    static bool SystemOpening() { return s_systemOpening; }
    // False (logged) when the system could not open it.
    static bool Open(const std::string& url);

private:
    static inline bool s_systemOpening = false;
};

}  // namespace qw
