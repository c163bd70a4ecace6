// The mapping's rules, one small card or CSV file a case, each with the
// fields it must yield and what the import's summary says about it.

#include "interchange/TestRecords_test.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/FileFaults.h"

namespace {

using itest::Fields;

// Feeds small texts through the whole import, from raw bytes to record, and sends records back out
// as vCard or CSV text. A table of cases goes through expectCases, which calls recordOf for each
// row and compares the record, the reported changes, the extras and the UID. The export tests
// start from a built record, write it and search the text for whole lines; some then pass that
// text or its record on, so that both directions must agree. Names in the tables rest on the fixed
// N line of vcard() and its expected fields in kLee.
struct RuleCase {
    const char* rule;
    QByteArray text; // a vCard or a CSV file with its header
    Fields fields;
    // Compared whole and in order with what the import reports, so a row that leaves this out
    // demands an import that changed nothing worth telling.
    std::vector<std::string> changes = {};
    store::Extras extras = {}; // what the record has no field for
    std::string uid = {};
};

// Takes the path of a real import: the text itself decides which reader gets it, and from the card
// onwards vCard and CSV share the same steps. The checks are EXPECT and not ASSERT because ASSERT
// returns without a value and so cannot be used in a function that returns one. A text that fails
// therefore goes on with an empty card or an empty result, and the caller's comparisons still run.
interchange::RecordResult recordOf(const QByteArray& text) {
    interchange::Card card;
    if (interchange::looksLikeVCard(text)) {
        const interchange::VCardFile file = interchange::readVCards(text);
        EXPECT_EQ(file.cards.size(), 1u);
        if (!file.cards.empty())
            card = file.cards[0];
    } else {
        const interchange::CsvFile csv = interchange::readCsv(text);
        // The header has to be recognised as one of contacts before its row means anything; a CSV
        // case thus tests its column names as well as its values.
        EXPECT_TRUE(interchange::isContactHeader(csv.header));
        EXPECT_EQ(csv.rows.size(), 1u);
        if (!csv.rows.empty())
            card = interchange::cardFromCsvRow(csv.header, csv.rows[0].fields, csv.rows[0].line);
    }
    auto result =
        interchange::recordFromContact(interchange::contactFromCard(card), itest::categoryNames());
    // recordFromContact gives nullopt for a contact without anything to name it by, so each text
    // passed in needs at least a name.
    EXPECT_TRUE(result);
    return result ? *result : interchange::RecordResult{};
}

// SCOPED_TRACE puts the rule's sentence into each failure message, without which a failing row of
// a long table could not be told from its neighbours. The lines of the notes file are not compared
// here; the test of the notes reads them from the result itself.
void expectCases(const std::vector<RuleCase>& cases) {
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.rule);
        const interchange::RecordResult r = recordOf(c.text);
        itest::expectFields(r.record, c.fields);
        EXPECT_EQ(r.changes, c.changes);
        itest::expectExtras(r.extras, c.extras);
        EXPECT_EQ(r.uid, c.uid);
    }
}

// The body is pasted in directly before END:VCARD, so each of its lines must bring its own CRLF.
// It is a C string and would end at a NUL, which is why photos go in as base64. There is no FN
// line: the contact name "Lee, Al" has to be made from N alone. A case that needs another name
// writes its card out in full.
QByteArray vcard(const char* body, const char* version = "3.0") {
    return QByteArray("BEGIN:VCARD\r\nVERSION:") + version + "\r\nN:Lee;Al;;;\r\n" + body +
           "END:VCARD\r\n";
}

// What the N line of vcard() yields before the body adds anything: the contact name is put
// together as last name, comma, first name.
const Fields kLee = {
    {fields::kCaption, "Lee, Al"}, {fields::kLastName, "Lee"}, {fields::kFirstName, "Al"}};

// insert never overwrites a key that is already there, so this can only add to the three name
// fields. A case with other names must list all its fields itself, as the Google one does for the
// first name "Al B.".
Fields lee(const Fields& more) {
    Fields f = kLee;
    f.insert(more.begin(), more.end());
    return f;
}

// Expected extras that hold phones and nothing else, each number with its types in lower case as
// the import gives them.
store::Extras phones(std::vector<store::TypedValue> list) {
    store::Extras x;
    x.phones = std::move(list);
    return x;
}

