#pragma once

#include <string>

namespace qw {

// One dictionary entry in the saved record's list form.
template <class V>
struct StringPair {
    std::string Key;
    V Value{};

    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io("Key", self.Key);
        io("Value", self.Value);
    }

    bool operator==(const StringPair&) const = default;
};

using StringInt = StringPair<int>;
using StringBool = StringPair<bool>;
using StringFloat = StringPair<float>;

}  // namespace qw
