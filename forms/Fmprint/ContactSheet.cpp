#include "forms/Fmprint/ContactSheet.h"

#include "platform/ansi/Ansi.h"
#include "platform/clock/Clock.h"
#include "platform/i18n/Translate.h"
#include "platform/intl/DateFormat.h"

#include <algorithm>
#include <utility>

namespace printing {

namespace {

using printer::TPrinter;

constexpr int kTitleX = 10;
constexpr int kRightMargin = 40;
constexpr size_t kMaxLine = 255;
constexpr const char* kUnnamed = "User Defined";

// The sheet's texts in the user's language, in the printer's Windows ANSI.
std::string ansiText(const char* source) {
    return ansi::fromUtf8(i18n::translate("printing", source));
}

class Sheet {
public:
    Sheet(TPrinter& printer, const ContactSheetInput& input) : p_(printer), in_(input) {}

    void print() {
        Y = 0;
        PH = p_.PageHeight();
        PW = p_.PageWidth();
        title();
        p_.Font.Size = 10;
        TH = p_.TextHeight("Test");
        const int linesPerPage = TH > 0 ? PH / TH : 0;
        // The first line stands at top(): a page that cannot show it whole
        // would print the title alone.
        if (linesPerPage <= 0 || 2 * (PH / linesPerPage) + TH > PH)
            throw printer::EPrinterError(i18n::arg(
                i18n::translate("printing", "The printable area of the printer \"%1\" is too "
                                            "short for one line of the contact sheet; nothing "
                                            "was printed"),
                {p_.PrinterName()}));
        LH = PH / linesPerPage;
        const int W = p_.TextWidth(ansiText(I18N_NOOP("printing", "Personal Information:")));
        LX1 = PW / 4 - W;
        // The labels end at PW / 4: on a narrower page they would begin left
        // of the paper.
        if (LX1 < 0)
            throw printer::EPrinterError(i18n::arg(
                i18n::translate("printing", "The printable area of the printer \"%1\" is too "
                                            "narrow for the columns of the contact sheet; "
                                            "nothing was printed"),
                {p_.PrinterName()}));
        VX1 = PW / 4 + 10;
        LX2 = PW / 2 + 10;
        VX2 = PW / 2 + W;

        const fields::FieldTexts& t = in_.texts;
        line(2, I18N_NOOP("printing", "Personal Information:"));
        line(2, I18N_NOOP("printing", "First Name:"), t[fields::kFirstName].bytes(),
             I18N_NOOP("printing", "Last Name:"), t[fields::kLastName].bytes());
        line(1, I18N_NOOP("printing", "Home Address:"), t[fields::kHomeAddress].bytes(),
             I18N_NOOP("printing", "Apartment:"), t[fields::kApt].bytes());
        line(1, I18N_NOOP("printing", "City:"), t[fields::kHomeCity].bytes(),
             I18N_NOOP("printing", "State:"), t[fields::kHomeState].bytes());
        line(1, I18N_NOOP("printing", "Zip Code:"), t[fields::kHomeZip].bytes(),
             I18N_NOOP("printing", "Country:"), t[fields::kHomeCountry].bytes());
        line(1, I18N_NOOP("printing", "Phone:"), t[fields::kHomePhone].bytes(),
             I18N_NOOP("printing", "Email:"), t[fields::kHomeEmail].bytes());
        line(1, I18N_NOOP("printing", "Relation:"), t[fields::kRelation].bytes(),
             I18N_NOOP("printing", "Birthday:"), t[fields::kBirthday].bytes());
        line(2, I18N_NOOP("printing", "Business Information:"));
        line(2, I18N_NOOP("printing", "Company Name:"), t[fields::kCompanyName].bytes());
        line(1, I18N_NOOP("printing", "Address:"), t[fields::kBusAddress].bytes(),
             I18N_NOOP("printing", "Suite:"), t[fields::kBusSuite].bytes());
        line(1, I18N_NOOP("printing", "City:"), t[fields::kBusCity].bytes(),
             I18N_NOOP("printing", "State:"), t[fields::kBusState].bytes());
        line(1, I18N_NOOP("printing", "Zip Code:"), t[fields::kBusZip].bytes(),
             I18N_NOOP("printing", "Country:"), t[fields::kBusCountry].bytes());
        line(1, I18N_NOOP("printing", "Phone:"), t[fields::kBusPhone].bytes(),
             I18N_NOOP("printing", "Extension:"), t[fields::kBusPhoneExt].bytes());
        line(1, I18N_NOOP("printing", "Fax:"), t[fields::kBusFax].bytes(),
             I18N_NOOP("printing", "Email:"), t[fields::kBusEmail].bytes());
        line(1, I18N_NOOP("printing", "Web-Site:"), t[fields::kBusWebSite].bytes(),
             I18N_NOOP("printing", "Last Contact:"), t[fields::kLastContactDate].bytes());
        line(2, I18N_NOOP("printing", "Notes:"));
        Y += LH;
        for (const std::string& note : in_.NotesLines) {
            place(0);
            p_.TextOut(LX1, Y, note.substr(0, kMaxLine));
            Y += LH;
        }

        // The category block stays together: its nine lines below
        // I18N_NOOP("printing", "Categories:") go on the next page when they would not all fit.
        if (Y + 2 * LH + 9 * LH + TH > PH && Y > top())
            newPage();
        line(2, I18N_NOOP("printing", "Categories:"));
        line(2, I18N_NOOP("printing", "White Pages:"), yesNo(in_.WhitePages),
             I18N_NOOP("printing", "Yellow Pages:"), yesNo(in_.YellowPages));
        line(2, I18N_NOOP("printing", "All Categories:"), yesNo(true));
        for (int k = 0; k < 10; k += 2) {
            place(1);
            category(LX1, VX1, in_.Categories[k]);
            category(LX2, VX2, in_.Categories[k + 1]);
        }
        extras();
    }

private:
    static std::string yesNo(bool b) {
        return ansiText(b ? I18N_NOOP("printing", "Yes") : I18N_NOOP("printing", "No"));
    }

