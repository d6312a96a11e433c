#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SingletonComponent.h"
#include "ui/StringId.h"

namespace qw {

// The one table of every text the player reads, keyed by StringId. It starts
// with the built-in English texts and is overwritten line by line from the
// translation resource "texts/<Language>.txt" when a language is chosen.
// Texts come out ready to draw: right-to-left languages in visual order
// (Arabic letters in their joined forms), "\n" pairs as line breaks, no
// trailing white space.
class TextLibrary : public SingletonComponent<TextLibrary> {
public:
    // Device languages that select a translation of their own, in this order.
    static const std::array<std::string_view, 28> s_supportedLanguages;
    static const std::array<std::string_view, 3> s_rightToLeftLanguages;

    // Becomes Instance and selects the device language.
    void Awake() override;

    // The display text of a key.
    static std::string Get(StringId id);
    // The key's text with {0}, {1}... replaced by the arguments, then made
    // ready for display like Get (the arguments take part in the reordering).
    static std::string Format(StringId id, std::initializer_list<std::string_view> arguments);
    // The table's text as stored, before any display processing.
    static const std::string& Raw(StringId id);

    // Switches to a language by name: a device language name selects it as a
    // device would; any other name ("Farsi", "Croatian") loads its translation.
    static void LoadLanguage(const std::string& name);
    // The device's language taking effect: its own translation when supported,
    // "Croatian" for SerboCroatian, ChineseSimplified for generic Chinese,
    // English otherwise. The language in force keeps the device's name.
    static void SelectDeviceLanguage(const std::string& deviceLanguage);

    // Name of the language in force.
    static const std::string& CurrentLanguage() { return s_overrideLanguage; }
    // The translation last loaded ("Croatian" while SerboCroatian is in force);
    // dates follow its culture.
    static const std::string& TranslationName() { return s_translation; }
    // The device language read at start.
    static const std::string& SystemLanguage() { return s_systemLanguage; }
    static bool IsRightToLeft();
    static bool IsRightToLeft(std::string_view language);

    // The face texts of the language in force are set in (FontArabic for
    // Arabic, FontPersian for Farsi, FontWestern for every other language,
    // Hebrew included); the engine's fallback chain stands behind it.
    static const std::string& Font();
    static const std::string& FontFor(std::string_view language);

    // The platform's names of device languages.
    static const std::vector<std::string>& DeviceLanguages();
    static bool IsDeviceLanguage(std::string_view name);
    // Names a player can choose: every language with a translation of its own.
    static std::vector<std::string> ChoosableLanguages();
    static bool IsChoosable(std::string_view name);
    // The device language named by the platform's preferred locale, or "Unknown".
    static std::string ReadDeviceLanguage();
    // The device language of an ISO 639 language code with an optional region
    // or script ("en", "zh-TW", "zh_Hans", "sr"); "Unknown" when not known.
    static std::string DeviceLanguageOfLocale(std::string_view language, std::string_view country);

    // Called after every language change (the texts on screen need refreshing).

    // Replaces the table's text of every key whose value is a line of `text`
    // (lines split at LF). Keys beyond the last line keep what they had.
    static void ApplyTranslation(std::string_view text);
    // Loads texts/<name>.txt over the table; false (table unchanged) when
    // there is no such resource.
    static bool LoadTranslation(const std::string& name);

    // Display form of one stored text: reordered for a right-to-left language,
    // "\n" pairs turned into line breaks, trailing white space removed.
    static std::string Display(std::string_view text, bool rightToLeft);

private:
    static std::map<StringId, std::string>& Table();
    static void ApplyLines(std::map<StringId, std::string>& table, std::string_view text);
    static void Changed();

    static inline std::string s_systemLanguage;
    static inline std::string s_overrideLanguage = "English";
    static inline std::string s_translation = "English";
};

}  // namespace qw
