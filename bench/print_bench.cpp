// The phone list of a full data file (32,767 contacts) printed to a PDF file,
// as the user waits for it after clicking Print: every entry read from the
// data file and drawn through the printer layer. The floor, timed in the same
// iteration: the same texts, already in memory, drawn with QPainter straight
// onto the same kind of PDF printer, page by page.

#include "forms/Fmprint/PrintController.h"
#include "platform/dialogs/Application.h"
#include "platform/printer/QtPrinter.h"
#include "store/ListLine.h"
#include "tests/support/TestFiles.h"

#include <QPainter>
#include <QPrinter>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <functional>

namespace {

// The largest value an int16_t holds, so the indexes 0 to 32766 all fit the RecordNo they are cast
// to.
constexpr int kRecords = 32767;

// Writes raw record images back to back with no header, so record i starts at i *
// sizeof(ContactRecord). Last names are unique, but phone endings run from 1000 to 9999 and then
// repeat: record 9000 gets 1000, like record 0.
void writeDataFile(const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < kRecords; ++i) {
        ContactRecord r = zeroRecord();
        r.LastName.set("Contact" + std::to_string(i));
        r.FirstName.set("Pat");
        r.Caption.set(r.LastName.str() + ", Pat");
        r.CompanyName.set("Company " + std::to_string(i % 500));
        r.HomePhone.set("(555) 010-" + std::to_string(1000 + i % 9000));
        r.BusPhone.set("(555) 020-" + std::to_string(1000 + i % 9000));
        r.BusPhoneExt.set(std::to_string(i % 100));
        r.WhitePages = 1;
        r.RecordNo = static_cast<int16_t>(i);
        out.write(reinterpret_cast<const char*>(&r), sizeof r);
    }
}

using Clock = std::chrono::steady_clock;

double secondsOf(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Shared by the report and the floor: with another format or resolution on one side, the ratio
// would compare different work.
void setUpPdf(QPrinter& printer, const std::filesystem::path& file) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file.string()));
    printer.setResolution(printer::kReportDpi);
}

struct Row {
    QString name, company, home, bus, ext;
};

// The floor: the rows drawn as plain QPainter code would, with the report's
// headings, columns, page breaks and footer.
void drawRows(const std::vector<Row>& rows, const std::filesystem::path& file) {
    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(printer, file);
    // Declared after the printer, so it is destroyed first and ends the PDF while the printer
    // still exists, within the time measured for drawRows.
    QPainter painter(&printer);
    QFont title(QStringLiteral("Arial"));
    title.setPointSize(14);
    QFont body(QStringLiteral("Arial"));
    body.setPointSize(10);
    const QFontMetrics tm(title, &printer);
    const QFontMetrics bm(body, &printer);
    const int ph = printer.height();
    const int pw = printer.width();
    // Counts the whole text lines that fit above a bottom band of 230 units, then shares the full
    // height among them. With a height of 6830 and a font height of 100, 6600 / 100 gives 66 lines
    // and 6830 / 66 gives lh = 103.
    const int lh = ph / ((ph - 230) / (bm.ascent() + bm.descent()));
    const int cols[] = {100, 100 + bm.horizontalAdvance(QString(34, 'x')),
                        100 + bm.horizontalAdvance(QString(68, 'x')),
                        100 + bm.horizontalAdvance(QString(84, 'x')),
                        100 + bm.horizontalAdvance(QString(100, 'x'))};
    int page = 1;
    int y = 0;
    // Works by reference: it reads the current page number and leaves y at the first row, six line
    // heights down. It must end with the body font set, because the rows are drawn without
    // choosing one.
    auto heading = [&] {
        painter.setFont(title);
        painter.drawText(50, tm.ascent(), QStringLiteral("Contact Phone List - All Categories"));
        const QString label = QStringLiteral("Page - %1").arg(page);
        painter.drawText(pw - 40 - tm.horizontalAdvance(label), tm.ascent(), label);
        painter.setFont(body);
        y = 4 * lh;
        const char* heads[] = {"Name", "Company", "Home Phone", "Business Phone", "Extension"};
        for (int c = 0; c < 5; ++c)
            painter.drawText(cols[c], y + bm.ascent(), QString::fromLatin1(heads[c]));
        y += 2 * lh;
    };
    heading();
    for (const Row& r : rows) {
        const int base = y + bm.ascent();
        painter.drawText(cols[0], base, r.name);
        painter.drawText(cols[1], base, r.company);
        painter.drawText(cols[2], base, r.home);
        painter.drawText(cols[3], base, r.bus);
        painter.drawText(cols[4], base, r.ext);
        y += lh;
        // Tested after the row is drawn, so when the last row triggers the break, the footer lands
        // on a new page under the headings alone.
        if (y > ph - 230) {
            printer.newPage();
            ++page;
            heading();
        }
    }
    const QString footer = QStringLiteral("Number of Contacts:    %L1").arg(rows.size());
    painter.drawText(pw - 40 - bm.horizontalAdvance(footer), y + 2 * lh + bm.ascent(), footer);
}

void BM_PhoneListToPdf(benchmark::State& state) {
    testing_support::TempDir dir;
    writeDataFile(dir / "Orvandy3.dat");
    store::ContactFile file;
    file.assign(dir / "Orvandy3.dat");
    printing::PrintController controller(file);
    std::array<std::string, 10> names;
    names.fill("User Defined");
    controller.open(names);

    // The floor's texts, prepared before any timing.
    std::vector<Row> rows;
    ContactRecord r = zeroRecord();
    // Follows the controller's own line order, so the floor draws the same entries in the same
    // sequence as the report.
    for (const std::string& line : controller.lines()) {
        file.readContact(store::recordNoFromLine(line), r);
        rows.push_back({QString::fromStdString(store::personName(r)),
                        QString::fromStdString(r.CompanyName.str()),
                        QString::fromStdString(r.HomePhone.str()),
                        QString::fromStdString(r.BusPhone.str()),
                        QString::fromStdString(r.BusPhoneExt.str())});
    }

    double report = 0, floor = 0;
    for (auto _ : state) {
        const double t = secondsOf([&] {
            QPrinter qprinter(QPrinter::HighResolution);
            setUpPdf(qprinter, dir / "report.pdf");
            printer::QtPrinter p(qprinter);
            controller.printPreview(p);
        });
        report += t;
        state.SetIterationTime(t);
        // Timed in the same iteration but kept out of SetIterationTime, so it shows only in the
        // counters.
        floor += secondsOf([&] { drawRows(rows, dir / "floor.pdf"); });
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floor / n * 1e3;
    // Both sums cover the same iterations, so their quotient equals the ratio of the means.
    state.counters["ratio"] = report / floor;
}
// Without manual time the library would time the whole loop body, floor included.
BENCHMARK(BM_PhoneListToPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt picks its platform plugin when the application is built, so the variable is set before
    // this. The 0 passed to setenv keeps a platform the user has already chosen.
    dialogs::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
