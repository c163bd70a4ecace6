#include "forms/Fmprint/PhoneList.h"

#include "platform/ansi/Ansi.h"
#include "platform/i18n/Translate.h"
#include "platform/intl/Intl.h"
#include "platform/rtl/SysUtils.h"
#include "store/ListLine.h"

namespace printing {

namespace {

using printer::TPrinter;

constexpr int kTitleX = 50;
constexpr int kNameX = 100;
constexpr int kRightMargin = 40;
constexpr int kBottomReserve = 230;

// The layout of a job, recomputed by every page heading.
struct Layout {
    int PH = 0;
    int PW = 0;
    int Y = 0;
    int LinesPerPage = 0;
    int LH = 0;
    int NameX = kNameX;
    int CompanyX = 0;
    int HomePhoneX = 0;
    int BusPhoneX = 0;
    int ExtX = 0;
};

// The report's texts in the user's language, in the printer's Windows ANSI;
// source is named with I18N_NOOP("printing", ...).
std::string ansiText(const char* source) {
    return ansi::fromUtf8(i18n::translate("printing", source));
}

void PrintPhoneTitle(TPrinter& printer, Layout& l, const std::string& categoryTitle) {
    l.Y = 0;
    l.NameX = kNameX;
    l.PH = printer.PageHeight();
    l.PW = printer.PageWidth();
    printer.Font.Size = 14;
    printer.Font.Name = "Arial";
    printer.TextOut(
        kTitleX, l.Y,
        i18n::arg(ansiText(I18N_NOOP("printing", "Contact Phone List - %1")), {categoryTitle}));
    const std::string page = i18n::arg(ansiText(I18N_NOOP("printing", "Page - %1")),
                                       {std::to_string(printer.PageNumber())});
    printer.TextOut(l.PW - kRightMargin - printer.TextWidth(page), l.Y, page);
    printer.Font.Size = 10;

    const int TH = printer.TextHeight("Test");
    const auto tooShort = [&] {
        return printer::EPrinterError(
            i18n::arg(i18n::translate("printing", "The printable area of the printer \"%1\" is too "
                                                  "short for one line of the phone list; nothing "
                                                  "was printed"),
                      {printer.PrinterName()}));
    };
    l.LinesPerPage = TH > 0 ? (l.PH - kBottomReserve) / TH : 0;
    if (l.LinesPerPage <= 0)
        throw tooShort();
    l.LH = l.PH / l.LinesPerPage;
    // Every page's first row stands at 6 × LH: a page that cannot show it
    // whole would print titles only.
    if (6 * l.LH + TH > l.PH)
        throw tooShort();
    l.Y += 2 * l.LH;
    l.Y += 2 * l.LH;

    // The columns are as wide as their padded headings; the padding is measured,
    // never printed.
    const std::string name = ansiText(I18N_NOOP("printing", "Name"));
    const std::string company = ansiText(I18N_NOOP("printing", "Company"));
    const std::string homePhone = ansiText(I18N_NOOP("printing", "Home Phone"));
    const std::string busPhone = ansiText(I18N_NOOP("printing", "Business Phone"));
    l.CompanyX = l.NameX + printer.TextWidth(name + std::string(30, ' '));
    l.HomePhoneX = l.CompanyX + printer.TextWidth(company + std::string(27, ' '));
    l.BusPhoneX = l.HomePhoneX + printer.TextWidth(homePhone + std::string(6, ' '));
    l.ExtX = l.BusPhoneX + printer.TextWidth(busPhone + std::string(2, ' '));

    printer.TextOut(l.NameX, l.Y, name);
    printer.TextOut(l.CompanyX, l.Y, company);
    printer.TextOut(l.HomePhoneX, l.Y, homePhone);
    printer.TextOut(l.BusPhoneX, l.Y, busPhone);
    printer.TextOut(l.ExtX, l.Y, ansiText(I18N_NOOP("printing", "Extension")));
    l.Y += 2 * l.LH;
}

// The decimal number after the last tab of an entry.
int recordNoOf(const std::string& line) {
    const size_t tab = line.rfind('\t');
    return rtl::strToInt(tab == std::string::npos ? line : line.substr(tab + 1));
}

} // namespace

std::string closingMessage(const std::string& categoryTitle) {
    return i18n::arg(ansiText(I18N_NOOP("printing", "%1 phone list is now printing!")),
                     {categoryTitle});
}

void printPhoneListJob(TPrinter& printer, const PhoneListInput& input) {
    printer.BeginDoc();
    try {
        Layout l;
        PrintPhoneTitle(printer, l, input.categoryTitle);

        // The report's own buffer: the current contact stays as it was.
        ContactRecord buffer = zeroRecord();
        input.file.open();
        for (const std::string& line : input.lines) {
            input.file.seek(recordNoOf(line));
            input.file.read(buffer);
            printer.TextOut(l.NameX, l.Y, store::personName(buffer));
            printer.TextOut(l.CompanyX, l.Y, buffer.CompanyName.str());
            printer.TextOut(l.HomePhoneX, l.Y, buffer.HomePhone.str());
            printer.TextOut(l.BusPhoneX, l.Y, buffer.BusPhone.str());
            printer.TextOut(l.ExtX, l.Y, buffer.BusPhoneExt.str());
            l.Y += l.LH;
            // Also after the last row: a list that fills the page exactly puts
            // its footer on a page of its own.
            if (l.Y > l.PH - kBottomReserve) {
                printer.NewPage();
                PrintPhoneTitle(printer, l, input.categoryTitle);
            }
        }
        input.file.close();

        const std::string footer =
            i18n::arg(ansiText(I18N_NOOP("printing", "Number of Contacts:    %1")),
                      {intl::formatThousands(static_cast<long long>(input.lines.size()))});
        printer.TextOut(l.PW - kRightMargin - printer.TextWidth(footer), l.Y + 2 * l.LH, footer);
        printer.EndDoc();
    } catch (...) {
        printer.Abort();
        throw;
    }
}

void printPhoneList(printer::TPrintDialog& dialog, TPrinter& printer, const PhoneListInput& input,
                    const std::function<void(const std::string&)>& afterCopy) {
    if (!dialog.Execute())
        return;
    const int copies = dialog.Copies;
    for (int copy = 0; copy < copies; ++copy) {
        printPhoneListJob(printer, input);
        afterCopy(closingMessage(input.categoryTitle));
    }
}

} // namespace printing
