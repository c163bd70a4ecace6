// The sync engine against real servers started here: two program directories
// share one address book with the server (and with plain requests of the
// test's own, standing for a phone); a proxy of the test's own cuts a sync at
// each of its requests, and the next sync finishes the job.

#include "sync/SyncEngine.h"

#include "interchange/Mapping.h"
#include "platform/ansi/Ansi.h"
#include "platform/rtl/Files.h"
#include "store/Backup.h"
#include "store/ContactFile.h"
#include "store/SyncState.h"
#include "tests/support/CuttingProxy.h"
#include "tests/support/DavServer.h"
#include "tests/support/Records.h"
#include "tests/support/Seed.h"
#include "tests/support/TestFiles.h"

#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <set>

namespace {

using testing_support::CuttingProxy;
using testing_support::DavServer;
using testing_support::makeRecord;
using testing_support::Phone;
using testing_support::TempDir;
using testing_support::writeBytes;

// One machine running Orvandy: a program directory with its data file and
// contact store.
class Machine {
public:
    Machine() : store_(std::make_unique<store::ContactStore>(dir_ / store::kStoreFileName)) {
        file_.assign(dataFile());
        ContactRecord buffer;
        file_.scanContacts(buffer, [](const ContactRecord&) {}); // made as the window makes it
    }
    std::filesystem::path dataFile() const { return dir_ / store::kDataFileName; }
    store::ContactStore& store() { return *store_; }

    // Syncs through the client (the server's own, or one through a proxy).
    carddav::SyncSummary sync(carddav::CardDavClient& client,
                              carddav::SyncEngine::Progress progress = {}) {
        rtl::setProgramDir(dir_.path());
        interchange::CategoryNames names;
        names.fill("User Defined");
        names[1] = "Golf";
        carddav::SyncEngine engine(client, *store_, dataFile(), names, std::move(progress));
        return engine.run();
    }
    carddav::SyncSummary sync(const carddav::Account& account,
                              carddav::SyncEngine::Progress progress = {}) {
        carddav::CardDavClient client(account);
        return sync(client, std::move(progress));
    }

    // Added as the window's Save adds one.
    int add(const std::string& first, const std::string& last, const std::string& phone,
            std::vector<int> categories = {}) {
        rtl::setProgramDir(dir_.path());
        ContactRecord r = makeRecord({.texts = {{fields::kCaption, last + ", " + first},
                                                {fields::kFirstName, first},
                                                {fields::kLastName, last},
                                                {fields::kHomePhone, phone}},
                                      .white = true,
                                      .categories = categories});
        const int p = file_.nextAppendPosition();
        r.RecordNo = static_cast<int16_t>(p);
        store_->writeInStep(p, nullptr, r, nullptr, [&] { file_.appendContact(r); });
        return p;
    }
    // A contact that came from an older release: no row in the store.
    int addWithoutRow(const std::string& first, const std::string& last) {
        ContactRecord r = makeRecord({.texts = {{fields::kCaption, last + ", " + first},
                                                {fields::kFirstName, first},
                                                {fields::kLastName, last}},
                                      .white = true});
        file_.appendContact(r);
        return r.RecordNo;
    }
    void setPhone(int p, const std::string& phone) {
        ContactRecord before, after;
        file_.readContact(p, before);
        after = before;
        after.HomePhone.set(phone);
        store_->writeInStep(p, &before, after, nullptr, [&] { file_.writeContact(p, after); });
    }
    // File, Backup and then Restore, which purges the deleted contacts.
    void purge() {
        const std::filesystem::path backup = dir_ / store::kBackupFileName;
        const std::filesystem::path companion = dir_ / store::kStoreBackupFileName;
        store::backupContacts(dataFile(), backup);
        store_->backupTo(companion, dataFile());
        ContactRecord current;
        store::restoreContacts(backup, dataFile(), current);
        store_->restoreFrom(companion, dataFile());
    }
    void remove(int p) {
        ContactRecord before, after;
        file_.readContact(p, before);
        after = before;
        after.Caption.length = 0;
        store_->writeInStep(p, &before, after, nullptr, [&] { file_.deleteContact(p, after); });
    }

