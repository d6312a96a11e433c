/*
 * Holds the current text of each StringId and turns it into what the renderer draws. The table
 * starts with the built-in English; a translation file then overwrites it line by line, the line
 * number being the key. Awake reads the device's locale, maps it to a language name and picks the
 * file for it, and LoadLanguage does the same for a named language. Two names are kept apart:
 * s_overrideLanguage is the language asked for and decides direction and font, while s_translation
 * is the file whose texts were loaded. Get and Format both end in Display, which breaks lines and
 * reorders right-to-left text.
 */
#include "ui/TextLibrary.h"

#include <fribidi.h>
#include <SDL_locale.h>

#include <algorithm>
#include <cctype>

#include "engine/DataReader.h"
#include "engine/Logger.h"
#include "engine/render/Fonts.h"
#include "engine/Resources.h"
#include "engine/Trace.h"
#include "ui/LanguageListener.h"

namespace qw {

namespace {

// content/texts/English.txt, compiled in by the build.
#include "ui/EnglishTexts.inc"

// Several codes may share a language: "no", "nb" and "nn" are all Norwegian.
// DeviceLanguageOfLocale compares with a lowered code, so the codes here must be lower case.
struct LocaleName {
    std::string_view code;
    std::string_view language;
};

// ISO 639-1 codes (and the old codes some systems still report) of the
// device languages; Chinese is resolved by region or script below.
constexpr std::array<LocaleName, 45> s_localeNames = {{
    {"af", "Afrikaans"}, {"ar", "Arabic"},      {"eu", "Basque"},     {"be", "Belarusian"},
    {"bg", "Bulgarian"}, {"ca", "Catalan"},     {"cs", "Czech"},      {"da", "Danish"},
    {"nl", "Dutch"},     {"en", "English"},     {"et", "Estonian"},   {"fo", "Faroese"},
    {"fi", "Finnish"},   {"fr", "French"},      {"de", "German"},     {"el", "Greek"},
    {"he", "Hebrew"},    {"iw", "Hebrew"},      {"hu", "Hungarian"},  {"is", "Icelandic"},
    {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},    {"ja", "Japanese"},
    {"ko", "Korean"},    {"lv", "Latvian"},     {"lt", "Lithuanian"}, {"no", "Norwegian"},
    {"nb", "Norwegian"}, {"nn", "Norwegian"},   {"pl", "Polish"},     {"pt", "Portuguese"},
    {"ro", "Romanian"},  {"ru", "Russian"},     {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"},
    {"es", "Spanish"},   {"sv", "Swedish"},     {"th", "Thai"},       {"tr", "Turkish"},
    {"uk", "Ukrainian"},
}};

std::string Lower(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values other than EOF, hence the unsigned char.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Only ASCII blanks count, whatever the C locale. Each byte of a multi-byte UTF-8 character is
// 0x80 or above, so trimming can't cut one in half.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// One line from logical to visual order in a right-to-left paragraph, with
// Arabic letters replaced by their joined presentation forms, so a renderer
// that draws left to right shows it correctly.
std::string VisualLine(std::string_view line) {
    if (line.empty()) {
        return {};
    }
    // A UTF-8 character takes at least one byte, so the byte count is enough room for the code
    // points.
    std::vector<FriBidiChar> logical(line.size() + 1);
    const FriBidiStrIndex length = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, line.data(),
                                                              static_cast<FriBidiStrIndex>(line.size()), logical.data());
    std::vector<FriBidiChar> visual(static_cast<size_t>(length) + 1);
    // FriBidi reads this as the wanted paragraph direction and writes back the one it resolved, so
    // it has to be a variable.
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    // The null arguments are position maps and embedding levels, which nobody needs here. A result
    // of 0 means failure, and the line is then shown in its logical order.
    if (fribidi_log2vis(logical.data(), length, &direction, visual.data(), nullptr, nullptr, nullptr) == 0) {
        Logger::LogError("TextLibrary: cannot reorder \"" + std::string(line) + "\"");
        return std::string(line);
    }
    // Shaping can merge lam and alef into one ligature and leave a zero-width
    // filler behind; joiners, non-joiners and direction marks have done their
    // work once the letters have their forms. None of them is drawn.
    visual.resize(static_cast<size_t>(length));
    std::erase_if(visual, [](FriBidiChar c) { return c == 0xFEFF || (c >= 0x200B && c <= 0x200F); });
    // A code point takes at most four bytes in UTF-8, and one more is left for the terminating
    // zero; the string is cut to the real length afterwards.
    std::string out(visual.size() * 4 + 1, '\0');
    const FriBidiStrIndex bytes = fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, visual.data(),
                                                             static_cast<FriBidiStrIndex>(visual.size()), out.data());
    out.resize(static_cast<size_t>(bytes));
    return out;
}

struct TextFonts {
    std::string western = Fonts::s_defaultFace;
    std::string arabic = Fonts::s_defaultFace;
    std::string persian = Fonts::s_defaultFace;
};

// content/texts/fonts.json
const TextFonts& LanguageFonts() {
    // Read once, on the first request for a font. The struct is returned after an error too, so
    // fields not read by then keep the default face.
    static const TextFonts fonts = [] {
        TextFonts read;
        try {
            const nlohmann::json root = DataReader::LoadResource("texts/fonts.json");
            DataReader reader(root, "texts/fonts.json");
            reader.Read("FontWestern", read.western, true);
            reader.Read("FontArabic", read.arabic, true);
            reader.Read("FontPersian", read.persian, true);
            reader.Finish();
        } catch (const DataError& error) {
            Logger::LogError(std::string("TextLibrary: ") + error.what());
        }
        return read;
    }();
    return fonts;
}

// LoadTranslation builds a resource path from the name, so only letters and digits pass; a slash,
// a dot or an empty name is refused.
bool IsPlainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

}  // namespace

// For these languages the name is also the name of the translation file, so SelectDeviceLanguage
// loads them unchanged. Other names need a case of their own there or end up in English.
const std::array<std::string_view, 28> TextLibrary::s_supportedLanguages = {
    "English", "French",     "German",  "Italian",   "Spanish",   "Russian", "ChineseSimplified",
    "ChineseTraditional",    "Japanese", "Korean",   "Polish",    "Portuguese", "Turkish", "Dutch",
    "Hebrew",  "Arabic",     "Slovak",  "Vietnamese", "Hungarian", "Swedish", "Indonesian", "Catalan",
    "Danish",  "Greek",      "Finnish", "Norwegian", "Thai",      "Czech",
};

const std::array<std::string_view, 3> TextLibrary::s_rightToLeftLanguages = {"Arabic", "Hebrew", "Farsi"};


std::map<StringId, std::string>& TextLibrary::Table() {
    static std::map<StringId, std::string> table = [] {
        std::map<StringId, std::string> built;
        // The keys must go in before the texts, because ApplyLines fills existing entries and adds
        // none. S_EMPTY keeps its empty string, as no line has the number -1.
        for (StringId id : AllStringIds()) {
            built.emplace(id, std::string());
        }
        ApplyLines(built, s_builtInEnglish);
        return built;
    }();
    return table;
}

void TextLibrary::Awake() {
    SingletonComponent<TextLibrary>::Awake();
    // Only the registered instance reads the locale; a second component would otherwise reset the
    // language already chosen.
    if (Instance() != this) {
        return;
    }
    s_systemLanguage = ReadDeviceLanguage();
    SelectDeviceLanguage(s_systemLanguage);
}

// The reference points into the table, so its text changes when another translation is applied.
// Copy it to keep the old text.
const std::string& TextLibrary::Raw(StringId id) {
    auto& table = Table();
    const auto found = table.find(id);
    if (found == table.end()) {
        // Every key is in the table; anything else is a cast gone wrong.
        Logger::LogError("TextLibrary: " + std::to_string(static_cast<int32_t>(id)) + " is not a text key");
        return table.at(StringId::S_EMPTY);
    }
    return found->second;
}

std::string TextLibrary::Get(StringId id) { return Display(Raw(id), IsRightToLeft()); }

// Replaces {0}, {1} and so on by the arguments: "{0}/{1}" with "3" and "10" gives "3/10". Inserted
// text is not searched for placeholders again. Reordering comes last, so that the arguments take
// part in it.
std::string TextLibrary::Format(StringId id, std::initializer_list<std::string_view> arguments) {
    const std::string& pattern = Raw(id);
    std::string filled;
    filled.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            const size_t close = pattern.find('}', i + 1);
            const std::string_view inside =
                close == std::string::npos ? std::string_view() : std::string_view(pattern).substr(i + 1, close - i - 1);
            // At most two digits are accepted, which keeps std::stoi within range. Anything else,
            // and an index with no argument such as {5} of two, is copied as it stands, starting
            // with the brace.
            if (!inside.empty() && inside.size() <= 2 &&
                std::all_of(inside.begin(), inside.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
                const size_t index = static_cast<size_t>(std::stoi(std::string(inside)));
                if (index < arguments.size()) {
                    filled += *(arguments.begin() + index);
                    // The loop's own increment then steps over the closing brace.
                    i = close;
                    continue;
                }
            }
        }
        filled += pattern[i];
    }
    return Display(filled, IsRightToLeft());
}

