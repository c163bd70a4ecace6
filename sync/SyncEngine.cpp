#include "sync/SyncEngine.h"

#include "interchange/VCard.h"
#include "platform/ansi/Ansi.h"
#include "platform/i18n/Translate.h"
#include "platform/intl/Intl.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "store/ContactFile.h"
#include "store/Notes.h"
#include "store/SyncState.h"
#include "sync/Merge.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace carddav {

namespace {

using cardmerge::Card;

// A fetch, merge and retry after 412 is tried this often for one card: a
// card that changes on the server faster than that is left to the next sync.
constexpr int kAttempts = 3;

// The changed cards are fetched and carried this many at a time.
constexpr size_t kFetchBatch = 100;

bool equalNoCase(std::string_view a, std::string_view b) {
    return ansi::equalNoCase(std::string(a), std::string(b));
}

std::string uidOf(const Card& card) {
    for (const cardmerge::Property& p : card)
        if (equalNoCase(p.name, "UID"))
            return p.value;
    return {};
}

std::string utf8(const QString& s) {
    return s.toStdString();
}

// A server's card that Orvandy cannot hold.
std::string noContactText() {
    return i18n::translate("sync", "the server's card has no name, e-mail or phone that a "
                                   "contact could be made of; skipped until it changes");
}

// The sync cannot go on: the server is gone, the password wrong.
struct Aborted {
    std::string message;
    std::string untrustedFingerprint = {};
};

// One card of the sync failed and the others go on.
struct CardFailed {
    std::string message;
    // A server's card that Orvandy cannot hold: it is skipped until it
    // changes, so the listing may count as done.
    bool skipped = false;
};

// A card's text as its properties; a card that does not read as one vCard
// fails, skipped until it changes, rather than be sent back without the
// lines that could not be read.
Card cardOf(std::string_view text) {
    std::optional<Card> card = cardmerge::readCard(text);
    if (!card)
        throw CardFailed{i18n::translate("sync", "the server's card does not read as one vCard; "
                                                 "skipped until it changes"),
                         true};
    return std::move(*card);
}

} // namespace

SyncSettings SyncSettings::read(const profile::ProfileFile& ini) {
    SyncSettings s;
    s.server = QString::fromStdString(ini.readString("Sync", "Server", ""));
    s.user = QString::fromStdString(ini.readString("Sync", "User", ""));
    s.trustedFingerprint = QString::fromStdString(ini.readString("Sync", "TrustedFingerprint", ""));
    s.syncAtStart = ini.readString("Sync", "SyncAtStart", "0") == "1";
    // A value that is no number, or one out of range, is never.
    s.syncEveryMinutes =
        std::clamp(rtl::tryStrToInt(ini.readString("Sync", "SyncEveryMinutes", "0")).value_or(0), 0,
                   kMaxEveryMinutes);
    s.addressBook = QString::fromStdString(ini.readString("Sync", "AddressBook", ""));
    return s;
}

void SyncSettings::write(profile::ProfileFile& ini) const {
    const std::pair<const char*, const QString*> keys[] = {
        {"Server", &server},
        {"User", &user},
        {"TrustedFingerprint", &trustedFingerprint},
        {"AddressBook", &addressBook}};
    for (const auto& [key, value] : keys)
        if (value->isEmpty())
            ini.eraseKey("Sync", key);
        else
            ini.write("Sync", key, value->toStdString());
    ini.write("Sync", "SyncAtStart", syncAtStart ? "1" : "0");
    ini.write("Sync", "SyncEveryMinutes", std::to_string(syncEveryMinutes));
}

QString SyncSettings::secretKey() const {
    return user + u'@' + server;
}

