/*
 * Reads JSON text in one forward pass, with m_pos as the read position and m_first holding a flag
 * per open container. The caller opens a container, then alternates between stepping to the next
 * item and reading or skipping its value; the step handles commas and the closing bracket. Syntax
 * is checked as the text is consumed, so a mistake shows up only when reading gets there. Errors
 * end in Fail, which throws, so the code after a check can rely on it. The text is viewed, not
 * copied, and must outlive the cursor.
 */
#include "level/JsonCursor.h"

#include <charconv>

#include "engine/Utf8.h"
#include "level/SectionFormatError.h"

namespace qw {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Gives -1 for a character that is not a hex digit, which ReadString tests for; 'b' gives 11.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

JsonCursor::JsonCursor(std::string_view text) : m_text(text) {}

void JsonCursor::Fail(const std::string& problem) const {
    std::string path;
    for (const auto& part : m_path) {
        if (part.name != nullptr) {
            if (!path.empty()) path += '.';
            path += part.name;
        } else {
            path += '[' + std::to_string(part.index) + ']';
        }
    }
    size_t line = 1, column = 1;
    for (size_t i = 0; i < m_pos && i < m_text.size(); ++i) {
        if (m_text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    throw SectionFormatError((path.empty() ? std::string() : path + ": ") + problem + " (line " +
                             std::to_string(line) + ", column " + std::to_string(column) + ")");
}

void JsonCursor::SkipSpace() {
    while (m_pos < m_text.size()) {
        const char c = m_text[m_pos];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            return;
        }
        ++m_pos;
    }
}

// Returns '\0' at the end of the text. A NUL byte in the text gives the same, so callers that must
// tell the two apart compare m_pos with the size.
char JsonCursor::Peek() {
    SkipSpace();
    return m_pos < m_text.size() ? m_text[m_pos] : '\0';
}

void JsonCursor::FailUnclosed(char close) const {
    Fail(std::string(close == ']' ? "unclosed array" : "unclosed object") + ": the text ended before its '" + close +
         "'");
}

void JsonCursor::Expect(char c, const char* what) {
    // SkipSpace does not take these bytes for white space, so without this test the message would
    // be a puzzling "expected an object" in front of a visible brace.
    if (m_pos == 0 && m_text.starts_with("\xEF\xBB\xBF")) {
        Fail("the text starts with a byte order mark (EF BB BF); save it as plain text without one");
    }
    if (Peek() != c) {
        Fail(std::string("expected ") + what + (m_pos < m_text.size() ? "" : " but the text ended"));
    }
    ++m_pos;
}

void JsonCursor::BeginObject() {
    Expect('{', "an object");
    m_first.push_back(1);
}

void JsonCursor::BeginArray() {
    Expect('[', "a list");
    m_first.push_back(1);
}

// The first item needs no comma, later ones do. What follows the comma is left to the next read:
// in [1,] the step returns true and reading the value then fails on the bracket.
bool JsonCursor::NextItem(char close) {
    const char c = Peek();
    if (m_pos >= m_text.size()) {
        FailUnclosed(close);
    }
    if (c == close) {
        ++m_pos;
        // Drops the flag of the closed container, so the enclosing one is innermost again.
        m_first.pop_back();
        return false;
    }
    if (m_first.back() != 0) {
        m_first.back() = 0;
    } else if (c == ',') {
        ++m_pos;
        if (Peek() == '\0' && m_pos >= m_text.size()) {
            FailUnclosed(close);
        }
    } else {
        Fail(std::string("expected ',' or '") + close + "'");
    }
    return true;
}

bool JsonCursor::NextMember(std::string_view& key) {
    if (!NextItem('}')) {
        return false;
    }
    key = ReadMemberName();
    return true;
}

std::string_view JsonCursor::ReadMemberName() {
    if (Peek() != '"') {
        Fail("expected a member name");
    }
    // The view may lie in m_key, where the next string with an escape overwrites it; a caller that
    // needs the name for longer must copy it.
    const std::string_view key = ReadString();
    Expect(':', "':' after a member name");
    return key;
}

bool JsonCursor::NextElement() { return NextItem(']'); }

std::string_view JsonCursor::ReadString() {
    ++m_pos;  // opening quote, checked by the caller
    const size_t start = m_pos;
    // Fast path: no escapes, the view points into the text.
    while (m_pos < m_text.size()) {
        const char c = m_text[m_pos];
        if (c == '"') {
            return m_text.substr(start, m_pos++ - start);
        }
        if (c == '\\') {
            break;
        }
        if (static_cast<unsigned char>(c) < 0x20) {
            Fail("control character in a string");
        }
        ++m_pos;
    }
    // At the first escape the part read so far moves to m_key. m_pos still stands on the
    // backslash, so the second loop starts with it.
    m_key.assign(m_text.substr(start, m_pos - start));
    while (m_pos < m_text.size()) {
        const char c = m_text[m_pos++];
        if (c == '"') {
            return m_key;
        }
        if (static_cast<unsigned char>(c) < 0x20) {
            // This loop has already stepped past the character, so it steps back to make the
            // message point at it.
            --m_pos;
            Fail("control character in a string");
        }
        if (c != '\\') {
            m_key += c;
            continue;
        }
        if (m_pos >= m_text.size()) {
            break;
        }
        const char e = m_text[m_pos++];
        switch (e) {
            case '"': m_key += '"'; break;
            case '\\': m_key += '\\'; break;
            case '/': m_key += '/'; break;
            case 'b': m_key += '\b'; break;
            case 'f': m_key += '\f'; break;
            case 'n': m_key += '\n'; break;
            case 'r': m_key += '\r'; break;
            case 't': m_key += '\t'; break;
            case 'u': {
                if (m_pos + 4 > m_text.size()) {
                    Fail("incomplete \\u escape");
                }
                uint32_t cp = 0;
                // Each digit moves the value up by four bits: for 0041 cp runs 0, 0, 4, 65, which
                // is the letter A.
                for (int k = 0; k < 4; ++k) {
                    const int h = HexValue(m_text[m_pos++]);
                    if (h < 0) {
                        Fail("bad hex digit in a \\u escape");
                    }
                    cp = cp * 16 + static_cast<uint32_t>(h);
                }
                // Lone surrogates are kept as their code points; names never hold them.
                Utf8::Append(m_key, cp);
                break;
            }
            default:
                --m_pos;
                Fail("unknown escape in a string");
        }
    }
    Fail("unterminated string");
}

// Finds only the extent of the number and leaves the conversion to ReadNumber. A fraction or
// exponent clears integral even when the value is whole, as in 1.0 or 1e3, so ReadInt refuses
// both.
std::string_view JsonCursor::ScanNumber(bool& integral) {
    SkipSpace();
    const size_t start = m_pos;
    auto digits = [&] {
        const size_t from = m_pos;
        while (m_pos < m_text.size() && IsDigit(m_text[m_pos])) ++m_pos;
        return m_pos > from;
    };
    if (m_pos < m_text.size() && m_text[m_pos] == '-') ++m_pos;
    // A leading zero stands alone: of 012 only the 0 is taken, and the leftover 12 makes the next
    // step fail.
    if (m_pos < m_text.size() && m_text[m_pos] == '0') {
        ++m_pos;
    } else if (!digits()) {
        m_pos = start;
        Fail("expected a number");
    }
    integral = true;
    if (m_pos < m_text.size() && m_text[m_pos] == '.') {
        ++m_pos;
        integral = false;
        if (!digits()) Fail("expected digits after '.'");
    }
    if (m_pos < m_text.size() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
        ++m_pos;
        integral = false;
        if (m_pos < m_text.size() && (m_text[m_pos] == '+' || m_text[m_pos] == '-')) ++m_pos;
        if (!digits()) Fail("expected digits in the exponent");
    }
    return m_text.substr(start, m_pos - start);
}

template <class T>
T JsonCursor::ReadNumber(bool wholeOnly, const char* typeName) {
    bool integral = false;
    const size_t start = m_pos;
    const std::string_view number = ScanNumber(integral);
    if (wholeOnly && !integral) {
        // Back to where this call began, so that the error is not placed behind the number.
        m_pos = start;
        Fail("expected a whole number, found " + std::string(number));
    }
    T value{};
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // The scan has already checked the form, so what can still fail here is the range: 3000000000
    // does not fit a 32-bit int.
    if (result.ec != std::errc() || result.ptr != number.data() + number.size()) {
        m_pos = start;
        Fail("number " + std::string(number) + " is outside the " + typeName + " range");
    }
    return value;
}

float JsonCursor::ReadFloat() { return ReadNumber<float>(false, "float"); }
int JsonCursor::ReadInt() { return ReadNumber<int>(true, "int"); }

bool JsonCursor::ReadBool() {
    SkipSpace();
    // substr stops at the end of the text, so a cut-off word such as tr fails to match instead of
    // being read past the end.
    if (m_text.substr(m_pos, 4) == "true") {
        m_pos += 4;
        return true;
    }
    if (m_text.substr(m_pos, 5) == "false") {
        m_pos += 5;
        return false;
    }
    Fail("expected true or false");
}

// For {"a":[1,2]} open grows to } and then }], the comma leads round to the 2, and the two closing
// characters empty it again. m_first is left alone, so the container around the skipped value
// keeps its state.
void JsonCursor::SkipValue() {
    // Open containers as a stack of their closing characters.
    std::string open;
    do {
        const char c = Peek();
        if (c == '{' || c == '[') {
            ++m_pos;
            const char close = c == '{' ? '}' : ']';
            if (Peek() == close) {
                ++m_pos;
            } else {
                open += close;
                if (close == '}') {
                    ReadMemberName();
                }
                // In a do loop this jumps to the test at the bottom, which holds because open has
                // just grown, so the first value inside is read next. An empty container counts as
                // a finished value instead.
                continue;
            }
        } else if (c == '"') {
            ReadString();
        } else if (c == 't' || c == 'f') {
            ReadBool();
        } else if (c == 'n') {
            if (m_text.substr(m_pos, 4) != "null") Fail("expected a value");
            m_pos += 4;
        } else {
            bool integral = false;
            ScanNumber(integral);
        }
        // After a value: close finished containers, or step past a comma.
        while (!open.empty()) {
            const char n = Peek();
            if (m_pos >= m_text.size()) {
                FailUnclosed(open.back());
            }
            if (n == open.back()) {
                ++m_pos;
                open.pop_back();
            } else if (n == ',') {
                ++m_pos;
                if (open.back() == '}') {
                    ReadMemberName();
                }
                // Leaves only the inner loop; the outer one then reads the value after the comma.
                break;
            } else {
                Fail(std::string("expected ',' or '") + open.back() + "'");
            }
        }
    } while (!open.empty());
}

void JsonCursor::ExpectEnd() {
    // A NUL byte in the text looks like the end to Peek, so the position is compared too.
    if (Peek() != '\0' || m_pos < m_text.size()) {
        Fail("unexpected text after the end");
    }
}

}  // namespace qw
