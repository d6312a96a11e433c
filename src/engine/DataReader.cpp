/*
 * Reads typed fields out of a JSON object and turns any mismatch into a DataError that names the
 * field's full path. Parse or LoadResource supplies the document, and a reader is then built over
 * an object in it. The Read overloads, Object, Array and Raw go through Find, which notes each
 * field it finds in m_read. Finish compares that record with the object's keys, so it belongs
 * after the last read.
 */
#include "engine/DataReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "engine/Resources.h"

namespace qw {

// The reader keeps a pointer to the object, not a copy, so the document must outlive it.
DataReader::DataReader(const nlohmann::json& object, std::string where)
    : m_object(&object), m_empty(nlohmann::json::object()), m_where(std::move(where)) {
    if (!object.is_object()) {
        throw DataError(m_where + ": expected an object");
    }
}

nlohmann::json DataReader::Parse(const std::string& text, const std::string& fileName) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw DataError(fileName + ": not valid JSON (" + e.what() + ")");
    }
}

nlohmann::json DataReader::LoadResource(const std::string& relativePath) {
    const auto text = Resources::Load(relativePath);
    if (!text) {
        throw DataError(relativePath + ": file not found under " + Resources::Root().string());
    }
    return Parse(*text, relativePath);
}

// Joins the reader's location and the field: location "level" and field "width" give "level.width:
// missing". An empty field reports the object itself.
void DataReader::Fail(const std::string& field, const std::string& problem) const {
    throw DataError(m_where + (field.empty() ? "" : "." + field) + ": " + problem);
}

// Does not count as reading: a field that is tested here but never fetched still fails in Finish.
bool DataReader::Has(const char* name) const { return m_object->contains(name); }

// Returns null just for an absent optional field. A field that is present with a JSON null is
// returned like any other value, so the typed overloads reject it even when it is optional.
const nlohmann::json* DataReader::Find(const char* name, bool required) {
    auto it = m_object->find(name);
    if (it == m_object->end()) {
        if (required) {
            Fail(name, "missing");
        }
        return nullptr;
    }
    m_read.insert(name);
    return &*it;
}

// As in the other Read overloads, an absent optional field leaves out untouched, so the caller's
// initial value serves as the default.
void DataReader::Read(const char* name, bool& out, bool required) {
    if (const auto* v = Find(name, required)) {
        if (!v->is_boolean()) Fail(name, "expected true or false");
        out = v->get<bool>();
    }
}

void DataReader::Read(const char* name, int& out, bool required) {
    if (const auto* v = Find(name, required)) {
        // The test goes by how the number is written: 3 passes, while 3.0 is stored as floating
        // point and is refused.
        if (!v->is_number_integer()) Fail(name, "expected a whole number");
        // Read wide first: a value outside 32 bits must not wrap silently.
        const bool fits = v->is_number_unsigned() ? v->get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                                                  : v->get<int64_t>() >= INT32_MIN && v->get<int64_t>() <= INT32_MAX;
        if (!fits) Fail(name, "whole number out of range");
        out = static_cast<int>(v->get<int64_t>());
    }
}

void DataReader::Read(const char* name, float& out, bool required) {
    if (const auto* v = Find(name, required)) {
        if (!v->is_number()) Fail(name, "expected a number");
        const double wide = v->get<double>();
        // Checked as a double because a value such as 1e39 is finite there but beyond what a float
        // can hold.
        if (!std::isfinite(wide) || std::fabs(wide) > std::numeric_limits<float>::max()) {
            Fail(name, "number out of range");
        }
        out = static_cast<float>(wide);
    }
}

void DataReader::ReadPositive(const char* name, float& out) {
    Read(name, out, true);
    // Phrased as a negated comparison so that anything not greater than zero fails. Read has
    // already stored the value in out by then.
    if (!(out > 0.0f)) {
        Fail(name, "must be greater than 0");
    }
}

// The field is required and the minimum itself is accepted.
void DataReader::ReadAtLeast(const char* name, int& out, int minimum) {
    Read(name, out, true);
    if (out < minimum) {
        Fail(name, "must be at least " + std::to_string(minimum));
    }
}

void DataReader::Read(const char* name, std::string& out, bool required) {
    if (const auto* v = Find(name, required)) {
        if (!v->is_string()) Fail(name, "expected a string");
        out = v->get<std::string>();
    }
}

namespace {
// The type test must come first, since get<double> throws on a value that is not a number. A NaN
// fails the comparison and is refused as well.
bool IsFiniteFloat(const nlohmann::json& n) {
    return n.is_number() && std::fabs(n.get<double>()) <= std::numeric_limits<float>::max();
}
}  // namespace

void DataReader::Read(const char* name, Vector2& out, bool required) {
    const auto* v = Find(name, required);
    if (v == nullptr) {
        return;
    }
    // Two spellings are accepted: [1, 2] and {"x": 1, "y": 2}. The size test in both refuses extra
    // entries, and the contains calls below must precede the lookups, because indexing a const
    // object by a missing key is undefined.
    if (v->is_array() && v->size() == 2 && IsFiniteFloat((*v)[0]) && IsFiniteFloat((*v)[1])) {
        out = {static_cast<float>((*v)[0].get<double>()), static_cast<float>((*v)[1].get<double>())};
        return;
    }
    if (v->is_object() && v->size() == 2 && v->contains("x") && v->contains("y") && IsFiniteFloat((*v)["x"]) &&
        IsFiniteFloat((*v)["y"])) {
        out = {static_cast<float>((*v)["x"].get<double>()), static_cast<float>((*v)["y"].get<double>())};
        return;
    }
    Fail(name, "expected [x, y]");
}

