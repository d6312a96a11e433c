#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qw {

class DataReader;

// The game's addresses, product settings from content/links.json: the
// support mailbox the feedback goes to and the web pages the settings link
// to, by name. Only plain mailboxes and https pages are accepted, so the
// data cannot turn a button into some other kind of command.
class WebLinks {
public:
    static constexpr const char* s_fileName = "data/links.json";
    static constexpr const char* s_feedbackSubject = "Quillowa Feedback / Bug";
    static constexpr const char* s_feedbackBody = "* Please send screenshots of bugs if possible. Thank you very much. *";

    std::string SupportAddress;
    std::vector<std::pair<std::string, std::string>> Pages;

    // Throws DataError naming the file and the field of a bad address.
    static WebLinks FromData(DataReader& reader);
    // The game's own, read once; empty when the file is broken (logged).
    static const WebLinks& Current();

    // The page's address, or empty for a name with none.
    std::string Page(const std::string& name) const;
    // A mailto: address to the support mailbox with the feedback subject and body.
    std::string FeedbackMail() const;

    // Percent-encodes every byte but the unreserved ones (letters, digits, - . _ ~).
    static std::string Escape(const std::string& text);
    static bool IsPlainMailbox(const std::string& address);
    static bool IsWebPage(const std::string& url);
};

}  // namespace qw