std::vector<std::string> syncSummaryLines(const SyncSummary& s) {
    auto count = [](size_t n) { return intl::formatThousands(static_cast<long long>(n)); };
    std::vector<std::string> lines = {
        i18n::arg(i18n::translate("sync", "Sent to the server:\t%1"), {count(s.sent)}),
        i18n::arg(i18n::translate("sync", "Received:\t\t%1"), {count(s.received)}),
        i18n::arg(i18n::translate("sync", "Merged:\t\t\t%1"), {count(s.merged)}),
        i18n::arg(i18n::translate("sync", "Deleted:\t\t%1"), {count(s.deleted)}),
        i18n::arg(i18n::translate("sync", "Conflicts:\t\t%1"), {count(s.copies.size())}),
        i18n::arg(i18n::translate("sync", "Failed:\t\t\t%1"),
                  {count(s.failed.size() + (s.error.empty() ? 0 : 1))}),
    };
    if (!s.copies.empty()) {
        lines.emplace_back();
        lines.push_back(i18n::translate(
            "sync", "Changed on both sides; the server's version kept, Orvandy's added as:"));
        for (const std::string& c : s.copies)
            lines.push_back("  " + c);
    }
    if (!s.failed.empty() || !s.error.empty()) {
        lines.emplace_back();
        lines.push_back(i18n::translate("sync", "Failed:"));
        for (const std::string& f : s.failed)
            lines.push_back("  " + f);
        if (!s.error.empty())
            lines.push_back("  " + s.error);
    }
    return lines;
}

struct SyncEngine::Impl {
    Impl(CardDavClient& client, store::ContactStore& store, std::filesystem::path dataFile,
         interchange::CategoryNames categories, Progress progress)
        : client(client), store(store), state(store), dataFile(std::move(dataFile)),
          names(std::move(categories)), progress(std::move(progress)) {
        file.assign(this->dataFile);
    }

    // What one contact or card of the sync starts from.
    struct Item {
        std::string uid;             // the contact's; empty for a card no contact has
        std::optional<int> position; // the contact's record; none for a new one
        // The record at position, deleted or not: read as the item is
        // carried (syncAndRelease), and held apart, so that the sync holds
        // no copy of the data file.
        std::unique_ptr<ContactRecord> onFile;
        bool inUse = false;                      // the record at position is a contact in use
        std::optional<store::SyncedCard> synced; // what it last agreed on with the server
        enum class Server { Unchanged, Changed, Gone, None } server = Server::None;
        FetchedCard fetched; // when Changed
        std::string href;    // where its card is, or goes; empty: named after the UID
        std::string purged;  // the href of a purged contact's card still to delete
        bool done = false;   // carried, and its cards let go
        bool here() const { return inUse; }
    };

    CardDavClient& client;
    store::ContactStore& store;
    store::SyncState state;
    std::filesystem::path dataFile;
    interchange::CategoryNames names;
    Progress progress;
    QUrl preferred; // the book the user picked
    store::ContactFile file;
    AddressBook book;
    SyncSummary summary;
    bool tokenHolds = true; // nothing of the listing was left undone
    int progressDone = 0, progressTotal = 0;
    bool reconcile = false; // a record write failed after its row was staged

    interchange::VCardVersion version() const {
        return book.vcardVersion == 4 ? interchange::VCardVersion::V40
                                      : interchange::VCardVersion::V30;
    }

    [[noreturn]] void abort(const Status& status) {
        throw Aborted{utf8(status.message), utf8(status.untrustedFingerprint)};
    }

    std::string displayName(const Item& item) const {
        if (item.here())
            return ansi::toUtf8(item.onFile->Caption.str());
        return item.href.empty() ? item.uid : item.href;
    }

    // Orvandy's card of a record, its note and extras.
    std::string ownText(const ContactRecord& r, const std::string& note,
                        const store::Extras& extras, const std::string& uid) const {
        interchange::OutCard out;
        interchange::cardFromRecord(r, note, names, version(), out, &extras, uid);
        std::string text;
        interchange::writeVCard(out, version(), text);
        return text;
    }

    std::optional<interchange::RecordResult> recordOf(const std::string& text) const {
        const interchange::VCardFile read =
            interchange::readVCards(QByteArray::fromStdString(text));
        if (read.cards.empty())
            return std::nullopt;
        return interchange::recordFromContact(interchange::contactFromCard(read.cards.front()),
                                              names);
    }

