#pragma once
// TPrinter and TPrintDialog: the printer object and the print dialog as the
// report code sees them, free of Qt. Positions are device units of the
// printable area (origin at its top left corner, y downwards); texts are
// Windows-1252 bytes, as the data file holds them. QtPrinter prints through
// QPrinter (CUPS queues and PDF files); RecordingPrinter keeps the calls for
// tests.

#include "platform/rtl/Exceptions.h"

#include <string>
#include <string_view>

namespace printer {

// The canvas font: what TextOut draws in and TextWidth and TextHeight measure.
struct TFont {
    std::string Name = "Arial";
    int Size = 10; // points
};

// A printer that failed, named in the text the user sees.
class EPrinterError : public rtl::Exception {
public:
    using Exception::Exception;
};

class TPrinter {
public:
    virtual ~TPrinter();

    // Starts a job and its first page; PageNumber becomes 1. EPrinterError
    // naming the printer when the job cannot be started.
    void BeginDoc();
    // Ends the current page and starts the next.
    void NewPage();
    // Ends the last page and hands the job to the printer.
    void EndDoc();
    // Drops the open job: nothing of it is printed. Does nothing without one.
    void Abort();
    bool Printing() const { return printing_; }
    int PageNumber() const { return pageNumber_; }

    // The printable area in device units.
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;
    // The printer's name as the user chose it, for messages.
    virtual std::string PrinterName() const = 0;

    TFont Font;
    // Draws text with the top left corner of its first character cell at x, y.
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    virtual int TextWidth(std::string_view text) const = 0;
    virtual int TextHeight(std::string_view text) const = 0;

protected:
    // Each returns false when the printer refused; the text of the failure is
    // then in lastError().
    virtual bool startJob() = 0;
    virtual bool startPage() = 0;
    virtual bool finishJob() = 0;
    virtual void abortJob() = 0;
    virtual std::string lastError() const { return {}; }

private:
    [[noreturn]] void fail(const char* what);

    bool printing_ = false;
    int pageNumber_ = 0;
};

// The print dialog: Execute shows it and is false when it was cancelled;
// Copies is what the user asked for.
class TPrintDialog {
public:
    virtual ~TPrintDialog();
    virtual bool Execute() = 0;
    int Copies = 1;
};

} // namespace printer
