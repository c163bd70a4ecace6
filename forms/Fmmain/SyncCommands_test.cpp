// File > Sync Now and the sync as the window opens, driven through the main
// window against radicale started here, the password in a secret store of
// the test's own: the server's cards arrive with what the More page shows, a
// change here reaches the server without stripping its card, and a server
// down, a wrong password, none stored or a certificate that does not verify is
// one message with nothing changed here.

#include "forms/Fmmain/Fmmain.h"

#include "controls/Picklist/Picklist.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "store/ContactStore.h"
#include "sync/Secrets.h"
#include "tests/support/DavServer.h"
#include "tests/support/FileFaults.h"
#include "tests/support/MainWindowHarness.h"
#include "tests/support/Named.h"
#include "tests/support/PrivateKeyring.h"
#include "tests/support/Records.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WaitUntil.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using dialogs::ScriptedDialogs;
using testing_support::DavServer;
using testing_support::named;
using testing_support::readBytes;
using testing_support::writeBytes;
using namespace std::chrono_literals;

namespace {

// Has no line end, so the same text can go into a card and be searched for in the card that comes
// back; whoever puts it into a card adds the line end.
const char kPhoto[] = "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRg==";

// The family name comes before the given one in the arguments, while FN turns them round: "lee",
// "Lee", "Al" give FN:Al Lee and N:Lee;Al. The extra text must be whole lines ending in CR LF,
// because END:VCARD follows it directly.
QByteArray serverCard(const QString& uid, const QString& family, const QString& given,
                      const QString& extra = {}) {
    return QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:%1\r\nFN:%3 %2\r\nN:%2;%3;;;\r\n"
                          "TEL;TYPE=HOME:555-0100\r\n%4END:VCARD\r\n")
        .arg(uid, family, given, extra)
        .toUtf8();
}

class SyncCommandsTest
    : public testing_support::WithPrivateKeyring<testing_support::MainWindowHarness> {
protected:
    // The account in the settings file, its password in the secret store
    // (none stored for an empty one).
    void setAccount(const QString& server, const QString& password = "s3cret",
                    const std::string& more = {}) {
        // Replaces the whole settings file, so nothing of an earlier account or a trusted
        // fingerprint is left in it. The additional text lands in the Sync section and must be
        // whole lines.
        writeBytes(dir.windowsDir() / "Orvandy.ini",
                   "[Sync]\r\nServer=" + server.toStdString() + "\r\nUser=alice\r\n" + more);
        if (password.isEmpty())
            return;
        // The password is filed under the user, an @ and the server exactly as written in the
        // settings. A server spelled with one more slash is another entry.
        const carddav::Secret stored = carddav::Secrets::store("alice@" + server, password);
        ASSERT_TRUE(stored.ok) << stored.error.toStdString();
    }

    // The window opened on an account that syncs at start, its server holding
    // one card (Lee, Al).
    void openWithASyncAtStart(const DavServer& server) {
        // The card is on the server before the window opens, since the sync at start may run as
        // soon as events are processed.
        testing_support::Phone phone(server.root() + server.bookPath(), server.account());
        ASSERT_EQ(phone.request("PUT", "lee.vcf", serverCard("lee", "Lee", "Al")).status, 201);
        setAccount(server.root(), "s3cret", "SyncAtStart=1\r\n");
        startMain();
    }

    QLabel* status() const { return named<QLabel>(*frm, QStringLiteral("pnlStatusCaption")); }
    QAction* syncNow() const { return named<QAction>(*frm, QStringLiteral("mniSyncNow")); }

    // Sync Now by its short cut, then the wait for its end (the box it shows).
    void pressSyncNow() {
        // The count of boxes before the key tells a new box from those of earlier syncs. Sync Now
        // ends in a box whether it went well or not, so the wait can rely on one.
        const size_t before = dlg.shown().size();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_F5);
        ASSERT_TRUE(testing_support::waitUntil(
            [&] {
                QApplication::processEvents();
                // Both conditions are needed. A box alone may be the question about a certificate,
                // after which a second sync runs with the item disabled; the item alone says
                // nothing about the box.
                return dlg.shown().size() > before && syncNow()->isEnabled();
            },
            60s))
            << status()->text().toStdString();
    }
    QString lastBox() const { return dlg.shown().empty() ? QString() : dlg.shown().back().text; }

    // The first row whose line begins with the text, or -1 when there is none. Searching backwards
    // from position 0 compares the beginning of the line only.
    int rowOf(const std::string& start) const {
        const std::vector<std::string> shown = lines();
        for (size_t i = 0; i < shown.size(); ++i)
            if (shown[i].rfind(start, 0) == 0)
                return static_cast<int>(i);
        return -1;
    }
};