    // The contacts in use, "caption|home phone" in file order.
    std::vector<std::string> contacts() {
        std::vector<std::string> out;
        ContactRecord buffer;
        file_.scanContacts(buffer, [&](const ContactRecord& r) {
            if (r.inUse())
                out.push_back(r.Caption.str() + "|" + r.HomePhone.str());
        });
        return out;
    }
    ContactRecord record(int p) {
        ContactRecord r;
        file_.readContact(p, r);
        return r;
    }
    // The position of the contact in use of that caption.
    int find(const std::string& caption) {
        int found = -1, p = 0;
        ContactRecord buffer;
        file_.scanContacts(buffer, [&](const ContactRecord& r) {
            if (r.inUse() && r.Caption.str() == caption)
                found = p;
            ++p;
        });
        return found;
    }
    std::string uid(int p) { return store_->read(p, record(p))->uid; }
    std::string fileBytes() { return testing_support::readBytes(dataFile()); }

private:
    TempDir dir_;
    store::ContactFile file_;
    std::unique_ptr<store::ContactStore> store_;
};

QByteArray phoneCard(const QString& uid, const QString& family, const QString& given,
                     const QString& extra = {}) {
    return QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:%1\r\nFN:%3 %2\r\nN:%2;%3;;;\r\n"
                          "TEL;TYPE=HOME:555-0100\r\n%4END:VCARD\r\n")
        .arg(uid, family, given, extra)
        .toUtf8();
}

std::string lines(const carddav::SyncSummary& s) {
    std::string out;
    for (const std::string& l : carddav::syncSummaryLines(s))
        out += l + "\n";
    return out;
}

bool nothingDone(const carddav::SyncSummary& s) {
    return s.ok() && s.sent + s.received + s.merged + s.deleted == 0 && s.copies.empty();
}

class SyncWith : public testing::TestWithParam<DavServer::Kind> {
protected:
    QString bookUrl(const DavServer& server) { return server.root() + server.bookPath(); }
};

