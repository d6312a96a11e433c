#pragma once

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace qw {

// A mistake in a data file; the message names the file and the field.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Strict reading of one JSON object of a data file: every field read is
// checked for its type, and Finish() refuses fields nobody read, so a typo in
// content stops the game with "file: path.field: what is wrong".
class DataReader {
public:
    DataReader(const nlohmann::json& object, std::string where);

    // Parses a file's text; throws DataError naming the file on bad JSON.
    static nlohmann::json Parse(const std::string& text, const std::string& fileName);
    // Loads resources/<relativePath> and parses it.
    static nlohmann::json LoadResource(const std::string& relativePath);
    // Loads resources/<relativePath> and reads it with T::FromData(reader).
    template <class T>
    static T LoadResourceAs(const std::string& relativePath) {
        const nlohmann::json json = LoadResource(relativePath);
        DataReader reader(json, relativePath);
        return T::FromData(reader);
    }

    bool Has(const char* name) const;

    void Read(const char* name, bool& out, bool required = false);
    void Read(const char* name, int& out, bool required = false);
    void Read(const char* name, float& out, bool required = false);
    void Read(const char* name, std::string& out, bool required = false);
    // [x, y] or {"x":.., "y":..}
    void Read(const char* name, Vector2& out, bool required = false);
    // [x, y, z]
    void Read(const char* name, Vector3& out, bool required = false);
    // [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA"
    void Read(const char* name, Color& out, bool required = false);
    void Read(const char* name, std::vector<float>& out, bool required = false);
    void Read(const char* name, std::vector<int>& out, bool required = false);
    void Read(const char* name, std::vector<std::string>& out, bool required = false);
    // A required number greater than zero (tuning values: durations, sizes, speeds).
    void ReadPositive(const char* name, float& out);
    // A required whole number no smaller than minimum (counts, passes).
    void ReadAtLeast(const char* name, int& out, int minimum);

    // A nested object; throws when present but not an object.
    DataReader Object(const char* name, bool required = false);
    // Elements of an array of objects, each with its own reader.
    std::vector<DataReader> Array(const char* name, bool required = false);
    // The raw value, marked as read.
    const nlohmann::json* Raw(const char* name);

    // Throws for every member that was never read.
    void Finish() const;

    const std::string& where() const { return m_where; }
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const;

private:
    const nlohmann::json* Find(const char* name, bool required);

    const nlohmann::json* m_object;
    nlohmann::json m_empty;
    std::string m_where;
    std::set<std::string> m_read;
};

}  // namespace qw