// Typed numbers are placed before untyped ones, whatever their order in the card. With an untyped
// 555 0501, a work 555 0500, then 555 0502 and 555 0503 untyped, the work number takes the
// business phone first, 555 0501 then gets the free home phone and the last two become extras. A
// cell number stays an extra even when it is also marked WORK and the business phone is free,
// since a record has no field that would still say it is a mobile.
TEST(MappingRules, PhonesAndFaxesGoByTheirTypes) {
    // Whether a number fits depends on the country of the address. "+44 20 7946 0958" is kept
    // beside the record when no country is known, but with the home country United Kingdom it
    // becomes "0207  9460958": the +44 turns into a leading 0 and the eleven digits are split four
    // and seven. Length alone does not decide: "555 0101 x12" is refused with 12 characters, while
    // "+1 602 555 0101" with 15 is stored in the test of the phone's 2.1 card. A refused number
    // leaves the field free for the next of its kind.
    expectCases({
        {"a work fax is the business fax, a home fax one of the extras",
         vcard("TEL;TYPE=HOME,FAX:555 0001\r\nTEL;TYPE=WORK,FAX:555 0002\r\n"),
         lee({{fields::kBusFax, "555 0002"}}),
         {},
         phones({{"555 0001", {"home", "fax"}}})},
        {"a fax of neither kind is the business fax", vcard("TEL;TYPE=FAX:555 0003\r\n"),
         lee({{fields::kBusFax, "555 0003"}})},
        {"the first cell number is the mobile, home and work numbers take their fields",
         vcard("TEL;TYPE=CELL:555 0100\r\nTEL;TYPE=HOME:555 0101\r\nTEL;TYPE=WORK:555 0102\r\n"),
         lee({{fields::kHomePhone, "555 0101"}, {fields::kBusPhone, "555 0102"}}),
         {},
         phones({{"555 0100", {"cell"}}})},
        {"a mobile is never a landline, even with the home phone free",
         vcard("TEL;TYPE=CELL,VOICE:555 0200\r\nTEL;TYPE=WORK:555 0201\r\n"),
         lee({{fields::kBusPhone, "555 0201"}}),
         {},
         phones({{"555 0200", {"cell", "voice"}}})},
        {"second numbers, mobiles and pagers are extras in the card's order",
         vcard("TEL;TYPE=HOME:555 0301\r\nTEL;TYPE=HOME:555 0302\r\nTEL;TYPE=CELL:555 0303\r\n"
               "TEL;TYPE=WORK,CELL:555 0304\r\nTEL;TYPE=PAGER:555 0305\r\n"),
         lee({{fields::kHomePhone, "555 0301"}}),
         {},
         phones({{"555 0302", {"home"}},
                 {"555 0303", {"cell"}},
                 {"555 0304", {"work", "cell"}},
                 {"555 0305", {"pager"}}})},
        {"numbers of no type fill the free fields after the typed ones, then the extras",
         vcard("TEL:555 0501\r\nTEL;TYPE=WORK:555 0500\r\nTEL:555 0502\r\nTEL:555 0503\r\n"),
         lee({{fields::kHomePhone, "555 0501"}, {fields::kBusPhone, "555 0500"}}),
         {},
         phones({{"555 0502", {}}, {"555 0503", {}}})},
        {"a phone the field cannot hold whole is kept whole, never cut",
         vcard("TEL;TYPE=HOME:+44 20 7946 0958\r\n"),
         kLee,
         {"home phone: \"+44 20 7946 0958\" does not fit the field whole; it is kept beside "
          "the record"},
         phones({{"+44 20 7946 0958", {"home"}}})},
        {"the same number fits the mask of its country",
         vcard("TEL;TYPE=HOME:+44 20 7946 0958\r\nADR;TYPE=HOME:;;;London;;;UK\r\n"),
         lee({{fields::kHomePhone, "0207  9460958"},
              {fields::kHomeCity, "London"},
              {fields::kHomeCountry, "United Kingdom"}})},
        {"the next home number takes the field the first could not",
         vcard("TEL;TYPE=HOME:555 0101 x12\r\nTEL;TYPE=HOME:555 0102\r\n"),
         lee({{fields::kHomePhone, "555 0102"}}),
         {"home phone: \"555 0101 x12\" does not fit the field whole; it is kept beside the "
          "record"},
         phones({{"555 0101 x12", {"home"}}})},
        {"a mobile as a tel: URI lies in its country's mask",
         vcard("TEL;VALUE=uri;TYPE=cell:tel:+1-602-555-0100\r\n"
               "ADR;TYPE=HOME:;;;Mesa;;;US\r\n",
               "4.0"),
         lee({{fields::kHomeCity, "Mesa"}, {fields::kHomeCountry, "United States"}}),
         {},
         phones({{"(602) 555-0100", {"cell"}}})},
    });
}

// The record has two e-mail fields but a single web site field, so the sites compete for it: a
// work URL wins, then one of no type, and a home URL gets it only when it is alone. Position in
// the card does not matter here, as the home URL comes first in both cases where it loses. The
// loser goes to the extras with its type.
TEST(MappingRules, EmailsAndWebSitesGoByTheirTypesThenTheirOrder) {
    store::Extras emails;
    // The second home address finds its field taken, and the untyped one finds both taken, so they
    // are left over in the card's order.
    emails.emails = {{"c@home.example", {"home"}}, {"d@example.com", {}}};
    // 30 letters and the 12 characters of "@example.com" make 42, more than the home e-mail field
    // holds. A cut address would no longer reach anyone, so it is expected among the extra e-mails
    // with its type, not as a whole text beside a cut field.
    store::Extras long40;
    long40.emails = {{std::string(30, 'a') + "@example.com", {"home"}}};
    store::Extras homeSite;
    homeSite.webSites = {{"https://al.example", {"home"}}};
    expectCases({
        {"e-mails",
         vcard("EMAIL;TYPE=INTERNET,WORK:a@acme.example\r\nEMAIL;TYPE=INTERNET,HOME:b@home."
               "example\r\n"
               "EMAIL;TYPE=INTERNET,HOME:c@home.example\r\nEMAIL;TYPE=INTERNET:d@example.com\r\n"),
         lee({{fields::kBusEmail, "a@acme.example"}, {fields::kHomeEmail, "b@home.example"}}),
         {},
         emails},
        {"an address the field cannot hold whole",
         vcard(("EMAIL;TYPE=HOME:" + std::string(30, 'a') + "@example.com\r\n").c_str()),
         kLee,
         {"home email: \"" + std::string(30, 'a') +
          "@example.com\" does not fit the field whole; it is kept beside the record"},
         long40},
        {"a work URL after another",
         vcard("URL;TYPE=HOME:https://al.example\r\nURL;TYPE=WORK:https://acme.example\r\n"),
         lee({{fields::kBusWebSite, "https://acme.example"}}),
         {},
         homeSite},
        {"a URL of no type before a home one",
         vcard("URL;TYPE=HOME:https://al.example\r\nURL:https://blog.example\r\n"),
         lee({{fields::kBusWebSite, "https://blog.example"}}),
         {},
         homeSite},
        {"a home URL alone is the web site", vcard("URL;TYPE=HOME:https://al.example\r\n"),
         lee({{fields::kBusWebSite, "https://al.example"}})},
    });
}