TEST_F(SyncCommandsTest, SyncNowIsAFileItemAfterTheInterchangeOnesOfferedWithAnAccountOnly) {
    startMain();
    QStringList names;
    for (QAction* a : named<QMenu>(*frm, QStringLiteral("pumFile"))->actions())
        names << a->objectName();
    EXPECT_EQ(names.indexOf("mniSyncNow"), names.indexOf("mniExportContacts") + 1);
    EXPECT_EQ(syncNow()->text(), QStringLiteral("&Sync Now"));
    EXPECT_EQ(syncNow()->shortcut(), QKeySequence(Qt::Key_F5));
    // Two actions with the same key would make the short cut ambiguous in Qt, so F5 must belong to
    // this item alone.
    for (QAction* a : frm->findChildren<QAction*>())
        if (a != syncNow() && !a->shortcut().isEmpty()) {
            EXPECT_NE(a->shortcut(), syncNow()->shortcut()) << a->objectName().toStdString();
        }
    EXPECT_FALSE(syncNow()->isEnabled()) << "no account";
    // The menu is not opened; emitting its hovered signal is enough to bring the item's hint into
    // the status panel.
    emit named<QMenu>(*frm, QStringLiteral("pumFile"))->hovered(syncNow());
    EXPECT_TRUE(status()->text().contains("no account is set")) << status()->text().toStdString();

    // An account set up in Preferences is offered as Preferences closes.
    dlg.onModal([&](QDialog&) { setAccount(QStringLiteral("dav.example.org"), {}); });
    named<QAction>(*frm, QStringLiteral("mniPreferences"))->trigger();
    EXPECT_TRUE(syncNow()->isEnabled());
    emit named<QMenu>(*frm, QStringLiteral("pumFile"))->hovered(syncNow());
    EXPECT_EQ(status()->text(), " Sync the contacts with the account's CardDAV server now");
}