    static std::string joined(const std::vector<std::string>& lines) {
        std::string text;
        for (size_t i = 0; i < lines.size(); ++i)
            text += (i ? "\n" : "") + lines[i];
        return text;
    }

    // The base as Orvandy keeps it: the contact it made, as a card again.
    Card ownBase(const std::string& baseText) const {
        const std::optional<interchange::RecordResult> r = recordOf(baseText);
        if (!r)
            return cardOf(baseText);
        return cardOf(ownText(r->record, joined(r->notes), r->extras, r->uid));
    }

    Card localCard(const Item& item) const {
        std::string note;
        if (!item.onFile->NotesFile.empty()) {
            try {
                note = store::readNotes(item.onFile->NotesFile.str());
            } catch (const std::exception& e) {
                // Its notes unread, the contact would seem to have lost them.
                throw CardFailed{rtl::reportText(e)};
            }
            if (!note.empty() && note.back() == '\n')
                note.pop_back();
        }
        // Its extras read now: a photo of every contact is never held at once.
        store::Extras extras;
        if (const std::optional<store::StoredContact> stored =
                store.read(*item.position, *item.onFile))
            extras = stored->extras;
        return cardOf(ownText(*item.onFile, note, extras, item.uid));
    }

    void commitState(const std::function<void()>& change) {
        store::ContactStore::Transaction tx(store);
        change();
        tx.commit();
    }

    // Writes the card's contact here (at the item's position, else appended),
    // its row, state (given the contact's UID) and record in one step.
    // Returns the contact's UID and its record.
    std::pair<std::string, ContactRecord>
    writeHere(const Item& item, const std::string& text,
              const std::function<void(const std::string& uid)>& stateChange) {
        std::optional<interchange::RecordResult> r = recordOf(text);
        if (!r)
            throw CardFailed{noContactText(), true};
        ContactRecord record = r->record;
        const int position = item.position ? *item.position : file.nextAppendPosition();
        if (!item.position && position > store::kMaxRecordNo)
            throw store::EFileFull(dataFile, 0, 0);
        record.RecordNo = static_cast<int16_t>(position);
        const ContactRecord* before = item.position ? &*item.onFile : nullptr;
        const std::string own = before ? before->NotesFile.str() : std::string();
        if (!r->notes.empty() || !own.empty()) {
            // A note emptied on the server empties the notes file, which the
            // contact keeps naming.
            const std::string name =
                r->notes.empty() ? own
                                 : store::chooseNotesFileName(
                                       record.Caption.str(), own,
                                       store::otherNotesFiles(file, item.position.value_or(-1)),
                                       store::notesFileExists);
            store::writeNotes(name, r->notes);
            record.NotesFile.set(name);
        }
        std::string uid;
        {
            store::ContactStore::Transaction tx(store);
            uid = store.stage(position, before, record, &r->extras,
                              item.uid.empty() ? r->uid : item.uid);
            stateChange(uid);
            tx.commit();
        }
        reconcile = true;
        if (item.position)
            file.writeContact(position, record);
        else
            file.appendContact(record);
        store.confirm(position);
        reconcile = false;
        return {uid, record};
    }

    // Deleted here as a delete is: the record's caption emptied, so Undo
    // Delete and the purge work on it as ever.
    void deleteHere(const Item& item) {
        ContactRecord after = *item.onFile;
        after.Caption.length = 0;
        {
            store::ContactStore::Transaction tx(store);
            store.stage(*item.position, &*item.onFile, after);
            state.forgetCard(item.uid);
            tx.commit();
        }
        reconcile = true;
        ContactRecord r = *item.onFile;
        file.deleteContact(*item.position, r);
        store.confirm(*item.position);
        reconcile = false;
    }

    // The server's card of the item anew, after a 412.
    void refetch(Item& item) {
        const Fetched f = client.fetch(book, {QString::fromStdString(item.href)});
        if (!f.status.ok())
            abort(f.status);
        for (const QString& s : f.skipped)
            summary.failed.push_back(utf8(s));
        if (f.cards.empty()) {
            item.server = Item::Server::Gone;
        } else {
            item.server = Item::Server::Changed;
            item.fetched = f.cards.front();
        }
    }