void DataReader::Read(const char* name, Vector3& out, bool required) {
    const auto* v = Find(name, required);
    if (v == nullptr) {
        return;
    }
    if (!v->is_array() || v->size() != 3 || !std::all_of(v->begin(), v->end(), IsFiniteFloat)) {
        Fail(name, "expected [x, y, z]");
    }
    out = {static_cast<float>((*v)[0].get<double>()), static_cast<float>((*v)[1].get<double>()),
           static_cast<float>((*v)[2].get<double>())};
}

namespace {
// Takes "#RRGGBB" or "#RRGGBBAA" and writes out on success alone. "#FF8000" gives 255, 128, 0 and
// the preset alpha 255, which become 1, 0.502, 0 and 1.
bool ParseHexColor(const std::string& s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') {
        return false;
    }
    unsigned int c[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
        if (std::sscanf(s.c_str() + 1 + i * 2, "%2x", &c[i]) != 1) {
            return false;
        }
    }
    // sscanf alone is too lenient: it reads "1G" as 1 and also accepts a sign or leading space in
    // a pair, so each character is checked to be a hex digit.
    for (char ch : s.substr(1)) {
        if (!std::isxdigit(static_cast<unsigned char>(ch))) {
            return false;
        }
    }
    out = {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f};
    return true;
}
}  // namespace

void DataReader::Read(const char* name, Color& out, bool required) {
    const auto* v = Find(name, required);
    if (v == nullptr) {
        return;
    }
    // A string that does not parse fails the array test below too and ends at the general message.
    if (v->is_string() && ParseHexColor(v->get<std::string>(), out)) {
        return;
    }
    if (v->is_array() && (v->size() == 3 || v->size() == 4)) {
        // Alpha starts at 1, so a list of three components gives an opaque colour.
        float c[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < v->size(); ++i) {
            if (!(*v)[i].is_number()) Fail(name, "colour components must be numbers");
            c[i] = static_cast<float>((*v)[i].get<double>());
            if (c[i] < 0.0f || c[i] > 1.0f) Fail(name, "colour components must be in 0..1");
        }
        out = {c[0], c[1], c[2], c[3]};
        return;
    }
    Fail(name, "expected a colour: [r, g, b, a] in 0..1 or \"#RRGGBB\"");
}

void DataReader::Read(const char* name, std::vector<float>& out, bool required) {
    if (const auto* v = Find(name, required)) {
        if (!v->is_array()) Fail(name, "expected a list of numbers");
        // The list replaces whatever out held and is not appended to it. An empty list in the file
        // therefore clears the default, while an absent field keeps it.
        out.clear();
        for (const auto& e : *v) {
            if (!e.is_number() || std::fabs(e.get<double>()) > std::numeric_limits<float>::max()) {
                Fail(name, "expected a list of numbers");
            }
            out.push_back(static_cast<float>(e.get<double>()));
        }
    }
}

void DataReader::Read(const char* name, std::vector<int>& out, bool required) {
    if (const auto* v = Find(name, required)) {
        if (!v->is_array()) Fail(name, "expected a list of whole numbers");
        out.clear();
        for (const auto& e : *v) {
            // The same width and sign handling as for a single int, applied to each element.
            const bool fits = e.is_number_integer() && (e.is_number_unsigned()
                                                            ? e.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                                                            : e.get<int64_t>() >= INT32_MIN && e.get<int64_t>() <= INT32_MAX);
            if (!fits) Fail(name, "expected a list of whole numbers");
            out.push_back(static_cast<int>(e.get<int64_t>()));
        }
    }
}

void DataReader::Read(const char* name, std::vector<std::string>& out, bool required) {
    if (const auto* v = Find(name, required)) {
        if (!v->is_array()) Fail(name, "expected a list of strings");
        out.clear();
        for (const auto& e : *v) {
            if (!e.is_string()) Fail(name, "expected a list of strings");
            out.push_back(e.get<std::string>());
        }
    }
}

// An absent optional object yields a reader over m_empty: optional reads on it keep their defaults
// and required ones still fail with the full path. That reader points into this one, so it must
// not outlive it.
DataReader DataReader::Object(const char* name, bool required) {
    const auto* v = Find(name, required);
    if (v == nullptr) {
        return DataReader(m_empty, m_where + "." + name);
    }
    if (!v->is_object()) Fail(name, "expected an object");
    return DataReader(*v, m_where + "." + name);
}

// An absent optional list gives no readers. Each element's reader carries its index in its
// location, such as "level.items[2]", so an error points to the exact entry.
std::vector<DataReader> DataReader::Array(const char* name, bool required) {
    std::vector<DataReader> out;
    const auto* v = Find(name, required);
    if (v == nullptr) {
        return out;
    }
    if (!v->is_array()) Fail(name, "expected a list");
    for (size_t i = 0; i < v->size(); ++i) {
        const std::string at = m_where + "." + name + "[" + std::to_string(i) + "]";
        if (!(*v)[i].is_object()) throw DataError(at + ": expected an object");
        out.emplace_back((*v)[i], at);
    }
    return out;
}

// Counts the field as read but leaves checking its type to the caller, who gets null when it is
// absent.
const nlohmann::json* DataReader::Raw(const char* name) { return Find(name, false); }

// Catches misspelt optional fields, which would otherwise quietly leave the default in place. It
// covers this object's own keys; readers from Object and Array keep their own record and need
// their own Finish. The "_comment" key is exempt so that data files can carry notes.
void DataReader::Finish() const {
    for (auto it = m_object->begin(); it != m_object->end(); ++it) {
        if (it.key() == "_comment") {
            continue;
        }
        if (m_read.count(it.key()) == 0) {
            Fail(it.key(), "unknown field");
        }
    }
}

}  // namespace qw
