/*
 * Runs emailLink and webLink over tables of field texts and compares each result with the exact
 * link or with a refusal. The inputs are Windows-1252 and the expected links UTF-8, so an accented
 * letter is one byte on the left and two on the right. Messages are compared in English, so the
 * translation in use must give back the source text.
 */
#include "links/Links.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* text;
    const char* url;   // nullptr: refused
    const char* error; // checked when given
};

TEST(Links, EmailLinksBuiltAndRefused) {
    // A hex escape in a C++ literal takes in every hex digit that follows, so a row with "\xE9"
    // before a letter from a to f needs its literal split in two.
    const Case cases[] = {
        {"jsmith@example.com", "mailto:jsmith@example.com", nullptr},
        {"  John.Smith@Acme.example ", "mailto:John.Smith@Acme.example", nullptr},
        {"MAILTO:ann@example.org", "mailto:ann@example.org", nullptr},
        {"o'brien+news@example.ie", "mailto:o%27brien%2Bnews@example.ie", nullptr},
        {"\xE9mile@caf\xE9.example", "mailto:%C3%A9mile@caf%C3%A9.example", nullptr},
        // Nothing that could add headers or a second address gets through.
        {"a@example.com?cc=b@example.com", nullptr, nullptr},
        {"a@example.com&body=x", nullptr, nullptr},
        {"jsmith at example.com", nullptr,
         "\"jsmith at example.com\" is not a valid e-mail address"},
        {"jsmith@", nullptr, nullptr},
        {"@example.com", nullptr, nullptr},
        {"jsmith@localhost", nullptr, nullptr},
        {"j..smith@example.com", nullptr, nullptr},
        {"jsmith@example..com", nullptr, nullptr},
        {"jsmith@-example.com", nullptr, nullptr},
        {"john smith@example.com", nullptr, nullptr},
        {"<jsmith@example.com>", nullptr, nullptr},
        {"   ", nullptr, "There is no e-mail address to send to"},
    };
    // EXPECT lets the remaining rows run after a failure, and the printed text tells which row it
    // was.
    for (const Case& c : cases) {
        const links::Link link = links::emailLink(c.text);
        EXPECT_EQ(link.ok(), c.url != nullptr) << c.text;
        // A refusal must also leave the link empty. The null pointer is swapped for "" because a
        // std::string cannot be compared with null.
        EXPECT_EQ(link.url, c.url ? c.url : "") << c.text;
        if (c.error) {
            EXPECT_EQ(link.error, c.error);
        }
    }
}

TEST(Links, WebLinksBuiltAndRefused) {
    // The accented letter is expected escaped in a path but as raw UTF-8 in a host, since only the
    // path goes through the escaping.
    const Case cases[] = {
        {"www.acme.example", "http://www.acme.example", nullptr},
        {" https://www.acme.example/about ", "https://www.acme.example/about", nullptr},
        {"HTTP://Acme.example:8080/a?b=1#top", "http://Acme.example:8080/a?b=1#top", nullptr},
        {"acme.example/our products", "http://acme.example/our%20products", nullptr},
        {"acme.example/caf\xE9?q=50%25", "http://acme.example/caf%C3%A9?q=50%25", nullptr},
        {"acme.example/100%", "http://acme.example/100%25", nullptr},
        {"http://localhost:631/", "http://localhost:631/", nullptr},
        {"caf\xE9.example", "http://caf\xC3\xA9.example", nullptr},
        // Other schemes are never handed on.
        {"ftp://files.example", nullptr,
         "\"ftp://files.example\" cannot be opened: only http and https web sites are opened"},
        {"javascript:alert(1)", nullptr, nullptr},
        {"file:///etc/passwd", nullptr, nullptr},
        {"mailto:a@example.com", nullptr, nullptr},
        // Not a host name.
        {"acme", nullptr, "\"acme\" is not a valid web site address"},
        {"www.acme .example", nullptr, nullptr},
        {"http://", nullptr, nullptr},
        {"http://user@evil.example", nullptr, nullptr},
        {"acme.example:99999", nullptr, nullptr},
        {"acme.example:", nullptr, nullptr},
        {"", nullptr, "There is no web site to open"},
    };
    for (const Case& c : cases) {
        const links::Link link = links::webLink(c.text);
        EXPECT_EQ(link.ok(), c.url != nullptr) << c.text;
        EXPECT_EQ(link.url, c.url ? c.url : "") << c.text;
        // A row that must be refused for a particular reason has to give its message; without one,
        // the refusal alone is checked.
        if (c.error) {
            EXPECT_EQ(link.error, c.error);
        }
    }
}

} // namespace
