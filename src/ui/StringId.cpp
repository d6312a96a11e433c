/*
 * Lists the text keys in one constexpr table that pairs each key with its own spelling, and
 * answers two questions from it: which keys there are, and what a key is called. The id list is
 * copied out of that table at compile time, so the two can't drift apart. A key missing from the
 * table is missing from both answers, and TextLibrary, which builds its text map from the id list,
 * would then hold no entry for it.
 */
#include "ui/StringId.h"

#include <algorithm>
#include <array>

namespace qw {

namespace {

struct Named {
    StringId id;
    const char* name;
};

// The enumerator is written once and used both as value and as string: QW_KEY(S_OK) gives
// {StringId::S_OK, "S_OK"}, so a renamed key can't keep its old name.
#define QW_KEY(name) Named{StringId::name, #name}
// The size is deduced from the entries, so s_ids grows with the list. The order here is the order
// AllStringIds hands out.
constexpr std::array s_named = {
    QW_KEY(S_EMPTY),
    QW_KEY(S_SOCIAL_MESSAGE),
    QW_KEY(S_SOCIAL_STARS),
    QW_KEY(S_SOCIAL_POSTTOTWITTER),
    QW_KEY(S_SOCIAL_TWITTERACTION),
    QW_KEY(S_SOCIAL_POSTTOFACEBOOK),
    QW_KEY(S_SOCIAL_FACEBOOKACTION),
    QW_KEY(S_SOCIAL_FACEBOOK_PLACEHOLDER),
    QW_KEY(S_LOADING),
    QW_KEY(S_REVIEW_QUESTION),
    QW_KEY(S_REVIEW_YES),
    QW_KEY(S_REVIEW_BUG),
    QW_KEY(S_REVIEW_LATER),
    QW_KEY(S_ROWLOCKED),
    QW_KEY(S_OK),
    QW_KEY(S_RESETDATA_QUESTION),
    QW_KEY(S_RESETDATA_YES),
    QW_KEY(S_CANCEL),
    QW_KEY(S_NOTICEBOARD),
    QW_KEY(S_NOTICEBOARD_NONOTICES),
    QW_KEY(S_CLOSE),
    QW_KEY(S_CREDITS),
    QW_KEY(S_FACEBOOK_LOGOUT_QUESTION),
    QW_KEY(S_FACEBOOK_LOGOUT_NO),
    QW_KEY(S_FACEBOOK_LOGOUT_DONE),
    QW_KEY(S_ITEM_UNLOCKED),
    QW_KEY(S_ITEM_UNLOCKED_OK),
    QW_KEY(S_SETTINGS_TITLE),
    QW_KEY(S_RESETGAME),
    QW_KEY(S_COMINGSOON),
    QW_KEY(S_LOGIN),
    QW_KEY(S_LOGOUT),
    QW_KEY(S_FACEBOOK_NOTSUPPORTED),
    QW_KEY(S_LEVEL_COMPLETE),
    QW_KEY(S_SOLVED),
    QW_KEY(S_QUIT_CONFIRMATION),
    QW_KEY(S_YES),
    QW_KEY(S_NO),
    QW_KEY(S_HINT_TITLE),
    QW_KEY(S_LEVELEDITOR),
    QW_KEY(S_ACHIEVEMENTS),
    QW_KEY(S_STORE),
    QW_KEY(S_SOLVEDTIMES),
    QW_KEY(S_LANGUAGE),
    QW_KEY(S_RECORDS),
    QW_KEY(S_GOAL),
    QW_KEY(S_TOTALTIME),
    QW_KEY(S_TOTALSHAPE),
    QW_KEY(S_GAMECENTER),
    QW_KEY(S_UNLOCKCOMMUNITY),
    QW_KEY(S_SERVERERROR),
    QW_KEY(S_PROMPT_DELETE),
    QW_KEY(S_DELETED),
    QW_KEY(S_FUEL_SELECTLEVEL),
    QW_KEY(S_FUEL_CURRENTSCORE),
    QW_KEY(S_EDITOR_PHYSICS_ACTIVE),
    QW_KEY(S_COMMUNITY_LEVELS),
    QW_KEY(S_EDITOR_GROUND),
    QW_KEY(S_LEVEL_ERROR),
    QW_KEY(S_SOLVED_DAILYCHALLENGE),
    QW_KEY(S_ACHIEVEMENT_THREESTARS),
    QW_KEY(S_ACHIEVEMENT_BELOWSHAPEGOAL),
    QW_KEY(S_ACHIEVEMENT_DRAWSHAPES),
    QW_KEY(S_ACHIEVEMENT_ONESHAPE),
    QW_KEY(S_ACHIEVEMENT_ONESECOND),
    QW_KEY(S_ACHIEVEMENT_FIVEBELOWTIME),
    QW_KEY(S_ACHIEVEMENT_TENBELOWTIME),
    QW_KEY(S_SOLVED_SHAPES),
    QW_KEY(S_SOLVED_TIME),
    QW_KEY(S_REVIEW_THANKYOU),
    QW_KEY(S_SCORE),
    QW_KEY(S_BEST),
    QW_KEY(S_SOLVED_LEVEL),
    QW_KEY(S_GOAL_1),
    QW_KEY(S_GOAL_2),
    QW_KEY(S_GOAL_3),
    QW_KEY(S_COMINGSOON_NOTICE),
    QW_KEY(S_MUSIC),
    QW_KEY(S_SOUND),
    QW_KEY(S_FEEDBACK),
    QW_KEY(S_WEBSITE),
    QW_KEY(S_APPEARANCE),
    QW_KEY(S_BODYCOLOR),
    QW_KEY(S_HAT),
    QW_KEY(S_HATCOLOR),
    QW_KEY(S_GLASSES),
    QW_KEY(S_MODIFIERS),
    QW_KEY(S_MOD_POWER),
    QW_KEY(S_MOD_TINY),
    QW_KEY(S_MOD_ZEROGRAVITY),
    QW_KEY(S_MOD_WEAKGRAVITY),
    QW_KEY(S_MOD_STRONGGRAVITY),
    QW_KEY(S_MOD_SQUARE),
    QW_KEY(S_MOD_TRIANGLE),
    QW_KEY(S_MOD_LONGTRAIL),
    QW_KEY(S_MOD_WIDETRAIL),
    QW_KEY(S_MOD_DOUBLEJUMP),
    QW_KEY(S_MOD_SLOWAIM),
    QW_KEY(S_MOD_REVERSEGRAVITY),
};
#undef QW_KEY

constexpr std::array<StringId, s_named.size()> IdsOf() {
    std::array<StringId, s_named.size()> ids{};
    for (size_t i = 0; i < s_named.size(); ++i) {
        ids[i] = s_named[i].id;
    }
    return ids;
}

constexpr std::array s_ids = IdsOf();

}  // namespace

// The span views a constant with static storage, so a caller may keep it for as long as the
// program runs.
std::span<const StringId> AllStringIds() { return s_ids; }

const char* StringIdName(StringId id) {
    // A linear search over the table. A number cast from a reserved line, such as 25, matches
    // nothing and gives nullptr.
    const auto found = std::find_if(s_named.begin(), s_named.end(), [id](const Named& n) { return n.id == id; });
    return found == s_named.end() ? nullptr : found->name;
}

}  // namespace qw