    enum class Outcome { Done, Retry };

    // Carries the merge of one item to both sides.
    Outcome carry(Item& item) {
        std::optional<Card> base, localBase, local, server;
        if (item.synced && !item.synced->baseCard.empty()) {
            base = cardOf(item.synced->baseCard);
            localBase = ownBase(item.synced->baseCard);
        }
        if (item.here())
            local = localCard(item);
        std::string serverText;
        QByteArray serverEtag;
        if (item.server == Item::Server::Changed) {
            serverText = item.fetched.vcard.toStdString();
            serverEtag = item.fetched.etag;
            server = cardOf(serverText);
        } else if (item.server == Item::Server::Unchanged && item.synced) {
            serverText = item.synced->baseCard;
            serverEtag = QByteArray::fromStdString(item.synced->etag);
            server = base;
        }
        if (!base && local && server) {
            // A card of the contact's UID that this contact never agreed on (a
            // sync cut off after the card was written, or a sync state lost):
            // a contact that is just what Orvandy makes of the card has no
            // change of its own, so the card is its base.
            Card own = ownBase(serverText);
            if (cardmerge::sameContent(*local, own)) {
                base = server;
                localBase = std::move(own);
            }
        }
        const cardmerge::Merged m = cardmerge::merge(base, local, server, localBase);
        const QString href = QString::fromStdString(item.href);

        if (m.deleteOnServer) {
            const Status st = client.remove(book, href, serverEtag);
            if (st.kind == Status::PreconditionFailed)
                return Outcome::Retry;
            if (!st.ok() && st.kind != Status::NotFound)
                abort(st);
            commitState([&] { state.forgetCard(item.uid); });
            ++summary.deleted;
        }
        if (m.deleteLocally) {
            deleteHere(item);
            ++summary.deleted;
        }
        if (m.card) {
            const std::string text = cardmerge::writeCard(*m.card);
            store::SyncedCard agreed{item.href, serverEtag.toStdString(), serverText};
            if (m.send) {
                std::string uid = uidOf(*m.card);
                if (uid.empty())
                    uid = item.uid;
                const Written w =
                    client.put(book, server ? href : QString(), QString::fromStdString(uid),
                               QByteArray::fromStdString(text), server ? serverEtag : QByteArray());
                if (w.status.kind == Status::PreconditionFailed) {
                    item.href = utf8(w.href);
                    return Outcome::Retry;
                }
                if (!w.status.ok())
                    abort(w.status);
                agreed = {utf8(w.href), w.etag.toStdString(), text};
                if (w.etag.isEmpty()) {
                    // The server changed the card as it took it: its own text is the base.
                    item.href = agreed.href;
                    refetch(item);
                    if (item.server == Item::Server::Changed) {
                        agreed.etag = item.fetched.etag.toStdString();
                        agreed.baseCard = item.fetched.vcard.toStdString();
                    }
                }
            }
            if (m.apply) {
                writeHere(item, text, [&](const std::string& uid) {
                    if (!item.purged.empty())
                        state.forgetDeleted(item.purged);
                    state.setCard(uid, agreed);
                });
            } else if (!item.synced || !(*item.synced == agreed)) {
                commitState([&] { state.setCard(item.uid, agreed); });
            }
            if (m.send && m.apply)
                ++summary.merged;
            else if (m.send)
                ++summary.sent;
            else if (m.apply)
                ++summary.received;
        } else if (!m.deleteOnServer && !m.deleteLocally && item.synced) {
            commitState([&] { state.forgetCard(item.uid); }); // gone on both sides
        }
        if (m.copy) {
            const auto [uid, record] =
                writeHere(Item{}, cardmerge::writeCard(*m.copy), [](const std::string&) {});
            summary.copies.push_back(ansi::toUtf8(record.Caption.str()));
            // Sent as a new card in the pass over the new contacts.
            Item fresh;
            fresh.uid = uid;
            fresh.position = static_cast<int>(record.RecordNo); // a copy: the field is packed
            fresh.onFile = std::make_unique<ContactRecord>(record);
            fresh.inUse = true;
            copies.push_back(std::move(fresh));
        }
        return Outcome::Done;
    }

