// The reports through the real QPrinter path: into a PDF file, and into a CUPS
// queue of a private CUPS server with a PDF-writing backend, both read back
// with pdftotext.

#include "forms/Fmprint/PrintController.h"
#include "forms/Fmprint/PrintPreview.h"

#include "forms/Fmprint/Fixtures_test.h"
#include "forms/Fmprint/PdfText_test.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/printer/QtPrinter.h"
#include "tests/support/TestFiles.h"

#include <QDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using printfix::Person;
using printfix::run;

// The text of a PDF with every run of white space made one blank.
std::string pdfText(const fs::path& pdf) {
    std::string out;
    for (char c : printfix::pdfText(pdf)) {
        const bool blank = c == ' ' || c == '\n' || c == '\f' || c == '\t';
        if (!blank)
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    return out;
}

int pdfPages(const fs::path& pdf) {
    const std::string info = run("pdfinfo '" + pdf.string() + "' 2>&1");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// The positions of the texts in text, -1 for one that is missing.
std::vector<long> positions(const std::string& text, const std::vector<std::string>& parts) {
    std::vector<long> at;
    for (const std::string& p : parts) {
        const size_t i = text.find(p);
        at.push_back(i == std::string::npos ? -1 : static_cast<long>(i));
    }
    return at;
}

// The number of words on each line of a PDF's text, laid out as on the page.
std::vector<int> wordsPerLine(const fs::path& pdf) {
    std::vector<int> counts;
    std::istringstream in(run("pdftotext -layout '" + pdf.string() + "' - 2>&1"));
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        int n = 0;
        for (std::string w; words >> w;)
            ++n;
        if (n > 0)
            counts.push_back(n);
    }
    return counts;
}

// Three business contacts, two of them in category 10 (Golf), and one private one.
class QtPrintingTest : public ::testing::Test {
protected:
    QtPrintingTest() {
        printfix::writeFile(
            dir / "Orvandy3.dat",
            {
                {"Zed", "Zed", "Young", "Zenith Tools", "", "555-0301", "7", false, true, {10}},
                {"Ann", "Ann", "Smith", "Acme Ltd", "555-0101", "555-0102", "42", true, true, {10}},
                {"Bob", "Bob", "Brown", "Baker & Sons", "", "555-0201", "", false, true, {}},
                {"Cy", "Cy", "Private", "", "555-0401", "", "", true, false, {10}},
            });
        file.assign(dir / "Orvandy3.dat");
        std::array<std::string, 10> names;
        names.fill("User Defined");
        names[9] = "Golf";
        controller.open(names);
        controller.setListing(printing::Listing::YellowPages);
        controller.chooseCategoryItem(2);
    }

    void expectPhoneList(const std::string& text) {
        const auto at = positions(text, {"Contact Phone List - Golf", "Page - 1", "Name", "Company",
                                         "Home Phone", "Business Phone", "Extension", "Smith, Ann",
                                         "Young, Zed", "Number of Contacts: 2"});
        for (size_t i = 0; i < at.size(); ++i)
            EXPECT_GE(at[i], 0) << "text " << i << " missing from:\n" << text;
        // Headings, then the rows in the list's order (by company), then the count.
        EXPECT_LT(at[7], at[8]);
        EXPECT_LT(at[8], at[9]);
        EXPECT_NE(text.find("Acme Ltd"), std::string::npos);
        EXPECT_NE(text.find("555-0102"), std::string::npos);
        EXPECT_EQ(text.find("Brown"), std::string::npos); // not in Golf
    }

    testing_support::TempDir dir;
    store::ContactFile file;
    printing::PrintController controller{file};
    dialogs::ScriptedDialogs scripted;
};

TEST_F(QtPrintingTest, PhoneListToPdfFile) {
    QPrinter qprinter(QPrinter::HighResolution);
    qprinter.setOutputFormat(QPrinter::PdfFormat);
    const fs::path pdf = dir / "phone list.pdf";
    qprinter.setOutputFileName(QString::fromStdString(pdf.string()));
    printer::QtPrinter p(qprinter);
    printer::QtPrintDialog dialog(qprinter, nullptr);
    scripted.answerPrint(true, 3);

    std::vector<std::string> messages;
    controller.print(dialog, p, [&](const std::string& m) {
        messages.push_back(m);
        EXPECT_TRUE(fs::exists(pdf)); // each copy is written before its message
    });
    EXPECT_EQ(messages, std::vector<std::string>(3, "Golf phone list is now printing!"));
    // Laid out at 300 dots per inch, whatever the printer was set to.
    EXPECT_NEAR(p.PageHeight() / 300.0, qprinter.pageLayout().paintRect(QPageLayout::Inch).height(),
                0.01);
    expectPhoneList(pdfText(pdf));
    EXPECT_EQ(pdfPages(pdf), 1);
    // Nothing is left beside the file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

TEST_F(QtPrintingTest, AbortedJobLeavesTheOldFileAlone) {
    const fs::path pdf = dir / "list.pdf";
    testing_support::writeBytes(pdf, "the old file");
    QPrinter qprinter(QPrinter::HighResolution);
    qprinter.setOutputFormat(QPrinter::PdfFormat);
    qprinter.setOutputFileName(QString::fromStdString(pdf.string()));
    printer::QtPrinter p(qprinter);
    fs::resize_file(dir / "Orvandy3.dat", 890); // the file shrank while the form was open
    EXPECT_THROW(controller.printPreview(p), rtl::EInOutError);
    EXPECT_FALSE(p.Printing());
    EXPECT_EQ(testing_support::readBytes(pdf), "the old file");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

// The file is written under a name made afresh beside the chosen one: a link
// planted under a name that could be guessed is never written through, and a
// chosen name that is a link keeps pointing to the new PDF.
TEST_F(QtPrintingTest, TheFileIsWrittenBesideTheChosenOneNeverThroughALink) {
    const fs::path victim = dir / "victim.txt";
    testing_support::writeBytes(victim, "not a PDF");
    fs::create_directory(dir / "real");
    const fs::path real = dir / "real" / "list.pdf";
    testing_support::writeBytes(real, "the old PDF");
    const fs::path chosen = dir / "list.pdf";
    fs::create_symlink(real, chosen);
    // The name the part used to have, a link to the victim.
    const std::string guessable = ".list.pdf." + std::to_string(::getpid()) + ".part.pdf";
    fs::create_symlink(victim, dir / guessable);
    fs::create_symlink(victim, dir / "real" / guessable);

    QPrinter qprinter(QPrinter::HighResolution);
    qprinter.setOutputFormat(QPrinter::PdfFormat);
    qprinter.setOutputFileName(QString::fromStdString(chosen.string()));
    printer::QtPrinter p(qprinter);
    controller.printPreview(p);

    EXPECT_TRUE(testing_support::readBytes(victim) == "not a PDF") << "written through a link";
    EXPECT_TRUE(fs::is_symlink(chosen));
    expectPhoneList(pdfText(real));
    EXPECT_EQ(qprinter.outputFileName(), QString::fromStdString(chosen.string()));
    // Nothing is left beside either.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), fs::directory_iterator()), 2);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 5);
}

TEST_F(QtPrintingTest, UnwritableFileIsReportedWithItsName) {
    QPrinter qprinter(QPrinter::HighResolution);
    qprinter.setOutputFormat(QPrinter::PdfFormat);
    qprinter.setOutputFileName(QString::fromStdString((dir / "no such folder" / "x.pdf").string()));
    printer::QtPrinter p(qprinter);
    try {
        controller.printPreview(p);
        ADD_FAILURE() << "a file that cannot be written went unreported";
    } catch (const printer::EPrinterError& e) {
        EXPECT_NE(std::string(e.what()).find("no such folder/x.pdf"), std::string::npos)
            << e.what();
    }
}

// The pages a preview shows of the phone list on qprinter; -1 when it showed none.
int previewPages(QPrinter& qprinter, printing::PrintController& controller,
                 dialogs::ScriptedDialogs& scripted) {
    int pages = -1;
    scripted.onModal([&](QDialog& dlg) {
        auto* view = dlg.findChild<QPrintPreviewWidget*>();
        ASSERT_TRUE(view);
        view->updatePreview();
        pages = view->pageCount();
        dlg.reject();
    });
    printing::showPrintPreview(nullptr, qprinter,
                               [&](printer::TPrinter& p) { controller.printPreview(p); });
    return pages;
}

TEST_F(QtPrintingTest, PreviewShowsThePagesOfTheReport) {
    QPrinter qprinter(QPrinter::HighResolution);
    EXPECT_EQ(previewPages(qprinter, controller, scripted), 1);
    EXPECT_TRUE(scripted.shownOf(dialogs::ScriptedDialogs::Kind::Error).empty());

    // A printer last used for a PDF file: the preview shows the pages and
    // writes no file.
    const fs::path pdf = dir / "last.pdf";
    qprinter.setOutputFormat(QPrinter::PdfFormat);
    qprinter.setOutputFileName(QString::fromStdString(pdf.string()));
    EXPECT_EQ(previewPages(qprinter, controller, scripted), 1);
    EXPECT_TRUE(scripted.shownOf(dialogs::ScriptedDialogs::Kind::Error).empty());
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    qprinter.setOutputFileName(QString());

    // A data file that fails while the pages are drawn is reported.
    fs::resize_file(dir / "Orvandy3.dat", 890);
    scripted.onModal([&](QDialog& dlg) {
        dlg.findChild<QPrintPreviewWidget*>()->updatePreview();
        dlg.reject();
    });
    printing::showPrintPreview(nullptr, qprinter,
                               [&](printer::TPrinter& p) { controller.printPreview(p); });
    const auto errors = scripted.shownOf(dialogs::ScriptedDialogs::Kind::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_TRUE(errors.front().text.contains(QStringLiteral("Read beyond end of file")))
        << errors.front().text.toStdString();
}

// A CUPS server of the test's own: its configuration, spool, logs and socket
// in a temporary folder, one cups-pdf queue writing into out/. cups-pdf reads
// its settings from a fixed path, so the server runs in a mount namespace of
// its own in which that path shows our settings; the machine's CUPS setup is
// neither used nor changed.
class PrivateCups {
public:
    static constexpr const char* kQueue = "orvandy-pdf";

    PrivateCups() {
        fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
        for (const char* sub : {"conf", "spool/tmp", "cache", "state", "log", "out", "pdfspool"})
            fs::create_directories(dir_ / sub);
        const std::string d = dir_.path().string();
        write("conf/cupsd.conf", "Listen " + socket() +
                                     "\nLogLevel info\nBrowsing Off\nWebInterface No\n"
                                     "DefaultAuthType None\n"
                                     "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                     "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                     "  </Limit>\n</Policy>\n");
        write("conf/cups-files.conf",
              "ServerRoot " + d + "/conf\nRequestRoot " + d + "/spool\nCacheDir " + d +
                  "/cache\nStateDir " + d + "/state\nTempDir " + d + "/spool/tmp\nErrorLog " + d +
                  "/log/error_log\nAccessLog " + d + "/log/access_log\nPageLog " + d +
                  "/log/page_log\nUser lp\nGroup lp\nSystemGroup root\nSandboxing Relaxed\n");
        write("cups-pdf.conf", "Out " + d + "/out\nAnonDirName " + d + "/out\nSpool " + d +
                                   "/pdfspool\nLog " + d + "/log\nGrp root\n");

        const std::string script = "mount --bind '" + d +
                                   "/cups-pdf.conf' /etc/cups/cups-pdf.conf" +
                                   " && exec /usr/sbin/cupsd -f -c '" + d +
                                   "/conf/cupsd.conf' -s '" + d + "/conf/cups-files.conf'";
        const char* argv[] = {"unshare", "--mount", "--propagation", "private",
                              "sh",      "-c",      script.c_str(),  nullptr};
        if (::posix_spawnp(&pid_, "unshare", nullptr, nullptr, const_cast<char**>(argv), environ) !=
            0)
            pid_ = -1;
    }

    ~PrivateCups() {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGTERM);
        for (int i = 0; i < 100; ++i) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }

    std::string socket() const { return (dir_ / "cups.sock").string(); }

    // Waits for the server and adds the queue; empty, or what went wrong.
    std::string start() {
        if (pid_ <= 0)
            return "cupsd could not be started";
        for (int i = 0; i < 200 && !fs::exists(socket()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!fs::exists(socket()))
            return "cupsd did not open its socket: " + log();
        const std::string added = run(std::string("lpadmin -h '") + socket() + "' -p " + kQueue +
                                      " -E -v cups-pdf:/ -P "
                                      "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>&1");
        if (run(std::string("lpstat -h '") + socket() + "' -p " + kQueue + " 2>&1")
                .find("enabled") == std::string::npos)
            return "the queue could not be added: " + added + log();
        return {};
    }

    // The first PDF the queue writes, waited for up to a minute.
    std::optional<fs::path> output() const {
        for (int i = 0; i < 600; ++i) {
            for (const auto& e : fs::directory_iterator(dir_ / "out"))
                if (e.path().extension() == ".pdf" && fs::file_size(e.path()) > 0 &&
                    run("pdfinfo '" + e.path().string() + "' >/dev/null 2>&1 && echo ok") == "ok\n")
                    return e.path();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return std::nullopt;
    }

    std::string log() const { return testing_support::readBytes(dir_ / "log/error_log"); }

private:
    void write(const std::string& name, const std::string& text) {
        testing_support::writeBytes(dir_ / name, text);
    }

    testing_support::TempDir dir_;
    pid_t pid_ = -1;
};

TEST_F(QtPrintingTest, PhoneListOnPrivateCupsQueue) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "starting a private CUPS server needs root (it mounts its own "
                        "cups-pdf settings in a private mount namespace)";
    for (const char* needed : {"/usr/sbin/cupsd", "/usr/lib/cups/backend/cups-pdf",
                               "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd", "/usr/bin/unshare"})
        if (!fs::exists(needed))
            GTEST_SKIP() << needed << " is missing (Debian packages cups, printer-driver-cups-pdf)";

    PrivateCups cups;
    const std::string failed = cups.start();
    ASSERT_EQ(failed, "");
    // Qt's CUPS support asks the server named here, before it first asks any.
    ::setenv("CUPS_SERVER", cups.socket().c_str(), 1);
    ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(PrivateCups::kQueue))
        << QPrinterInfo::availablePrinterNames().join(", ").toStdString();

    QPrinter qprinter(QPrinter::HighResolution);
    qprinter.setPrinterName(PrivateCups::kQueue);
    ASSERT_EQ(qprinter.outputFormat(), QPrinter::NativeFormat);
    printer::QtPrinter p(qprinter);
    printer::QtPrintDialog dialog(qprinter, nullptr);
    scripted.answerPrint(true, 1);
    std::vector<std::string> messages;
    controller.print(dialog, p, [&](const std::string& m) { messages.push_back(m); });
    EXPECT_EQ(messages.size(), 1u);

    const auto pdf = cups.output();
    ASSERT_TRUE(pdf) << "the queue wrote no PDF:\n" << cups.log();
    EXPECT_EQ(pdfPages(*pdf), 1);

    // The same job into a PDF file: the queue's output reads the same.
    QPrinter reference(QPrinter::HighResolution);
    reference.setOutputFormat(QPrinter::PdfFormat);
    reference.setPageLayout(qprinter.pageLayout());
    const fs::path direct = dir / "direct.pdf";
    reference.setOutputFileName(QString::fromStdString(direct.string()));
    printer::QtPrinter r(reference);
    controller.printPreview(r);
    const std::string expected = pdfText(direct);
    expectPhoneList(expected);
    // cups-pdf makes its PDF from PostScript with ghostscript, whose fonts keep
    // the glyphs but no longer say which character each one is: pdftotext
    // reads the queue's lines and words, not their letters.
    const std::vector<int> want{8, 7, 7, 6, 4};
    EXPECT_EQ(wordsPerLine(direct), want);
    EXPECT_EQ(wordsPerLine(*pdf), want) << pdfText(*pdf);
}

TEST_F(QtPrintingTest, QueueThatRefusesJobsIsReported) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "starting a private CUPS server needs root";
    PrivateCups cups;
    ASSERT_EQ(cups.start(), "");
    run(std::string("cupsreject -h '") + cups.socket() + "' -r 'out of paper' " +
        PrivateCups::kQueue);
    ::setenv("CUPS_SERVER", cups.socket().c_str(), 1);
    QPrinter qprinter(QPrinter::HighResolution);
    qprinter.setPrinterName(PrivateCups::kQueue);
    printer::QtPrinter p(qprinter);
    try {
        controller.printPreview(p);
        ADD_FAILURE() << "a refused job went unreported";
    } catch (const printer::EPrinterError& e) {
        EXPECT_STREQ(e.what(), "The printer \"orvandy-pdf\" could not start the print job: the "
                               "queue does not accept jobs");
    }

    // A preview prints nothing, so it needs no queue's consent.
    EXPECT_EQ(previewPages(qprinter, controller, scripted), 1);
    EXPECT_TRUE(scripted.shownOf(dialogs::ScriptedDialogs::Kind::Error).empty());
}

} // namespace
