/*
 * Asks for a rating through the game's own dialog and turns the numbered answer into one of the
 * caller's four actions.
 */
#include "ui/NativeDialog.h"

#include <SDL.h>

#include "engine/Logger.h"
#include "flow/AnalyticsManager.h"
#include "ui/DialogManager.h"

namespace qw {

void NativeDialog::RateUs(const std::string& url, Action decline, Action remind, Action rate, Action dismiss) {
    // Logged before the dialog manager is looked up, so the event is sent even when no prompt can
    // be shown.
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        analytics->LogEvent("Feedback", "RateUs", 0);
    }
    DialogManager* dialogs = DialogManager::Instance();
    if (dialogs == nullptr) {
        return;
    }
    // An action may be left empty: calling an empty std::function would throw, so it is skipped.
    auto run = [](const Action& action) {
        if (action) {
            action();
        }
    };
    // Captures by value, so the link and the actions live as long as the callback, even if the
    // answer comes after RateUs has returned.
    dialogs->ShowRating([=](int answer) {
        switch (answer) {
            case 0:
                // An empty link is passed over without a warning. `rate` runs in either case, even
                // when the browser could not be opened.
                if (!url.empty() && SDL_OpenURL(url.c_str()) != 0) {
                    Logger::LogWarning("Rating: the store page could not be opened: " + std::string(SDL_GetError()));
                }
                run(rate);
                break;
            case 1: run(decline); break;
            case 2: run(remind); break;
            default: run(dismiss); break;
        }
    });
}

}  // namespace qw
