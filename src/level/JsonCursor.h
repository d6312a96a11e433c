#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qw {

// A pull reader over one JSON text, for records read straight into structs.
// Numbers convert without a detour through double, so a float written with
// its shortest form reads back bit for bit. Every error throws
// SectionFormatError naming the member path, line and column.
class JsonCursor {
public:
    explicit JsonCursor(std::string_view text);

    void BeginObject();
    // Steps to the next member of the innermost object; false at its end.
    // The key stays valid until the next call.
    bool NextMember(std::string_view& key);
    void BeginArray();
    // Steps to the next element of the innermost array; false at its end.
    bool NextElement();

    float ReadFloat();
    int ReadInt();
    bool ReadBool();
    // Any value, however deeply nested, without recursion.
    void SkipValue();
    // Only white space may follow the top value.
    void ExpectEnd();

    // The member path for messages ("Objects[3].Points[0].x").
    void PushName(const char* name) { m_path.push_back({name, 0}); }
    void PushIndex(int index) { m_path.push_back({nullptr, index}); }
    void PopPath() { m_path.pop_back(); }

    [[noreturn]] void Fail(const std::string& problem) const;

private:
    struct PathPart {
        const char* name;
        int index;
    };

    void SkipSpace();
    char Peek();
    void Expect(char c, const char* what);
    [[noreturn]] void FailUnclosed(char close) const;
    std::string_view ReadString();
    std::string_view ReadMemberName();
    std::string_view ScanNumber(bool& integral);
    template <class T>
    T ReadNumber(bool wholeOnly, const char* typeName);
    // Shared by NextMember and NextElement: handles the comma and the close.
    bool NextItem(char close);

    std::string_view m_text;
    size_t m_pos = 0;
    std::string m_key;
    std::vector<char> m_first;  // per open container: no item read yet
    std::vector<PathPart> m_path;
};

}  // namespace qw