    void syncItem(Item& item) {
        try {
            // A contact's base is read as it is merged: the bases of a whole
            // address book are never held at once.
            if (item.synced && item.synced->baseCard.empty() && !item.uid.empty())
                if (const std::optional<store::SyncedCard> c = state.card(item.uid))
                    item.synced->baseCard = c->baseCard;
            for (int attempt = 0;; ++attempt) {
                if (carry(item) == Outcome::Done)
                    return;
                if (attempt + 1 == kAttempts) {
                    summary.failed.push_back(i18n::arg(
                        i18n::translate("sync", "%1: the card kept changing on the server; "
                                                "left for the next sync"),
                        {displayName(item)}));
                    tokenHolds = false;
                    return;
                }
                refetch(item);
            }
        } catch (const CardFailed& f) {
            summary.failed.push_back(displayName(item) + ": " + f.message);
            tokenHolds = tokenHolds && f.skipped;
        } catch (const Aborted&) {
            throw;
        } catch (const std::exception& e) {
            summary.failed.push_back(displayName(item) + ": " + rtl::reportText(e));
            tokenHolds = false;
        }
    }

    std::vector<Item> copies; // Orvandy's copies made by this sync, to be sent

    // The address book: the one synced before when the server still has it,
    // else the only one there is.
    void chooseBook() {
        const Discovery found = client.discover();
        if (!found.status.ok())
            abort(found.status);
        // The book the user picked is the user's choice now; the one synced
        // before keeps a server of several books working without a pick (or
        // with one the server no longer has).
        const std::optional<std::string> stored = state.addressBook();
        for (const AddressBook& b : found.books)
            if (!preferred.isEmpty() && b.url == preferred) {
                book = b;
                return;
            }
        for (const AddressBook& b : found.books)
            if (stored && b.url.toString().toStdString() == *stored) {
                book = b;
                return;
            }
        if (found.books.size() == 1) {
            book = found.books.front();
            return;
        }
        if (found.books.empty())
            throw Aborted{
                i18n::translate("sync", "The account has no address book on its server.")};
        std::string list;
        for (const AddressBook& b : found.books)
            list += (list.empty() ? "" : ", ") + b.url.toString().toStdString();
        throw Aborted{i18n::arg(
            i18n::translate("sync", "The account has several address books (%1): give the one "
                                    "to sync as the server."),
            {list})};
    }

    SyncSummary run() {
        try {
            runAll();
        } catch (const Aborted& a) {
            summary.error = a.message;
            summary.untrustedFingerprint = a.untrustedFingerprint;
        } catch (const std::exception& e) {
            summary.error = rtl::reportText(e);
        }
        if (reconcile)
            store.reconcile(dataFile);
        return summary;
    }

