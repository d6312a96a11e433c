// Feeds arbitrary bytes to the section decoder. The first byte picks the
// entry point: the stored form, tolerant JSON or strict (authored) JSON.
// Whatever decodes must validate without crashing and survive a round trip.
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string_view>

#include "FuzzRequire.h"
#include "level/SectionCodec.h"
#include "level/SectionFormatError.h"
#include "level/SectionValidator.h"
#include "level/TouchItLevelJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    qw::TouchItLevel level;
    try {
        switch (data[0] % 3) {
            case 0: level = qw::SectionCodec::Decode(text); break;
            case 1: level = qw::TouchItLevelJson::Read(text, false); break;
            default: level = qw::TouchItLevelJson::Read(text, true); break;
        }
    } catch (const qw::SectionFormatError&) {
        return 0;
    }
    (void)qw::SectionValidator::Check(level, 25);

    const std::string compact = qw::TouchItLevelJson::Write(level);
    Require(qw::TouchItLevelJson::Read(compact, true) == level, "compact JSON");
    Require(qw::TouchItLevelJson::Read(qw::TouchItLevelJson::Write(level, true), true) == level, "indented JSON");
    try {
        const auto encoded = qw::SectionCodec::Encode(level);
        Require(qw::SectionCodec::Decode(encoded.text) == level, "stored form");
    } catch (const qw::SectionFormatError&) {
        // Too large for the buffer: refused, never stored.
        Require(compact.size() > 400000, "encode refused a small record");
    }
    return 0;
}
