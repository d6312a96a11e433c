/*
 * Formats level times and calendar dates as text. Times are turned into whole tenths or whole
 * seconds first and only then split into minutes and seconds, so a carry reaches the minutes.
 * Dates take their month names from a table that is loaded on first use, and go through
 * TextLibrary::Display to get the right order for the language.
 */
#include "ui/TextHelper.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "engine/DataReader.h"
#include "engine/Logger.h"
#include "persist/DateHelper.h"
#include "ui/TextLibrary.h"

namespace qw {

namespace {

// Tenths of a second, rounded half to even. A float like 4.05 is stored a
// hair above 4.05, so the value is first snapped to a thousandth of a tenth:
// the halves a player sees on screen are halves here too.
double SnappedTenths(double seconds) { return std::round(seconds * 10000.0) / 1000.0; }

// The default rounding mode: to nearest, halves to even.
long HalfEven(double value) { return std::lrint(value); }

using MonthTable = std::map<std::string, std::vector<std::string>>;

// content/texts/months.json: twelve abbreviations for every choosable language.
const MonthTable& Months() {
    // Built on the first call and kept. After a DataError the languages stored so far remain, and
    // FormatDate copes with those that are absent.
    static const MonthTable table = [] {
        MonthTable months;
        try {
            const nlohmann::json root = DataReader::LoadResource("texts/months.json");
            DataReader reader(root, "months.json");
            DataReader lists = reader.Object("Months", true);
            for (const std::string& language : TextLibrary::ChoosableLanguages()) {
                std::vector<std::string> names;
                lists.Read(language.c_str(), names, true);
                // FormatDate indexes a list by month number and checks only that the month is 1 to
                // 12, so it relies on twelve names.
                if (names.size() != 12) {
                    lists.Fail(language, "expected 12 month names");
                }
                months.emplace(language, std::move(names));
            }
            lists.Finish();
            reader.Finish();
        } catch (const DataError& error) {
            Logger::LogError(std::string("TextHelper: ") + error.what());
        }
        return months;
    }();
    return table;
}

}  // namespace

std::string TextHelper::FormatTime(float seconds, bool noDecimals, bool showUnits) {
    // The comparison is also false for NaN, which therefore shows as 0.
    const double time = seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
    char text[32];
    if (!noDecimals) {
        // 4.05 becomes 40.5 tenths and rounds to the even 40, shown as "4.0"; 59.97 rounds to 600
        // tenths and shows as "1:00.0", not "60.0".
        const long tenths = HalfEven(SnappedTenths(time));
        const long minutes = tenths / 600;
        const long secs = (tenths / 10) % 60;
        const long tenth = tenths % 10;
        if (minutes > 0) {
            std::snprintf(text, sizeof text, "%ld:%02ld.%ld", minutes, secs, tenth);
        } else {
            std::snprintf(text, sizeof text, "%ld.%ld%s", secs, tenth, showUnits ? "s" : "");
        }
        return text;
    }
    const double tenths = SnappedTenths(time);
    long whole = static_cast<long>(std::floor(tenths / 10.0));
    // What is left over the whole seconds is rounded to tenths before it counts: 4.04 leaves 0.4,
    // which rounds to 0 and stays "4", while 4.06 leaves 0.6, which rounds to 1 and gives "5".
    if (HalfEven(tenths - 10.0 * static_cast<double>(whole)) != 0) {
        ++whole;
    }
    const long minutes = whole / 60;
    const long secs = whole % 60;
    if (minutes > 0) {
        std::snprintf(text, sizeof text, "%ld:%02ld", minutes, secs);
    } else {
        std::snprintf(text, sizeof text, "%ld%s", secs, showUnits ? "s" : "");
    }
    return text;
}

std::string TextHelper::FormatDate(const DateTime& date, const std::string& translation) {
    const MonthTable& months = Months();
    auto found = months.find(translation);
    if (found == months.end()) {
        // An unlisted language uses the English names; if those are absent too, the month is
        // written as its number, so 14 March becomes "3 14".
        found = months.find("English");
    }
    const std::string month = found != months.end() && date.Month >= 1 && date.Month <= 12
                                  ? found->second[static_cast<size_t>(date.Month - 1)]
                                  : std::to_string(date.Month);
    // The direction is that of the language passed in, which need not be the current one.
    return TextLibrary::Display(month + " " + std::to_string(date.Day), TextLibrary::IsRightToLeft(translation));
}

std::string TextHelper::GetDate() { return FormatDate(DateHelper::GetCurrentDateTime(), TextLibrary::TranslationName()); }

std::string TextHelper::Cat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts) {
        out.append(part);
    }
    return out;
}

}  // namespace qw
