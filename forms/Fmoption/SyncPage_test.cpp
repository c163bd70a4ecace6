// The preferences' Sync page: its rules of Save against a password store of
// the test's own, and the page driven offscreen against radicale (two
// address books; and one behind a self-signed certificate) with a private
// secret store.

#include "forms/Fmoption/Fmoption.h"
#include "forms/Fmoption/Preferences.h"
#include "forms/Fmoption/SyncPageController.h"

#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/profile/Profile.h"
#include "platform/rtl/Files.h"
#include "platform/widgets/SpeedBar.h"
#include "store/ContactFile.h"
#include "store/ContactStore.h"
#include "sync/SyncEngine.h"
#include "tests/support/DavServer.h"
#include "tests/support/Named.h"
#include "tests/support/PrivateKeyring.h"
#include "tests/support/TestFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSslCertificate>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

using dialogs::ScriptedDialogs;
using testing_support::DavServer;
using testing_support::named;
using testing_support::readBytes;
using testing_support::writeBytes;

namespace {

// A password store that keeps its entries in a map and may be down.
struct MapPasswords : PasswordStore {
    std::map<QString, QString> entries;
    bool down = false;
    // Counts each call, failed ones too, so that 0 proves the store was not asked at all.
    int calls = 0;
    carddav::Secret read(const QString& key) override {
        ++calls;
        // A store that is down and a key without an entry look alike to the caller: both are not
        // ok, with a text.
        if (down || !entries.count(key))
            return {false, {}, QStringLiteral("no password for ") + key};
        return {true, entries[key], {}};
    }
    carddav::Secret store(const QString& key, const QString& password) override {
        ++calls;
        if (down)
            return {false, {}, QStringLiteral("the store is down")};
        entries[key] = password;
        return {true, {}, {}};
    }
    carddav::Secret forget(const QString& key) override {
        ++calls;
        if (down)
            return {false, {}, QStringLiteral("the store is down")};
        // Forgetting a key that has no entry succeeds, unlike reading one.
        entries.erase(key);
        return {true, {}, {}};
    }
};

const char* const kAccount = "[Sync]\r\nServer=dav.example.org\r\nUser=alice\r\n"
                             "AddressBook=https://dav.example.org/alice/work/\r\n";

// Each case goes the way of the dialog: load, change, save. Then three results are compared with
// the table: the message returned, the entries of the store and the raw bytes of the settings
// file.
TEST(SyncPageRules, SaveWritesTheSettingsAndMovesThePasswordOnlyWhereItChanged) {
    struct Case {
        const char* what;
        // Null differs from an empty file: the first case also checks that save() creates none.
        const char* ini; // before; null: no settings file
        std::map<QString, QString> before;
        std::function<void(SyncPageController&)> change;
        std::map<QString, QString> after;
        std::vector<const char*> lines;  // in the settings file after
        std::vector<const char*> absent; // not in it
        // Empty means that save() must return no message at all, not that any message will do.
        const char* message = "";        // of Save, a part of it
        bool down = false;               // the store is down after loading
    };
    // The key is made of the user and the server, joined by @, as the expected entries show.
    const std::map<QString, QString> alices = {{"alice@dav.example.org", "pw"}};
    const Case cases[] = {
        {"nothing changed: nothing written, the store not asked",
         nullptr,
         {},
         [](SyncPageController&) {},
         {},
         {},
         {"[Sync]"}},
        {"a new account: its keys, the password in the store alone",
         nullptr,
         {},
         [](SyncPageController& c) {
             // The spaces must be gone both from the Server line and from the key the password is
             // stored under, since save() trims before it uses either.
             c.setServer(" dav.example.org ");
             c.setUser("alice");
             // loadPassword() is not needed here: typing a password marks it as edited, which is
             // enough for save() to store it.
             c.setPassword("pw");
             c.syncAtStart = true;
             c.setSyncEveryMinutes(15);
         },
         alices,
         {"Server=dav.example.org\r\n", "User=alice\r\n", "SyncAtStart=1\r\n",
          "SyncEveryMinutes=15\r\n"},
         {"pw", "AddressBook"}},
        {"only the minutes changed, the store down: the settings saved, the password kept",
         kAccount,
         alices,
         [](SyncPageController& c) { c.setSyncEveryMinutes(5000); },
         alices,
         {"SyncEveryMinutes=1440\r\n", "AddressBook=https://dav.example.org/alice/work/\r\n"},
         {"pw"},
         "",
         true},
        {"another server: the password moves to its key, the book picked is forgotten",
         kAccount,
         alices,
         [](SyncPageController& c) {
             // The password must be in memory before save() can store it under the new key. The
             // old key is then forgotten, so one entry is left, and the URL of the old server's
             // book is gone from the file.
             c.loadPassword();
             c.setServer("dav2.example.org");
         },
         {{"alice@dav2.example.org", "pw"}},
         {"Server=dav2.example.org\r\n"},
         {"AddressBook", "pw"}},
        {"the password emptied: forgotten",
         kAccount,
         alices,
         [](SyncPageController& c) {
             c.loadPassword();
             // Only after loading is this an edit, from "pw" to empty. Without the load the
             // password would already be empty, setPassword() would return early and the entry
             // would stay.
             c.setPassword("");
         },
         {},
         {"User=alice\r\n"},
         {}},
        {"the user emptied: no login, the password forgotten",
         kAccount,
         alices,
         [](SyncPageController& c) {
             c.loadPassword();
             // From a user to none counts as a move, so the loaded key is forgotten. With no user
             // there is no new key to store the password under, though it is still in memory.
             c.setUser("");
         },
         {},
         {"Server=dav.example.org\r\n"},
         {"User=", "pw"}},
        {"a new password, the store down: one message, the settings saved",
         kAccount,
         alices,
         [](SyncPageController& c) {
             // Storing fails, and save() returns before it forgets anything, so the entry with the
             // old password must still be there.
             c.setPassword("new");
             // The account loaded has no trusted fingerprint, so this call changes nothing; the
             // SyncAtStart line is what shows that the settings were saved.
             c.forgetTrustedFingerprint();
             c.syncAtStart = true;
         },
         alices,
         {"SyncAtStart=1\r\n"},
         {"new"},
         "the password is not: the store is down",
         true},
        {"a trusted certificate forgotten",
         "[Sync]\r\nServer=h\r\nTrustedFingerprint=ab:cd\r\n",
         {},
         [](SyncPageController& c) { c.forgetTrustedFingerprint(); },
         {},
         {"Server=h\r\n"},
         {"TrustedFingerprint"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A directory for each case, so that a settings file written by one is not loaded by the
        // next.
        testing_support::TempProgramDir dir;
        const std::filesystem::path ini = dir.windowsDir() / "Orvandy.ini";
        if (c.ini)
            writeBytes(ini, c.ini);
        MapPasswords passwords;
        passwords.entries = c.before;
        SyncPageController page(passwords);
        page.load();
        // Set after load() and before the change, so whatever the change or save() asks of the
        // store meets it down.
        passwords.down = c.down;
        c.change(page);
        const QString message = page.save();
        // Each string contains the empty one, so this check passes for any message when none is
        // expected; the next one covers that case.
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
        if (!*c.message) {
            EXPECT_TRUE(message.isEmpty()) << message.toStdString();
        }
        EXPECT_EQ(passwords.entries, c.after);
        // A file that does not exist counts as empty: the texts that must be absent are then
        // absent, and any line expected fails.
        const std::string bytes = std::filesystem::exists(ini) ? readBytes(ini) : "";
        // The expected lines carry their line end, so SyncEveryMinutes=15 is not found in a longer
        // number such as 150.
        for (const char* line : c.lines)
            EXPECT_NE(bytes.find(line), std::string::npos) << line << " in\n" << bytes;
        for (const char* text : c.absent)
            EXPECT_EQ(bytes.find(text), std::string::npos) << text << " in\n" << bytes;
        // True for the first case alone: save() must return before it writes the file or asks the
        // store.
        if (!c.ini && c.lines.empty()) {
            EXPECT_FALSE(std::filesystem::exists(ini));
            EXPECT_EQ(passwords.calls, 0);
        }
    }
}

// load() takes the minutes as the settings reader gives them, without minutesInRange(), so the
// table checks the reader's own limits. 1441 is cut to 1440 and -5 raised to 0, while text that is
// no number, or one too large for an int, reads as 0 and so means never.
TEST(SyncPageRules, MinutesStayBetweenNeverAndOnceADay) {
    const struct {
        const char* stored;
        int read;
    } cases[] = {{"0", 0},  {"30", 30}, {"1440", 1440},     {"1441", 1440},
                 {"-5", 0}, {"ten", 0}, {"99999999999", 0}, {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        testing_support::TempProgramDir dir;
        writeBytes(dir.windowsDir() / "Orvandy.ini",
                   std::string("[Sync]\r\nSyncEveryMinutes=") + c.stored + "\r\n");
        MapPasswords passwords;
        SyncPageController page(passwords);
        page.load();
        EXPECT_EQ(page.syncEveryMinutes(), c.read);
    }
    // The same limits on the other way in, the one setSyncEveryMinutes() uses for what is typed.
    EXPECT_EQ(SyncPageController::minutesInRange(-1), 0);
    EXPECT_EQ(SyncPageController::minutesInRange(1441), 1440);
}

// The page in the dialog, against real servers and a real secret store.
class SyncPageTest : public testing_support::WithPrivateKeyring<> {
protected:
    std::filesystem::path ini() const { return dir.windowsDir() / "Orvandy.ini"; }

    // Opens the preferences as the main window does, on the page "Sync"
    // (reached with Ctrl+Tab, unless it was the last one shown), and lets
    // handler use it.
    void open(std::function<void(TfrmOptions&)> handler) {
        // Registered before the dialog is shown, because showPreferences() runs it modally and
        // comes back only when it is closed. Whatever the test does in the dialog has to happen
        // inside this callback.
        dlg.onModal([handler](QDialog& d) {
            auto* pages = named<QTabWidget>(d, QStringLiteral("nbkOptions"));
            // At most four key presses, so a page that cannot be reached ends in the assertion
            // below and not in an endless loop.
            for (int i = 0; i < 4 && pages->tabText(pages->currentIndex()) != "Sync"; ++i)
                QTest::keyClick(pages, Qt::Key_Tab, Qt::ControlModifier);
            // A failed assertion leaves only this callback, so handler is not run on a wrong page.
            ASSERT_EQ(pages->tabText(pages->currentIndex()), QStringLiteral("Sync"));
            handler(static_cast<TfrmOptions&>(d));
        });
        showPreferences(&owner, results);
    }
    template <class T> static T* control(const QWidget& f, const char* name) {
        return named<T>(f, QString::fromLatin1(name));
    }
    static void type(const QWidget& f, const char* name, const QString& text) {
        QLineEdit* edit = control<QLineEdit>(f, name);
        // Typing then replaces the text that was there. An empty text sends no keys and would
        // leave the field as it is.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    static void click(const QWidget& f, const char* name) {
        QTest::mouseClick(control<QPushButton>(f, name), Qt::LeftButton);
    }
    static void closeSave(TfrmOptions& f) {
        // The button is a TSpeedItem of the speed bar and no QPushButton, so click() cannot be
        // used for it.
        QTest::mouseClick(named<TSpeedItem>(f, QStringLiteral("btnExit")), Qt::LeftButton);
    }
    // The messages of the whole test so far, not of one dialog: the counts expected below grow
    // from step to step.
    std::vector<ScriptedDialogs::Shown> messages() const {
        return dlg.shownOf(ScriptedDialogs::Kind::Message);
    }

    // No file of the program directory or the settings' folder holds text.
    void expectNoFileHolds(const QByteArray& text) {
        int looked = 0;
        for (const std::filesystem::path& root : {dir.dir(), dir.windowsDir()}) {
            QDirIterator files(QString::fromStdString(root.string()), QDir::Files,
                               QDirIterator::Subdirectories);
            while (files.hasNext()) {
                QFile file(files.next());
                ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
                ++looked;
                EXPECT_FALSE(file.readAll().contains(text)) << file.fileName().toStdString();
            }
        }
        // Without this the check would also pass if the directories held no file at all.
        EXPECT_GT(looked, 0);
    }

    testing_support::TempProgramDir dir;
    ScriptedDialogs dlg;
    QWidget owner;
    // The dialog reports its results through this interface. The tests look at the files and the
    // store instead, so the calls do nothing.
    struct : OptionsResults {
        void comPortChosen(const std::string&) override {}
        void countryChosen(const std::string&) override {}
        void preferencesSaved(const dial::DialSettings&) override {}
    } results;
};

TEST_F(SyncPageTest, TheSecondBookPickedIsSavedAndSyncedAndNoFileHoldsThePassword) {
    DavServer server(DavServer::Radicale);
    START_SERVER(server);
    // Radicale keeps a collection as a folder, and the tag in its properties file makes it an
    // address book. This gives alice a second book, named Work, beside the one the server starts
    // with.
    testing_support::writeFile(server.dir() /
                                   "collections/collection-root/alice/work/.Radicale.props",
                               R"({"tag": "VADDRESSBOOK", "D:displayname": "Work"})");
    // A contact in the second book: the one that must arrive.
    carddav::CardDavClient phone(server.account());
    // A client of its own plays another device. The book's URL is set by hand, without a
    // discovery.
    carddav::AddressBook work;
    work.url = QUrl(server.root() + "/alice/work/");
    ASSERT_TRUE(phone
                    .put(work, {}, "uid-ann",
                         "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:uid-ann\r\nFN:Ann Example\r\n"
                         "N:Example;Ann;;;\r\nEND:VCARD\r\n",
                         {})
                    .status.ok());

    open([&](TfrmOptions& f) {
        // Every control of the page is named for a screen reader and reached
        // by the keyboard, in the order the account is set up in (the
        // trusted certificate's, hidden while there is none, after them).
        QWidget* page = control<QWidget>(f, "pgSync");
        QStringList order;
        QWidget* w = control<QLineEdit>(f, "edtServer");
        // Seven controls and eight steps: the last must arrive at edtServer again, which shows
        // that the order closes on itself within the page.
        for (int i = 0; i < 8; ++i, w = w->nextInFocusChain()) {
            // Passes over what the Tab key would not stop at on this page: widgets without focus,
            // hidden ones, and inner parts such as the line edit of the spin box, whose parent is
            // not the page.
            while (w->focusPolicy() == Qt::NoFocus || w->parentWidget() != page || !w->isVisible())
                w = w->nextInFocusChain();
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
            order << w->objectName();
        }
        EXPECT_EQ(order, QStringList({"edtServer", "edtUser", "edtPassword", "btnFindBooks",
                                      "cmbBook", "chkSyncAtStart", "spnSyncEvery", "edtServer"}));
        // The & in a label makes a shortcut, which moves the focus only if the label has a buddy.
        for (QLabel* label : page->findChildren<QLabel*>())
            if (label->text().contains(u'&')) {
                EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
            }
        EXPECT_EQ(control<QLineEdit>(f, "edtPassword")->echoMode(), QLineEdit::Password);
        EXPECT_FALSE(control<QLineEdit>(f, "edtCertificate")->isVisible());

        type(f, "edtServer", server.root());
        type(f, "edtUser", "alice");
        // The wrong password comes first: the search must fail with one error that names the
        // server, and must leave the list of books empty.
        type(f, "edtPassword", "wrong");
        click(f, "btnFindBooks");
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].title, QStringLiteral("Error"));
        EXPECT_TRUE(messages()[0].text.contains("127.0.0.1")) << messages()[0].text.toStdString();
        EXPECT_EQ(control<QComboBox>(f, "cmbBook")->count(), 0);

        type(f, "edtPassword", "s3cret");
        click(f, "btnFindBooks");
        // Still the one message from before: a search that finds books shows none.
        EXPECT_EQ(messages().size(), 1u);
        auto* books = control<QComboBox>(f, "cmbBook");
        ASSERT_EQ(books->count(), 2);
        EXPECT_EQ(books->currentIndex(), -1); // two books: the user picks
        EXPECT_TRUE(books->hasFocus());
        const int workAt = books->findText("Work");
        ASSERT_GE(workAt, 0);
        EXPECT_GE(books->findText("Alice's contacts"), 0);
        // Moves by the arrow keys, as a user would, and in either direction, so the order in which
        // the server lists its books does not matter. From -1 the first key is Down.
        while (books->currentIndex() != workAt)
            QTest::keyClick(books, workAt > books->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(control<QCheckBox>(f, "chkSyncAtStart"), Qt::Key_Space);
        QSpinBox* every = control<QSpinBox>(f, "spnSyncEvery");
        // The 20 has to replace the number shown, not be added to its digits.
        every->selectAll();
        QTest::keyClicks(every, "20");
        closeSave(f);
    });

    const std::string bytes = readBytes(ini());
    for (const std::string& line :
         {"Server=" + server.root().toStdString(), std::string("User=alice"),
          "AddressBook=" + server.root().toStdString() + "/alice/work/",
          std::string("SyncAtStart=1"), std::string("SyncEveryMinutes=20")})
        EXPECT_NE(bytes.find(line + "\r\n"), std::string::npos) << line << " in\n" << bytes;
    // The key is worked out from the settings just saved, so this also shows that the page stored
    // the password where a later sync will look for it.
    const carddav::SyncSettings settings = carddav::SyncSettings::read(profile::ProfileFile(ini()));
    const carddav::Secret secret = carddav::Secrets::read(settings.secretKey());
    ASSERT_TRUE(secret.ok) << secret.error.toStdString();
    EXPECT_EQ(secret.password, "s3cret");

    // A sync with the settings saved takes the book picked.
    const std::filesystem::path dataFile = dir.file(store::kDataFileName);
    {
        store::ContactFile file;
        file.assign(dataFile);
        ContactRecord buffer;
        file.scanContacts(buffer, [](const ContactRecord&) {});
    }
    store::ContactStore contacts(dir.file(store::kStoreFileName));
    carddav::CardDavClient client(
        {settings.server, settings.user, secret.password, settings.trustedFingerprint});
    interchange::CategoryNames names;
    names.fill("User Defined");
    carddav::SyncEngine engine(client, contacts, dataFile, names);
    engine.preferBook(QUrl(settings.addressBook));
    const carddav::SyncSummary summary = engine.run();
    EXPECT_EQ(summary.error, "");
    // The contact put on the server above lies in Work, so receiving it shows that the engine took
    // the book picked.
    EXPECT_EQ(summary.received, 1);
    // Another book picked later is taken over the one synced before: the
    // contact goes to it as new.
    carddav::SyncEngine again(client, contacts, dataFile, names);
    again.preferBook(QUrl(server.root() + "/alice/book/"));
    const carddav::SyncSummary switched = again.run();
    EXPECT_EQ(switched.error, "");
    EXPECT_EQ(switched.sent, 1);
    // Checked after both syncs, so that the files they wrote are searched as well as the settings.
    expectNoFileHolds("s3cret");
}

TEST_F(SyncPageTest, ASelfSignedCertificateIsRefusedNamedAndTrustedWhenTheUserSaysSo) {
    DavServer server(DavServer::Radicale, true);
    START_SERVER(server);
    QFile pem(QString::fromStdString((server.dir() / "cert.pem").string()));
    ASSERT_TRUE(pem.open(QIODevice::ReadOnly));
    // SHA-256 in lower-case hex with colons between the bytes, as in ab:cd. The message, the field
    // on the page and the settings file must all hold this same text.
    const QString fingerprint = QString::fromLatin1(
        QSslCertificate(pem.readAll()).digest(QCryptographicHash::Sha256).toHex(':'));

    // Queued before the dialog opens and used up in this order: No for the first search, Yes for
    // the second.
    dlg.answer(dialogs::Result::No);
    dlg.answer(dialogs::Result::Yes);
    open([&](TfrmOptions& f) {
        type(f, "edtServer", server.root(true));
        type(f, "edtUser", "alice");
        type(f, "edtPassword", "s3cret");
        // Refused, named, and not trusted: no books.
        click(f, "btnFindBooks");
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(control<QComboBox>(f, "cmbBook")->count(), 0);
        // Asked again, trusted: found, the one book picked by itself.
        click(f, "btnFindBooks");
        // The question comes again because No left nothing trusted. After Yes the books are found
        // without a second click and without a third message.
        ASSERT_EQ(messages().size(), 2u);
        for (const auto& m : messages()) {
            EXPECT_EQ(m.title, QStringLiteral("Confirm"));
            EXPECT_TRUE(m.text.contains("127.0.0.1") && m.text.contains(fingerprint))
                << m.text.toStdString();
        }
        auto* books = control<QComboBox>(f, "cmbBook");
        ASSERT_EQ(books->count(), 1);
        EXPECT_EQ(books->currentText(), "Alice's contacts");
        QLineEdit* trusted = control<QLineEdit>(f, "edtCertificate");
        // The field is hidden while no certificate is trusted, as the test above checks, and must
        // appear as soon as one is.
        EXPECT_TRUE(trusted->isVisible());
        EXPECT_EQ(trusted->text(), fingerprint);
        closeSave(f);
    });
    EXPECT_EQ(messages().size(), 2u);
    const carddav::SyncSettings settings = carddav::SyncSettings::read(profile::ProfileFile(ini()));
    EXPECT_EQ(settings.trustedFingerprint, fingerprint);
    // Nobody touched the list: with a single book findBooks() picks it, and its URL is saved like
    // one picked by hand.
    EXPECT_EQ(settings.addressBook, server.root(true) + "/alice/book/");
    expectNoFileHolds("s3cret");

    // Forgotten at the next opening: gone from the settings.
    open([&](TfrmOptions& f) {
        // The settings file holds no password, as just checked, so this text can only have come
        // from the secret store.
        EXPECT_EQ(control<QLineEdit>(f, "edtPassword")->text(), "s3cret");
        click(f, "btnForgetCertificate");
        // The field goes at once, but the settings file changes only with the save that follows.
        EXPECT_FALSE(control<QLineEdit>(f, "edtCertificate")->isVisible());
        closeSave(f);
    });
    // Read from the file again, since the settings above were taken before the certificate was
    // forgotten.
    EXPECT_EQ(carddav::SyncSettings::read(profile::ProfileFile(ini())).trustedFingerprint, "");
}

} // namespace
