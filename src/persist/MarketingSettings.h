#pragma once

namespace qw {

// Counters behind the rating prompt.
struct MarketingSettings {
    // Rated or declined: the prompt is not offered again.
    bool HasReviewed = false;
    // First solves since the prompt was last dismissed or postponed.
    int LevelsCompleted = 0;
    bool LastLevelSolved = false;
    bool LastLevelHadAd = false;
    int ViewedReviewReminder = 0;

    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io("HasReviewed", self.HasReviewed);
        io("LevelsCompleted", self.LevelsCompleted);
        io("LastLevelSolved", self.LastLevelSolved);
        io("LastLevelHadAd", self.LastLevelHadAd);
        io("ViewedReviewReminder", self.ViewedReviewReminder);
    }

    bool operator==(const MarketingSettings&) const = default;
};

}  // namespace qw