// A 1x1 PNG's first bytes, NULs and all.
const std::string kPhoto("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

// The first card has two N lines and two home addresses. The first of each fills the fields, and
// the second is kept as a property line, because nothing in the record or the typed extras could
// hold it. The UID is returned on its own and is no part of the extras.
TEST(MappingRules, WhatTheRecordHasNoFieldForIsKeptInTheExtras) {
    store::Extras x;
    x.nickname = "Ally";
    x.title = "Buyer";
    x.role = "Lead";
    x.orgUnit = "Sales";
    x.anniversary = "2001-06-02";
    x.poBox = "PO Box 12";
    // X-JABBER carries a bare address; it must come out with the xmpp: scheme, in the same form as
    // an IMPP value, and without a type.
    x.imAddresses = {{"xmpp:al@example.com", {"home"}}, {"xmpp:al@jabber.example", {}}};
    x.photo = kPhoto;
    x.photoMediaType = "image/png";
    // Kept lines are normalised, not copied byte for byte: "item1.X-ABLabel;pref:Friend" loses its
    // group prefix, gets its name in capitals and has the bare parameter written as TYPE=pref. Of
    // "Golf,Chess" only Chess remains, since Golf is one of the user's categories. The list does
    // not follow the card either: the second home address stands after GEO and X-ABLABEL, although
    // it comes before them in the card.
    x.keptProperties = {"N:Lee;Al;;Dr.;", "GEO:33.4;-112.0", "X-ABLABEL;TYPE=pref:Friend",
                        "ADR;TYPE=HOME:;;1 Other Rd;Tempe;;;", "CATEGORIES:Chess"};
    // The 16 bytes contain NULs, so they are carried as 24 base64 characters. The 2.1 case below
    // breaks them after the tenth, 10 and 14, and the reader must drop the line break and the
    // blank of the fold before decoding.
    const std::string photo64 = QByteArray::fromStdString(kPhoto).toBase64().toStdString();
    expectCases({
        {"a phone's card, 3.0",
         QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Al;;;\r\nN:Lee;Al;;Dr.;\r\n"
                    "NICKNAME:Ally\r\nTITLE:Buyer\r\nROLE:Lead\r\nORG:Acme;Sales\r\n"
                    "X-ANNIVERSARY:2001-06-02\r\nIMPP;TYPE=HOME:xmpp:al@example.com\r\n"
                    "X-JABBER:al@jabber.example\r\nPHOTO;ENCODING=b;TYPE=PNG:") +
             photo64.c_str() +
             "\r\nADR;TYPE=HOME:PO Box 12;;5 Elm St;Mesa;;;\r\nADR;TYPE=HOME:;;1 Other Rd;"
             "Tempe;;;\r\nADR;TYPE=WORK:;;2 Work Rd;;;;\r\nGEO:33.4;-112.0\r\n"
             "item1.X-ABLabel;pref:Friend\r\nCATEGORIES:Golf,Chess\r\nPRODID:-//Peer//EN\r\n"
             "UID:urn:uuid:0b7f5a1e-3c1d-4d7e-9f55-2a1d2c3b4e5f\r\nEND:VCARD\r\n",
         lee({{fields::kCompanyName, "Acme"},
              {fields::kHomeAddress, "5 Elm St"},
              {fields::kHomeCity, "Mesa"},
              {fields::kBusAddress, "2 Work Rd"}}),
         {"category \"Chess\": no category has that name; it is kept beside the record"},
         x,
         "urn:uuid:0b7f5a1e-3c1d-4d7e-9f55-2a1d2c3b4e5f"},
    });
    // The same bytes and the same media type are expected from two very different writings: a
    // data: URI that names image/png itself, and a 2.1 property whose bare PNG parameter has to be
    // turned into it. The empty line after the 2.1 data ends the base64 block.
    store::Extras photoOnly;
    photoOnly.photo = kPhoto;
    photoOnly.photoMediaType = "image/png";
    // A photo given by its address has no bytes to store, so the photo and its media type stay
    // empty and the property line is kept for a later export.
    store::Extras byUrl;
    byUrl.keptProperties = {"PHOTO;VALUE=uri:https://al.example/al.jpg"};
    expectCases({
        {"4.0: the photo as a data: URI",
         vcard(("PHOTO:data:image/png;base64," + photo64 + "\r\n").c_str(), "4.0"),
         kLee,
         {},
         photoOnly},
        {"2.1: base64 over folded lines",
         vcard(("PHOTO;PNG;ENCODING=BASE64:" + photo64.substr(0, 10) + "\r\n " +
                photo64.substr(10) + "\r\n\r\n")
                   .c_str(),
               "2.1"),
         kLee,
         {},
         photoOnly},
        {"a photo by its URL is kept as it came",
         vcard("PHOTO;VALUE=uri:https://al.example/al.jpg\r\n"),
         kLee,
         {},
         byUrl},
    });
}