TEST_P(SyncWith, TwoMachinesAndAPhoneShareOneAddressBook) {
    DavServer server(GetParam());
    START_SERVER(server);
    Machine a, b;
    Phone phone(bookUrl(server), server.account());

    // The phone's card, with what Orvandy has no field for.
    ASSERT_EQ(phone
                  .request("PUT", "phone-1.vcf",
                           phoneCard("phone-1", "Okafor", "Ada",
                                     "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRg==\r\n"
                                     "X-PHONE-RINGTONE:bells\r\nCATEGORIES:golf\r\n"))
                  .status,
              201);
    const int lee = a.add("Al", "Lee", "555-0111", {2});
    const int old = a.addWithoutRow("Old", "Timer");

    carddav::SyncSummary s = a.sync(server.account());
    EXPECT_TRUE(s.ok()) << lines(s);
    EXPECT_EQ(s.sent, 2) << lines(s);
    EXPECT_EQ(s.received, 1);
    EXPECT_EQ(a.contacts(), (std::vector<std::string>{"Lee, Al|555-0111", "Timer, Old|",
                                                      "Okafor, Ada|555-0100"}));
    EXPECT_TRUE(a.record(2).inCategory(2)) << "CATEGORIES by the user's names";
    EXPECT_FALSE(a.uid(old).empty());
    EXPECT_NE(phone.cardWith("Lee").find("CATEGORIES:Golf"), std::string::npos)
        << phone.cardWith("Lee");

    // The second machine gets all three; a second sync of each does nothing.
    s = b.sync(server.account());
    EXPECT_EQ(s.received, 3) << lines(s);
    EXPECT_EQ(b.contacts().size(), 3u);
    EXPECT_TRUE(nothingDone(a.sync(server.account())));
    EXPECT_TRUE(nothingDone(b.sync(server.account())));

    // A change here reaches the server without stripping the phone's card.
    a.setPhone(2, "555-0199");
    s = a.sync(server.account());
    EXPECT_EQ(s.sent, 1) << lines(s);
    const std::string ada = phone.cardWith("Okafor");
    EXPECT_NE(ada.find("555-0199"), std::string::npos) << ada;
    EXPECT_NE(ada.find("PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRg=="), std::string::npos) << ada;
    EXPECT_NE(ada.find("X-PHONE-RINGTONE:bells"), std::string::npos) << ada;
    s = b.sync(server.account());
    EXPECT_EQ(s.received, 1) << lines(s);
    EXPECT_EQ(b.record(b.find("Okafor, Ada")).HomePhone.str(), "555-0199");

    // Deleted on one machine: deleted as a delete on the other and the server.
    b.remove(b.find("Lee, Al"));
    s = b.sync(server.account());
    EXPECT_EQ(s.deleted, 1) << lines(s);
    EXPECT_EQ(phone.hrefs().size(), 2u);
    s = a.sync(server.account());
    EXPECT_EQ(s.deleted, 1) << lines(s);
    EXPECT_FALSE(a.record(lee).inUse());
    EXPECT_EQ(a.record(lee).Caption.data[0], 'L') << "a delete: Undo Delete can bring it back";

    // Changed apart on both sides: the server's value stays, Orvandy's copy
    // is a second contact, named in the summary and sent.
    a.setPhone(2, "555-0001");
    b.setPhone(b.find("Okafor, Ada"), "555-0002");
    EXPECT_EQ(b.sync(server.account()).sent, 1);
    s = a.sync(server.account());
    ASSERT_EQ(s.copies.size(), 1u) << lines(s);
    EXPECT_NE(s.copies[0].find("Orvandy's copy"), std::string::npos) << s.copies[0];
    EXPECT_NE(lines(s).find(s.copies[0]), std::string::npos);
    EXPECT_EQ(a.record(2).HomePhone.str(), "555-0002");
    EXPECT_EQ(phone.hrefs().size(), 3u);
    EXPECT_TRUE(nothingDone(a.sync(server.account())));
    s = b.sync(server.account());
    EXPECT_EQ(s.received, 1) << lines(s);
    EXPECT_EQ(b.contacts().size(), 3u);

    // Deleted on the phone: deleted on both machines.
    for (const QString& h : phone.hrefs())
        if (phone.request("GET", h).body.contains("Timer")) {
            EXPECT_EQ(phone.request("DELETE", h).status / 100, 2);
        }
    EXPECT_EQ(a.sync(server.account()).deleted, 1);
    EXPECT_EQ(b.sync(server.account()).deleted, 1);
    EXPECT_EQ(a.contacts().size(), 2u);
    EXPECT_EQ(b.contacts().size(), 2u);
}

TEST_P(SyncWith, APurgedContactsCardGoesUnlessTheServerChangedItSince) {
    DavServer server(GetParam());
    START_SERVER(server);
    Machine a;
    Phone phone(bookUrl(server), server.account());
    a.add("Al", "Lee", "555-0111");
    a.add("Kim", "Chen", "555-0122");
    ASSERT_TRUE(a.sync(server.account()).ok());
    a.remove(a.find("Lee, Al"));
    a.remove(a.find("Chen, Kim"));
    a.purge();
    ASSERT_TRUE(a.contacts().empty());
    const std::string kim = phone.cardWith("Chen");
    for (const QString& h : phone.hrefs())
        if (phone.request("GET", h).body.contains("Chen")) {
            const Phone::Answer put = phone.request(
                "PUT", h, QByteArray::fromStdString(kim).replace("555-0122", "555-0123"));
            EXPECT_EQ(put.status / 100, 2);
        }

    // The change wins over the delete: Kim comes back, once.
    const carddav::SyncSummary s = a.sync(server.account());
    EXPECT_TRUE(s.ok()) << lines(s);
    EXPECT_EQ(s.deleted, 1) << lines(s);
    EXPECT_EQ(s.received, 1) << lines(s);
    EXPECT_EQ(a.contacts(), std::vector<std::string>{"Chen, Kim|555-0123"});
    EXPECT_EQ(phone.hrefs().size(), 1u);
    EXPECT_TRUE(store::SyncState(a.store()).deletedCards().empty());
    EXPECT_TRUE(nothingDone(a.sync(server.account())));
}

