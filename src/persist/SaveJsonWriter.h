#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "persist/SaveJson.h"
#include "persist/SerializableDictionary.h"

namespace qw {

// Turns the saved record and its parts into JSON: records through their
// Fields lists (members in that order), dictionaries as {"keys":[..],"values":[..]},
// pair lists as arrays of {"Key":..,"Value":..}.
class SaveJsonWriter {
public:
    // Called by a record's Fields for each member.
    template <class T>
    void operator()(const char* name, const T& value) {
        m_object[name] = Encode(value);
    }

    static SaveJson Encode(bool value) { return value; }
    static SaveJson Encode(int value) { return value; }
    // A value that is not finite would be written as null and make the whole
    // file unreadable: it is written as 0 instead.
    static SaveJson Encode(float value);
    static SaveJson Encode(const std::string& value) { return value; }
    static SaveJson Encode(const Color& value);

    template <class V>
    static SaveJson Encode(const SerializableDictionary<std::string, V>& dictionary) {
        SaveJson keys = SaveJson::array();
        SaveJson values = SaveJson::array();
        for (const auto& [key, value] : dictionary) {
            keys.push_back(key);
            values.push_back(Encode(value));
        }
        SaveJson out = SaveJson::object();
        out["keys"] = std::move(keys);
        out["values"] = std::move(values);
        return out;
    }

    template <class T>
    static SaveJson Encode(const std::vector<T>& list) {
        SaveJson out = SaveJson::array();
        for (const T& item : list) {
            out.push_back(Encode(item));
        }
        return out;
    }

    // Any record with a Fields list.
    template <class R>
    static SaveJson Encode(const R& record) {
        SaveJsonWriter writer;
        R::Fields(record, writer);
        return std::move(writer.m_object);
    }

private:
    SaveJson m_object = SaveJson::object();
};

}  // namespace qw