// The card is written out in full because vcard() would fix the name to Lee. Only values that lost
// something get a whole text: the "ř" of Dvořák is outside Windows-1252 and becomes "r", while "á"
// and "í" are inside it, so the first name Antonín has no entry. The contact name is made from the
// parts and needs an entry of its own.
TEST(MappingRules, AValueCutToFitKeepsItsWholeText) {
    store::Extras x;
    // Whole texts are keyed by field. The city has 39 characters and its field takes the first 25.
    // "--0315" has no year and so gives no date at all; its text is filed under the birthday,
    // whose field stays empty. The notes go by a key of the same kind although they are lines of a
    // file.
    x.wholeTexts = {{fields::kCaption, "Dvořák, Antonín"},
                    {fields::kLastName, "Dvořák"},
                    {fields::kHomeCity, "Llanfairpwllgwyngyllgogerychwyrndrobwll"},
                    {fields::kBirthday, "--0315"},
                    {fields::kNotesFile, "Zażółć"}};
    expectCases({
        {"names, a city, a birthday without a year and notes",
         "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Dvořák;Antonín;;;\r\n"
         "ADR;TYPE=HOME:;;;Llanfairpwllgwyngyllgogerychwyrndrobwll;;;\r\nBDAY:--0315\r\n"
         "NOTE:Zażółć\r\nEND:VCARD\r\n",
         {{fields::kCaption, "Dvorák, Antonín"},
          {fields::kLastName, "Dvorák"},
          {fields::kFirstName, "Antonín"},
          {fields::kHomeCity, "Llanfairpwllgwyngyllgoger"}},
         {"contact name: \"Dvořák, Antonín\" stored as \"Dvorák, Antonín\"; its whole text is "
          "kept",
          "last name: \"Dvořák\" stored as \"Dvorák\"; its whole text is kept",
          "home city: \"Llanfairpwllgwyngyllgogerychwyrndrobwll\" cut to 25 characters, "
          "\"Llanfairpwllgwyngyllgoger\"; its whole text is kept",
          "birthday: \"--0315\" is no date with a year, left empty; its text is kept",
          "notes: characters outside Windows-1252 replaced; the whole text is kept"},
         x},
    });
}

} // namespace

namespace {

// Empty values are not written: a mask left unfilled is no phone, an address
// of blanks no address, and a CSV group without its value has no type either.
TEST(MappingRules, EmptyValuesAreNotExported) {
    // An unfilled mask is not an empty string: it still has its brackets, hyphen and blanks, and a
    // plain test for emptiness would let it through as a phone number. The extension is set
    // without a business number to show that it is judged apart from it.
    ContactRecord r = itest::makeRecord({{fields::kCaption, "Lee, Al"},
                                         {fields::kLastName, "Lee"},
                                         {fields::kFirstName, "Al"},
                                         {fields::kHomePhone, "(   )    -    "},
                                         {fields::kHomeAddress, "   "},
                                         {fields::kBusFax, "(   )    -    "},
                                         {fields::kBusPhone, "(   )    -    "},
                                         {fields::kBusPhoneExt, "12"}});
    r.WhitePages = 1;
    interchange::OutCard card;
    // One OutCard serves both versions, so this also checks that building a card leaves nothing
    // behind from the one before.
    for (auto version : {interchange::VCardVersion::V30, interchange::VCardVersion::V40}) {
        interchange::cardFromRecord(r, "", itest::categoryNames(), version, card);
        std::string out;
        interchange::writeVCard(card, version, out);
        EXPECT_EQ(out.find("ADR"), std::string::npos) << out;
        // In this record only the unfilled masks contain a bracket, so a single one anywhere in
        // the text means that an empty phone was written.
        EXPECT_EQ(out.find("("), std::string::npos) << out;
        // With no number before it, the extension is the whole value of its line, hence the colon
        // directly in front of "ext.".
        EXPECT_NE(out.find(":ext. 12\r\n"), std::string::npos) << out; // the extension still goes
    }
    // CSV rows are made from the 3.0 card, and the loop above ended with the 4.0 one, so the card
    // has to be built again before the rows.
    interchange::cardFromRecord(r, "", itest::categoryNames(), interchange::VCardVersion::V30,
                                card);
    for (auto layout : {interchange::CsvLayout::Google, interchange::CsvLayout::Outlook}) {
        // A fresh string for each layout, because appendCsvRow adds to the text it is given.
        std::string row;
        interchange::appendCsvRow(card, layout, row);
        EXPECT_EQ(row.find("("), std::string::npos) << row;
        // Looks for the label of a group and not for its value: with the home phone and the home
        // address both empty, the word has no reason to appear in the row.
        EXPECT_EQ(row.find("Home"), std::string::npos) << row;
        EXPECT_EQ(row.find("Fax"), std::string::npos) << row;
    }
}

} // namespace

namespace {

// Peers put their own system groups among the categories, and reporting them would fill the
// summary with names the user never chose. Only a name that is neither such a group nor one of the
// user's ten is reported and kept, like Chess here.
TEST(MappingRules, AnAccountsOwnGroupsArePassedOverSilently) {
    store::Extras chess;
    // A label from a CSV file is kept in the form of a vCard property, so the extras look the same
    // whichever kind of file it came from.
    chess.keptProperties = {"CATEGORIES:Chess"};
    expectCases({
        {"vCard categories",
         vcard("CATEGORIES:My Contacts,Starred in Android,Golf,System Group: Friends\r\n"), kLee},
        {"Google's labels",
         "First Name,Last Name,Labels\r\nAl,Lee,* myContacts ::: * starred ::: Golf ::: Chess\r\n",
         kLee,
         {"category \"Chess\": no category has that name; it is kept beside the record"},
         chess},
    });
    // The tables above compare text fields, so the membership itself is checked here. The match
    // ignores case, as "golf" finds "Golf", and category numbers count from 1.
    const auto r = recordOf(vcard("CATEGORIES:My Contacts,golf\r\n")).record;
    EXPECT_TRUE(r.inCategory(3)); // the user's "Golf"
}

} // namespace