TEST_P(SyncWith, ACardChangedOnTheServerWhileItIsSentIsFetchedMergedAndSentAgain) {
    DavServer server(GetParam());
    START_SERVER(server);
    CuttingProxy proxy(QUrl(server.root()).port());
    carddav::Account viaProxy = server.account();
    viaProxy.server = proxy.root();
    Machine a;
    Phone phone(bookUrl(server), server.account());
    a.add("Al", "Lee", "555-0111");
    ASSERT_TRUE(a.sync(viaProxy).ok());
    a.setPhone(0, "555-0112");

    // As the changed card is sent, the phone adds an e-mail address to it.
    const QString href = phone.hrefs().value(0);
    bool changed = false;
    proxy.beforeRequest = [&](const QByteArray& head) {
        if (changed || !head.startsWith("PUT "))
            return;
        changed = true;
        const QByteArray card = phone.request("GET", href).body;
        EXPECT_EQ(phone.request("PUT", href,
                                QByteArray(card).replace("END:VCARD",
                                                         "EMAIL:al@example.org\r\nEND:VCARD"))
                          .status /
                      100,
                  2);
    };
    const carddav::SyncSummary s = a.sync(viaProxy);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(s.ok()) << lines(s);
    EXPECT_EQ(s.merged, 1) << lines(s);
    const std::string card = phone.request("GET", href).body.toStdString();
    EXPECT_NE(card.find("555-0112"), std::string::npos) << card;
    EXPECT_NE(card.find("al@example.org"), std::string::npos) << card;
    // An e-mail of no kind is one of the contact's extras.
    const std::optional<store::StoredContact> al = a.store().read(0, a.record(0));
    ASSERT_TRUE(al);
    ASSERT_EQ(al->extras.emails.size(), 1u);
    EXPECT_EQ(al->extras.emails[0].value, "al@example.org");
    EXPECT_TRUE(nothingDone(a.sync(viaProxy)));
}

TEST_P(SyncWith, ACardThatMakesNoContactIsSkippedWithALineUntilItChanges) {
    DavServer server(GetParam());
    START_SERVER(server);
    Machine a;
    Phone phone(bookUrl(server), server.account());
    ASSERT_EQ(phone
                  .request("PUT", "note.vcf",
                           "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:note\r\nFN:\r\nN:;;;;\r\n"
                           "NOTE:only a note\r\nEND:VCARD\r\n")
                  .status,
              201);
    a.add("Al", "Lee", "555-0111");
    carddav::SyncSummary s = a.sync(server.account());
    ASSERT_EQ(s.failed.size(), 1u) << lines(s);
    EXPECT_NE(s.failed[0].find("note.vcf: the server's card has no name"), std::string::npos)
        << s.failed[0];
    EXPECT_EQ(s.sent, 1);
    EXPECT_EQ(a.contacts().size(), 1u);
    // The listing was done: the next sync asks about the card no more.
    s = a.sync(server.account());
    EXPECT_TRUE(nothingDone(s)) << lines(s);
}