TEST_F(SyncCommandsTest, TheServersCardsArriveAndAChangeHereKeepsTheServersPhotoAndProperties) {
    DavServer server(DavServer::Radicale);
    START_SERVER(server);
    testing_support::Phone phone(server.root() + server.bookPath(), server.account());
    // Ada's card carries a second phone, a photo and a property of the phone's own, the parts that
    // a careless rewrite of the card would lose.
    ASSERT_EQ(phone
                  .request("PUT", "ada.vcf",
                           serverCard("ada", "Okafor", "Ada",
                                      QStringLiteral("TEL;TYPE=CELL:+44 7700 900123\r\n") + kPhoto +
                                          "\r\nX-PHONE-RINGTONE:bells\r\n"))
                  .status,
              201);
    ASSERT_EQ(phone.request("PUT", "lee.vcf", serverCard("lee", "Lee", "Al")).status, 201);
    // SyncAtStart is not set, so the list stays empty until the key is pressed and both cards are
    // counted by that one sync.
    setAccount(server.root());
    startMain();
    ASSERT_EQ(list()->count(), 0) << "an empty program directory";
    ASSERT_TRUE(syncNow()->isEnabled());

    pressSyncNow();
    EXPECT_TRUE(lastBox().contains("Received:\t\t2")) << lastBox().toStdString();
    ASSERT_EQ(list()->count(), 2);
    const int ada = rowOf("Okafor, Ada");
    ASSERT_GE(ada, 0);
    clickLine(ada);
    EXPECT_EQ(named<QLabel>(*frm, QStringLiteral("lblHomePhone"))->text(), "555-0100");
    // The More page's data: the mobile and the photo.
    const store::Extras extras = frm->controller().currentExtras();
    ASSERT_NE(store::mobileOf(extras), nullptr);
    EXPECT_EQ(store::mobileOf(extras)->value, "+44 7700 900123");
    EXPECT_FALSE(extras.photo.empty());
    EXPECT_TRUE(named<QAction>(*frm, QStringLiteral("mniMobilePhone"))->isEnabled());

    // A phone changed here (as the editor's Save hands it over), then Sync Now.
    ContactRecord changed = frm->controller().currentContact();
    changed.HomePhone.set("555-0199");
    frm->controller().prepareEdit();
    frm->controller().saveContact(changed, extras);
    frm->BuildContactList();
    // The list has just been built anew, so the line is clicked again to give the sync a
    // highlighted contact to come back to.
    clickLine(rowOf("Okafor, Ada"));
    pressSyncNow();
    EXPECT_TRUE(lastBox().contains("Sent to the server:\t1")) << lastBox().toStdString();
    // Read from the server and not from the window: the new home phone must have arrived, and the
    // photo, the ringtone and the mobile must still be there.
    const std::string card = phone.cardWith("Okafor");
    EXPECT_NE(card.find("555-0199"), std::string::npos) << card;
    EXPECT_NE(card.find(kPhoto), std::string::npos) << card;
    EXPECT_NE(card.find("X-PHONE-RINGTONE:bells"), std::string::npos) << card;
    EXPECT_NE(card.find("+44 7700 900123"), std::string::npos) << card;
    // The contact highlighted before the sync is highlighted after it.
    EXPECT_EQ(list()->itemIndex(), rowOf("Okafor, Ada"));
    EXPECT_TRUE(named<QAction>(*frm, QStringLiteral("mniEdit"))->isEnabled());
}

TEST_F(SyncCommandsTest, ASyncRunsAsTheWindowOpensAndHoldsBackTheWritingCommandsMeanwhile) {
    DavServer server(DavServer::Radicale);
    START_SERVER(server);
    ASSERT_NO_FATAL_FAILURE(openWithASyncAtStart(server));
    // Sampled at each poll that finds Sync Now disabled, the sign that the sync is running. It
    // stays false if no poll catches the sync at work.
    bool heldBack = false;
    ASSERT_TRUE(testing_support::waitUntil(
        [&] {
            QApplication::processEvents();
            if (!syncNow()->isEnabled())
                heldBack = !named<QAction>(*frm, QStringLiteral("mniNew"))->isEnabled() &&
                           !named<QAction>(*frm, QStringLiteral("mniImportContacts"))->isEnabled();
            // The item is enabled before the sync begins too, so the one contact in the list is
            // what tells the end from the beginning.
            return list()->count() == 1 && syncNow()->isEnabled();
        },
        60s));
    EXPECT_TRUE(heldBack) << "New and Import are not offered while the sync runs";
    EXPECT_TRUE(named<QAction>(*frm, QStringLiteral("mniNew"))->isEnabled());
    EXPECT_TRUE(dlg.shown().empty()) << "a sync at start that went well shows no box";
    EXPECT_TRUE(status()->text().contains("1 received")) << status()->text().toStdString();
}

TEST_F(SyncCommandsTest, AWindowClosedDuringASyncClosesAsTheSyncEnds) {
    DavServer server(DavServer::Radicale);
    START_SERVER(server);
    ASSERT_NO_FATAL_FAILURE(openWithASyncAtStart(server));
    // A close is held back only while a sync runs, so the test waits for the item to be disabled
    // before it closes the window.
    ASSERT_TRUE(testing_support::waitUntil(
        [&] {
            QApplication::processEvents();
            return !syncNow()->isEnabled();
        },
        60s))
        << "the sync at start did not begin";
    EXPECT_FALSE(frm->close()) << "not while the sync runs";
    EXPECT_TRUE(frm->isVisible());
    EXPECT_TRUE(status()->text().contains("as soon as the sync has finished"));
    // close() is not called a second time here: finishSync does that when the rules say a close is
    // due.
    ASSERT_TRUE(testing_support::waitUntil(
        [&] {
            QApplication::processEvents();
            return !frm->isVisible();
        },
        60s));
    // The record starts with the length of its caption: one byte of 7 and the seven characters of
    // "Lee, Al" make the 8 bytes compared. The contact was thus written before the window went.
    EXPECT_EQ(readBytes(dataFile()).substr(0, 8), std::string("\x07Lee, Al"));
}

