#pragma once
// TPrinter over a QPrinter: any CUPS queue, or a PDF file, as chosen in Qt's
// print dialog, and the pages of Qt's print preview.
//
// A job's pages are kept until EndDoc and only then painted onto the printer,
// so that a job aborted half-way (a data file that fails while printing)
// leaves nothing behind: no job sent to the queue and no half-written PDF. A
// PDF is written beside the chosen file and renamed over it.

#include "platform/printer/Printer.h"

#include <QFont>
#include <QString>
#include <vector>

class QPrinter;
class QWidget;

namespace printer {

// The device resolution the reports are laid out for. Their margins are fixed
// in device units; at this resolution they come out as on the laser printers
// the layout was made for, whatever the queue's own resolution.
inline constexpr int kReportDpi = 300;

class QtPrinter : public TPrinter {
public:
    // Every job sets the printer to kReportDpi; the printer must outlive this
    // object.
    explicit QtPrinter(QPrinter& printer);
    ~QtPrinter() override;

    int PageWidth() const override;
    int PageHeight() const override;
    std::string PrinterName() const override;
    void TextOut(int x, int y, std::string_view text) override;
    int TextWidth(std::string_view text) const override;
    int TextHeight(std::string_view text) const override;

protected:
    bool startJob() override;
    bool startPage() override;
    bool finishJob() override;
    void abortJob() override;
    std::string lastError() const override { return error_; }

private:
    struct FontEntry {
        std::string name;
        int size;
        QFont font;
        int ascent;
        int height;
    };
    struct Text {
        int x;
        int y;
        int font; // index into fonts_
        QString text;
    };

    const FontEntry& currentFont() const;
    bool previewing() const;
    bool paintJob();

    QPrinter& printer_;
    mutable std::vector<FontEntry> fonts_;
    std::vector<std::vector<Text>> pages_;
    std::string error_;
};

// The print dialog on a QPrinter, through the program's dialogs seam (so form
// tests answer it). Each copy is printed as a job of its own, so the printer
// itself is left at one copy.
class QtPrintDialog : public TPrintDialog {
public:
    QtPrintDialog(QPrinter& printer, QWidget* parent) : printer_(printer), parent_(parent) {}
    bool Execute() override;

private:
    QPrinter& printer_;
    QWidget* parent_;
};

} // namespace printer
