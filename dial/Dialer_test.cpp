// The dial commands end to end on a pseudo-terminal modem, and the phone-app
// path on a test desktop whose tel: handler writes down what it receives.

#include "dial/Dialer.h"

#include "platform/comm/Comm.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tests/support/FakeModem.h"
#include "tests/support/OffscreenDesktop.h"
#include "tests/support/Records.h"
#include "tests/support/TelHandlerStub.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

using dialogs::MsgType;
using dialogs::Result;
using dialogs::ScriptedDialogs;
using Kind = dialogs::ScriptedDialogs::Kind;
using testing_support::FakeModem;
using testing_support::PortMap;

namespace {

// Only these six texts are set. The business arguments default to empty, so a home-only contact
// has no extension, and the dial commands then show no extension reminder.
ContactRecord contact(const char* homePhone, const char* homeCountry, const char* busPhone = "",
                      const char* busCountry = "", const char* ext = "") {
    return testing_support::makeRecord({.texts = {{fields::kCaption, "Smith, John"},
                                                  {fields::kHomePhone, homePhone},
                                                  {fields::kHomeCountry, homeCountry},
                                                  {fields::kBusPhone, busPhone},
                                                  {fields::kBusCountry, busCountry},
                                                  {fields::kBusPhoneExt, ext}}});
}

// With OutLine on, a North American number is sent with the outside line in front, so "(602)
// 555-1212" goes out as 9,5551212. A German number is dialled without it, as
// AContactInGermanyIsDialledDigitsOnly checks.
dial::DialSettings outLineOn() {
    dial::DialSettings s;
    s.OutLine = true;
    return s;
}

// Builds the expected text with the function the dialogs interface itself offers, so a test that
// uses it checks the message and not the heading. The tests that spell out "Orvandy" and the rule
// below it pin the heading down.
QString framed(const char* message) {
    return dialogs::programMessage(QString::fromUtf8(message));
}

// A modem on COM2, boxes answered from a script, the dial commands' strings.
class DialTest : public ::testing::Test {
protected:
    // Must stay ahead of modem, which is constructed from it: members are built in the order they
    // are declared and destroyed in reverse.
    PortMap ports;
    FakeModem modem{ports, "COM2"};
    ScriptedDialogs boxes;
    dial::Dialer dialer;
    // Handed to the dialer by reference, so a test sees here whether a No to the prefix question
    // cleared it.
    bool localLongDistance = false;
    store::Extras extras; // the contact's, beside its record

    // The default country is an index into kCountries written as decimal text: "10" is the United
    // States, "3" Germany, and "11", one past the end, is "Other".
    void dial(dial::Phone phone, const ContactRecord& r, const dial::DialSettings& s,
              std::string_view defaultCountry = "10") {
        dialer.dial(phone, r, extras, s, localLongDistance, defaultCountry);
    }
};

class ModemSession : public DialTest {
protected:
    // Hides the fixture's dial, so the qualified name in the body is needed: a plain dial(phone,
    // r, s) would find this same method and call itself without end.
    void dial(dial::Phone phone, const ContactRecord& r,
              const dial::DialSettings& s = outLineOn()) {
        DialTest::dial(phone, r, s);
    }
    // The port was closed: it opens again.
    void expectPortFree() {
        // A negative id means the open failed. The id is closed again at once because some tests
        // dial again after this check and need the port free.
        const int cid = comm::OpenComm("COM2", 50, 50);
        EXPECT_GE(cid, 0);
        comm::CloseComm(cid);
    }
};

TEST_F(ModemSession, AnsweringYesDialsAndHangsUpThenTellsTheUserToPickUp) {
    // Answers are used in the order the boxes appear: the question first, then the reminder to
    // pick up. Most later tests queue only the Yes; the closing box is recorded all the same.
    boxes.answer(Result::Yes);
    boxes.answer(Result::OK);
    dial(dial::Phone::Home, contact("(602) 555-1212", "United States"));

    // The pieces are the modem prefix "ATL3DT", the number "9,5551212", ";h" and a carriage
    // return, then "+++" and "ATH" to hang up. The area code 602 is missing because the number
    // counts as local.
    EXPECT_EQ(modem.read(), "ATL3DT9,5551212;h\r+++ATH");
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].title, "Confirm");
    EXPECT_EQ(boxes.shown()[0].text, "Dial 9,5551212 on port COM2 now?");
    EXPECT_EQ(boxes.shown()[0].buttons, dialogs::mbYes | dialogs::mbNo);
    EXPECT_EQ(boxes.shown()[1].title, "Information");
    EXPECT_EQ(boxes.shown()[1].text, "Orvandy\r-----------------\rPick up your telephone.");
    EXPECT_EQ(boxes.shown()[1].buttons, dialogs::mbOK);
    expectPortFree();
}