std::string TextLibrary::Display(std::string_view text, bool rightToLeft) {
    // Lines are split before reordering: each line is its own paragraph, so
    // the first line stays on top in every direction.
    text = TrimEnd(text);
    std::string out;
    out.reserve(text.size() + 8);
    size_t begin = 0;
    while (true) {
        // This looks for a backslash followed by the letter n, two characters. A real line feed
        // can't stand inside a text, since it ends the entry in the translation file.
        const size_t pair = text.find("\\n", begin);
        const std::string_view line = text.substr(begin, pair == std::string_view::npos ? std::string_view::npos : pair - begin);
        out += rightToLeft ? VisualLine(line) : std::string(line);
        if (pair == std::string_view::npos) {
            break;
        }
        out += '\n';
        begin = pair + 2;
    }
    // Pairs at the end of a text leave empty last lines, which are dropped here.
    return std::string(TrimEnd(out));
}

void TextLibrary::ApplyTranslation(std::string_view text) { ApplyLines(Table(), text); }

void TextLibrary::ApplyLines(std::map<StringId, std::string>& table, std::string_view text) {
    // A final LF ends the last line; it starts no empty one after it.
    if (!text.empty() && text.back() == '\n') {
        text.remove_suffix(1);
    }
    size_t begin = 0;
    int32_t line = 1;
    while (begin <= text.size()) {
        // With no further line feed, find gives npos, the largest size_t, and the minimum makes it
        // the end of the text.
        const size_t end = std::min(text.find('\n', begin), text.size());
        // S_EMPTY (-1) is no line; reserved lines match no key.
        if (auto found = table.find(static_cast<StringId>(line)); found != table.end() && line >= 1) {
            found->second.assign(text.substr(begin, end - begin));
        }
        if (end == text.size()) {
            break;
        }
        begin = end + 1;
        ++line;
    }
}

