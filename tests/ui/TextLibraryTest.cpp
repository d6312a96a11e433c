/*
 * Loads shipped and generated translations and checks which text each key then gives, how places
 * are filled and how right-to-left text is reordered. The fixture gives each test a temporary copy
 * of the texts folder, so a file written there replaces the shipped one for that test alone. Lines
 * are matched to keys by position, and generated lines carry their own number, so a text such as
 * "de 14" tells both its file and its line. The loaded texts are global and a key keeps its text
 * until a later load replaces it, so the order of loads within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextFixture.h"
#include "ui/LanguageListener.h"
#include "ui/TextLibrary.h"

namespace qw {
namespace {

// A translation of the first lines only, whose line n reads "<tag> n".
std::string Lines(const std::string& tag, int count, const std::string& end = "\n") {
    std::string text;
    for (int n = 1; n <= count; ++n) {
        text += tag + " " + std::to_string(n) + end;
    }
    return text;
}

using TextLibraryTest = TextFixture;

TEST_F(TextLibraryTest, BuiltInEnglishHasTheTextsTheGameShows) {
    EXPECT_EQ(TextLibrary::Get(StringId::S_EMPTY), "");
    EXPECT_EQ(TextLibrary::Get(StringId::S_OK), "Ok");
    EXPECT_EQ(TextLibrary::Get(StringId::S_QUIT_CONFIRMATION), "Are you sure you want to quit?");
    // Get returns the place {0} as written; only Format fills it in.
    EXPECT_EQ(TextLibrary::Get(StringId::S_GOAL_3), "Climb in {0} jumps");
    // Only trailing white space goes: the leading space joins it to the text before.
    EXPECT_EQ(TextLibrary::Get(StringId::S_SOCIAL_STARS), " with \u2606\u2606\u2606.");
    EXPECT_EQ(TextLibrary::Format(StringId::S_SOLVED_LEVEL, {"12"}), "Solved Level 12!");
    EXPECT_EQ(TextLibrary::Format(StringId::S_SOCIAL_MESSAGE, {"3"}), "I solved level 3 in #Quillowa");
}

TEST_F(TextLibraryTest, DeviceLanguageSelectsItsTranslationOrAFallback) {
    // Ninety-eight lines reach as far as S_GOAL_3, the last key these tests look at.
    WriteTranslation("Croatian", Lines("hr", 98));
    WriteTranslation("ChineseSimplified", Lines("zh", 98));
    WriteTranslation("German", Lines("de", 98));
    struct Case {
        const char* device;
        const char* translation;  // the texts that show
        const char* line14;
    };
    // Device names and translation names can differ: SerboCroatian shows the Croatian texts and
    // Chinese the simplified ones. Romanian comes right after Chinese, so reading "Ok" there
    // proves that English was really loaded over the "zh" lines.
    const std::vector<Case> cases = {
        {"German", "German", "de 14"},
        {"SerboCroatian", "Croatian", "hr 14"},
        {"Chinese", "ChineseSimplified", "zh 14"},
        {"Romanian", "English", "Ok"},
        {"Unknown", "English", "Ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        TextLibrary::SelectDeviceLanguage(c.device);
        EXPECT_EQ(TextLibrary::CurrentLanguage(), c.device);  // the device's name stays in force
        EXPECT_EQ(TextLibrary::TranslationName(), c.translation);
        EXPECT_EQ(TextLibrary::Get(StringId::S_OK), c.line14);
        EXPECT_FALSE(TextLibrary::IsRightToLeft());
    }
}

TEST_F(TextLibraryTest, LoadLanguageTakesDeviceNamesAndTranslationNames) {
    // The tag is the letters feh and alef. On display they join, feh in its initial form FED3 and
    // alef in its final form FE8E, and they appear in reverse order.
    WriteTranslation("Farsi", Lines("\u0641\u0627", 98));
    WriteTranslation("Croatian", Lines("hr", 98));
    struct Changes : LanguageListener {
        int count = 0;
        void OnLanguageChanged() override { ++count; }
    } changes;
    LanguageListener::Connect(&changes);

    TextLibrary::LoadLanguage("Farsi");
    EXPECT_EQ(TextLibrary::CurrentLanguage(), "Farsi");
    EXPECT_TRUE(TextLibrary::IsRightToLeft());
    // Right to left: the number ends up on the left of the word.
    EXPECT_EQ(TextLibrary::Get(StringId::S_OK), "14 \uFE8E\uFED3");

    TextLibrary::LoadLanguage("Croatian");
    EXPECT_EQ(TextLibrary::CurrentLanguage(), "Croatian");
    EXPECT_EQ(TextLibrary::Get(StringId::S_OK), "hr 14");

    TextLibrary::LoadLanguage("SerboCroatian");
    EXPECT_EQ(TextLibrary::CurrentLanguage(), "SerboCroatian");
    EXPECT_EQ(TextLibrary::TranslationName(), "Croatian");
    // The listener is a local object, so it must be disconnected before the test ends: TearDown
    // loads English again and would otherwise notify an object that is gone. The expected count is
    // one per load, including the step from Croatian to SerboCroatian, which share their texts.
    LanguageListener::Disconnect(&changes);
    EXPECT_EQ(changes.count, 3);
}

TEST_F(TextLibraryTest, MissingTranslationChangesNoText) {
    WriteTranslation("German", Lines("de", 98));
    TextLibrary::LoadLanguage("German");
    TextLibrary::LoadLanguage("Klingon");
    // The requested name is taken over even though no texts came with it, so the current language
    // and the texts on show can differ.
    EXPECT_EQ(TextLibrary::CurrentLanguage(), "Klingon");
    EXPECT_EQ(TextLibrary::Get(StringId::S_OK), "de 14");
    TextLibrary::LoadLanguage("../data/gameplay");  // not a resource name at all
    EXPECT_EQ(TextLibrary::Get(StringId::S_OK), "de 14");
}

TEST_F(TextLibraryTest, ShortTranslationLeavesLaterKeysAsTheyWere) {
    WriteTranslation("German", Lines("de", 98));
    WriteTranslation("Dutch", Lines("nl", 20));
    TextLibrary::LoadLanguage("German");
    TextLibrary::LoadLanguage("Dutch");
    EXPECT_EQ(TextLibrary::Get(StringId::S_OK), "nl 14");
    EXPECT_EQ(TextLibrary::Get(StringId::S_CLOSE), "nl 20");
    // Beyond the last line: still the language loaded before.
    EXPECT_EQ(TextLibrary::Get(StringId::S_CREDITS), "de 21");
    EXPECT_EQ(TextLibrary::Get(StringId::S_GOAL_3), "de 98");
    EXPECT_EQ(TextLibrary::Get(StringId::S_EMPTY), "");
}

TEST_F(TextLibraryTest, LineEndsAndLineBreaksInsideALine) {
    struct Case {
        const char* name;
        const char* language;
        std::string file;
        StringId id;
        std::string shown;
    };
    std::string breaks = Lines("x", 98);
    breaks.replace(breaks.find("x 46"), 4, "Really\\nquit?  ");
    std::string rtlBreaks = Lines("x", 98);
    rtlBreaks.replace(rtlBreaks.find("x 46"), 4, "\u05D0\u05D1 1\\n\u05D2\u05D3 2");
    // With CR LF line ends the carriage return must not stay on the text, neither in the middle of
    // the file nor on its last line.
    const std::vector<Case> cases = {
        {"CR LF", "German", Lines("de", 98, "\r\n"), StringId::S_OK, "de 14"},
        {"CR LF, last key", "German", Lines("de", 98, "\r\n"), StringId::S_GOAL_3, "de 98"},
        {"backslash n", "Dutch", breaks, StringId::S_QUIT_CONFIRMATION, "Really\nquit?"},
        // Every line is reordered on its own; the first stays on top.
        {"backslash n, right to left", "Hebrew", rtlBreaks, StringId::S_QUIT_CONFIRMATION,
         "1 \u05D1\u05D0\n2 \u05D3\u05D2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteTranslation(c.language, c.file);
        TextLibrary::LoadLanguage(c.language);
        EXPECT_EQ(TextLibrary::Get(c.id), c.shown);
    }
}

TEST_F(TextLibraryTest, RightToLeftTextsComeOutInVisualOrder) {
    struct Case {
        const char* name;
        std::string logical;
        std::string visual;
    };
    // The bracket row looks unchanged because two effects cancel out: reversing the order puts the
    // closing bracket first, and mirroring turns it into an opening one again. In the Arabic row
    // four letters become three glyphs, since lam and alef merge.
    const std::vector<Case> cases = {
        {"Hebrew letters reverse", "\u05E9\u05DC\u05D5\u05DD", "\u05DD\u05D5\u05DC\u05E9"},
        // seen, lam, alef, meem: initial seen, medial lam... lam-alef is one ligature.
        {"Arabic letters join", "\u0633\u0644\u0627\u0645", "\uFEE1\uFEFC\uFEB3"},
        {"numbers keep their order", "\u05E9\u05DC\u05D1 12", "12 \u05D1\u05DC\u05E9"},
        {"Latin words keep their order", "\u05E9\u05DC\u05D5\u05DD Quillowa", "Quillowa \u05DD\u05D5\u05DC\u05E9"},
        {"brackets mirror", "(\u05D0)", "(\u05D0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextLibrary::Display(c.logical, true), c.visual);
        // The flag decides, not the letters: with false, even Hebrew or Arabic text comes back
        // untouched.
        EXPECT_EQ(TextLibrary::Display(c.logical, false), c.logical);
    }
}

TEST_F(TextLibraryTest, FormatFillsPlacesBeforeReordering) {
    std::string file = Lines("x", 98);
    file.replace(file.find("x 95"), 4, "\u05E9\u05DC\u05D1 {0}!");
    WriteTranslation("Hebrew", file);
    TextLibrary::LoadLanguage("Hebrew");
    EXPECT_EQ(TextLibrary::Format(StringId::S_SOLVED_LEVEL, {"12"}), "!12 \u05D1\u05DC\u05E9");
    // A place without an argument stays as written.
    TextLibrary::LoadLanguage("English");
    EXPECT_EQ(TextLibrary::Format(StringId::S_GOAL_2, {}), "Climb in {0}s");
}

TEST(DeviceLocaleTest, LocaleCodesNameDeviceLanguages) {
    struct Case {
        const char* language;
        const char* country;
        const char* device;
    };
    // The country matters for zh: CN gives simplified, TW traditional, and none gives plain
    // Chinese. Case is ignored, as "NB" with "no" shows, and the older code iw still means Hebrew.
    // Persian maps to Unknown, a device name that selects the English texts.
    const std::vector<Case> cases = {
        {"en", "US", "English"},          {"de", "", "German"},
        {"zh", "CN", "ChineseSimplified"}, {"zh", "TW", "ChineseTraditional"},
        {"zh", "", "Chinese"},             {"sr", "RS", "SerboCroatian"},
        {"hr", "", "SerboCroatian"},       {"ro", "RO", "Romanian"},
        {"fa", "IR", "Unknown"},           {"iw", "", "Hebrew"},
        {"NB", "no", "Norwegian"},         {"xx", "", "Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + "_" + c.country);
        EXPECT_EQ(TextLibrary::DeviceLanguageOfLocale(c.language, c.country), c.device);
    }
}

}  // namespace
}  // namespace qw
