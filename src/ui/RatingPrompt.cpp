#include "ui/RatingPrompt.h"

#include "persist/MarketingSettings.h"

namespace qw {

bool RatingPrompt::ShouldOffer(const MarketingSettings& settings, int levels) {
    return !settings.HasReviewed && settings.ViewedReviewReminder < levels && settings.LastLevelSolved &&
           settings.LevelsCompleted >= levels;
}

void RatingPrompt::Offered(MarketingSettings& settings) { ++settings.ViewedReviewReminder; }

bool RatingPrompt::Answered(MarketingSettings& settings, int answer, bool fromSettings) {
    if (answer == s_rate || answer == s_decline) {
        settings.HasReviewed = true;
        return !fromSettings;
    }
    // Later, or closed without an answer: ask again after as many new first solves.
    settings.LevelsCompleted = 0;
    return false;
}

}  // namespace qw