TEST_F(ModemSession, AContactInGermanyIsDialledDigitsOnly) {
    boxes.answer(Result::Yes);
    // The country is not North American, so no mask positions are cut and no outside line is added
    // although OutLine is set: "(0211) 12345678" is reduced to 021112345678.
    dial(dial::Phone::Business, contact("", "", "(0211) 12345678", "Germany"));
    EXPECT_EQ(modem.read(), "ATL3DT021112345678;h\r+++ATH");
    EXPECT_EQ(boxes.shown()[0].text, "Dial 021112345678 on port COM2 now?");
}

// The mobile is composed as the home and business phones are (North American
// by either country, then cut by the mask's positions), and no extension is
// asked for: a mobile reaches no switchboard.
TEST_F(ModemSession, TheMobileIsComposedByTheSameRulesWithoutTheExtension) {
    struct Case {
        const char* mobile;
        const char* homeCountry;
        const char* busCountry;
        const char* dialled; // nullptr: refused with the warning
    };
    // In the first case only the business country is North American, which is enough, and the
    // foreign area code brings in the 1. The German number loses its plus and blanks. The last is
    // cut where "(602) 555-1212" has its digits: the area code's three places hold "1 6", and the
    // blank there gets it refused.
    const Case cases[] = {
        {"(212) 555-0100", "", "United States", "ATL3DT9,12125550100;h\r+++ATH"},
        {"(602) 555-1212", "United States", "", "ATL3DT9,5551212;h\r+++ATH"},
        {"+49 171 1234567", "Germany", "", "ATL3DT491711234567;h\r+++ATH"},
        {"+1 602 555 1212", "United States", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mobile);
        boxes.clear();
        // The entry labelled "work" comes first, so taking simply the first phone would fail. It
        // and the home and business phones each end differently from the mobile, so a mix-up shows
        // in what the modem receives.
        extras.phones = {{"(602) 555-9999", {"work"}}, {c.mobile, {"cell", "voice"}}};
        boxes.answer(Result::Yes);
        dial(dial::Phone::Mobile,
             contact("(602) 555-7777", c.homeCountry, "(602) 555-8888", c.busCountry, "45"));
        // A refused number gets the warning alone: the queued Yes is not used, since no question
        // is asked.
        if (!c.dialled) {
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].title, "Warning");
            EXPECT_NE(boxes.shown()[0].text.indexOf("Correct the mobile phone number"), -1);
            EXPECT_EQ(modem.read(), "");
            continue;
        }
        EXPECT_EQ(modem.read(), c.dialled);
        // Two boxes although the contact has extension 45: the question and the closing reminder,
        // with none about the extension between them.
        ASSERT_EQ(boxes.shown().size(), 2u);
        EXPECT_EQ(boxes.shown()[1].text, "Orvandy\r-----------------\rPick up your telephone.");
    }
    expectPortFree();
}

TEST_F(ModemSession, AnsweringNoOrEscapeWritesNothingAndClosesThePort) {
    // Result::None stands for Escape and must count as No. The port is already open when the
    // question appears, so these answers also test that it is closed again without a dial.
    for (Result answer : {Result::No, Result::None}) {
        boxes.clear();
        boxes.answer(answer);
        dial(dial::Phone::Home, contact("(212) 555-0100", "United States"));
        EXPECT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(modem.read(), "");
        expectPortFree();
    }
}

