// Import and export from the command line: the built program, started without
// a display, on a program directory of the test's own.

#include "store/Sqlite.h"
#include "tests/support/DavServer.h"
#include "tests/support/TestFiles.h"

#include <QProcess>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::writeBytes;

struct Finished {
    int exitCode = -1;
    std::string out, err;
};

Finished orvandy(const TempDir& programDir, const TempDir& iniDir, QStringList args,
                 const QString& passwordFile = {}) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("ORVANDY_SYNC_PASSWORD_FILE"));
    if (!passwordFile.isEmpty())
        env.insert(QStringLiteral("ORVANDY_SYNC_PASSWORD_FILE"), passwordFile);
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    program.setProcessEnvironment(env);
    args =
        QStringList{QStringLiteral("--program-dir"),
                    QString::fromStdString(programDir.path().string()), QStringLiteral("--ini-dir"),
                    QString::fromStdString(iniDir.path().string())} +
        args;
    program.start(QStringLiteral(ORVANDY_EXE), args);
    Finished r;
    if (!program.waitForFinished(60000)) {
        program.kill();
        return r;
    }
    r.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    r.out = program.readAllStandardOutput().toStdString();
    r.err = program.readAllStandardError().toStdString();
    return r;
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
    ASSERT_EQ(data.size(), 890u);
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
    EXPECT_EQ(readBytes(dir / "Orvandy3.dat"), data);

    struct Failure {
        QStringList args;
        int exitCode;
        const char* message;
    };
    writeBytes(files / "words.txt", "no contacts here\n");
    writeBytes(files / "bad.vcf", "BEGIN:VCARD\r\nVERSION:7.0\r\nFN:X\r\nEND:VCARD\r\n");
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
    writeBytes(files / "in.vcf", "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Lee;Al\r\n"
                                 "TEL;CELL:555 0100\r\nTITLE:Buyer\r\nEND:VCARD\r\n");
    Finished r = orvandy(dir, ini, {QStringLiteral("--import"), path(files / "in.vcf")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = orvandy(dir, ini, {QStringLiteral("--export"), path(files / "out.vcf")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string out = readBytes(files / "out.vcf");
    for (const char* line :
         {"\r\nTEL;TYPE=CELL:555 0100\r\n", "\r\nTITLE:Buyer\r\n", "\r\nUID:urn:uuid:"})
        EXPECT_NE(out.find(line), std::string::npos) << line << out;

    TempDir other;
    std::filesystem::copy_file(dir / "Orvandy3.dat", other / "Orvandy3.dat");
    std::filesystem::create_directory(other / "Orvandy3.db");
    r = orvandy(other, ini, {QStringLiteral("--export"), path(files / "plain.vcf")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("Orvandy3.db"), std::string::npos) << r.err;
    const std::string plain = readBytes(files / "plain.vcf");
    EXPECT_NE(plain.find("\r\nN:Lee;Al;;;\r\n"), std::string::npos) << plain;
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
    const QStringList helps[] = {{QStringLiteral("--help")},
                                 {QStringLiteral("-h")},
                                 {QStringLiteral("--no-such-option"), QStringLiteral("--help")},
                                 {QStringLiteral("--import"), QStringLiteral("--help")}};
    for (const QStringList& args : helps) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const Finished r = orvandy(dir, ini, args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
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
    EXPECT_EQ(r.out, "");
}

} // namespace
