#include "platform/printer/QtPrinter.h"

#include "platform/ansi/AnsiQt.h"
#include "platform/dialogs/Dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <filesystem>
#include <system_error>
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
    return answer.contains(QLatin1String("not accepting")) ? "the queue does not accept jobs"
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
        return "PDF file " + printer_.outputFileName().toStdString();
    const QString name = printer_.printerName();
    return name.isEmpty() ? std::string("(no printer)") : name.toStdString();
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
            error_ = "no printer is installed";
            return false;
        }
        if (QPrinterInfo::printerInfo(printer_.printerName()).isNull()) {
            error_ = "the printer is not known to the print system";
            return false;
        }
        error_ = queueRefusal(printer_.printerName());
        if (!error_.empty())
            return false;
    }
    if (!printer_.isValid()) {
        error_ = "the printer cannot be used";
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
    QString part;
    if (toFile) {
        // Written beside the chosen file and renamed over it, so a failure
        // leaves the old file as it was. The suffix keeps Qt writing a PDF.
        const QFileInfo info(target);
        part = info.absolutePath() + QStringLiteral("/.") + info.fileName() +
               QStringLiteral(".%1.part.pdf").arg(::getpid());
        printer_.setOutputFileName(part);
    }
    auto restore = [&] {
        if (toFile)
            printer_.setOutputFileName(target);
    };

    QPainter painter;
    if (!painter.begin(&printer_)) {
        restore();
        QFile::remove(part);
        error_ = toFile ? "the file cannot be written" : "the printer did not start the job";
        return false;
    }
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
    restore();
    if (!paged || !ended || printer_.printerState() == QPrinter::Error) {
        QFile::remove(part);
        error_ = toFile ? "the file cannot be written" : "the print system refused the job";
        return false;
    }
    if (toFile) {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path from = part.toStdString();
        const fs::path to = target.toStdString();
        if (fs::exists(to, ec))
            fs::permissions(from, fs::status(to, ec).permissions(), ec);
        fs::rename(from, to, ec);
        if (ec) {
            fs::remove(from, ec);
            error_ = "the file cannot be written";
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