TEST_F(ModemSession, AnEmptyNumberIsStillOffered) {
    boxes.answer(Result::Yes);
    // Sweden leads to the digits-only rule, and the digits of an empty text are an empty number,
    // not a refusal. Hence the two blanks in the question and nothing between "DT" and ";h" in the
    // command.
    dial(dial::Phone::Home, contact("", "Sweden"));
    EXPECT_EQ(boxes.shown()[0].text, "Dial  on port COM2 now?");
    EXPECT_EQ(modem.read(), "ATL3DT;h\r+++ATH");
}

TEST_F(ModemSession, TheExtensionReminderComesFirstWhicheverNumberIsDialled) {
    boxes.answer(Result::Yes);
    // The home number is dialled, yet the extension belongs to the business phone: the reminder
    // depends on the contact having an extension, not on which of the two numbers was chosen.
    dial(dial::Phone::Home,
         contact("(602) 555-1212", "United States", "(212) 555-0100", "United States", "45"));
    ASSERT_EQ(boxes.shown().size(), 3u);
    EXPECT_EQ(boxes.shown()[1].title, "Information");
    EXPECT_EQ(boxes.shown()[1].text,
              "Orvandy\r-----------------\rDon't forget to ask for extension 45.");
    EXPECT_EQ(boxes.shown()[2].text, "Orvandy\r-----------------\rPick up your telephone.");
    EXPECT_EQ(modem.read(), "ATL3DT9,5551212;h\r+++ATH");
}

TEST_F(ModemSession, APortThatDoesNotOpenIsReportedWithoutConfirmation) {
    // /dev/null can be opened but is no terminal, which makes it the port with a hardware problem.
    // COM7 is left unmapped to give the bad port.
    ports.map("COM4", "/dev/null");
    // A second open of the modem's device plays the other program. A flock belongs to the open
    // file description, so it conflicts with another open even within the same process; LOCK_NB
    // makes the test fail instead of hang if the lock is already taken.
    const int other = ::open(modem.device().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    struct Case {
        const char* port;
        const char* message;
    };
    for (const Case c :
         {Case{"COM7", "Bad Comm Port ID"}, Case{"COM2", "Comm Port in use by another program"},
          Case{"COM4", "Comm Port Hardware Problem"}}) {
        // No answer is queued for these calls. The open is tried before the question, so the error
        // is the one box expected.
        boxes.clear();
        dial::DialSettings s = outLineOn();
        s.ComPort = c.port;
        dial(dial::Phone::Home, contact("(602) 555-1212", "United States"), s);
        ASSERT_EQ(boxes.shown().size(), 1u) << c.port;
        EXPECT_EQ(boxes.shown()[0].kind, Kind::Plain);
        EXPECT_EQ(boxes.shown()[0].text, c.message);
    }
    ::close(other);
    // The modem was reached by neither the locked call nor the two on other ports.
    EXPECT_EQ(modem.read(), "");
}

TEST_F(ModemSession, ACommandTooLongForTheModemIsRefusedAndNothingIsWritten) {
    dial::DialSettings s = outLineOn();
    s.ModemPrefix = std::string(64, 'A'); // 64 + "9,5551212" + ";h" + CR = 76: fits
    boxes.answer(Result::Yes);
    dial(dial::Phone::Home, contact("(602) 555-1212", "United States"), s);
    EXPECT_EQ(modem.read(), s.ModemPrefix + "9,5551212;h\r+++ATH");

    boxes.clear();
    s.ModemPrefix = std::string(68, 'A'); // 80: one too many
    dial(dial::Phone::Home, contact("(602) 555-1212", "United States"), s);
    // The length is checked before the port is opened, so the user sees the error in place of the
    // question, and the port is free afterwards.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Error");
    EXPECT_NE(boxes.shown()[0].text.indexOf("Modem Dial Prefix"), -1);
    EXPECT_EQ(modem.read(), "");
    expectPortFree();
}

// Characters of the box texts that are no part of a line's text.
bool hasControlCharacter(const QString& text) {
    // The carriage return is let through because the box texts use it to break lines, as after the
    // heading. U+FFFD, which replaces the others, is not of the control category and passes too.
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control && c != QLatin1Char('\r'))
            return true;
    return false;
}

