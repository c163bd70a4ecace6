// The account's password: in a secret store of the test's own (a private
// D-Bus session with gnome-keyring-daemon unlocked for it), and in the
// password file of a headless run.

#include "sync/Secrets.h"

#include "tests/support/PrivateKeyring.h"
#include "tests/support/TestFiles.h"

#include <QDirIterator>
#include <QFile>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using testing_support::TempDir;

namespace {

class SecretStore : public testing_support::WithPrivateKeyring<> {};

TEST_F(SecretStore, APasswordIsStoredReplacedAndForgottenAndNoFileHoldsIt) {
    const QString account = "alice@dav.example.org";
    const QString password = "correct horse battery staple";
    carddav::Secret stored = carddav::Secrets::store(account, password);
    ASSERT_TRUE(stored.ok) << stored.error.toStdString();
    carddav::Secret read = carddav::Secrets::read(account);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    EXPECT_EQ(read.password, password);
    // The account is the key, so what was stored for alice must not turn up for bob.
    EXPECT_FALSE(carddav::Secrets::read("bob@dav.example.org").ok);

    // Storing under an account that already has an entry replaces it, which is why the files below
    // are searched for both passwords.
    ASSERT_TRUE(carddav::Secrets::store(account, "second").ok);
    EXPECT_EQ(carddav::Secrets::read(account).password, "second");

    // The keyring's own files (and anything else in its home) hold no password as text.
    QDirIterator files(QString::fromStdString(keyring().home().string()), QDir::Files,
                       QDirIterator::Subdirectories);
    // Counts the files that could be opened: without the check after the loop, an empty or
    // unreadable folder would pass with nothing searched.
    int looked = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly)) {
            ++looked;
            const QByteArray bytes = file.readAll();
            EXPECT_FALSE(bytes.contains("second")) << file.fileName().toStdString();
            EXPECT_FALSE(bytes.contains(password.toUtf8())) << file.fileName().toStdString();
        }
    }
    EXPECT_GT(looked, 0);

    ASSERT_TRUE(carddav::Secrets::forget(account).ok);
    const carddav::Secret gone = carddav::Secrets::read(account);
    EXPECT_FALSE(gone.ok);
    // The text for a missing entry names the account, which tells it from a store that failed to
    // answer.
    EXPECT_TRUE(gone.error.contains(account)) << gone.error.toStdString();
    // The entry is already gone here, and forgetting it again still counts as success.
    EXPECT_TRUE(carddav::Secrets::forget(account).ok);
}

TEST(PasswordFile, OnlyARegularFileOfItsOwnersAloneIsRead) {
    TempDir dir;
    // The temporary stream is closed at the end of its statement, so the bytes are written before
    // the mode is set. That order allows a read-only file such as the 0400 one, and chmod sets the
    // exact mode whatever the umask is.
    const auto file = [&](const char* name, const std::string& bytes, mode_t mode) {
        const std::filesystem::path path = dir / name;
        std::ofstream(path) << bytes;
        ::chmod(path.c_str(), mode);
        return QString::fromStdString(path.string());
    };
    std::filesystem::create_directory(dir / "folder");
    // The link's target is only created by the table below. By the time it is read it points to a
    // file that would pass on its own, so the refusal is due to the link.
    std::filesystem::create_symlink(dir / "plain", dir / "link");
    const struct {
        QString path;
        // Set for a file that must be accepted; otherwise the call must fail with an error that
        // holds both the text in says and the path.
        std::optional<QString> password; // or the error says
        const char* says = "";
    } cases[] = {
        {file("plain", "pw one", 0600), "pw one"},
        {file("newline", "pw two\n", 0400), "pw two"},
        {file("crlf", "pw three\r\n", 0600), "pw three"},
        {file("group", "pw", 0640), {}, "mode 0640"},
        {file("others", "pw", 0604), {}, "mode 0604"},
        {file("empty", "", 0600), {}, "is empty"},
        {file("lines", "one\ntwo\n", 0600), {}, "more than one line"},
        {file("long", std::string(5000, 'x'), 0600), {}, "longer than a password"},
        {QString::fromStdString((dir / "folder").string()), {}, "not a regular file"},
        {QString::fromStdString((dir / "link").string()), {}, "symbolic link"},
        {QString::fromStdString((dir / "missing").string()), {}, "Cannot open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const carddav::Secret s = carddav::Secrets::readFile(c.path);
        if (c.password) {
            EXPECT_TRUE(s.ok) << s.error.toStdString();
            EXPECT_EQ(s.password, *c.password);
        } else {
            EXPECT_FALSE(s.ok);
            EXPECT_TRUE(s.error.contains(c.says)) << s.error.toStdString();
            EXPECT_TRUE(s.error.contains(c.path)) << s.error.toStdString();
        }
    }
    // The file has mode 0600 and root can open it, so the owner is the one thing left to refuse.
    // Other users skip this part, as their chown would fail.
    if (::geteuid() == 0) { // only root can give a file away
        const QString theirs = file("theirs", "pw", 0600);
        ASSERT_EQ(::chown(theirs.toLocal8Bit().constData(), 65534, 65534), 0);
        const carddav::Secret s = carddav::Secrets::readFile(theirs);
        EXPECT_FALSE(s.ok);
        EXPECT_TRUE(s.error.contains("belongs to another user")) << s.error.toStdString();
    }

    // A headless run takes the file the variable names.
    qputenv(carddav::Secrets::kPasswordFileVariable, (dir / "newline").c_str());
    // The account plays no part here, because the file named by the variable is read first; no
    // secret store is needed for this test.
    const carddav::Secret headless = carddav::Secrets::forHeadlessRun("alice@dav.example.org");
    // The variable belongs to the whole process, so it is removed before the checks and does not
    // reach later tests.
    qunsetenv(carddav::Secrets::kPasswordFileVariable);
    EXPECT_TRUE(headless.ok) << headless.error.toStdString();
    EXPECT_EQ(headless.password, "pw two");
}

} // namespace
