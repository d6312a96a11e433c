#pragma once

namespace qw {

// The one slot through which a lower layer calls the part above it that
// implements Interface: the implementation connects itself when it starts
// and disconnects when it goes; with none connected the caller does without.
// Interface derives from Hook<Interface>.
template <class Interface>
class Hook {
public:
    static Interface* Connected() { return s_connected; }
    static void Connect(Interface* implementation) { s_connected = implementation; }
    // Leaves the slot alone when another has taken it meanwhile.
    static void Disconnect(const Interface* implementation) {
        if (s_connected == implementation) {
            s_connected = nullptr;
        }
    }

private:
    static inline Interface* s_connected = nullptr;
};

}  // namespace qw