TEST_F(ModemSession, APhoneTextWithCommandsInItIsNotDialledAndTheUserIsToldWhy) {
    struct Case {
        const char* phone;
        const char* shown; // as the box shows it
    };
    // Each text keeps the mask's shape but has something else in a digit's place: "+++" and "5;5"
    // where the exchange goes, an escape and a carriage return at the end of the number. The first
    // expected text is split into two literals because the A of "ATZ" is a hex digit and would be
    // read as part of the \xBD escape.
    const Case cases[] = {
        {"(602) +++-\rATZ", "(602) +++-\xEF\xBF\xBD"
                            "ATZ"},
        {"(602) 5;5-1212", "(602) 5;5-1212"},
        {"(212) 555-01\x1b\r", "(212) 555-01\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        // Both fields hold the same text, so the two warnings may differ only in the word "home"
        // or "business".
        for (const dial::Phone phone : {dial::Phone::Home, dial::Phone::Business}) {
            boxes.clear();
            dial(phone, contact(c.phone, "United States", c.phone, "United States"));
            ASSERT_EQ(boxes.shown().size(), 1u) << c.phone << ": no confirmation, no dial";
            EXPECT_EQ(boxes.shown()[0].title, "Warning");
            const char* which = phone == dial::Phone::Home ? "home" : "business";
            EXPECT_EQ(boxes.shown()[0].text,
                      dialogs::programMessage(
                          QStringLiteral("%1 cannot be dialled: only digits may stand where its "
                                         "area code, exchange and number go, and the modem would "
                                         "take anything else as a command. Correct the %2 phone "
                                         "number in the contact's editor.")
                              .arg(QString::fromUtf8(c.shown), QString::fromLatin1(which))));
            EXPECT_FALSE(hasControlCharacter(boxes.shown()[0].text));
            // An empty DialNumber is how a refusal is told apart: nothing partly composed may be
            // left in it.
            EXPECT_EQ(dialer.DialNumber, "");
        }
    }
    EXPECT_EQ(modem.read(), "");
    expectPortFree();
}

TEST_F(ModemSession, TheBoxesNeverShowAControlCharacter) {
    // From the settings file and an imported extension: dialled and reminded
    // of as they stand, shown without their control characters.
    dial::DialSettings s = outLineOn();
    // Only the phone text is held to digits. The outside line comes from the settings and may hold
    // other characters, so the escape reaches the modem unchanged while the box shows U+FFFD for
    // it.
    s.OutsideLine = "9\x1b,";
    boxes.answer(Result::Yes);
    dial(dial::Phone::Home, contact("(602) 555-1212", "United States", "", "", "45\r67"), s);
    ASSERT_EQ(boxes.shown().size(), 3u);
    EXPECT_EQ(boxes.shown()[0].text,
              QString::fromUtf8("Dial 9\xEF\xBF\xBD,5551212 on port COM2 now?"));
    // The exact text matters here: hasControlCharacter accepts a carriage return, so the loop
    // below would not notice one left inside the extension. The literal is split because the 6
    // would otherwise be read as part of the \xBD escape.
    EXPECT_EQ(boxes.shown()[1].text, framed("Don't forget to ask for extension 45\xEF\xBF\xBD"
                                            "67."));
    for (const auto& box : boxes.shown())
        EXPECT_FALSE(hasControlCharacter(box.text)) << box.text.toStdString();
    EXPECT_EQ(modem.read(), "ATL3DT9\x1b,5551212;h\r+++ATH");
}

TEST_F(ModemSession, LocalLongDistanceAsksFirstAndNoTurnsItOff) {
    localLongDistance = true;
    boxes.answer(Result::Yes); // the 1?
    boxes.answer(Result::Yes); // dial?
    dial(dial::Phone::Home, contact("(602) 555-1212", "United States"));
    EXPECT_EQ(boxes.shown()[0].text, framed("Do you wish to dial a 1 before this number?"));
    EXPECT_EQ(boxes.shown()[0].title, "Confirm");
    // The 1 goes after the outside line and before the local number: "9," then "1" then "5551212".
    EXPECT_EQ(boxes.shown()[1].text, "Dial 9,15551212 on port COM2 now?");
    EXPECT_TRUE(localLongDistance);

    // Yes left the mark set, so the next call asks again; this time No clears it and the number
    // goes out without the 1.
    boxes.clear();
    boxes.answer(Result::No);
    boxes.answer(Result::Yes);
    dial(dial::Phone::Home, contact("(602) 555-1212", "United States"));
    EXPECT_FALSE(localLongDistance);
    EXPECT_EQ(boxes.shown()[1].text, "Dial 9,5551212 on port COM2 now?");

    // Asked for every number, and a long-distance number keeps its prefix.
    for (const ContactRecord& r :
         {contact("(212) 555-0100", "United States"), contact("(0211) 12345678", "Germany")}) {
        // Set again on each pass, because the No of the pass before cleared it and no question
        // would be asked otherwise.
        localLongDistance = true;
        boxes.clear();
        boxes.answer(Result::No);
        // The first No answers the prefix question, the second declines the call itself.
        boxes.answer(Result::No);
        dial(dial::Phone::Home, r);
        EXPECT_EQ(boxes.shown()[0].text, framed("Do you wish to dial a 1 before this number?"));
        EXPECT_FALSE(localLongDistance);
    }
    // The German contact came last. The number stays composed after a declined call, and since the
    // prefix question empties DialSource, the text found there shows that it is filled after the
    // question.
    EXPECT_EQ(dialer.DialNumber, "021112345678");
    EXPECT_EQ(dialer.DialSource, "(0211) 12345678");
    // Takes what the two confirmed calls at the start wrote; the boxes have already shown the
    // numbers.
    modem.read();
}

// Runs the same commands with PhoneApp set. The modem fixture stays in place so that tests can
// show that nothing was written to it.
class PhoneApp : public DialTest {
protected:
    testing_support::OffscreenDesktop desktop;

    void SetUp() override {
        // The mark is set on purpose: if the phone-app path asked about the prefix, an extra box
        // would appear or the mark would be cleared.
        localLongDistance = true;
        if (!testing_support::OffscreenDesktop::available())
            GTEST_SKIP() << "needs xdg-mime and xdg-open (package xdg-utils)";
    }

    void dial(dial::Phone phone, const ContactRecord& r, std::string_view defaultCountry = "10") {
        // OutLine stays on as well, yet no 9 may appear in a link: outside line and prefix concern
        // the modem alone.
        dial::DialSettings s = outLineOn();
        s.PhoneApp = true;
        DialTest::dial(phone, r, s, defaultCountry);
    }
};

TEST_F(PhoneApp, TheBusinessNumberGoesToThePhoneAppInInternationalForm) {
    // The handler has to be in place before the call, since the program asks the desktop whether
    // anything takes tel: links before it offers to open one.
    testing_support::TelHandlerStub handler(ports.configDir());
    boxes.answer(Result::Yes);
    dial(dial::Phone::Business,
         contact("(212) 555-0100", "United States", "(602) 555-1212", "United States", "45"));
    EXPECT_EQ(handler.received(), "tel:+1-602-555-1212;ext=45");
    ASSERT_EQ(boxes.shown().size(), 1u); // no long-distance question: the modem's business
    EXPECT_EQ(boxes.shown()[0].title, "Confirm");
    EXPECT_EQ(boxes.shown()[0].text, framed("Call +1 602-555-1212 ext. 45 with the phone app?"));
    EXPECT_TRUE(localLongDistance);
    EXPECT_EQ(modem.read(), "");
}

TEST_F(PhoneApp, HomeNumbersWithoutExtensionAndWithTheUsersCountryOrAreaCode) {
    testing_support::TelHandlerStub handler(ports.configDir());
    boxes.answer(Result::Yes);
    // No country of its own: the preferences' default country (3, Germany).
    dial(dial::Phone::Home, contact("(0211) 12345678", "", "", "", "45"), "3");
    EXPECT_EQ(handler.received(), "tel:+49-211-12345678");
}

// The mobile is read as a number of the home country (the preferences'
// default country without one), and carries no extension.
TEST_F(PhoneApp, TheMobileGoesInTheHomeCountrysFormWithoutExtension) {
    struct Case {
        const char* mobile;
        const char* homeCountry;
        const char* link;
    };
    // The second case has a business country, the United States, which must not be used: a blank
    // home country falls back on the preferences. In the third the plus decides, whatever the home
    // country is.
    const Case cases[] = {
        {"0171 1234567", "Germany", "tel:+49-171-1234567"},
        {"0171 1234567", "", "tel:+49-171-1234567"}, // the default country, Germany
        {"+44 7400 123456", "United States", "tel:+44-7400-123456"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mobile);
        testing_support::TelHandlerStub handler(ports.configDir());
        boxes.clear();
        extras.phones = {{c.mobile, {"cell"}}};
        boxes.answer(Result::Yes);
        dial(dial::Phone::Mobile,
             contact("(602) 555-1212", c.homeCountry, "(602) 555-8888", "United States", "45"),
             "3");
        EXPECT_EQ(handler.received(), c.link);
    }
    boxes.clear();
    // With only a "work" entry there is no mobile, and the command must say so and not fall back
    // on the home phone, which is filled in.
    extras.phones = {{"(602) 555-9999", {"work"}}};
    dial(dial::Phone::Mobile, contact("(602) 555-1212", "United States"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, framed("This contact has no mobile phone number to call. "
                                            "Enter it in the contact's editor."));
    boxes.clear();
    // The business country Germany would make this number readable, but a mobile is not read by
    // it. With "11" giving no country either, the user is asked for the home country.
    extras.phones = {{"0171 1234567", {"cell"}}};
    dial(dial::Phone::Mobile, contact("(602) 555-1212", "", "", "Germany"), "11"); // "Other"
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.indexOf("Choose the contact's home country"), -1);
}

TEST_F(PhoneApp, NoMeansNothingIsOpened) {
    testing_support::TelHandlerStub handler(ports.configDir());
    // A handler is registered and the number is valid, so the answer alone keeps the link from
    // being opened.
    boxes.answer(Result::No);
    dial(dial::Phone::Home, contact("(602) 555-1212", "United States"));
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(handler.received(300), "");
}

TEST_F(PhoneApp, InvalidNumbersAndADesktopWithoutPhoneAppAreExplained) {
    {
        // The four calls queue no answers and do not clear the boxes, so their warnings collect in
        // the order of the calls.
        testing_support::TelHandlerStub handler(ports.configDir());
        dial(dial::Phone::Home, contact("(602) 555-12", "United States"));
        // "Utopia" is not replaced by the default country, though that is the United States here:
        // the default serves only a contact that names no country.
        dial(dial::Phone::Home, contact("(602) 555-1212", "Utopia"));
        dial(dial::Phone::Business, contact("(602) 555-1212", "United States"));
        dial(dial::Phone::Home, contact("(602) 555-1212", ""), "11"); // "Other"
        ASSERT_EQ(boxes.shown().size(), 4u);
        for (const auto& box : boxes.shown())
            EXPECT_EQ(box.title, "Warning");
        EXPECT_EQ(boxes.shown()[0].text,
                  framed("(602) 555-12 is not a valid telephone number in United States. Correct "
                         "the home phone number in the contact's editor."));
        EXPECT_NE(boxes.shown()[1].text.indexOf("which country (602) 555-1212 is in"), -1);
        EXPECT_NE(boxes.shown()[2].text.indexOf("no business phone number"), -1);
        EXPECT_NE(boxes.shown()[3].text.indexOf("which country"), -1);
        EXPECT_EQ(handler.received(300), "");
    }
    boxes.clear();
    // Here no program takes tel: links. The number is valid, so the missing program is what stops
    // the call, and the warning comes in place of the question.
    testing_support::TelHandlerStub none(ports.configDir(), false);
    dial(dial::Phone::Home, contact("(602) 555-1212", "United States"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Warning");
    EXPECT_NE(boxes.shown()[0].text.indexOf("No program on this desktop takes phone links"), -1);
    EXPECT_EQ(none.received(300), "");
    EXPECT_EQ(modem.read(), "");
}

} // namespace
