#pragma once

#include <functional>
#include <string>

namespace qw {

// The rating prompt. A desktop has no native one, so it is our own on the
// dialog canvas: rating opens the store page in the browser; each answer
// runs its action, and closing it unanswered runs `dismiss`.
class NativeDialog {
public:
    using Action = std::function<void()>;

    static void RateUs(const std::string& url, Action decline, Action remind, Action rate, Action dismiss);
};

}  // namespace qw
