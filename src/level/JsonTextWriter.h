#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qw {

// Builds JSON text member by member, compact or indented. Floats are written
// in their shortest form that reads back to the same single-precision value.
class JsonTextWriter {
public:
    explicit JsonTextWriter(bool indented = false);

    // An inline container stays on one line even in indented output.
    void BeginObject(bool inlineContainer = false);
    void EndObject();
    void BeginArray(bool inlineContainer = false);
    void EndArray();
    void Key(const char* name);

    // Throws SectionFormatError for NaN and infinities, which JSON cannot hold.
    void Float(float value);
    void Int(int64_t value);
    void Bool(bool value);

    const std::string& Text() const { return m_out; }
    std::string TakeText() { return std::move(m_out); }

private:
    struct Level {
        bool hasItems;
        bool inlineContainer;
    };

    // Comma and line break before a value or a key.
    void BeforeItem();
    void Open(char c, bool inlineContainer);
    void Close(char c);
    void NewLine(size_t depth);

    std::string m_out;
    bool m_indented;
    bool m_afterKey = false;
    const char* m_lastKey = "a value";
    std::vector<Level> m_levels;
};

}  // namespace qw
