#pragma once

namespace qw {

struct MarketingSettings;

// When the game asks the player to rate it, and what each answer leaves
// behind. The prompt comes after a solve once `levels` first solves have
// gathered since it was last put off, and at most `levels` times in all;
// rating or declining ends it for good.
class RatingPrompt {
public:
    // The prompt's answers, as the dialog gives them.
    static constexpr int s_rate = 0;
    static constexpr int s_decline = 1;
    static constexpr int s_later = 2;
    static constexpr int s_closed = -1;

    static bool ShouldOffer(const MarketingSettings& settings, int levels);
    // Counts an offer.
    static void Offered(MarketingSettings& settings);
    // Records the answer; true when the record should go to the cloud too
    // (a final answer given after a solve, not from the settings).
    static bool Answered(MarketingSettings& settings, int answer, bool fromSettings);
};

}  // namespace qw