bool TextLibrary::LoadTranslation(const std::string& name) {
    // A refused name takes the same path as an absent file: a warning, and the table and
    // s_translation stay as they were.
    const auto text = IsPlainName(name) ? Resources::Load("texts/" + name + ".txt") : std::nullopt;
    if (!text) {
        Logger::LogWarning("TextLibrary: no translation \"" + name + "\"");
        return false;
    }
    ApplyTranslation(*text);
    s_translation = name;
    return true;
}

void TextLibrary::SelectDeviceLanguage(const std::string& deviceLanguage) {
    // The language asked for is kept even when its texts come from elsewhere: "Icelandic" is
    // remembered as such while the English file is loaded.
    s_overrideLanguage = deviceLanguage;
    if (std::find(s_supportedLanguages.begin(), s_supportedLanguages.end(), deviceLanguage) != s_supportedLanguages.end()) {
        LoadTranslation(deviceLanguage);
    } else if (deviceLanguage == "SerboCroatian") {
        LoadTranslation("Croatian");
    } else if (deviceLanguage == "Chinese") {
        LoadTranslation("ChineseSimplified");
    } else {
        LoadTranslation("English");
    }
    Changed();
}

void TextLibrary::LoadLanguage(const std::string& name) {
    // Device language names may need mapping to a file, as "Chinese" does. "Croatian" and "Farsi"
    // are not among them and are loaded under their own name.
    if (IsDeviceLanguage(name)) {
        SelectDeviceLanguage(name);
        return;
    }
    s_overrideLanguage = name;
    LoadTranslation(name);
    Changed();
}