namespace {

// A line over 255 characters is broken at the last blank that still fits, and the blank itself is
// dropped; a word with no blank to break at is cut hard at 255. The "\\n" in the text below is the
// escaped line break of a vCard, so the note starts out as three lines.
TEST(MappingRules, NotesKeepTheirTabsAndLongLinesWrapAtABlank) {
    const std::string words = "alpha beta gamma delta "; // 23 characters
    std::string line;
    // Adds the 23 characters ten times: at 207 one more still fits within 250, at 230 it would
    // make 253.
    while (line.size() + words.size() <= 250)
        line += words;                                         // 230 characters
    const std::string longWord = "eta" + std::string(13, 'a'); // at 243 to 258
    // 230 characters, 12 for "epsilonzeta " and then the 16 of longWord, which therefore starts at
    // 243 and crosses the limit. The break falls before it: the first piece has 241 characters and
    // the second, with " theta", 22.
    const std::string longLine = line + "epsilonzeta " + longWord + " theta";
    // 300 characters without a blank, giving pieces of 255 and 45.
    const std::string hugeWord(300, 'x');
    const QByteArray card =
        vcard(("NOTE:one\ttwo\\n" + longLine + "\\n" + hugeWord + "\r\n").c_str());
    const interchange::RecordResult r = recordOf(card);
    EXPECT_EQ(r.notes,
              (std::vector<std::string>{"one\ttwo", line + "epsilonzeta", longWord + " theta",
                                        std::string(255, 'x'), std::string(45, 'x')}));
    // The count is of the note's own lines that had to be wrapped, two here, and not of the five
    // lines that result.
    EXPECT_EQ(r.changes, (std::vector<std::string>{
                             "notes: 2 lines longer than a notes line are wrapped at 255 "
                             "characters"}));
}

} // namespace

namespace {

// A number takes the mask of the country on its own side. In the Thunderbird row both addresses
// are in the United States, so "555 0102" becomes "(   ) 555-0102" with the area code left open.
// The Google row has only a home address: its mobile gets the mask, but the work fax stays "555
// 0103" as it came. Where a file has both the parts of an address and its formatted text, the
// parts are used.
TEST(MappingRules, ThePeersCsvFilesAsTheyWriteThem) {
    store::Extras thunderbird;
    // Pager before mobile, since that is the order of Thunderbird's columns; Outlook has them the
    // other way round, and so has its list below. The first e-mail column fills the home address
    // and the second the business one, which leaves no e-mail for the extras here.
    thunderbird.phones = {{"(   ) 555-0104", {"pager"}}, {"(   ) 555-0100", {"cell"}}};
    thunderbird.webSites = {{"https://al.example", {"home"}}};
    thunderbird.title = "Buyer";
    thunderbird.orgUnit = "Sales";
    thunderbird.nickname = "Ally";
    store::Extras google;
    google.phones = {{"(   ) 555-0100", {"cell"}}};
    google.title = "Buyer";
    store::Extras outlook;
    outlook.phones = {{"(   ) 555-0100", {"cell"}}, {"(   ) 555-0105", {"pager"}}};
    // The third e-mail column finds both fields taken and says nothing of its kind, so it is left
    // over without a type.
    outlook.emails = {{"al@third.example", {}}};
    outlook.title = "Buyer";
    outlook.orgUnit = "Sales";
    outlook.poBox = "PO Box 12";
    // Written "6/2/2001" in the file, read with the month first. Birthdays arrive in yet other
    // forms: three columns 1970, 1 and 31 from Thunderbird, "1970-01-31" from Google, and both
    // must give 1/31/1970.
    outlook.anniversary = "2001-06-02";
    expectCases({
        {"Thunderbird",
         "First Name,Last Name,Display Name,Nickname,Primary Email,Secondary Email,Screen Name,"
         "Work Phone,Home Phone,Fax Number,Pager Number,Mobile Number,Home Address,"
         "Home Address 2,Home City,Home State,Home ZipCode,Home Country,Work Address,"
         "Work Address 2,Work City,Work State,Work ZipCode,Work Country,Job Title,Department,"
         "Organization,Web Page 1,Web Page 2,Birth Year,Birth Month,Birth Day,Custom 1,Notes,\r\n"
         "Al,Lee,Al Lee,Ally,al@example.com,al@home.example,,555 0102,555 0101,555 0103,"
         "555 0104,555 0100,5 Elm St,2b,Mesa,AZ,85201,United States,1 Acme Way,,Phoenix,AZ,"
         "85001,United States,Buyer,Sales,Acme,https://acme.example,https://al.example,1970,1,"
         "31,,Met at a fair,\r\n",
         lee({{fields::kHomeEmail, "al@example.com"},
              {fields::kBusEmail, "al@home.example"},
              {fields::kBusPhone, "(   ) 555-0102"},
              {fields::kHomePhone, "(   ) 555-0101"},
              {fields::kBusFax, "(   ) 555-0103"},
              {fields::kHomeAddress, "5 Elm St"},
              {fields::kApt, "2b"},
              {fields::kHomeCity, "Mesa"},
              {fields::kHomeState, "AZ"},
              {fields::kHomeZip, "85201"},
              {fields::kHomeCountry, "United States"},
              {fields::kBusAddress, "1 Acme Way"},
              {fields::kBusCity, "Phoenix"},
              {fields::kBusState, "AZ"},
              {fields::kBusZip, "85001"},
              {fields::kBusCountry, "United States"},
              {fields::kCompanyName, "Acme"},
              {fields::kBusWebSite, "https://acme.example"},
              {fields::kBirthday, "1/31/1970"}}),
         {},
         thunderbird},
        {"Google Contacts today",
         "First Name,Middle Name,Last Name,Organization Name,Organization Title,Labels,"
         "E-mail 1 - Label,E-mail 1 - Value,Phone 1 - Label,Phone 1 - Value,Phone 2 - Label,"
         "Phone 2 - Value,Address 1 - Label,Address 1 - Formatted,Address 1 - Street,"
         "Address 1 - City,Address 1 - Region,Address 1 - Postal Code,Address 1 - Country,"
         "Website 1 - Label,Website 1 - Value,Birthday,Notes\r\n"
         "Al,B.,Lee,Acme,Buyer,* myContacts ::: Golf,* Work,al@acme.example,Work Fax,555 0103,"
         "Mobile,555 0100,Home,\"5 Elm St\nMesa, AZ 85201\",5 Elm St,Mesa,AZ,85201,US,"
         "Work,https://acme.example,1970-01-31,Met at a fair\r\n",
         {{fields::kCaption, "Lee, Al B."},
          {fields::kLastName, "Lee"},
          {fields::kFirstName, "Al B."},
          {fields::kCompanyName, "Acme"},
          {fields::kBusEmail, "al@acme.example"},
          {fields::kBusFax, "555 0103"},
          {fields::kHomeAddress, "5 Elm St"},
          {fields::kHomeCity, "Mesa"},
          {fields::kHomeState, "AZ"},
          {fields::kHomeZip, "85201"},
          {fields::kHomeCountry, "United States"},
          {fields::kBusWebSite, "https://acme.example"},
          {fields::kBirthday, "1/31/1970"}},
         {},
         google},
        {"Outlook's \"Home Country\"",
         "First Name,Last Name,Home City,Home Country\r\nAl,Lee,Oslo,Norway\r\n",
         lee({{fields::kHomeCity, "Oslo"}, {fields::kHomeCountry, "Norway"}})},
        {"Outlook's columns for the extras",
         "First Name,Last Name,Home Phone,Mobile Phone,Pager,E-mail Address,E-mail 2 Address,"
         "E-mail 3 Address,Job Title,Department,Home Address PO Box,Anniversary,"
         "Home Country/Region\r\n"
         "Al,Lee,555 0101,555 0100,555 0105,al@example.com,al@work.example,al@third.example,"
         "Buyer,Sales,PO Box 12,6/2/2001,United States\r\n",
         lee({{fields::kHomePhone, "(   ) 555-0101"},
              {fields::kHomeEmail, "al@example.com"},
              {fields::kBusEmail, "al@work.example"},
              {fields::kHomeCountry, "United States"}}),
         {},
         outlook},
    });
}

} // namespace