TEST_P(SyncWith, AWrongPasswordOrNoServerChangesNothingHere) {
    DavServer server(GetParam());
    START_SERVER(server);
    Machine a;
    a.add("Al", "Lee", "555-0111");
    carddav::Account wrong = server.account();
    if (GetParam() == DavServer::Xandikos)
        wrong.server = QStringLiteral("http://127.0.0.1:%1").arg(testing_support::freePort());
    else
        wrong.password = QStringLiteral("not-it");
    const std::string before = a.fileBytes();
    const carddav::SyncSummary s = a.sync(wrong);
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.error.find("127.0.0.1"), std::string::npos) << s.error;
    EXPECT_EQ(s.sent + s.received, 0);
    EXPECT_EQ(a.fileBytes(), before);
    EXPECT_FALSE(store::SyncState(a.store()).addressBook());
}

// Both sides as a sync with a change of every kind leaves them: the contacts
// here and the server's cards, each "name|phone", sorted.
struct Outcome {
    std::vector<std::string> here, server;
    bool operator==(const Outcome&) const = default;
};

std::string describe(const Outcome& o) {
    std::string out = "here:";
    for (const std::string& c : o.here)
        out += " [" + c + "]";
    out += "\nserver:";
    for (const std::string& c : o.server)
        out += " [" + c + "]";
    return out;
}

// A sync through a proxy that cuts its request cutAt (0: none),
// then one straight to the server that finishes the job. Returns both sides
// and how many requests the cut sync made.
std::pair<Outcome, int> cutAndFinish(int cutAt, CuttingProxy::Mode mode) {
    DavServer server(DavServer::Xandikos);
    if (!server.skipReason().empty() || !server.failure().empty())
        return {};
    // Every sync goes through the proxy: the address book is the one of the
    // proxy's URL.
    CuttingProxy proxy(QUrl(server.root()).port());
    carddav::Account viaProxy = server.account();
    viaProxy.server = proxy.root();
    Machine a;
    Phone phone(server.root() + server.bookPath(), server.account());
    phone.request("PUT", "p1.vcf", phoneCard("p1", "Okafor", "Ada"));
    phone.request("PUT", "p2.vcf", phoneCard("p2", "Berg", "Bo"));
    const int lee = a.add("Al", "Lee", "555-0111");
    const int kim = a.add("Kim", "Chen", "555-0122");
    const carddav::SyncSummary first = a.sync(viaProxy);
    EXPECT_TRUE(first.ok()) << lines(first);

    // Changed here, deleted here, new here; changed, deleted and new on the
    // phone; one contact changed apart on both.
    a.setPhone(lee, "555-0112");
    a.remove(kim);
    a.add("Neu", "Nora", "555-0133");
    a.setPhone(a.find("Okafor, Ada"), "555-0001");
    phone.request("PUT", "p1.vcf", phoneCard("p1", "Okafor", "Ada").replace("555-0100", "555-0002"),
                  {});
    phone.request("DELETE", "p2.vcf");
    phone.request("PUT", "p3.vcf", phoneCard("p3", "Diaz", "Cy"));

    proxy.cut(cutAt, mode);
    a.sync(viaProxy);
    const int requests = proxy.requests();
    proxy.cut(0, mode);
    const carddav::SyncSummary finished = a.sync(viaProxy);
    EXPECT_TRUE(finished.ok()) << lines(finished);
    const carddav::SyncSummary again = a.sync(viaProxy);
    EXPECT_TRUE(nothingDone(again)) << lines(again);

    Outcome o;
    for (const std::string& c : a.contacts())
        o.here.push_back(ansi::toUtf8(c));
    static const QRegularExpression fnTel(
        QStringLiteral("(?m)^FN:([^\r\n]*)|^TEL[^:]*:([^\r\n]*)"));
    for (const std::string& card : phone.cards()) {
        QString fn, tel;
        for (auto it = fnTel.globalMatch(QString::fromStdString(card)); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.capturedLength(1))
                fn = m.captured(1);
            else
                tel = m.captured(2);
        }
        o.server.push_back((fn + u'|' + tel).toStdString());
    }
    std::sort(o.here.begin(), o.here.end());
    std::sort(o.server.begin(), o.server.end());
    return {o, requests};
}

