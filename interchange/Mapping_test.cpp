// The mapping's rules, one small card or CSV file a case, each with the
// fields it must yield and what the import's summary says about it.

#include "interchange/TestRecords_test.h"

namespace {

using itest::Fields;

struct RuleCase {
    const char* rule;
    QByteArray text; // a vCard or a CSV file with its header
    Fields fields;
    std::vector<std::string> changes = {};
};

interchange::RecordResult recordOf(const QByteArray& text) {
    interchange::Card card;
    if (interchange::looksLikeVCard(text)) {
        const interchange::VCardFile file = interchange::readVCards(text);
        EXPECT_EQ(file.cards.size(), 1u);
        if (!file.cards.empty())
            card = file.cards[0];
    } else {
        const interchange::CsvFile csv = interchange::readCsv(text);
        EXPECT_TRUE(interchange::isContactHeader(csv.header));
        EXPECT_EQ(csv.rows.size(), 1u);
        if (!csv.rows.empty())
            card = interchange::cardFromCsvRow(csv.header, csv.rows[0].fields, csv.rows[0].line);
    }
    auto result =
        interchange::recordFromContact(interchange::contactFromCard(card), itest::categoryNames());
    EXPECT_TRUE(result);
    return result ? *result : interchange::RecordResult{};
}

void expectCases(const std::vector<RuleCase>& cases) {
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.rule);
        const interchange::RecordResult r = recordOf(c.text);
        itest::expectFields(r.record, c.fields);
        EXPECT_EQ(r.changes, c.changes);
    }
}

QByteArray vcard(const char* body) {
    return QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Al;;;\r\n") + body + "END:VCARD\r\n";
}

const Fields kLee = {
    {fields::kCaption, "Lee, Al"}, {fields::kLastName, "Lee"}, {fields::kFirstName, "Al"}};

Fields lee(const Fields& more) {
    Fields f = kLee;
    f.insert(more.begin(), more.end());
    return f;
}

TEST(MappingRules, PhonesAndFaxesGoByTheirTypes) {
    expectCases({
        {"a work fax is the business fax, a home fax is named",
         vcard("TEL;TYPE=HOME,FAX:555 0001\r\nTEL;TYPE=WORK,FAX:555 0002\r\n"),
         lee({{fields::kBusFax, "555 0002"}}),
         {"a home fax \"555 0001\" not kept: no field for it"}},
        {"a fax of neither kind is the business fax", vcard("TEL;TYPE=FAX:555 0003\r\n"),
         lee({{fields::kBusFax, "555 0003"}})},
        {"a mobile beside typed home and work numbers is named, never a landline",
         vcard("TEL;TYPE=CELL:555 0100\r\nTEL;TYPE=HOME:555 0101\r\nTEL;TYPE=WORK:555 0102\r\n"),
         lee({{fields::kHomePhone, "555 0101"}, {fields::kBusPhone, "555 0102"}}),
         {"a mobile phone \"555 0100\" not kept: no field for it"}},
        {"a mobile and a work number: the mobile takes the free home phone, and it is said",
         vcard("TEL;TYPE=CELL:555 0200\r\nTEL;TYPE=WORK:555 0201\r\n"),
         lee({{fields::kHomePhone, "555 0200"}, {fields::kBusPhone, "555 0201"}}),
         {"the mobile phone \"555 0200\" stored as the home phone"}},
        {"a work mobile beside a work number is named",
         vcard("TEL;TYPE=WORK:555 0301\r\nTEL;TYPE=WORK,CELL:555 0300\r\n"),
         lee({{fields::kBusPhone, "555 0301"}}),
         {"a mobile phone \"555 0300\" not kept: no field for it"}},
        {"a pager is no phone of the record's",
         vcard("TEL;TYPE=PAGER:555 0400\r\n"),
         kLee,
         {"a pager \"555 0400\" not kept: no field for it"}},
        {"numbers of no type fill the free fields before a mobile",
         vcard("TEL;TYPE=CELL:555 0500\r\nTEL:555 0501\r\nTEL:555 0502\r\n"),
         lee({{fields::kHomePhone, "555 0501"}, {fields::kBusPhone, "555 0502"}}),
         {"a mobile phone \"555 0500\" not kept: no field for it"}},
    });
}