namespace {

// Some peers put the whole address, line breaks included, into the second part of ADR, where an
// apartment belongs. It is taken apart only when the line with the city has a known shape, such as
// "Springfield, IL 62701", "50667 Köln" or "London SW1A 2AA"; a last line naming a country is
// taken off first. A true apartment like "2b" must stay where it is, while "5 Elm St" is too long
// for that field and becomes the street.
TEST(MappingRules, AnAddressWrittenWholeIsTakenApart) {
    store::Extras flat4;
    // The whole text keeps its line break, while the street field gets the lines joined by ", "
    // and then cut: 20 characters, 2 for the joint and 8 of "Somewhere" make the 30 it holds.
    flat4.wholeTexts = {{fields::kHomeAddress, "Flat 4, The Old Mill\nSomewhere far away"}};
    expectCases({
        {"American, as Gmail writes it",
         vcard("ADR;TYPE=HOME:;1 Main St\\nSpringfield\\, IL 62701\\nUSA;;;;;\r\n"),
         lee({{fields::kHomeAddress, "1 Main St"},
              {fields::kHomeCity, "Springfield"},
              {fields::kHomeState, "IL"},
              {fields::kHomeZip, "62701"},
              {fields::kHomeCountry, "United States"}})},
        {"European, the zip before the city",
         vcard("ADR;TYPE=WORK:;Industrieweg 1\\n50667 Köln\\nGermany;;;;;\r\n"),
         lee({{fields::kBusAddress, "Industrieweg 1"},
              {fields::kBusCity, "Köln"},
              {fields::kBusZip, "50667"},
              {fields::kBusCountry, "Germany"}})},
        {"Dutch zip, no country", vcard("ADR;TYPE=HOME:;Damrak 1\\n1012 AB Amsterdam;;;;;\r\n"),
         lee({{fields::kHomeAddress, "Damrak 1"},
              {fields::kHomeCity, "Amsterdam"},
              {fields::kHomeZip, "1012 AB"}})},
        {"British", vcard("ADR;TYPE=HOME:;10 Downing St\\nLondon SW1A 2AA\\nUK;;;;;\r\n"),
         lee({{fields::kHomeAddress, "10 Downing St"},
              {fields::kHomeCity, "London"},
              {fields::kHomeZip, "SW1A 2AA"},
              {fields::kHomeCountry, "United Kingdom"}})},
        {"any other form keeps its whole text in the street, and says so",
         vcard("ADR;TYPE=HOME:;Flat 4\\, The Old Mill\\nSomewhere far away;;;;;\r\n"),
         lee({{fields::kHomeAddress, "Flat 4, The Old Mill, Somewher"}}),
         {"home address: \"Flat 4, The Old Mill\nSomewhere far away\" cut to 30 characters, "
          "\"Flat 4, The Old Mill, Somewher\"; its whole text is kept"},
         flat4},
        {"one line too long for the apartment goes to the street",
         vcard("ADR;TYPE=HOME:;5 Elm St;;;;;\r\n"), lee({{fields::kHomeAddress, "5 Elm St"}})},
        {"a short apartment stays one", vcard("ADR;TYPE=HOME:;2b;5 Elm St;Mesa;;;\r\n"),
         lee({{fields::kApt, "2b"},
              {fields::kHomeAddress, "5 Elm St"},
              {fields::kHomeCity, "Mesa"}})},
        {"Google's CSV with only the formatted address",
         "First Name,Last Name,Address 1 - Label,Address 1 - Formatted\r\n"
         "Al,Lee,Home,\"1 Main St\nSpringfield, IL 62701\"\r\n",
         lee({{fields::kHomeAddress, "1 Main St"},
              {fields::kHomeCity, "Springfield"},
              {fields::kHomeState, "IL"},
              {fields::kHomeZip, "62701"}})},
    });
}

} // namespace

