#pragma once

#include <cstdint>
#include <span>

namespace qw {

// Key of every text the player reads. A value n is also the line (counting
// from 1) of its text in a translation resource; the gaps are lines kept for
// texts nothing shows any more, so older translation files still line up.
enum class StringId : int32_t {
    S_EMPTY = -1,
    S_SOCIAL_MESSAGE = 1,
    S_SOCIAL_STARS = 2,
    S_SOCIAL_POSTTOTWITTER = 3,
    S_SOCIAL_TWITTERACTION = 4,
    S_SOCIAL_POSTTOFACEBOOK = 5,
    S_SOCIAL_FACEBOOKACTION = 6,
    S_SOCIAL_FACEBOOK_PLACEHOLDER = 7,
    S_LOADING = 8,
    S_REVIEW_QUESTION = 9,
    S_REVIEW_YES = 10,
    S_REVIEW_BUG = 11,
    S_REVIEW_LATER = 12,
    S_ROWLOCKED = 13,
    S_OK = 14,
    S_RESETDATA_QUESTION = 15,
    S_RESETDATA_YES = 16,
    S_CANCEL = 17,
    S_NOTICEBOARD = 18,
    S_NOTICEBOARD_NONOTICES = 19,
    S_CLOSE = 20,
    S_CREDITS = 21,
    S_FACEBOOK_LOGOUT_QUESTION = 22,
    S_FACEBOOK_LOGOUT_NO = 23,
    S_FACEBOOK_LOGOUT_DONE = 24,
    // 25 reserved
    S_ITEM_UNLOCKED = 26,
    S_ITEM_UNLOCKED_OK = 27,
    // 28 to 34 reserved
    S_SETTINGS_TITLE = 35,
    // 36 reserved
    S_RESETGAME = 37,
    S_COMINGSOON = 38,
    S_LOGIN = 39,
    S_LOGOUT = 40,
    // 41 reserved
    S_FACEBOOK_NOTSUPPORTED = 42,
    S_LEVEL_COMPLETE = 43,
    // 44 reserved
    S_SOLVED = 45,
    S_QUIT_CONFIRMATION = 46,
    S_YES = 47,
    S_NO = 48,
    // 49, 50 reserved
    S_HINT_TITLE = 51,
    // 52 reserved
    S_LEVELEDITOR = 53,
    S_ACHIEVEMENTS = 54,
    S_STORE = 55,
    // 56 reserved
    S_SOLVEDTIMES = 57,
    // 58 reserved
    S_LANGUAGE = 59,
    S_RECORDS = 60,
    // 61, 62 reserved
    S_GOAL = 63,
    S_TOTALTIME = 64,
    S_TOTALSHAPE = 65,
    S_GAMECENTER = 66,
    S_UNLOCKCOMMUNITY = 67,
    S_SERVERERROR = 68,
    // 69 reserved
    S_PROMPT_DELETE = 70,
    S_DELETED = 71,
    S_FUEL_SELECTLEVEL = 72,
    S_FUEL_CURRENTSCORE = 73,
    // 74 reserved
    S_EDITOR_PHYSICS_ACTIVE = 75,
    S_COMMUNITY_LEVELS = 76,
    S_EDITOR_GROUND = 77,
    S_LEVEL_ERROR = 78,
    // 79 to 81 reserved
    S_SOLVED_DAILYCHALLENGE = 82,
    S_ACHIEVEMENT_THREESTARS = 83,
    S_ACHIEVEMENT_BELOWSHAPEGOAL = 84,
    S_ACHIEVEMENT_DRAWSHAPES = 85,
    S_ACHIEVEMENT_ONESHAPE = 86,
    S_ACHIEVEMENT_ONESECOND = 87,
    S_ACHIEVEMENT_FIVEBELOWTIME = 88,
    S_ACHIEVEMENT_TENBELOWTIME = 89,
    S_SOLVED_SHAPES = 90,
    S_SOLVED_TIME = 91,
    S_REVIEW_THANKYOU = 92,
    S_SCORE = 93,
    S_BEST = 94,
    S_SOLVED_LEVEL = 95,
    S_GOAL_1 = 96,
    S_GOAL_2 = 97,
    S_GOAL_3 = 98,
    S_COMINGSOON_NOTICE = 99,
    // The settings, appearance and modifier screens.
    S_MUSIC = 100,
    S_SOUND = 101,
    S_FEEDBACK = 102,
    S_WEBSITE = 103,
    S_APPEARANCE = 104,
    S_BODYCOLOR = 105,
    S_HAT = 106,
    S_HATCOLOR = 107,
    S_GLASSES = 108,
    S_MODIFIERS = 109,
    S_MOD_POWER = 110,
    S_MOD_TINY = 111,
    S_MOD_ZEROGRAVITY = 112,
    S_MOD_WEAKGRAVITY = 113,
    S_MOD_STRONGGRAVITY = 114,
    S_MOD_SQUARE = 115,
    S_MOD_TRIANGLE = 116,
    S_MOD_LONGTRAIL = 117,
    S_MOD_WIDETRAIL = 118,
    S_MOD_DOUBLEJUMP = 119,
    S_MOD_SLOWAIM = 120,
    S_MOD_REVERSEGRAVITY = 121,
};

// The highest value: the number of lines a full translation resource has.
inline constexpr int32_t s_stringIdLineCount = 121;

// Every key of the table, S_EMPTY first, then by value.
std::span<const StringId> AllStringIds();

// The key's name ("S_OK"), or nullptr for a value that is no key.
const char* StringIdName(StringId id);

}  // namespace qw