TEST_F(SyncCommandsTest, AServerDownAWrongPasswordOrNoneIsOneMessageAndChangesNothingHere) {
    DavServer server(DavServer::Radicale);
    START_SERVER(server);
    // One contact of the user's own, so that there is something a failed sync could have changed.
    writeBytes(dataFile(),
               testing_support::bytesOf(testing_support::makeRecord(
                   {.texts = {{fields::kCaption, "Adams, Pat"}, {fields::kLastName, "Adams"}},
                    .recordNo = 0,
                    .white = true})));
    struct Case {
        QString server, password, says;
    };
    // The slash in the third case matters: the first case has stored a password for the address
    // without it, and nothing removes that one. With the slash the name in the secret store
    // differs, and no password is found.
    const Case cases[] = {
        {server.root(), "wrong", "refused the user name or the password"},
        {QStringLiteral("http://127.0.0.1:%1").arg(testing_support::freePort()), "s3cret",
         "Cannot reach the server"},
        {server.root() + "/", "", "holds no password for alice@" + server.root() + "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says.toStdString());
        setAccount(c.server, c.password);
        startMain();
        // Both files are read after the window has opened, so what opening writes does not count
        // as a change made by the sync.
        const std::string data = readBytes(dataFile());
        const std::string store = readBytes(dir.file("Orvandy3.db"));
        // Drops the boxes of the case before, so that exactly one box means one message for this
        // case.
        dlg.clear();
        pressSyncNow();
        ASSERT_EQ(dlg.shown().size(), 1u);
        EXPECT_TRUE(lastBox().contains(c.says)) << lastBox().toStdString();
        EXPECT_EQ(readBytes(dataFile()), data);
        EXPECT_EQ(readBytes(dir.file("Orvandy3.db")), store);
        EXPECT_EQ(lines().size(), 1u);
        // The window goes before the next case writes its settings and opens another on the same
        // directory.
        frm.reset();
    }
}

TEST_F(SyncCommandsTest, ACertificateThatDoesNotVerifyIsTrustedByItsFingerprintWhenTheUserSaysSo) {
    DavServer server(DavServer::Radicale, true);
    START_SERVER(server);
    setAccount(server.root(true));
    startMain();

    // Declined, the question is the only box: no error follows it, and the settings file gets no
    // fingerprint.
    dlg.answer(dialogs::Result::No);
    pressSyncNow();
    ASSERT_EQ(dlg.shown().size(), 1u);
    EXPECT_TRUE(lastBox().contains("The certificate of 127.0.0.1")) << lastBox().toStdString();
    EXPECT_TRUE(lastBox().contains("fingerprint")) << lastBox().toStdString();
    EXPECT_EQ(readBytes(dir.windowsDir() / "Orvandy.ini").find("TrustedFingerprint"),
              std::string::npos);

    dlg.answer(dialogs::Result::Yes);
    dlg.clear();
    pressSyncNow();
    // Trusted, the sync runs again and ends in its summary.
    ASSERT_TRUE(testing_support::waitUntil(
        [&] {
            QApplication::processEvents();
            return dlg.shown().size() == 2 && syncNow()->isEnabled();
        },
        60s));
    EXPECT_TRUE(lastBox().contains("Received:")) << lastBox().toStdString();
    EXPECT_NE(readBytes(dir.windowsDir() / "Orvandy.ini").find("TrustedFingerprint="),
              std::string::npos);
}

} // namespace