namespace {

// Names in several languages and codes of two or three letters, in either case, all lead to one
// stored English name. That name matters beyond the address, because phone masks are chosen by
// country. A name that is not known, like Atlantis, is stored as given and not dropped.
TEST(MappingRules, CountriesInTheirLanguagesAndByTheirCodes) {
    struct Row {
        const char* given;
        const char* stored;
    };
    const Row rows[] = {
        {"Dänemark", "Denmark"},
        {"Deutschland", "Germany"},
        {"DEU", "Germany"},
        {"dk", "Denmark"},
        {"Allemagne", "Germany"},
        {"Paesi Bassi", "Netherlands"},
        {"Storbritannia", "United Kingdom"},
        {"Estados Unidos", "United States"},
        {"Suisse", "Switzerland"},
        {"Schweiz", "Switzerland"},
        {"Svizzera", "Switzerland"},
        {"CHE", "Switzerland"},
        {"Irland", "Ireland"},
        {"Atlantis", "Atlantis"},
    };
    for (const Row& r : rows) {
        // The rows share one check, so the given name is needed in the message to tell which of
        // them failed.
        SCOPED_TRACE(r.given);
        const auto record =
            recordOf(vcard(("ADR;TYPE=HOME:;;;Town;;;" + std::string(r.given) + "\r\n").c_str()))
                .record;
        EXPECT_EQ(itest::text(record, fields::kHomeCountry), r.stored);
    }
}

} // namespace