TEST(MappingRules, WhatTheRecordHasNoFieldForIsNamed) {
    expectCases({
        {"a phone's card",
         vcard("NICKNAME:Ally\r\nTITLE:Buyer\r\nORG:Acme;Sales\r\nX-ANNIVERSARY:2001-06-02\r\n"
               "IMPP:xmpp:al@example.com\r\nPHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQ\r\n"),
         lee({{fields::kCompanyName, "Acme"}}),
         {"the nickname \"Ally\" not kept: no field for it",
          "the title \"Buyer\" not kept: no field for it",
          "the department \"Sales\" not kept: no field for it",
          "the anniversary \"2001-06-02\" not kept: no field for it",
          "an IM address \"xmpp:al@example.com\" not kept: no field for it",
          "the photo not kept: no field for it"}},
    });
}

TEST(MappingRules, TheBusinessWebSiteIsTheWorkUrl) {
    expectCases({
        {"a work URL after another",
         vcard("URL;TYPE=HOME:https://al.example\r\nURL;TYPE=WORK:https://acme.example\r\n"),
         lee({{fields::kBusWebSite, "https://acme.example"}}),
         {"another web site \"https://al.example\" not kept: no field for it"}},
        {"a URL of no type before a home one",
         vcard("URL;TYPE=HOME:https://al.example\r\nURL:https://blog.example\r\n"),
         lee({{fields::kBusWebSite, "https://blog.example"}}),
         {"another web site \"https://al.example\" not kept: no field for it"}},
        {"a home URL alone is kept", vcard("URL;TYPE=HOME:https://al.example\r\n"),
         lee({{fields::kBusWebSite, "https://al.example"}})},
    });
}

} // namespace

namespace {

// Empty values are not written: a mask left unfilled is no phone, an address
// of blanks no address, and a CSV group without its value has no type either.
TEST(MappingRules, EmptyValuesAreNotExported) {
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
    for (auto version : {interchange::VCardVersion::V30, interchange::VCardVersion::V40}) {
        interchange::cardFromRecord(r, "", itest::categoryNames(), version, card);
        std::string out;
        interchange::writeVCard(card, version, out);
        EXPECT_EQ(out.find("ADR"), std::string::npos) << out;
        EXPECT_EQ(out.find("("), std::string::npos) << out;
        EXPECT_NE(out.find(":ext. 12\r\n"), std::string::npos) << out; // the extension still goes
    }
    interchange::cardFromRecord(r, "", itest::categoryNames(), interchange::VCardVersion::V30,
                                card);
    for (auto layout : {interchange::CsvLayout::Google, interchange::CsvLayout::Outlook}) {
        std::string row;
        interchange::appendCsvRow(card, layout, row);
        EXPECT_EQ(row.find("("), std::string::npos) << row;
        EXPECT_EQ(row.find("Home"), std::string::npos) << row;
        EXPECT_EQ(row.find("Fax"), std::string::npos) << row;
    }
}

} // namespace

namespace {

TEST(MappingRules, AnAccountsOwnGroupsArePassedOverSilently) {
    expectCases({
        {"vCard categories",
         vcard("CATEGORIES:My Contacts,Starred in Android,Golf,System Group: Friends\r\n"), kLee},
        {"Google's labels",
         "First Name,Last Name,Labels\r\nAl,Lee,* myContacts ::: * starred ::: Golf ::: Chess\r\n",
         kLee,
         {"category \"Chess\" not kept: no category has that name"}},
    });
    const auto r = recordOf(vcard("CATEGORIES:My Contacts,golf\r\n")).record;
    EXPECT_TRUE(r.inCategory(3)); // the user's "Golf"
}

} // namespace