    void runAll() {
        chooseBook();

        // The contacts here, each with its UID (one without a row gets one),
        // in one vector the rest of the sync works on: what is kept of a
        // contact is a few strings, its record, extras and base being read
        // as it is merged.
        std::vector<Item> items;
        std::map<std::string, size_t> byUid; // into items
        std::vector<size_t> unnamed;         // into items
        items.reserve(static_cast<size_t>(file.nextAppendPosition()));
        {
            ContactRecord buffer;
            int position = 0;
            // Every contact's row in one pass over the store, ended before
            // anything is written.
            store::ContactStore::Sweep rows(store);
            rows.positions(0, store::kMaxRecords - 1);
            // With the notes names gathered, which the writes below keep
            // current: a new contact's notes file name is chosen without a
            // walk of the file.
            file.scanContacts(
                buffer,
                [&](const ContactRecord& r) {
                    const int p = position++;
                    const std::optional<store::StoredContact> stored = rows.read(p, r);
                    if (!stored && !r.inUse())
                        return;
                    Item item;
                    item.position = p;
                    item.inUse = r.inUse();
                    if (stored) {
                        item.uid = stored->uid;
                        byUid[item.uid] = items.size();
                    } else {
                        unnamed.push_back(items.size());
                    }
                    items.push_back(std::move(item));
                },
                true);
        }
        const std::string bookUrl = book.url.toString().toStdString();
        if (!unnamed.empty() || state.addressBook() != bookUrl) {
            commitState([&] {
                if (state.addressBook() != bookUrl)
                    state.setAddressBook(bookUrl);
                for (const size_t i : unnamed) {
                    ContactRecord r;
                    file.readContact(*items[i].position, r);
                    items[i].uid = store.stage(*items[i].position, &r, r);
                    byUid[items[i].uid] = i;
                }
            });
            store.confirm(std::nullopt);
        }

        // What the server changed since the last sync.
        const Listing listing = client.list(book, QString::fromStdString(state.syncToken()));
        if (!listing.status.ok())
            abort(listing.status);
        for (const QString& s : listing.skipped)
            summary.failed.push_back(utf8(s));

        std::map<std::string, size_t> byHref; // into items: the contacts with a card
        for (const store::SyncedContact& c : state.contacts()) {
            const auto it = byUid.find(c.uid);
            if (!c.position || it == byUid.end())
                continue; // kept aside: neither side is touched
            Item& item = items[it->second];
            // Its base is read as it is merged (syncItem).
            item.synced = store::SyncedCard{c.href, c.etag, {}};
            item.href = c.href;
            item.server = Item::Server::Unchanged;
            byHref[item.href] = it->second;
        }

        // A purged contact's card is deleted, or brought back, by its own step.
        const std::vector<store::DeletedCard> purged = state.deletedCards();
        std::set<std::string> purgedHrefs;
        for (const store::DeletedCard& c : purged)
            purgedHrefs.insert(c.href);

        std::vector<QString> toFetch;
        std::set<std::string> listed;
        for (const Entry& e : listing.changed) {
            const std::string href = utf8(e.href);
            listed.insert(href);
            if (purgedHrefs.count(href))
                continue;
            const auto it = byHref.find(href);
            if (it == byHref.end() || items[it->second].synced->etag != e.etag.toStdString())
                toFetch.push_back(e.href);
        }
        for (const QString& r : listing.removed)
            if (const auto it = byHref.find(utf8(r)); it != byHref.end())
                items[it->second].server = Item::Server::Gone;
        if (listing.complete)
            for (Item& item : items)
                if (!listed.count(item.href))
                    item.server = Item::Server::Gone;

        // The contacts never synced: the ones in use are new here, a deleted
        // one stays so unless a card of its UID turns up (its card written
        // before a sync was cut off). Then the purged contacts' cards.
        std::map<std::string, size_t> unsyncedByUid; // into items
        for (size_t i = 0; i < items.size(); ++i)
            if (!items[i].synced) {
                unsyncedByUid[items[i].uid] = i;
                items[i].done = !items[i].here();
            }
        byUid.clear();
        std::vector<Item> purgedItems;
        for (const store::DeletedCard& c : purged) {
            Item item;
            item.href = c.href;
            item.purged = c.href;
            item.synced = store::SyncedCard{c.href, c.etag, {}};
            item.server = Item::Server::Unchanged;
            purgedItems.push_back(std::move(item));
        }
        for (const Item& item : items)
            progressTotal += item.done ? 0 : 1;
        progressTotal += static_cast<int>(purgedItems.size());
        for (const QString& href : toFetch)
            progressTotal += byHref.count(utf8(href)) ? 0 : 1;

        // The changed cards a multiget at a time, each carried before the
        // next are fetched: what is held of the server's cards is one
        // multiget's answer, whatever the size of the address book.
        for (size_t from = 0; from < toFetch.size(); from += kFetchBatch) {
            const auto first = toFetch.begin() + static_cast<std::ptrdiff_t>(from);
            const auto last = toFetch.begin() + static_cast<std::ptrdiff_t>(
                                                    std::min(from + kFetchBatch, toFetch.size()));
            syncFetched(items, byHref, unsyncedByUid, std::vector<QString>(first, last));
        }
        for (std::vector<Item>* each : {&items, &purgedItems})
            for (Item& item : *each)
                if (!item.done) {
                    syncAndRelease(item);
                    if (progress)
                        progress(++progressDone, progressTotal);
                }
        for (Item& copy : copies)
            syncItem(copy);

        if (tokenHolds && listing.syncToken.toStdString() != state.syncToken())
            commitState([&] { state.setSyncToken(listing.syncToken.toStdString()); });
    }

