/*
 * Checks each JSON value's kind and range and throws SaveFormatError at the first mismatch. The
 * where path is extended at every level of nesting, so the message leads to the exact place.
 * Members decoded before a failure keep their new values, so a record is complete only once
 * decoding has returned.
 */
#include "persist/SaveJsonReader.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "persist/SaveFormatError.h"

namespace qw {

// The JSON is kept by reference and must outlive the reader. The check uses m_where because where
// has already been moved from.
SaveJsonReader::SaveJsonReader(const SaveJson& object, std::string where) : m_object(object), m_where(std::move(where)) {
    if (!object.is_object()) {
        Fail(m_where, "expected an object");
    }
}

void SaveJsonReader::Fail(const std::string& where, const std::string& problem) {
    throw SaveFormatError(where + ": " + problem);
}

const SaveJson* SaveJsonReader::ArrayMember(const SaveJson& object, const char* name, const std::string& where) {
    auto it = object.find(name);
    if (it == object.end()) {
        return nullptr;
    }
    if (!it->is_array()) {
        Fail(where + "." + name, "expected a list");
    }
    // Points into object, so it is good only while object is alive and unchanged.
    return &*it;
}

void SaveJsonReader::Decode(const SaveJson& value, bool& out, const std::string& where) {
    if (!value.is_boolean()) {
        Fail(where, "expected true or false");
    }
    out = value.get<bool>();
}

void SaveJsonReader::Decode(const SaveJson& value, int& out, const std::string& where) {
    constexpr std::int64_t lowest = std::numeric_limits<int>::min();
    constexpr std::int64_t highest = std::numeric_limits<int>::max();
    // Tested first because is_number_integer also holds for unsigned values: 18446744073709551615
    // read as a signed number would become -1 and pass the range check below.
    if (value.is_number_unsigned()) {
        const std::uint64_t n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(highest)) {
            Fail(where, "whole number out of range");
        }
        out = static_cast<int>(n);
        return;
    }
    // A number written with a fraction is refused even when whole: 5.0 is parsed as a float.
    if (!value.is_number_integer()) {
        Fail(where, "expected a whole number");
    }
    const std::int64_t n = value.get<std::int64_t>();
    if (n < lowest || n > highest) {
        Fail(where, "whole number out of range");
    }
    out = static_cast<int>(n);
}

void SaveJsonReader::Decode(const SaveJson& value, float& out, const std::string& where) {
    // Whole numbers are accepted too, so 1 reads as 1.0; past 16777216 they may be rounded.
    if (value.is_number_unsigned()) {
        out = static_cast<float>(value.get<std::uint64_t>());
    } else if (value.is_number_integer()) {
        out = static_cast<float>(value.get<std::int64_t>());
    } else if (value.is_number_float()) {
        // Parsed as a float already: a number beyond its range arrives as infinity.
        out = value.get<float>();
        if (!std::isfinite(out)) {
            Fail(where, "number out of range");
        }
    } else {
        Fail(where, "expected a number");
    }
}

void SaveJsonReader::Decode(const SaveJson& value, std::string& out, const std::string& where) {
    if (!value.is_string()) {
        Fail(where, "expected a string");
    }
    const auto& text = value.get_ref<const std::string&>();
    if (text.size() > s_maxTextLength) {
        Fail(where, "a text of " + std::to_string(text.size()) + " bytes, more than the " +
                        std::to_string(s_maxTextLength) + " a saved text may have");
    }
    out = text;
}

void SaveJsonReader::Decode(const SaveJson& value, Color& out, const std::string& where) {
    SaveJsonReader reader(value, where);
    reader("r", out.r);
    reader("g", out.g);
    reader("b", out.b);
    reader("a", out.a);
}

}  // namespace qw