namespace {

TEST(MappingRules, NotesKeepTheirTabsAndLongLinesWrapAtABlank) {
    const std::string words = "alpha beta gamma delta "; // 23 characters
    std::string line;
    while (line.size() + words.size() <= 250)
        line += words;                                         // 230 characters
    const std::string longWord = "eta" + std::string(13, 'a'); // at 243 to 258
    const std::string longLine = line + "epsilonzeta " + longWord + " theta";
    const std::string hugeWord(300, 'x');
    const QByteArray card =
        vcard(("NOTE:one\ttwo\\n" + longLine + "\\n" + hugeWord + "\r\n").c_str());
    const interchange::RecordResult r = recordOf(card);
    EXPECT_EQ(r.notes,
              (std::vector<std::string>{"one\ttwo", line + "epsilonzeta", longWord + " theta",
                                        std::string(255, 'x'), std::string(45, 'x')}));
    EXPECT_EQ(r.changes, (std::vector<std::string>{
                             "notes: 2 lines longer than a notes line are wrapped at 255 "
                             "characters"}));
}

} // namespace

namespace {

TEST(MappingRules, ThePeersCsvFilesAsTheyWriteThem) {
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
         {"the nickname \"Ally\" not kept: no field for it",
          "a pager \"555 0104\" not kept: no field for it",
          "the title \"Buyer\" not kept: no field for it",
          "the department \"Sales\" not kept: no field for it",
          "a mobile phone \"555 0100\" not kept: no field for it",
          "another web site \"https://al.example\" not kept: no field for it"}},
        {"Google Contacts today",
         "First Name,Middle Name,Last Name,Organization Name,Organization Title,Labels,"
         "E-mail 1 - Label,E-mail 1 - Value,Phone 1 - Label,Phone 1 - Value,Phone 2 - Label,"
         "Phone 2 - Value,Address 1 - Label,Address 1 - Formatted,Address 1 - Street,"
         "Address 1 - City,Address 1 - Region,Address 1 - Postal Code,Address 1 - Country,"
         "Website 1 - Label,Website 1 - Value,Birthday,Notes\r\n"
         "Al,B.,Lee,Acme,,* myContacts ::: Golf,* Work,al@acme.example,Work Fax,555 0103,"
         "Mobile,555 0100,Home,\"5 Elm St\nMesa, AZ 85201\",5 Elm St,Mesa,AZ,85201,US,"
         "Work,https://acme.example,1970-01-31,Met at a fair\r\n",
         {{fields::kCaption, "Lee, Al B."},
          {fields::kLastName, "Lee"},
          {fields::kFirstName, "Al B."},
          {fields::kCompanyName, "Acme"},
          {fields::kBusEmail, "al@acme.example"},
          {fields::kBusFax, "555 0103"},
          {fields::kHomePhone, "(   ) 555-0100"},
          {fields::kHomeAddress, "5 Elm St"},
          {fields::kHomeCity, "Mesa"},
          {fields::kHomeState, "AZ"},
          {fields::kHomeZip, "85201"},
          {fields::kHomeCountry, "United States"},
          {fields::kBusWebSite, "https://acme.example"},
          {fields::kBirthday, "1/31/1970"}},
         {"the mobile phone \"555 0100\" stored as the home phone"}},
        {"Outlook's \"Home Country\"",
         "First Name,Last Name,Home City,Home Country\r\nAl,Lee,Oslo,Norway\r\n",
         lee({{fields::kHomeCity, "Oslo"}, {fields::kHomeCountry, "Norway"}})},
    });
}

} // namespace

namespace {

TEST(MappingRules, AnAddressWrittenWholeIsTakenApart) {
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
          "\"Flat 4, The Old Mill, Somewher\""}},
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
        SCOPED_TRACE(r.given);
        const auto record =
            recordOf(vcard(("ADR;TYPE=HOME:;;;Town;;;" + std::string(r.given) + "\r\n").c_str()))
                .record;
        EXPECT_EQ(itest::text(record, fields::kHomeCountry), r.stored);
    }
}

} // namespace