    // One multiget's cards: a contact's changed card is merged and carried at
    // once, the cards no contact has are applied together (applyNew).
    void syncFetched(std::vector<Item>& items, const std::map<std::string, size_t>& byHref,
                     const std::map<std::string, size_t>& unsyncedByUid,
                     const std::vector<QString>& hrefs) {
        const Fetched f = client.fetch(book, hrefs);
        if (!f.status.ok())
            abort(f.status);
        for (const QString& s : f.skipped)
            summary.failed.push_back(utf8(s));
        for (const QString& gone : f.missing)
            if (const auto it = byHref.find(utf8(gone)); it != byHref.end())
                items[it->second].server = Item::Server::Gone;
        int counted = 0;         // of the progress: each new card, each contact carried
        std::vector<Item> fresh; // cards no contact had
        for (const FetchedCard& card : f.cards) {
            const std::string href = utf8(card.href);
            Item* known = nullptr;
            if (const auto it = byHref.find(href); it != byHref.end()) {
                known = &items[it->second];
                ++counted;
            } else if (state.uidAt(href)) {
                continue; // a kept-aside contact's: left alone
            } else {
                // A card new to this sync: a contact's of that UID whose card
                // was written before its sync state was (a sync cut off), or
                // new on the server.
                const std::optional<Card> parsed = cardmerge::readCard(card.vcard.toStdString());
                const std::string uid = parsed ? uidOf(*parsed) : std::string();
                const auto it = unsyncedByUid.find(uid);
                if (!uid.empty() && it != unsyncedByUid.end() && !items[it->second].uid.empty()) {
                    known = &items[it->second];
                    known->href = href;
                    if (known->here())
                        ++counted;
                } else if (!uid.empty() && store.readUid(uid)) {
                    summary.failed.push_back(i18n::arg(
                        i18n::translate("sync",
                                        "the card at %1 has the UID of another card; skipped"),
                        {href}));
                    continue;
                } else {
                    Item item;
                    item.href = href;
                    item.server = Item::Server::Changed;
                    item.fetched = card;
                    fresh.push_back(std::move(item));
                    continue;
                }
            }
            known->server = Item::Server::Changed;
            known->fetched = card;
            syncAndRelease(*known);
        }
        applyNew(fresh);
        for (const QString& href : hrefs)
            if (!byHref.count(utf8(href)))
                ++counted; // applied, skipped or gone
        progressDone += counted;
        if (progress && counted)
            progress(progressDone, progressTotal);
    }

    // Carries the item and lets go of its cards' text: the contacts of an
    // address book are never all held as cards at once.
    void syncAndRelease(Item& item) {
        if (item.position && !item.onFile) {
            item.onFile = std::make_unique<ContactRecord>();
            file.readContact(*item.position, *item.onFile);
        }
        if (item.purged.empty())
            syncItem(item);
        else
            syncPurged(item);
        item = Item{};
        item.done = true;
    }