// Must come after the texts and both names are set, since a listener may ask for its texts again
// at once.
void TextLibrary::Changed() {
    Trace::Emit("language", {{"name", s_overrideLanguage}, {"texts", s_translation}});
    if (LanguageListener* listener = LanguageListener::Connected()) {
        listener->OnLanguageChanged();
    }
}

bool TextLibrary::IsRightToLeft() { return IsRightToLeft(s_overrideLanguage); }

bool TextLibrary::IsRightToLeft(std::string_view language) {
    return std::find(s_rightToLeftLanguages.begin(), s_rightToLeftLanguages.end(), language) != s_rightToLeftLanguages.end();
}

const std::string& TextLibrary::Font() { return FontFor(s_overrideLanguage); }

const std::string& TextLibrary::FontFor(std::string_view language) {
    const TextFonts& fonts = LanguageFonts();
    if (language == "Arabic") {
        return fonts.arabic;
    }
    // Hebrew is written right to left but still uses the western face.
    return language == "Farsi" ? fonts.persian : fonts.western;
}

const std::vector<std::string>& TextLibrary::DeviceLanguages() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const auto& locale : s_localeNames) {
            // Keeps the first of each name, so the three Norwegian codes give one entry.
            if (std::find(all.begin(), all.end(), locale.language) == all.end()) {
                all.emplace_back(locale.language);
            }
        }
        // These are the names that the code table lacks: the three Chinese results and the
        // fallback of DeviceLanguageOfLocale.
        for (const char* extra : {"Chinese", "ChineseSimplified", "ChineseTraditional", "Unknown"}) {
            all.emplace_back(extra);
        }
        return all;
    }();
    return names;
}

bool TextLibrary::IsDeviceLanguage(std::string_view name) {
    const auto& all = DeviceLanguages();
    return std::find(all.begin(), all.end(), name) != all.end();
}

// TextHelper asks months.json for a list under each of these names, so a language added here needs
// its month names there as well.
std::vector<std::string> TextLibrary::ChoosableLanguages() {
    std::vector<std::string> names(s_supportedLanguages.begin(), s_supportedLanguages.end());
    names.emplace_back("Croatian");
    names.emplace_back("Farsi");
    return names;
}

bool TextLibrary::IsChoosable(std::string_view name) {
    const auto names = ChoosableLanguages();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// "zh" with "TW" gives ChineseTraditional, and "zh" with no country gives "Chinese", for which
// SelectDeviceLanguage loads the simplified texts. For other languages the country is ignored, so
// "pt" gives Portuguese in each region.
std::string TextLibrary::DeviceLanguageOfLocale(std::string_view language, std::string_view country) {
    const std::string code = Lower(language);
    if (code == "zh") {
        const std::string region = Lower(country);
        if (region == "tw" || region == "hk" || region == "mo" || region == "hant") {
            return "ChineseTraditional";
        }
        if (region == "cn" || region == "sg" || region == "hans") {
            return "ChineseSimplified";
        }
        return "Chinese";
    }
    for (const auto& locale : s_localeNames) {
        if (locale.code == code) {
            return std::string(locale.language);
        }
    }
    return "Unknown";
}

std::string TextLibrary::ReadDeviceLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) {
        return "Unknown";
    }
    std::string language = "Unknown";
    // SDL lists the locales by preference and ends the list with a null language, so the check
    // covers an empty list. Only the first choice is used.
    if (locales[0].language != nullptr) {
        // The country may be null, and a string_view must not be built from a null pointer.
        language = DeviceLanguageOfLocale(locales[0].language, locales[0].country != nullptr ? locales[0].country : "");
    }
    // The list is one allocation owned by the caller; the name was copied into a string before it
    // goes.
    SDL_free(locales);
    return language;
}

}  // namespace qw