namespace {

// A card as written, its folded lines joined.
std::string exported(const ContactRecord& r, const store::Extras* x, std::string_view uid,
                     interchange::VCardVersion version) {
    // A null x stands for a contact without extras, and an empty uid for one without a UID.
    interchange::OutCard card;
    interchange::cardFromRecord(r, "", itest::categoryNames(), version, card, x, uid);
    std::string out;
    interchange::writeVCard(card, version, out);
    // The writer folds long lines with a CRLF and a blank. They are joined again so that the tests
    // can look for a complete line such as the photo's, wherever the fold would have fallen.
    return QString::fromStdString(out).remove(QStringLiteral("\r\n ")).toStdString();
}

// For a peer's card, a lone home URL and an untyped e-mail would move into the free fields of the
// record. A card written by this program must not be read that way: here both fields are empty,
// and the address and the site still have to come back as extras, or the record would change with
// each export and import.
TEST(MappingExport, TheExtrasTravelInBothVCardVersionsAndReadBack) {
    ContactRecord r = itest::makeRecord({{fields::kCaption, "Lee, Al"},
                                         {fields::kLastName, "Lee"},
                                         {fields::kFirstName, "Al"},
                                         {fields::kHomeAddress, "5 Elm St"},
                                         {fields::kHomeCountry, "United States"},
                                         {fields::kCompanyName, "Acme"}});
    // Both flags are part of the bytes compared at the end, so they have to come back as 1.
    r.WhitePages = r.YellowPages = 1;
    store::Extras x;
    // Held in the mask of the home country without its code. The export adds the +1 from United
    // States, and reading back must take it off again to arrive at the same text.
    x.phones = {{"(602) 555-0100", {"cell"}}, {"(602) 555-0111", {"home", "fax"}}};
    x.emails = {{"al@third.example", {}}};
    x.webSites = {{"https://al.example", {"home"}}};
    x.imAddresses = {{"xmpp:al@example.com", {"home"}}};
    x.title = "Buyer";
    x.role = "Lead";
    x.orgUnit = "Sales";
    x.nickname = "Ally";
    x.anniversary = "2001-06-02";
    x.poBox = "PO Box 12";
    x.photo = kPhoto;
    x.photoMediaType = "image/png";
    x.keptProperties = {"GEO:33.4;-112.0"};
    const std::string uid = "urn:uuid:0b7f5a1e-3c1d-4d7e-9f55-2a1d2c3b4e5f";
    const std::string photo64 = QByteArray::fromStdString(kPhoto).toBase64().toStdString();
    // Spelled as 3.0 writes them; the loop below turns them into the 4.0 spelling.
    const std::vector<std::string> common = {"EMAIL;TYPE=INTERNET:al@third.example",
                                             "URL;TYPE=HOME:https://al.example",
                                             "IMPP;TYPE=HOME:xmpp:al@example.com",
                                             "TITLE:Buyer",
                                             "ROLE:Lead",
                                             "ORG:Acme;Sales",
                                             "NICKNAME:Ally",
                                             "ADR;TYPE=HOME:PO Box 12;;5 Elm St;;;;United States",
                                             "UID:" + uid,
                                             "GEO:33.4;-112.0"};
    struct Version {
        interchange::VCardVersion version;
        std::vector<std::string> lines;
    };
    // Lines whose form differs by more than the case of a type: 4.0 writes a phone as a tel: URI,
    // a date without hyphens and a photo as a data: URI, where 3.0 uses plain text, an X- property
    // and an encoding parameter.
    const Version versions[] = {
        {interchange::VCardVersion::V30,
         {"TEL;TYPE=CELL:+1 (602) 555-0100", "TEL;TYPE=HOME,FAX:+1 (602) 555-0111",
          "X-ANNIVERSARY:2001-06-02", "PHOTO;TYPE=PNG;ENCODING=b:" + photo64}},
        {interchange::VCardVersion::V40,
         {"TEL;VALUE=uri;TYPE=cell:tel:+1-602-555-0100", "ANNIVERSARY:20010602",
          "PHOTO;VALUE=uri:data:image/png;base64," + photo64}},
    };
    for (const Version& v : versions) {
        const std::string out = exported(r, &x, uid, v.version);
        std::vector<std::string> lines = v.lines;
        for (std::string line : common) {
            if (v.version == interchange::VCardVersion::V40) // 4.0 writes its types in lower case
                line = QString::fromStdString(line)
                           .replace(QStringLiteral(";TYPE=INTERNET:"), QStringLiteral(":"))
                           .replace(QStringLiteral("TYPE=HOME"), QStringLiteral("TYPE=home"))
                           .toStdString();
            lines.push_back(line);
        }
        // The CRLF on both sides makes the search match complete lines only; a property with one
        // more parameter or a longer value would not pass.
        for (const std::string& line : lines)
            EXPECT_NE(out.find("\r\n" + line + "\r\n"), std::string::npos) << line << "\n" << out;
        // The strictest check: the record must be equal byte for byte, with the extras and the UID
        // unchanged and not a single change reported.
        const interchange::RecordResult back = recordOf(QByteArray::fromStdString(out));
        EXPECT_EQ(testing_support::bytesOf(back.record), testing_support::bytesOf(r));
        itest::expectExtras(back.extras, x);
        EXPECT_EQ(back.uid, uid);
        EXPECT_TRUE(back.changes.empty());
    }
    // Without extras the card is the record's alone.
    EXPECT_EQ(exported(r, nullptr, {}, interchange::VCardVersion::V30).find("TITLE"),
              std::string::npos);
}

// The extras keep the whole text for as long as they exist, so the export has to decide each time
// whether it still belongs to the field. It does when the field holds exactly what the import left
// there: the first 25 characters for the city, nothing at all for the birthday.
TEST(MappingExport, AFieldStillHoldingItsCutExportsItsWholeText) {
    const std::string city = "Llanfairpwllgwyngyllgogerychwyrndrobwll";
    ContactRecord r = itest::makeRecord(
        {{fields::kCaption, "Lee, Al"}, {fields::kHomeCity, "Llanfairpwllgwyngyllgoger"}});
    store::Extras x;
    x.wholeTexts = {{fields::kHomeCity, city}, {fields::kBirthday, "--0315"}};
    const auto v30 = interchange::VCardVersion::V30;
    std::string out = exported(r, &x, {}, v30);
    EXPECT_NE(out.find(";" + city + ";"), std::string::npos) << out;
    EXPECT_NE(out.find("\r\nBDAY:--0315\r\n"), std::string::npos) << out;
    // Changed by the user since: the field's own text, and its own date.
    fields::setText(r, fields::kFields[fields::kHomeCity], "Cardiff");
    // A real date now stands where the import left none, so "--0315" is out of date. The extras
    // passed to the second export are the same as before; only the record has changed.
    r.Birthday = rtl::encodeDate(1970, 3, 15);
    out = exported(r, &x, {}, v30);
    EXPECT_EQ(out.find(city), std::string::npos) << out;
    EXPECT_NE(out.find(";Cardiff;"), std::string::npos) << out;
    EXPECT_NE(out.find("\r\nBDAY:1970-03-15\r\n"), std::string::npos) << out;
}

// A phone's own vCard 2.1 export, as a new user brings it.
TEST(MappingExport, APhonesVCard21ImportsWholeAndExportsAs30) {
    // The length is given because the bytes contain NULs, at which a plain C string would end. The
    // 12 bytes make 16 base64 characters without padding, split into two lines of 8 below.
    const std::string jpeg("\xFF\xD8\xFF\xE0\0\x10JFIF\0\x01", 12);
    const std::string b64 = QByteArray::fromStdString(jpeg).toBase64().toStdString();
    // In 2.1 the types stand bare, without TYPE=, and the photo's format is just one more such
    // word. FN says "Al Lee", yet the contact name expected is "Lee, Al", built from N.
    const QByteArray card = QByteArray::fromStdString(
        "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Lee;Al;;;\r\nFN:Al Lee\r\n"
        "TEL;CELL;PREF:+1 602 555 0100\r\nTEL;HOME:+1 602 555 0101\r\n"
        "TEL;WORK:+1 602 555 0102\r\nTITLE:Buyer\r\nPHOTO;ENCODING=BASE64;JPEG:" +
        b64.substr(0, 8) + "\r\n " + b64.substr(8) + "\r\n\r\nEND:VCARD\r\n");
    const interchange::RecordResult r = recordOf(card);
    // The card has no address and so no country: the numbers are stored as they came, with the +1
    // and the blanks.
    itest::expectFields(r.record, lee({{fields::kHomePhone, "+1 602 555 0101"},
                                       {fields::kBusPhone, "+1 602 555 0102"}}));
    store::Extras x;
    x.phones = {{"+1 602 555 0100", {"cell", "pref"}}};
    x.title = "Buyer";
    x.photo = jpeg;
    x.photoMediaType = "image/jpeg";
    itest::expectExtras(r.extras, x);
    EXPECT_TRUE(r.changes.empty());
    // The import's own result is exported, so the types and the photo read from 2.1 have to
    // survive being written in another version: CELL and PREF under one TYPE, JPEG as a type and
    // the encoding as "b".
    const std::string out = exported(r.record, &r.extras, {}, interchange::VCardVersion::V30);
    for (const std::string& line :
         std::vector<std::string>{"TEL;TYPE=CELL,PREF:+1 602 555 0100", "TITLE:Buyer",
                                  "PHOTO;TYPE=JPEG;ENCODING=b:" + b64})
        EXPECT_NE(out.find("\r\n" + line + "\r\n"), std::string::npos) << line << "\n" << out;
}

} // namespace
