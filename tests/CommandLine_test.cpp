// Import and export from the command line: the built program, started without
// a display, on a program directory of the test's own.

#include "store/Sqlite.h"
#include "sync/Secrets.h"
#include "tests/support/CuttingProxy.h"
#include "tests/support/DavServer.h"
#include "tests/support/PrivateKeyring.h"
#include "tests/support/Seed.h"
#include "tests/support/TestFiles.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <set>
#include <sys/file.h>
#include <unistd.h>

namespace {

using testing_support::CuttingProxy;
using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::writeBytes;

// The -1 lies outside the 0 to 255 a program can exit with, so it stands for a run that gave no
// exit code of its own. After a timeout both outputs are empty; after a death by signal they hold
// whatever was written before it.
struct Finished {
    int exitCode = -1;
    std::string out, err;
};

// The program started on the directories, without a display.
std::unique_ptr<QProcess> start(const TempDir& programDir, const TempDir& iniDir, QStringList args,
                                const QString& passwordFile = {}) {
    // The process is handed to the caller still running, so a test can set up a proxy or kill the
    // program before it calls finish. The pointer must outlive that call; a QProcess destroyed
    // while running kills its program.
    auto program = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The copied environment may already name a password file. It is taken out first, so that only
    // the passwordFile argument decides: left empty, the program sees no such variable at all.
    env.remove(QStringLiteral("ORVANDY_SYNC_PASSWORD_FILE"));
    if (!passwordFile.isEmpty())
        env.insert(QStringLiteral("ORVANDY_SYNC_PASSWORD_FILE"), passwordFile);
    // QT_QPA_PLATFORM has to go along with the two display variables. A value such as offscreen
    // inherited from the test run would let the program open windows with no display, and a
    // command that wrongly needs one would still pass.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    program->setProcessEnvironment(env);
    // The directories go in front so that the test's own arguments stay last. A lone --import then
    // ends the command line and really lacks its value; with the directories behind it,
    // --program-dir would stand where the file name belongs.
    args =
        QStringList{QStringLiteral("--program-dir"),
                    QString::fromStdString(programDir.path().string()), QStringLiteral("--ini-dir"),
                    QString::fromStdString(iniDir.path().string())} +
        args;
    program->start(QStringLiteral(ORVANDY_EXE), args);
    return program;
}

// Its end, while this program's own events (a proxy's) go on; -1 when it was
// killed or did not end in time.
Finished finish(QProcess& program) {
    Finished r;
    // Waiting in QProcess::waitForFinished would block this thread, and with it a proxy living in
    // this process: the program would wait for an answer the proxy never gets to pass on. Handling
    // events on each poll serves the proxy and also updates the process state that is tested here.
    if (!testing_support::waitUntil(
            [&] {
                QCoreApplication::processEvents();
                return program.state() == QProcess::NotRunning;
            },
            std::chrono::minutes(1))) {
        // The wait after the kill reaps the process, so that nothing of it still works on the
        // temporary directories when the test removes them. The result goes back with its
        // defaults, -1 and no output.
        program.kill();
        program.waitForFinished();
        return r;
    }
    // QProcess gives a meaningful exit code only after a normal exit. A crash or a SIGKILL is
    // turned into -1 here, which the test that kills the sync relies on.
    r.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    r.out = program.readAllStandardOutput().toStdString();
    r.err = program.readAllStandardError().toStdString();
    return r;
}

// The temporary pointer from start lives until the end of the full expression, so the process is
// still there while finish reads its output.
Finished orvandy(const TempDir& programDir, const TempDir& iniDir, QStringList args,
                 const QString& passwordFile = {}) {
    return finish(*start(programDir, iniDir, std::move(args), passwordFile));
}

QString path(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

TEST(CommandLine, ImportAndExportWithoutAWindowAndTheirExitCodes) {
    TempDir dir, ini, files;
    writeBytes(ini / "Orvandy.ini", "[Main Form]\r\nmniCat02_Caption=Golf\r\n");
    writeBytes(files / "in.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Al;;;\r\n"
                                 "CATEGORIES:golf\r\nEND:VCARD\r\n"
                                 "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Broken;Bo;;;\r\n");

    Finished r = orvandy(dir, ini, {QStringLiteral("--import"), path(files / "in.vcf")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Contacts added:\t\t\t1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Line 6: the card has no END:VCARD line\n"), std::string::npos);
    const std::string data = readBytes(dir / "Orvandy3.dat");
    // One contact is one record of 890 bytes, so the size shows that the broken card left nothing
    // behind. It is an ASSERT because the next check reads byte 62, which must exist.
    ASSERT_EQ(data.size(), 890u);
    // The settings file names the category Golf while the card says golf, so the match has to
    // ignore case.
    EXPECT_EQ(data[61 + 1], 1) << "in the category the user named Golf";

    r = orvandy(dir, ini,
                {QStringLiteral("--export"), path(files / "out.csv"), QStringLiteral("--format"),
                 QStringLiteral("csv-outlook")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Contacts exported:\t1\n"), std::string::npos) << r.out;
    EXPECT_NE(readBytes(files / "out.csv").find("\"Lee\",\"Al\""), std::string::npos);

    // Already there: nothing added, still a success.
    r = orvandy(dir, ini, {QStringLiteral("--import"), path(files / "out.csv")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Already present, not added:\t1\n"), std::string::npos) << r.out;
    // The contact comes back by way of another format, CSV instead of vCard, and is still
    // recognised. Comparing all the bytes shows that the record was not rewritten with small
    // differences either.
    EXPECT_EQ(readBytes(dir / "Orvandy3.dat"), data);

    struct Failure {
        QStringList args;
        int exitCode;
        const char* message;
    };
    writeBytes(files / "words.txt", "no contacts here\n");
    writeBytes(files / "bad.vcf", "BEGIN:VCARD\r\nVERSION:7.0\r\nFN:X\r\nEND:VCARD\r\n");
    // Code 1 is for a command that was understood but could not be carried out: a file that is
    // missing, holds no contacts, has a vCard version not supported, or cannot be written. Code 2
    // is for a command line that makes no sense. Each message is only a fragment looked for in the
    // error output.
    const Failure failures[] = {
        {{QStringLiteral("--import"), path(files / "missing.vcf")}, 1, "orvandy: Cannot open file"},
        {{QStringLiteral("--import"), path(files / "words.txt")}, 1, "is neither a vCard file"},
        {{QStringLiteral("--import"), path(files / "bad.vcf")}, 1, "no card of"},
        {{QStringLiteral("--export"), path(files / "no" / "such" / "dir.vcf")}, 1, "orvandy: "},
        {{QStringLiteral("--export"), path(files / "x.vcf"), QStringLiteral("--format"),
          QStringLiteral("vcard9")},
         2,
         "unknown format vcard9"},
        {{QStringLiteral("--import")}, 2, "--import needs a value"},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.args.join(u' ').toStdString());
        r = orvandy(dir, ini, f.args);
        EXPECT_EQ(r.exitCode, f.exitCode);
        EXPECT_NE(r.err.find(f.message), std::string::npos) << r.err;
    }
    EXPECT_EQ(readBytes(dir / "Orvandy3.dat"), data);

    // A copy running on the directory holds it: the import waits for none.
    const int held = ::open((dir / ".orvandy.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(held, 0);
    // An flock lock belongs to the opened file, not to its name, so the program's own opening of
    // the same file conflicts with this one. LOCK_NB makes the test fail at once rather than hang
    // if the lock is already taken.
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    r = orvandy(dir, ini, {QStringLiteral("--import"), path(files / "in.vcf")});
    ::close(held);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("orvandy: "), std::string::npos) << r.err;
    EXPECT_EQ(readBytes(dir / "Orvandy3.dat"), data);
}

// The extras travel through the command line too; without a usable store the
// command says so and goes on with the records.
TEST(CommandLine, TheContactsExtrasTravelAndAStoreThatCannotBeUsedIsNamed) {
    TempDir dir, ini, files;
    // The card uses the bare 2.1 form TEL;CELL and has no UID. The export must write TYPE=CELL and
    // a UID of its own, so the values are seen to be parsed and written anew, not passed through
    // as text.
    writeBytes(files / "in.vcf", "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Lee;Al\r\n"
                                 "TEL;CELL:555 0100\r\nTITLE:Buyer\r\nEND:VCARD\r\n");
    Finished r = orvandy(dir, ini, {QStringLiteral("--import"), path(files / "in.vcf")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = orvandy(dir, ini, {QStringLiteral("--export"), path(files / "out.vcf")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string out = readBytes(files / "out.vcf");
    // The line ends on both sides make the first two match as whole lines. The UID is open at its
    // end because its value differs from run to run.
    for (const char* line :
         {"\r\nTEL;TYPE=CELL:555 0100\r\n", "\r\nTITLE:Buyer\r\n", "\r\nUID:urn:uuid:"})
        EXPECT_NE(out.find(line), std::string::npos) << line << out;

    TempDir other;
    std::filesystem::copy_file(dir / "Orvandy3.dat", other / "Orvandy3.dat");
    // A folder under the store's name cannot be opened as a database by any user, whereas a file
    // without permissions would still open for root.
    std::filesystem::create_directory(other / "Orvandy3.db");
    r = orvandy(other, ini, {QStringLiteral("--export"), path(files / "plain.vcf")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("Orvandy3.db"), std::string::npos) << r.err;
    const std::string plain = readBytes(files / "plain.vcf");
    EXPECT_NE(plain.find("\r\nN:Lee;Al;;;\r\n"), std::string::npos) << plain;
    // The name comes from the copied data file and the title does not, which shows that the title
    // is kept only in the store.
    EXPECT_EQ(plain.find("TITLE"), std::string::npos) << plain;
}

TEST(CommandLine, AnImportBindsARowInTheStoreForEachContactOrGoesOnWithoutAStoreItCannotUse) {
    TempDir dir, ini, files;
    writeBytes(files / "in.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Al;;;\r\nEND:VCARD\r\n"
                                 "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Ray;Bo;;;\r\nEND:VCARD\r\n");
    Finished r = orvandy(dir, ini, {QStringLiteral("--import"), path(files / "in.vcf")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    {
        sqlite::Db db(dir / "Orvandy3.db");
        // The inner query fixes the order, which group_concat alone does not promise. Two records
        // give the positions 0 and 1, hence \"0,1\". An aggregate returns one row even over no
        // contacts, so an empty store fails at the text and not at step.
        sqlite::Stmt st(db, "SELECT group_concat(position) FROM (SELECT position FROM contact "
                            "WHERE staged = 0 ORDER BY position)");
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.text(0), "0,1");
    }

    // A folder where the store should be: said, and the contacts still added.
    TempDir other;
    std::filesystem::create_directory(other / "Orvandy3.db");
    r = orvandy(other, ini, {QStringLiteral("--import"), path(files / "in.vcf")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find((other / "Orvandy3.db").string()), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("Contacts added:\t\t\t2\n"), std::string::npos) << r.out;
    EXPECT_EQ(readBytes(other / "Orvandy3.dat").size(), 2 * 890u);
}

TEST(CommandLine, HelpAndVersionAnswerWithoutAWindowWhateverElseIsGiven) {
    TempDir dir, ini;
    // Help wins over an unknown option and over --import without a file, though either would be an
    // error by itself. In the last case --help stands in the place of the file name and must not
    // be taken for one.
    const QStringList helps[] = {{QStringLiteral("--help")},
                                 {QStringLiteral("-h")},
                                 {QStringLiteral("--no-such-option"), QStringLiteral("--help")},
                                 {QStringLiteral("--import"), QStringLiteral("--help")}};
    for (const QStringList& args : helps) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const Finished r = orvandy(dir, ini, args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the output begins with the usage line.
        EXPECT_EQ(r.out.rfind("usage: orvandy ", 0), 0u) << r.out;
        for (const char* option : {"--program-dir DIR", "--ini-dir DIR", "--import FILE",
                                   "--export FILE", "--format FORMAT", "vcard3", "vcard4",
                                   "csv-google", "csv-outlook", "-h, --help", "--version"})
            EXPECT_NE(r.out.find(option), std::string::npos) << option;
        EXPECT_EQ(r.err, "");
    }
    const Finished r = orvandy(dir, ini, {QStringLiteral("--version")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Orvandy " ORVANDY_VERSION "\n");
    // Not even a lock file or an empty data file may appear, after the help runs as well as this
    // one.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "answered before the program directory";
}

TEST(CommandLine, ALockFileThatCannotBeHeldRefusesTheImport) {
    TempDir dir, ini, files;
    writeBytes(files / "in.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Al;;;\r\nEND:VCARD\r\n");
    // A folder in the lock file's place: without the lock this import would
    // replace the data file under a window's feet.
    std::filesystem::create_directory(dir / ".orvandy.lock");
    const Finished r = orvandy(dir, ini, {QStringLiteral("--import"), path(files / "in.vcf")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find((dir / ".orvandy.lock").string() + ": Not a regular file but a directory"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "Orvandy3.dat"));
}

TEST(CommandLine, SyncWithoutAWindowItsPasswordFileAndItsExitCodes) {
    testing_support::DavServer server(testing_support::DavServer::Radicale);
    START_SERVER(server);
    TempDir dir, ini, files;
    const QString sync = QStringLiteral("--sync");

    // Not understood (2), no account yet (1).
    struct Failure {
        QStringList args;
        int exitCode;
        const char* message;
    };
    // These run before the settings file is written, and the last one depends on that: with a
    // Server set it would go on to connect. The first two are turned down for their options alone,
    // so they give 2 whatever the settings are.
    const Failure failures[] = {
        {{sync, QStringLiteral("--format"), QStringLiteral("vcard3")}, 2, "--format goes with"},
        {{sync, QStringLiteral("--export"), QStringLiteral("x.vcf")}, 2, "only one --import"},
        {{sync}, 1, "no sync account: Server is not set in section [Sync] of"},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.args.join(u' ').toStdString());
        const Finished r = orvandy(dir, ini, f.args);
        EXPECT_EQ(r.exitCode, f.exitCode);
        EXPECT_NE(r.err.find(f.message), std::string::npos) << r.err;
    }

    writeBytes(ini / "Orvandy.ini",
               "[Sync]\r\nServer=" + server.root().toStdString() + "\r\nUser=alice\r\n");
    writeBytes(files / "in.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Al;;;\r\nEND:VCARD\r\n");
    ASSERT_EQ(orvandy(dir, ini, {QStringLiteral("--import"), path(files / "in.vcf")}).exitCode, 0);
    const std::string data = readBytes(dir / "Orvandy3.dat");

    // A password file others may read is refused; a wrong password changes nothing.
    const QString secret = path(files / "password");
    // The file ends in a line break that is not part of the password, and the later sync with this
    // same file succeeds, so the program must drop it. The permissions are set after writing
    // because they take away the owner's right to write.
    writeBytes(files / "password", "s3cret\n");
    std::filesystem::permissions(files / "password", std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::group_read);
    Finished r = orvandy(dir, ini, {sync}, secret);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(secret.toStdString()), std::string::npos) << r.err;
    std::filesystem::permissions(files / "password", std::filesystem::perms::owner_read);
    const QString wrong = path(files / "wrong");
    writeBytes(files / "wrong", "not-it\n");
    std::filesystem::permissions(files / "wrong", std::filesystem::perms::owner_read);
    r = orvandy(dir, ini, {sync}, wrong);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("127.0.0.1"), std::string::npos) << r.err;
    EXPECT_EQ(readBytes(dir / "Orvandy3.dat"), data);

    r = orvandy(dir, ini, {sync}, secret);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Sent to the server:\t1\n"), std::string::npos) << r.out;
    // The second run sends nothing, so the first must have recorded that the contact is now on the
    // server. Without that record each sync would send it again.
    r = orvandy(dir, ini, {sync}, secret);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Sent to the server:\t0\n"), std::string::npos) << r.out;
    for (const std::string& file : {std::string("Orvandy.ini")})
        EXPECT_EQ(readBytes(ini / file).find("s3cret"), std::string::npos);
    EXPECT_EQ(readBytes(dir / "Orvandy3.db").find("s3cret"), std::string::npos);

    // Never beside a window on the same contacts.
    const int held = ::open((dir / ".orvandy.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    r = orvandy(dir, ini, {sync}, secret);
    ::close(held);
    EXPECT_EQ(r.exitCode, 1);
    // The empty output shows that the sync was refused before any report, not run and then failed.
    EXPECT_EQ(r.out, "");
}

// The address book's cards as radicale keeps them, a file a card.
std::filesystem::path cardsOf(const testing_support::DavServer& server) {
    // Files placed here become cards on the server without an HTTP request, and reading them shows
    // the server's state without trusting what the program reports.
    return server.dir() / "collections/collection-root/alice/book";
}

// The phones of a vCard file's cards (or the cards in a folder), and how many cards.
std::multiset<std::string> phonesIn(const std::string& text) {
    // A multiset keeps repeats, so a contact stored twice shows up as its phone number twice; a
    // plain set would hide it.
    std::multiset<std::string> phones;
    // With (?m) the anchors work line by line, but $ stops before the line feed only, so the
    // carriage return is matched outside the capture. From TEL;TYPE=HOME:555-0111 the parameters
    // are skipped and 555-0111 is kept.
    static const QRegularExpression tel(QStringLiteral("(?m)^TEL[^:]*:([^\r\n]*)\r$"));
    for (auto it = tel.globalMatch(QString::fromStdString(text)); it.hasNext();)
        phones.insert(it.next().captured(1).toStdString());
    return phones;
}
std::multiset<std::string> phonesInFolder(const std::filesystem::path& folder, int* cards) {
    std::string all;
    *cards = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ".vcf") {
            ++*cards;
            all += readBytes(e.path());
        }
    return phonesIn(all);
}

// The test stores passwords from its own process, and start hands its environment on to the
// program, so both reach the same private store.
class SyncWithTheSecretStore : public testing_support::WithPrivateKeyring<> {};

// Without ORVANDY_SYNC_PASSWORD_FILE the program asks the desktop's secret
// store (the test's own, on its private session bus) under "User@Server".
TEST_F(SyncWithTheSecretStore, ThePasswordComesFromTheStoreAndNoFileHoldsIt) {
    testing_support::DavServer server(testing_support::DavServer::Radicale);
    START_SERVER(server);
    TempDir dir, ini, files;
    const std::string root = server.root().toStdString();
    writeBytes(ini / "Orvandy.ini", "[Sync]\r\nServer=" + root + "\r\nUser=alice\r\n");
    writeBytes(files / "in.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Al;;;\r\n"
                                 "TEL;TYPE=HOME:555-0111\r\nEND:VCARD\r\n");
    ASSERT_EQ(orvandy(dir, ini, {QStringLiteral("--import"), path(files / "in.vcf")}).exitCode, 0);
    for (const char* uid : {"p1", "p2"})
        writeBytes(cardsOf(server) / (std::string(uid) + ".vcf"),
                   std::string("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:") + uid + "\r\nFN:Bo " + uid +
                       "\r\nN:" + uid + ";Bo;;;\r\nTEL;TYPE=HOME:555-0" + uid +
                       "\r\nEND:VCARD\r\n");
    const std::string data = readBytes(dir / "Orvandy3.dat");
    const QString sync = QStringLiteral("--sync");
    // The key is built from the same root string that was written as Server, since the two must
    // agree to the letter for the program to find the password.
    const QString key = QString::fromStdString("alice@" + root);
    const std::string password = "s3cret";

    // Nothing stored yet, then a wrong one: refused, nothing changed.
    Finished r = orvandy(dir, ini, {sync});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("orvandy: The desktop's secret store holds no password for " +
                         key.toStdString() + "."),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.out, "");
    ASSERT_TRUE(carddav::Secrets::store(key, QStringLiteral("not-it")).ok);
    r = orvandy(dir, ini, {sync});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("refused the user name or the password"), std::string::npos) << r.err;
    EXPECT_EQ(readBytes(dir / "Orvandy3.dat"), data);

    // Storing under the same key replaces the wrong password, so this run differs from the refused
    // one in nothing but the secret.
    ASSERT_TRUE(carddav::Secrets::store(key, QString::fromStdString(password)).ok);
    r = orvandy(dir, ini, {sync});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Sent to the server:\t1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Received:\t\t2\n"), std::string::npos) << r.out;
    r = orvandy(dir, ini, {QStringLiteral("--export"), path(files / "out.vcf")});
    EXPECT_EQ(phonesIn(readBytes(files / "out.vcf")),
              (std::multiset<std::string>{"555-0111", "555-0p1", "555-0p2"}));
    int cards = 0;
    EXPECT_EQ(phonesInFolder(cardsOf(server), &cards).count("555-0111"), 1u);

    // No byte of the password in any file of the program's or the settings' directory.
    int looked = 0;
    for (const TempDir* d : {&dir, &ini}) {
        // Hidden files must be asked for, or names with a leading dot, such as the lock file's,
        // would be passed over.
        QDirIterator it(QString::fromStdString(d->path().string()),
                        QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const std::string file = it.next().toStdString();
            ++looked;
            EXPECT_EQ(readBytes(file).find(password), std::string::npos) << file;
        }
    }
    // A search that visited no files would pass without having checked anything.
    EXPECT_GE(looked, 3) << "the data file, the store and the settings file at least";
}

// orvandy --sync killed (SIGKILL) at the sync's request n, as it goes out or
// once the server has done it, three times over on a first sync of 300 cards
// (half here, half on the server), each moment chosen by the printed seed;
// the next run finishes the job, and neither side has a card twice or lost
// one.
TEST(CommandLine, ASyncKilledAtAnyMomentIsFinishedByTheNextRunWithoutDuplicates) {
    testing_support::DavServer server(testing_support::DavServer::Radicale);
    START_SERVER(server);
    const unsigned seed = testing_support::seedOfRun();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // The program is given the proxy's address as its server, while the test puts cards straight
    // into the server's folder, so the count of requests holds only what the sync itself does.
    CuttingProxy proxy(QUrl(server.root()).port());
    TempDir dir, ini, files;
    writeBytes(ini / "Orvandy.ini",
               "[Sync]\r\nServer=" + proxy.root().toStdString() + "\r\nUser=alice\r\n");
    writeBytes(files / "password", "s3cret\n");
    std::filesystem::permissions(files / "password", std::filesystem::perms::owner_read);
    const QString secret = path(files / "password");
    std::multiset<std::string> expected;
    std::string here;
    // The 150 rounds give 300 different numbers: 100 makes 555-1100 here and 555-2100 on the
    // server. As no two cards share a phone, one lost or doubled card is enough to change the
    // multiset.
    for (int i = 100; i < 250; ++i) {
        const std::string n = std::to_string(i);
        here += "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Here" + n + ";Al;;;\r\nTEL;TYPE=HOME:555-1" + n +
                "\r\nEND:VCARD\r\n";
        writeBytes(cardsOf(server) / ("s" + n + ".vcf"), "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:s" + n +
                                                             "\r\nFN:Bo There" + n + "\r\nN:There" +
                                                             n + ";Bo;;;\r\nTEL;TYPE=HOME:555-2" +
                                                             n + "\r\nEND:VCARD\r\n");
        expected.insert("555-1" + n);
        expected.insert("555-2" + n);
    }
    writeBytes(files / "in.vcf", here);
    ASSERT_EQ(orvandy(dir, ini, {QStringLiteral("--import"), path(files / "in.vcf")}).exitCode, 0);

    // Some 160 requests in all, 150 of them the cards sent. Killed as
    // request n goes out, or once the server has done it and before its
    // answer reaches the program.
    for (int kill = 0; kill < 3; ++kill) {
        // Even three kills at 35 make about 105 requests, fewer than a whole sync needs, so each
        // run still has work left when its turn comes. With a much wider range a run could end by
        // itself before request n.
        const int n = std::uniform_int_distribution<int>(1, 35)(random);
        const bool answered = random() % 2;
        SCOPED_TRACE("killed at request " + std::to_string(n) +
                     (answered ? ", done but not answered" : ", as it went out"));
        std::unique_ptr<QProcess> program = start(dir, ini, {QStringLiteral("--sync")}, secret);
        const auto killIt = [&] { ::kill(static_cast<pid_t>(program->processId()), SIGKILL); };
        // Setting this after the start is early enough: the proxy works only while this process
        // handles events, which begins in finish. The call is made with 0 too, because it also
        // restarts the count that beforeRequest compares with n.
        proxy.cut(answered ? n : 0, CuttingProxy::LoseAnswer); // counts from here on
        proxy.answerLost = killIt;
        proxy.beforeRequest = [&](const QByteArray&) {
            if (!answered && proxy.requests() == n)
                killIt();
        };
        const Finished killed = finish(*program);
        // Both handlers refer to this round's program and n, which are gone when the round ends,
        // so they must not stay in the proxy.
        proxy.beforeRequest = nullptr;
        proxy.answerLost = nullptr;
        EXPECT_EQ(killed.exitCode, -1) << "ended before request " << n << killed.out;
    }
    proxy.cut(0, CuttingProxy::LoseAnswer);
    Finished r = orvandy(dir, ini, {QStringLiteral("--sync")}, secret);
    EXPECT_EQ(r.exitCode, 0) << r.err << r.out;
    // The run before may still have had work to finish. This one must find none on either side,
    // which shows that both were left in agreement and that nothing is sent or fetched over and
    // over.
    r = orvandy(dir, ini, {QStringLiteral("--sync")}, secret);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    for (const char* nothing : {"Sent to the server:\t0\n", "Received:\t\t0\n", "Merged:\t\t\t0\n",
                                "Deleted:\t\t0\n", "Conflicts:\t\t0\n"})
        EXPECT_NE(r.out.find(nothing), std::string::npos) << r.out;

    r = orvandy(dir, ini, {QStringLiteral("--export"), path(files / "out.vcf")});
    EXPECT_NE(r.out.find("Contacts exported:\t300\n"), std::string::npos) << r.out;
    EXPECT_EQ(phonesIn(readBytes(files / "out.vcf")), expected);
    int cards = 0;
    EXPECT_EQ(phonesInFolder(cardsOf(server), &cards), expected);
    // The phones alone would not reveal an extra card without a number, so the files are counted
    // as well.
    EXPECT_EQ(cards, 300);
}

} // namespace