    // The server's cards that no contact has, applied as new contacts in one
    // durable step: their notes files written, their rows and sync state
    // staged in one transaction, the records appended with one flush, the
    // rows confirmed. Cut off anywhere, none of them or all of them are
    // contacts with their state, and the next sync applies what is missing.
    void applyNew(const std::vector<Item>& batch) {
        std::vector<const Item*> items;
        std::vector<interchange::RecordResult> results;
        for (const Item& item : batch) {
            std::optional<interchange::RecordResult> r = recordOf(item.fetched.vcard.toStdString());
            if (!r) {
                summary.failed.push_back(item.href + ": " + noContactText());
                continue;
            }
            items.push_back(&item);
            results.push_back(std::move(*r));
        }
        if (items.empty())
            return;
        std::vector<std::string> written; // notes files, taken back when the records are not
        bool appended = false;
        try {
            const int start = file.nextAppendPosition();
            if (start + static_cast<int>(items.size()) - 1 > store::kMaxRecordNo)
                throw store::EFileFull(dataFile, 0, 0);
            // Names taken by other contacts or by files in the program
            // directory: a new contact never writes over a file.
            store::NotesNames notesNames;
            for (const std::string& name : store::otherNotesFiles(file, -1))
                notesNames.take(name);
            std::error_code ec;
            for (const auto& e : std::filesystem::directory_iterator(rtl::programDir(), ec))
                notesNames.take(ansi::fromUtf8(e.path().filename().string()));
            std::vector<ContactRecord> records;
            for (size_t i = 0; i < items.size(); ++i) {
                ContactRecord record = results[i].record;
                record.RecordNo = static_cast<int16_t>(start + static_cast<int>(i));
                if (!results[i].notes.empty()) {
                    const std::string name = notesNames.choose(record.Caption.str());
                    store::writeNewNotesUnflushed(name, results[i].notes);
                    written.push_back(name);
                    record.NotesFile.set(name);
                }
                records.push_back(record);
            }
            // The notes files on disk before any record names them.
            if (!written.empty())
                store::flushNotesFolder();
            {
                store::ContactStore::Transaction tx(store);
                for (size_t i = 0; i < items.size(); ++i) {
                    const std::string uid = store.stage(records[i].RecordNo, nullptr, records[i],
                                                        &results[i].extras, results[i].uid);
                    state.setCard(uid, {items[i]->href, items[i]->fetched.etag.toStdString(),
                                        items[i]->fetched.vcard.toStdString()});
                }
                tx.commit();
            }
            reconcile = true;
            file.appendContacts(records);
            appended = true;
            store.confirm(std::nullopt);
            reconcile = false;
            summary.received += static_cast<int>(items.size());
        } catch (const std::exception& e) {
            if (!appended)
                for (const std::string& name : written)
                    rtl::removeQuietly(rtl::programDir() / ansi::toUtf8(name));
            summary.failed.push_back(rtl::reportText(e));
            tokenHolds = false;
        }
    }

    // A contact deleted and purged here: its card goes too, unless the server
    // changed it since (a change wins over a delete: it comes back here).
    void syncPurged(Item& item) {
        try {
            const Status st = client.remove(book, QString::fromStdString(item.href),
                                            QByteArray::fromStdString(item.synced->etag));
            if (st.kind == Status::PreconditionFailed) {
                item.synced.reset();
                refetch(item);
                if (item.server == Item::Server::Changed) {
                    syncItem(item);
                    return;
                }
            } else if (!st.ok() && st.kind != Status::NotFound) {
                abort(st);
            }
            commitState([&] { state.forgetDeleted(item.purged); });
            ++summary.deleted;
        } catch (const Aborted&) {
            throw;
        } catch (const std::exception& e) {
            summary.failed.push_back(item.href + ": " + rtl::reportText(e));
            tokenHolds = false;
        }
    }
};

SyncEngine::SyncEngine(CardDavClient& client, store::ContactStore& store,
                       std::filesystem::path dataFile, interchange::CategoryNames categories,
                       Progress progress)
    : d(std::make_unique<Impl>(client, store, std::move(dataFile), std::move(categories),
                               std::move(progress))) {}

SyncEngine::~SyncEngine() = default;

void SyncEngine::preferBook(const QUrl& url) {
    d->preferred = url;
}

SyncSummary SyncEngine::run() {
    return d->run();
}

} // namespace carddav
