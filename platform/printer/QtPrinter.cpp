#include "platform/printer/QtPrinter.h"

#include "platform/ansi/AnsiQt.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/i18n/Translate.h"
#include "platform/rtl/Files.h"

#include <QFile>
#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <filesystem>
#include <unistd.h>

namespace printer {

namespace {

// Qt's CUPS support hands a job to the queue without reporting a queue that
// refuses it, so the queue is asked first: why not, or empty when it takes
// jobs (or when the CUPS client cannot tell).
std::string queueRefusal(const QString& queue) {
    QProcess lpstat;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C")); // the answer is read in English
    lpstat.setProcessEnvironment(env);
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-a"), queue});
    if (!lpstat.waitForFinished(5000) || lpstat.exitCode() != 0)
        return {};
    const QString answer = QString::fromLocal8Bit(lpstat.readAllStandardOutput());
    return answer.contains(QLatin1String("not accepting"))
               ? i18n::translate("printer", "the queue does not accept jobs")
               : std::string();
}

} // namespace

QtPrinter::QtPrinter(QPrinter& printer) : printer_(printer) {}

QtPrinter::~QtPrinter() {
    Abort();
}

int QtPrinter::PageWidth() const {
    return printer_.width();
}

int QtPrinter::PageHeight() const {
    return printer_.height();
}

std::string QtPrinter::PrinterName() const {
    if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty())
        return i18n::arg(i18n::translate("printer", "PDF file %1"),
                         {printer_.outputFileName().toStdString()});
    const QString name = printer_.printerName();
    return name.isEmpty() ? i18n::translate("printer", "(no printer)") : name.toStdString();
}

const QtPrinter::FontEntry& QtPrinter::currentFont() const {
    for (const FontEntry& f : fonts_)
        if (f.name == Font.Name && f.size == Font.Size)
            return f;
    QFont font(ansi::toQString(Font.Name));
    font.setPointSize(Font.Size);
    const QFontMetrics m(font, &printer_);
    fonts_.push_back({Font.Name, Font.Size, font, m.ascent(), m.ascent() + m.descent()});
    return fonts_.back();
}

void QtPrinter::TextOut(int x, int y, std::string_view text) {
    const FontEntry& f = currentFont();
    pages_.back().push_back({x, y, static_cast<int>(&f - fonts_.data()), ansi::toQString(text)});
}

int QtPrinter::TextWidth(std::string_view text) const {
    const FontEntry& f = currentFont();
    return QFontMetrics(f.font, &printer_).horizontalAdvance(ansi::toQString(text));
}

int QtPrinter::TextHeight(std::string_view) const {
    return currentFont().height;
}

bool QtPrinter::previewing() const {
    // While the preview asks for its pages, Qt puts an engine that records
    // pictures in place of the printer's own.
    const QPaintEngine* engine = printer_.paintEngine();
    return engine && engine->type() == QPaintEngine::Picture;
}

bool QtPrinter::startJob() {
    error_.clear();
    // A preview sends nothing anywhere: the queue has no say in it.
    if (printer_.outputFormat() == QPrinter::NativeFormat && !previewing()) {
        if (printer_.printerName().isEmpty()) {
            error_ = i18n::translate("printer", "no printer is installed");
            return false;
        }
        if (QPrinterInfo::printerInfo(printer_.printerName()).isNull()) {
            error_ = i18n::translate("printer", "the printer is not known to the print system");
            return false;
        }
        error_ = queueRefusal(printer_.printerName());
        if (!error_.empty())
            return false;
    }
    if (!printer_.isValid()) {
        error_ = i18n::translate("printer", "the printer cannot be used");
        return false;
    }
    // Set for every job: the print dialog may have chosen the queue's own.
    printer_.setResolution(kReportDpi);
    fonts_.clear();
    pages_.assign(1, {});
    return true;
}

bool QtPrinter::startPage() {
    pages_.emplace_back();
    return true;
}

void QtPrinter::abortJob() {
    pages_.clear();
}

bool QtPrinter::finishJob() {
    const bool ok = paintJob();
    pages_.clear();
    return ok;
}

bool QtPrinter::paintJob() {
    const QString target = printer_.outputFileName();
    const bool toFile =
        printer_.outputFormat() == QPrinter::PdfFormat && !target.isEmpty() && !previewing();
    // A file is written beside the chosen one, under a name of its own made
    // afresh (never through a link planted beside it), and renamed over it, so
    // a failure leaves the old file as it was.
    const std::filesystem::path chosen = QFile::encodeName(target).toStdString();
    std::filesystem::path part;
    int fd = -1;
    if (toFile) {
        try {
            fd = rtl::openTempBeside(chosen, part);
        } catch (const std::exception&) {
            error_ = i18n::translate("printer", "the file cannot be written");
            return false;
        }
        // Qt opens the file by name: this name is the file just made, whatever
        // becomes of the one in the folder. The format stays PDF.
        printer_.setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(fd));
    }
    const auto fail = [&](const char* why) {
        if (toFile) {
            printer_.setOutputFileName(target);
            ::close(fd);
            rtl::removeQuietly(part);
        }
        error_ = toFile ? i18n::translate("printer", "the file cannot be written")
                        : i18n::translate("printer", why);
        return false;
    };

    QPainter painter;
    if (!painter.begin(&printer_))
        return fail(I18N_NOOP("printer", "the printer did not start the job"));
    int fontIndex = -1;
    bool paged = true;
    for (size_t p = 0; p < pages_.size() && paged; ++p) {
        if (p > 0)
            paged = printer_.newPage();
        for (const Text& t : pages_[p]) {
            if (t.font != fontIndex) {
                fontIndex = t.font;
                painter.setFont(fonts_[fontIndex].font);
            }
            painter.drawText(t.x, t.y + fonts_[fontIndex].ascent, t.text);
        }
    }
    const bool ended = painter.end();
    if (!paged || !ended || printer_.printerState() == QPrinter::Error)
        return fail(I18N_NOOP("printer", "the print system refused the job"));
    if (toFile) {
        printer_.setOutputFileName(target);
        if (::close(fd) != 0) {
            rtl::removeQuietly(part);
            error_ = i18n::translate("printer", "the file cannot be written");
            return false;
        }
        try {
            // Flushed, given the old file's mode, and renamed over the file a
            // link of that name points to; on failure the part is removed.
            rtl::replaceWith(part, chosen);
        } catch (const std::exception&) {
            error_ = i18n::translate("printer", "the file cannot be written");
            return false;
        }
    }
    return true;
}

bool QtPrintDialog::Execute() {
    int copies = 1;
    if (!dialogs::dialogs().printDialog(printer_, copies, parent_))
        return false;
    Copies = copies;
    return true;
}

} // namespace printer
