/*
 * Turns the Windows-1252 text of a contact's field into a UTF-8 link or a translated reason for
 * refusing it. Both builders trim the text, take off a scheme they know, split the remainder at
 * its separators and check the pieces before they assemble a link. The checks run on the
 * single-byte text and the escaping on its UTF-8 form, so lengths and letters must be tested
 * before the conversion. A result carries either a link or an error, and the other string stays
 * empty.
 */
#include "links/Links.h"

#include "platform/ansi/Ansi.h"
#include "platform/i18n/Translate.h"

#include <algorithm>

namespace links {
namespace {

using ansi::trimBlanks;

bool startsNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && ansi::equalNoCase(s.substr(0, prefix.size()), prefix);
}

bool isAsciiAlnum(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// An accented letter of Windows-1252 (internationalised names allow them).
bool isLetterAbove127(unsigned char c) {
    // Judged by whether foldChar changes the byte, so the accented letters accepted in host and
    // mailbox names follow that function.
    return c >= 0x80 && ansi::foldChar(c) != c;
}

// A host name: dot-separated labels of letters, digits and inner hyphens.
bool validHost(std::string_view host, bool needDot) {
    // The limits of DNS, 253 for the name and 63 for a label, counted here in Windows-1252 bytes
    // and not in the longer ASCII form of an accented name.
    if (host.empty() || host.size() > 253)
        return false;
    size_t labels = 0;
    size_t start = 0;
    // The end itself is included so that a closing dot gives an empty last label and a refusal:
    // for "acme." start reaches 5, which equals the size. For "acme" it also becomes 5, but past
    // the size of 4, and the loop ends.
    while (start <= host.size()) {
        size_t end = host.find('.', start);
        if (end == std::string_view::npos)
            end = host.size();
        const std::string_view label = host.substr(start, end - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
            return false;
        for (unsigned char c : label)
            if (!isAsciiAlnum(c) && c != '-' && !isLetterAbove127(c))
                return false;
        ++labels;
        start = end + 1;
    }
    return !needDot || labels >= 2;
}

// Characters that stand for themselves in the part of a URL after the host;
// '%' only as the start of an escape already made.
bool plainUrlChar(unsigned char c) {
    if (isAsciiAlnum(c))
        return true;
    // '%' is left out of this list, because encoded() has to look at the two characters after it
    // to decide.
    return std::string_view("-._~!$&'()*+,;=:@/?#[]").find(static_cast<char>(c)) !=
           std::string_view::npos;
}

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

void appendEscaped(std::string& out, unsigned char byte) {
    static const char kHex[] = "0123456789ABCDEF";
    out += '%';
    // The high half comes first: byte 0xE9 splits into 14 and 9 and is written "%E9".
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
}

// The UTF-8 of Windows-1252 text, each byte not plain (keep says which are)
// percent-encoded.
template <class Keep> std::string encoded(std::string_view ansiText, Keep keep) {
    std::string out;
    const std::string utf8 = ansi::toUtf8(ansiText);
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // A '%' before two hex digits counts as an escape already made and is kept, so "50%25" is
        // not escaped twice. In "100%" nothing follows it, so it fails keep as well and becomes
        // "%25".
        if (c == '%' && i + 2 < utf8.size() && isHex(utf8[i + 1]) && isHex(utf8[i + 2]))
            out += '%';
        else if (c < 0x80 && keep(c))
            out += static_cast<char>(c);
        else
            appendEscaped(out, c);
    }
    return out;
}

// A message about the text the user gave: its template has the quotes.
std::string about(const char* pattern, std::string_view ansiText) {
    return i18n::arg(i18n::translate("links", pattern), {ansi::toUtf8(ansiText)});
}

} // namespace

Link emailLink(std::string_view text) {
    std::string_view address = trimBlanks(text);
    if (startsNoCase(address, "mailto:"))
        address = trimBlanks(address.substr(7));
    // Quotes the text as the user gave it, with a "mailto:" still in front, and not the shortened
    // address.
    const Link refused{
        {}, about(I18N_NOOP("links", "\"%1\" is not a valid e-mail address"), trimBlanks(text))};
    // Tested before the '@' is looked for, so a lone "mailto:" gets the same message as a blank
    // field.
    if (address.empty())
        return {{}, i18n::translate("links", "There is no e-mail address to send to")};
    const size_t at = address.find('@');
    if (at == std::string_view::npos || address.find('@', at + 1) != std::string_view::npos)
        return refused;
    const std::string_view local = address.substr(0, at);
    const std::string_view domain = address.substr(at + 1);
    // The mailbox name may have 64 characters, with no dot at either end or next to another. The
    // domain needs a dot, so "jsmith@localhost" is refused.
    if (local.empty() || local.size() > 64 || local.front() == '.' || local.back() == '.' ||
        local.find("..") != std::string_view::npos || !validHost(domain, true))
        return refused;
    // Blanks, quotes, commas and angle brackets are missing from the signs allowed here, so one
    // field cannot yield a list of recipients.
    for (unsigned char c : local)
        if (!isAsciiAlnum(c) && !isLetterAbove127(c) &&
            std::string_view("!#$%&'*+-/=?^_`{|}~.").find(static_cast<char>(c)) ==
                std::string_view::npos)
            return refused;
    // Everything but letters, digits and "-._~" escaped: a '?', '&' or '%' in
    // the address must not start the link's header part.
    const auto unreserved = [](unsigned char c) {
        return isAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
    };
    // The parts are not passed through encoded(), which would keep a typed "%41" as an escape.
    // Here '%' is an ordinary character of the address, so "a%41" becomes "a%2541".
    std::string url = "mailto:";
    for (unsigned char c : ansi::toUtf8(local))
        if (c < 0x80 && unreserved(c))
            url += static_cast<char>(c);
        else
            appendEscaped(url, c);
    url += '@';
    for (unsigned char c : ansi::toUtf8(domain))
        if (c < 0x80 && unreserved(c))
            url += static_cast<char>(c);
        else
            appendEscaped(url, c);
    return {url, {}};
}

Link webLink(std::string_view text) {
    static constexpr const char* kOnlyWeb =
        I18N_NOOP("links", "\"%1\" cannot be opened: only http and https web sites are opened");
    const std::string_view site = trimBlanks(text);
    if (site.empty())
        return {{}, i18n::translate("links", "There is no web site to open")};
    const Link refused{{},
                       about(I18N_NOOP("links", "\"%1\" is not a valid web site address"), site)};
    std::string scheme = "http";
    std::string_view rest = site;
    // The first colon may end a scheme, precede a port or belong to the path. In
    // "acme.example/a:b" the slash before it rules out a scheme.
    const size_t colon = site.find(':');
    if (colon != std::string_view::npos) {
        const std::string_view before = site.substr(0, colon);
        const bool schemeLike =
            !before.empty() && std::all_of(before.begin(), before.end(), [](unsigned char c) {
                return isAsciiAlnum(c) || c == '+' || c == '-' || c == '.';
            });
        // A digit after the colon is read as a port, so "localhost:631" passes on to the host
        // check. "tel:5551" does too, and is refused there because "tel" has no dot.
        const bool port =
            colon + 1 < site.size() && site[colon + 1] >= '0' && site[colon + 1] <= '9';
        if (schemeLike && site.substr(colon).starts_with("://")) {
            if (!ansi::equalNoCase(before, "http") && !ansi::equalNoCase(before, "https"))
                return {{}, about(kOnlyWeb, site)};
            scheme = ansi::equalNoCase(before, "https") ? "https" : "http";
            rest = site.substr(colon + 3);
        } else if (schemeLike && !port && before.find('.') == std::string_view::npos) {
            // "javascript:", "file:", "mailto:" and the like
            return {{}, about(kOnlyWeb, site)};
        }
    }
    // A query or fragment can follow the host directly: "acme.example?x=1" splits into the host
    // and "?x=1".
    const size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, hostEnd);
    std::string_view host = authority;
    const size_t portAt = authority.rfind(':');
    if (portAt != std::string_view::npos) {
        host = authority.substr(0, portAt);
        const std::string_view port = authority.substr(portAt + 1);
        // The limit of five digits comes before std::stoi so that the number cannot overflow an
        // int and throw; 99999 gets that far and fails the range test.
        if (port.empty() || port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            std::stoi(std::string(port)) > 65535)
            return refused;
    }
    // "localhost" is the one host accepted without a dot. A user name before the host is refused
    // here too, since '@' is not a host character.
    if (!validHost(host, !ansi::equalNoCase(host, "localhost")))
        return refused;
    // substr would throw when given npos, so an address that ends with its host gets an empty
    // path.
    const std::string_view path =
        hostEnd == std::string_view::npos ? std::string_view() : rest.substr(hostEnd);
    // The host stays as typed (the desktop turns an accented name into its
    // ASCII form); the path is escaped wherever it holds blanks or the like.
    return {scheme + "://" + ansi::toUtf8(authority) + encoded(path, plainUrlChar), {}};
}

std::string noProgramMessage(const std::string& url) {
    const std::string scheme = url.substr(0, url.find(':'));
    return i18n::arg(i18n::translate("links", "The desktop has no program to open %1 links with, "
                                              "or it could not be started"),
                     {scheme});
}

} // namespace links