class CutSync : public testing::TestWithParam<CuttingProxy::Mode> {};

TEST_P(CutSync, ASyncCutAtAnyRequestIsFinishedByTheNextWithoutDuplicates) {
    const DavServer probe(DavServer::Xandikos);
    START_SERVER(probe);
    const auto [whole, requests] = cutAndFinish(0, GetParam());
    ASSERT_GT(requests, 5);
    EXPECT_EQ(whole.here, (std::vector<std::string>{
                              "Diaz, Cy|555-0100", "Lee, Al|555-0112", "Nora, Neu|555-0133",
                              "Okafor, Ada (Orvandy's copy)|555-0001", "Okafor, Ada|555-0002"}))
        << describe(whole);
    EXPECT_EQ(whole.server.size(), 5u) << describe(whole);
    for (int n = 1; n <= requests; ++n) {
        SCOPED_TRACE("cut at request " + std::to_string(n) + " of " + std::to_string(requests));
        const Outcome o = cutAndFinish(n, GetParam()).first;
        EXPECT_EQ(o, whole) << describe(o);
    }
}

// The server itself stopped (killed) at the sync's request n, before it
// comes or once the server has done it, n and which chosen by the printed
// seed, on a first sync of 300 cards (half here, half on the server) and on
// a later one with changes of every kind on both sides; once it is started
// again on the same storage, the next sync finishes the job. Each contact
// and card has a phone of its own, so a duplicate or a lost change shows in
// the sets.
TEST(ServerStopped, ASyncWhoseServerStopsIsFinishedOnceItIsBackWithoutDuplicates) {
    DavServer server(DavServer::Radicale);
    START_SERVER(server);
    const unsigned seed = testing_support::seedOfRun();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    CuttingProxy proxy(QUrl(server.root()).port());
    carddav::Account viaProxy = server.account();
    viaProxy.server = proxy.root();
    Machine a;
    Phone phone(server.root() + server.bookPath(), server.account());
    const auto number = [](int kind, int i) {
        return "555-" + std::to_string(kind) + std::to_string(100 + i);
    };
    const auto serverCard = [&](int i, const std::string& phoneNumber) {
        return phoneCard(QStringLiteral("s%1").arg(i), QStringLiteral("There%1").arg(i),
                         QStringLiteral("Bo"))
            .replace("555-0100", QByteArray::fromStdString(phoneNumber));
    };
    const int half = 150;
    std::set<std::string> expected; // every phone, once on each side
    for (int i = 0; i < half; ++i) {
        a.add("Al", "Here" + std::to_string(i), number(1, i));
        ASSERT_EQ(
            phone.request("PUT", QStringLiteral("s%1.vcf").arg(i), serverCard(i, number(2, i)))
                .status,
            201);
        expected.insert(number(1, i));
        expected.insert(number(2, i));
    }

    // Stopped before request n reaches it, or once it has done it, as its
    // answer comes back.
    const auto stoppedAt = [&](int n, bool answered) {
        SCOPED_TRACE("the server stopped at request " + std::to_string(n) +
                     (answered ? ", done but not answered" : ", before it came"));
        bool stopped = false;
        const auto stop = [&] {
            server.stop();
            stopped = true;
        };
        proxy.cut(answered ? n : 0, CuttingProxy::LoseAnswer); // counts from here on
        proxy.answerLost = stop;
        proxy.beforeRequest = [&](const QByteArray&) {
            if (!answered && proxy.requests() == n)
                stop();
        };
        const carddav::SyncSummary cut = a.sync(viaProxy);
        proxy.beforeRequest = nullptr;
        proxy.answerLost = nullptr;
        proxy.cut(0, CuttingProxy::LoseAnswer);
        EXPECT_TRUE(stopped);
        EXPECT_FALSE(cut.error.empty()) << lines(cut);
        ASSERT_TRUE(server.restart()) << server.failure();
        // Its progress counts up to its total, which stays, once for each
        // contact and card (a card found by its UID is its contact's).
        std::vector<std::pair<int, int>> steps;
        const carddav::SyncSummary finished =
            a.sync(viaProxy, [&](int done, int total) { steps.emplace_back(done, total); });
        EXPECT_TRUE(finished.ok()) << lines(finished);
        ASSERT_FALSE(steps.empty());
        for (size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(steps[i].second, steps.back().second);
            if (i > 0) {
                EXPECT_GT(steps[i].first, steps[i - 1].first);
            }
        }
        EXPECT_EQ(steps.back().first, steps.back().second);
        const carddav::SyncSummary again = a.sync(viaProxy);
        EXPECT_TRUE(nothingDone(again)) << lines(again);

        std::multiset<std::string> here, there;
        for (const std::string& c : a.contacts())
            here.insert(c.substr(c.find('|') + 1));
        static const QRegularExpression tel(QStringLiteral("(?m)^TEL[^:]*:([^\r\n]*)\r$"));
        for (const std::string& card : phone.cards()) {
            const QString text = QString::fromStdString(card);
            EXPECT_TRUE(text.startsWith("BEGIN:VCARD\r\n") && text.endsWith("END:VCARD\r\n"))
                << card;
            there.insert(tel.match(text).captured(1).toStdString());
        }
        EXPECT_EQ(here, std::multiset<std::string>(expected.begin(), expected.end()));
        EXPECT_EQ(there, std::multiset<std::string>(expected.begin(), expected.end()));
    };
    // The first sync makes some 160 requests, 150 of them the cards sent.
    stoppedAt(std::uniform_int_distribution<int>(1, half)(random), random() % 2);

    // Changed, deleted and added, here and on the server.
    for (int i = 0; i < 10; ++i) {
        a.setPhone(a.find("Here" + std::to_string(i) + ", Al"), number(3, i));
        expected.erase(number(1, i));
        expected.insert(number(3, i));
        const int s = 20 + i;
        phone.request("PUT", QStringLiteral("s%1.vcf").arg(s), serverCard(s, number(4, s)));
        expected.erase(number(2, s));
        expected.insert(number(4, s));
    }
    for (int i = 40; i < 45; ++i) {
        a.remove(a.find("Here" + std::to_string(i) + ", Al"));
        expected.erase(number(1, i));
        EXPECT_EQ(phone.request("DELETE", QStringLiteral("s%1.vcf").arg(i)).status / 100, 2);
        expected.erase(number(2, i));
        a.add("Al", "New" + std::to_string(i), number(5, i));
        expected.insert(number(5, i));
        phone.request("PUT", QStringLiteral("n%1.vcf").arg(i), serverCard(1000 + i, number(6, i)));
        expected.insert(number(6, i));
    }
    // Some 30 requests: the listing, a multiget, 15 cards sent and 5 deleted.
    stoppedAt(std::uniform_int_distribution<int>(1, 25)(random), random() % 2);
}

INSTANTIATE_TEST_SUITE_P(Faults, CutSync,
                         testing::Values(CuttingProxy::Refuse, CuttingProxy::LoseAnswer),
                         [](const testing::TestParamInfo<CuttingProxy::Mode>& info) {
                             return info.param == CuttingProxy::Refuse ? "Refused" : "AnswerLost";
                         });

INSTANTIATE_TEST_SUITE_P(Servers, SyncWith,
                         testing::Values(DavServer::Radicale, DavServer::Xandikos),
                         [](const testing::TestParamInfo<DavServer::Kind>& info) {
                             return info.param == DavServer::Radicale ? "Radicale" : "Xandikos";
                         });

} // namespace
