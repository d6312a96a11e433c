#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "persist/SaveJson.h"
#include "persist/SerializableDictionary.h"

namespace qw {

// Reads the saved record and its parts from JSON. Members are matched by
// name: a missing one keeps the value it had, an unknown one is ignored. A
// member of the wrong type, a number out of range, a duplicate dictionary key
// or a key without a value throws SaveFormatError naming the member.
class SaveJsonReader {
public:
    // Longest text (key, name or setting) a save may hold, in bytes.
    static constexpr std::size_t s_maxTextLength = 1024;

    // Throws when the value is not an object.
    SaveJsonReader(const SaveJson& object, std::string where);

    // Called by a record's Fields for each member.
    template <class T>
    void operator()(const char* name, T& out) {
        auto it = m_object.find(name);
        if (it != m_object.end()) {
            Decode(*it, out, m_where + "." + name);
        }
    }

    static void Decode(const SaveJson& value, bool& out, const std::string& where);
    // A whole number within 32 bits.
    static void Decode(const SaveJson& value, int& out, const std::string& where);
    // Any number within the range of a float.
    static void Decode(const SaveJson& value, float& out, const std::string& where);
    static void Decode(const SaveJson& value, std::string& out, const std::string& where);
    static void Decode(const SaveJson& value, Color& out, const std::string& where);

    // Replaces the dictionary's contents; the i-th value belongs to the i-th
    // key, and values beyond the last key are ignored.
    template <class V>
    static void Decode(const SaveJson& value, SerializableDictionary<std::string, V>& out, const std::string& where) {
        if (!value.is_object()) {
            Fail(where, "expected an object with keys and values");
        }
        const SaveJson* keys = ArrayMember(value, "keys", where);
        const SaveJson* values = ArrayMember(value, "values", where);
        out.Clear();
        const std::size_t count = keys == nullptr ? 0 : keys->size();
        for (std::size_t i = 0; i < count; ++i) {
            const std::string at = where + ".keys[" + std::to_string(i) + "]";
            if (values == nullptr || i >= values->size()) {
                Fail(at, "has no value");
            }
            std::string key;
            Decode((*keys)[i], key, at);
            V item{};
            Decode((*values)[i], item, where + ".values[" + std::to_string(i) + "]");
            if (!out.TryAdd(key, item)) {
                Fail(at, "duplicate key \"" + key + "\"");
            }
        }
    }

    template <class T>
    static void Decode(const SaveJson& value, std::vector<T>& out, const std::string& where) {
        if (!value.is_array()) {
            Fail(where, "expected a list");
        }
        out.clear();
        out.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            T item{};
            Decode(value[i], item, where + "[" + std::to_string(i) + "]");
            out.push_back(std::move(item));
        }
    }

    // Any record with a Fields list.
    template <class R>
    static void Decode(const SaveJson& value, R& out, const std::string& where) {
        SaveJsonReader reader(value, where);
        R::Fields(out, reader);
    }

    [[noreturn]] static void Fail(const std::string& where, const std::string& problem);

private:
    // Null when missing; throws when present but not a list.
    static const SaveJson* ArrayMember(const SaveJson& object, const char* name, const std::string& where);

    const SaveJson& m_object;
    std::string m_where;
};

}  // namespace qw
