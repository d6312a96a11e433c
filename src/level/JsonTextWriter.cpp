/*
 * Appends JSON to one string, with a stack of open containers deciding on commas, line breaks and
 * indent. Keys and values pass through BeforeItem first, and a key marks the value after it as
 * part of the same item. Begin and End calls must pair up, since closing takes the top of the
 * stack unchecked.
 */
#include "level/JsonTextWriter.h"

#include <charconv>
#include <cmath>

#include "level/SectionFormatError.h"

namespace qw {

JsonTextWriter::JsonTextWriter(bool indented) : m_indented(indented) {}

void JsonTextWriter::NewLine(size_t depth) {
    m_out += '\n';
    m_out.append(depth * 2, ' ');
}

void JsonTextWriter::BeforeItem() {
    // The separator was written ahead of the key, so its value follows directly.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_levels.empty()) {
        return;
    }
    Level& level = m_levels.back();
    if (level.hasItems) {
        m_out += ',';
        if (m_indented && level.inlineContainer) {
            m_out += ' ';
        }
    }
    level.hasItems = true;
    if (m_indented && !level.inlineContainer) {
        NewLine(m_levels.size());
    }
}

void JsonTextWriter::Open(char c, bool inlineContainer) {
    BeforeItem();
    m_out += c;
    // Containers inside an inline one become inline too, or they would break its line.
    const bool parentInline = !m_levels.empty() && m_levels.back().inlineContainer;
    m_levels.push_back({false, inlineContainer || parentInline});
}

void JsonTextWriter::Close(char c) {
    const Level level = m_levels.back();
    m_levels.pop_back();
    // The level is already popped, so the bracket lines up with the line that opened it; an empty
    // container stays {} or [].
    if (m_indented && level.hasItems && !level.inlineContainer) {
        NewLine(m_levels.size());
    }
    m_out += c;
}

void JsonTextWriter::BeginObject(bool inlineContainer) { Open('{', inlineContainer); }
void JsonTextWriter::EndObject() { Close('}'); }
void JsonTextWriter::BeginArray(bool inlineContainer) { Open('[', inlineContainer); }
void JsonTextWriter::EndArray() { Close(']'); }

void JsonTextWriter::Key(const char* name) {
    BeforeItem();
    m_out += '"';
    m_out += name;
    // Keeps the pointer, not a copy, so name must stay alive while Float may still report it.
    m_lastKey = name;
    m_out += m_indented ? "\": " : "\":";
    m_afterKey = true;
}

void JsonTextWriter::Float(float value) {
    // Tested before BeforeItem, so a refused value leaves the text unchanged.
    if (!std::isfinite(value)) {
        throw SectionFormatError(std::string("cannot store ") + m_lastKey + " = " + std::to_string(value) +
                                 ": JSON holds finite numbers only");
    }
    BeforeItem();
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_out.append(buffer, result.ptr);
}

void JsonTextWriter::Int(int64_t value) {
    BeforeItem();
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_out.append(buffer, result.ptr);
}

void JsonTextWriter::Bool(bool value) {
    BeforeItem();
    m_out += value ? "true" : "false";
}

}  // namespace qw
