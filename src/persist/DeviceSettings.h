#pragma once

namespace qw {

struct DeviceSettings {
    // False in a new record; set whenever the record is created or loaded.
    bool VideoSupported = false;

    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io("VideoSupported", self.VideoSupported);
    }

    bool operator==(const DeviceSettings&) const = default;
};

}  // namespace qw