    // The first line of a page stands two lines below its title.
    int top() const { return 2 * LH; }

    void title() {
        p_.Font.Size = 14;
        p_.Font.Name = "Arial";
        p_.TextOut(kTitleX, 0,
                   i18n::arg(ansiText(I18N_NOOP("printing", "Contact Information for %1 as of %2")),
                             {in_.texts[fields::kCaption].bytes(),
                              intl::formatShortDate(orvclock::now())}));
        const std::string page = i18n::arg(ansiText(I18N_NOOP("printing", "Page - %1")),
                                           {std::to_string(p_.PageNumber())});
        p_.TextOut(PW - kRightMargin - p_.TextWidth(page), 0, page);
    }

    void newPage() {
        p_.NewPage();
        title();
        p_.Font.Size = 10;
        Y = top() - 2 * LH; // the next line's own advance brings it to the top
    }

    // Moves down by advance lines; a line that would not show whole on this
    // page starts the next one instead.
    void place(int advance) {
        Y += advance * LH;
        if (Y + TH > PH && Y > top()) {
            newPage();
            Y = top();
        }
    }

    // The labels are named with I18N_NOOP("printing", ...).
    void line(int advance, const char* label1, const std::string& value1 = {},
              const char* label2 = nullptr, const std::string& value2 = {}) {
        place(advance);
        p_.TextOut(LX1, Y, ansiText(label1));
        if (!value1.empty())
            p_.TextOut(VX1, Y, value1);
        if (label2) {
            p_.TextOut(LX2, Y, ansiText(label2));
            if (!value2.empty())
                p_.TextOut(VX2, Y, value2);
        }
    }

    // After the designed lines, one line each: the mobile, the other phones,
    // the e-mail addresses; nothing when the contact has none of them.
    void extras() {
        const store::Extras& x = in_.Extras;
        const store::TypedValue* mobile = store::mobileOf(x);
        int advance = 2;
        const auto extraLine = [&](const std::string& label, const std::string& utf8) {
            place(std::exchange(advance, 1));
            p_.TextOut(LX1, Y, label);
            // A label longer than the designed ones pushes its value right.
            p_.TextOut(std::max(VX1, LX1 + p_.TextWidth(label) + 10), Y,
                       ansi::fromUtf8(utf8).substr(0, kMaxLine));
        };
        if (mobile && !mobile->value.empty())
            extraLine(ansiText(I18N_NOOP("printing", "Mobile Phone:")), mobile->value);
        for (const store::TypedValue& phone : x.phones)
            if (&phone != mobile && !phone.value.empty())
                extraLine(typedLabel(I18N_NOOP("printing", "Phone:"),
                                     I18N_NOOP("printing", "Phone (%1):"), phone.types),
                          phone.value);
        for (const store::TypedValue& email : x.emails)
            if (!email.value.empty())
                extraLine(typedLabel(I18N_NOOP("printing", "E-mail:"),
                                     I18N_NOOP("printing", "E-mail (%1):"), email.types),
                          email.value);
    }

    // "Phone (work, fax):": the label with the value's types named as the
    // editor's "More" page names them, in the user's language, or plain
    // without types. A type of no known name is shown as it came.
    static std::string typedLabel(const char* plain, const char* withTypes,
                                  const std::vector<std::string>& types) {
        std::string names;
        for (const std::string& type : types)
            if (!type.empty())
                names += (names.empty() ? "" : ", ") + ansi::fromUtf8(store::typeName(type));
        return names.empty() ? ansiText(plain) : i18n::arg(ansiText(withTypes), {names});
    }

    void category(int labelX, int flagX, const ContactSheetInput::Category& c) {
        // An unnamed category leaves its place empty: the lines never move up.
        if (c.caption == kUnnamed)
            return;
        p_.TextOut(labelX, Y, c.caption);
        p_.TextOut(flagX, Y, yesNo(c.checked));
    }

    TPrinter& p_;
    const ContactSheetInput& in_;
    int PH = 0, PW = 0, TH = 0, LH = 0, Y = 0;
    int LX1 = 0, VX1 = 0, LX2 = 0, VX2 = 0;
};

} // namespace

ContactSheetInput sheetInput(const fields::FieldTexts& t,
                             const std::array<std::string, 10>& categoryCaptions,
                             std::vector<std::string> notesLines, store::Extras extras) {
    ContactSheetInput in;
    in.texts = t;
    in.WhitePages = t.checked[fields::firstCheck(fields::kWhitePages)];
    in.YellowPages = t.checked[fields::firstCheck(fields::kYellowPages)];
    for (size_t k = 0; k < 10; ++k)
        in.Categories[k] = {categoryCaptions[k],
                            t.checked[fields::firstCheck(fields::kCategories) + k]};
    in.NotesLines = std::move(notesLines);
    in.Extras = std::move(extras);
    return in;
}

void printContactSheetJob(TPrinter& printer, const ContactSheetInput& input) {
    printer.BeginDoc();
    try {
        Sheet(printer, input).print();
        printer.EndDoc();
    } catch (...) {
        printer.Abort();
        throw;
    }
}

void printContactSheet(printer::TPrintDialog& dialog, TPrinter& printer,
                       const ContactSheetInput& input) {
    if (!dialog.Execute())
        return;
    for (int copy = 0; copy < dialog.Copies; ++copy)
        printContactSheetJob(printer, input);
}

} // namespace printing
