#pragma once

#include <string>
#include <string_view>

#include "level/TouchItLevel.h"

namespace qw {

// The JSON form of a section record: members named as the fields, written in
// declaration order, matched by name when read; absent members keep their
// defaults.
class TouchItLevelJson {
public:
    // Compact unless indented. Throws SectionFormatError for a float that is
    // not finite.
    static std::string Write(const TouchItLevel& level, bool indented = false);

    // Tolerant reading (stored sections) skips members it does not know.
    // Strict reading (authored sources) refuses unknown and repeated members,
    // except "_comment". Throws SectionFormatError naming the member.
    static TouchItLevel Read(std::string_view text, bool strict = false);
};

}  // namespace qw
