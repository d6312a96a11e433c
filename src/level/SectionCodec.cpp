/*
 * Converts a section between its record and the text it is stored as. Decode cleans the text,
 * undoes Base64, unpacks to JSON and parses it; Encode runs the same steps in the opposite order.
 * Both share the buffer size limit, and a failing step ends in an exception, not a partial result.
 */
#include "level/SectionCodec.h"

#include <algorithm>

#include "level/Base64.h"
#include "level/Compress.h"
#include "level/SectionFormatError.h"
#include "level/TouchItLevelJson.h"

namespace qw {

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}
}  // namespace

std::string SectionCodec::Normalize(std::string_view storedText) {
    std::string text(storedText);
    // Must come before the trim: a plus at either end that had turned into a space would otherwise
    // be cut off.
    std::replace(text.begin(), text.end(), ' ', '+');
    text = std::string(Trim(text));
    // Restores lost padding: 10 characters leave a remainder of 2, so two '=' are added to make
    // 12.
    if (text.size() % 4 != 0) {
        text.append(4 - text.size() % 4, '=');
    }
    return text;
}

TouchItLevel SectionCodec::Decode(std::string_view storedText) {
    if (storedText.starts_with("\xEF\xBB\xBF")) {
        throw SectionFormatError("the text starts with a byte order mark (EF BB BF); save it as plain text without one");
    }
    const std::vector<uint8_t> compressed = Base64::Decode(Normalize(storedText));
    const std::string json = Compress::DecompressText(compressed);
    // Empty text is the failure signal here, so it is never passed on to the JSON reader.
    if (json.empty()) {
        throw SectionFormatError("LZF: the data is malformed or unpacks to more than " +
                                 std::to_string(Compress::bufferSize) + " bytes");
    }
    try {
        return TouchItLevelJson::Read(Trim(json));
    } catch (const SectionFormatError& e) {
        throw SectionFormatError(std::string("JSON: ") + e.what());
    }
}

SectionCodec::Encoded SectionCodec::Encode(const TouchItLevel& level) {
    Encoded result;
    const std::string json = TouchItLevelJson::Write(level);
    result.jsonChars = json.size();
    // A text the reader's buffer cannot unpack would be stored but never load.
    if (json.size() > Compress::bufferSize) {
        throw SectionFormatError("the JSON text has " + std::to_string(json.size()) +
                                 " characters, more than the " + std::to_string(Compress::bufferSize) +
                                 " the reader can unpack");
    }
    const std::vector<uint8_t> compressed = Compress::CompressText(json);
    if (compressed.empty()) {
        throw SectionFormatError("the compressed form does not fit the " + std::to_string(Compress::bufferSize) +
                                 "-byte buffer");
    }
    result.compressedBytes = compressed.size();
    result.text = Base64::Encode(compressed);
    return result;
}

}  // namespace qw
