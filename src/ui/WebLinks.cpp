/*
 * Reads the support mailbox and the named web pages from JSON, checking every address before it is
 * kept, and builds the feedback mail address. The checks allow a short list of characters rather
 * than forbidding bad ones. Current loads the data once, and the lookups answer with an empty
 * string when there is nothing to give.
 */
#include "ui/WebLinks.h"

#include "engine/DataReader.h"
#include "engine/Logger.h"

namespace qw {

namespace {

// ASCII only, whatever the locale says.
bool IsAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Letters, digits and the few marks a mailbox or host name needs.
bool AllOf(const std::string& text, const char* marks) {
    // Empty text fails as well, so a missing mailbox name or host is refused by the callers.
    for (char c : text) {
        if (!IsAlnum(c) && std::string(marks).find(c) == std::string::npos) {
            return false;
        }
    }
    return !text.empty();
}

// Needs a dot inside the name and no empty part: "a.b" passes, while "ab", ".a.b" and "a..b" fail.
bool IsHost(const std::string& host) {
    return AllOf(host, ".-") && host.find('.') != std::string::npos && host.front() != '.' && host.back() != '.' &&
           host.find("..") == std::string::npos;
}

}  // namespace

bool WebLinks::IsPlainMailbox(const std::string& address) {
    const size_t at = address.find('@');
    // Exactly one @ is allowed.
    if (at == std::string::npos || address.find('@', at + 1) != std::string::npos) {
        return false;
    }
    return AllOf(address.substr(0, at), "._+-") && IsHost(address.substr(at + 1));
}

bool WebLinks::IsWebPage(const std::string& url) {
    static const std::string scheme = "https://";
    if (!url.starts_with(scheme)) {
        return false;
    }
    const std::string rest = url.substr(scheme.size());
    // The host runs to the first slash, or to the end when there is none. Ports, queries,
    // fragments and percent escapes all fail, as their marks are in neither list.
    const size_t slash = rest.find('/');
    const std::string host = rest.substr(0, slash);
    const std::string path = slash == std::string::npos ? "" : rest.substr(slash);
    return IsHost(host) && (path.empty() || AllOf(path, "/._~-"));
}

WebLinks WebLinks::FromData(DataReader& reader) {
    WebLinks links;
    reader.Read("SupportAddress", links.SupportAddress, true);
    if (!IsPlainMailbox(links.SupportAddress)) {
        reader.Fail("SupportAddress", "'" + links.SupportAddress + "' is not a plain mailbox (name@host.domain)");
    }
    for (DataReader& page : reader.Array("Pages", true)) {
        std::string name;
        std::string url;
        page.Read("Name", name, true);
        page.Read("Url", url, true);
        if (!IsWebPage(url)) {
            page.Fail("Url", "'" + url + "' is not an https page (https://host/path, letters, digits and / . _ ~ -)");
        }
        page.Finish();
        links.Pages.emplace_back(name, url);
    }
    reader.Finish();
    return links;
}

// A DataError is logged once and leaves empty links for the rest of the run, with no second try;
// other exceptions pass through to the caller.
const WebLinks& WebLinks::Current() {
    static const WebLinks links = [] {
        try {
            const nlohmann::json data = DataReader::LoadResource(s_fileName);
            DataReader reader(data, s_fileName);
            return FromData(reader);
        } catch (const DataError& e) {
            Logger::LogError(e.what());
            return WebLinks{};
        }
    }();
    return links;
}

std::string WebLinks::Page(const std::string& name) const {
    // With duplicate names the first page wins.
    for (const auto& [pageName, url] : Pages) {
        if (pageName == name) {
            return url;
        }
    }
    return {};
}

std::string WebLinks::FeedbackMail() const {
    if (SupportAddress.empty()) {
        return {};
    }
    return "mailto:" + SupportAddress + "?subject=" + Escape(s_feedbackSubject) + "&body=" + Escape(s_feedbackBody);
}

std::string WebLinks::Escape(const std::string& text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would give a bad index into
        // digits. As unsigned, 0xC3 becomes "%C3"; a space becomes "%20".
        const auto byte = static_cast<unsigned char>(c);
        if (IsAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += digits[byte >> 4];
            out += digits[byte & 15];
        }
    }
    return out;
}

}  // namespace qw
