#pragma once
// The contact store's sync state (doc/contact-store.md, tables sync_*): the
// address book synced with and its sync token, each contact's card on the
// server (its href, ETag and the vCard text last agreed, the base of a
// three-way merge), and the cards whose contact was purged before the server
// heard of its delete.
//
// Every change runs inside the caller's ContactStore::Transaction, together
// with the stage of the record it belongs to, so the state and the contact
// reach the disk in one commit. A contact's card is read from the row whose
// record is on file (its bound row, else its staged one) and written to its
// newest row (its staged one, else its bound one): a card staged with a
// record that never reaches the file is dropped with it, and the next sync
// finds the state of before.

#include "store/ContactStore.h"

#include <optional>
#include <string>
#include <vector>

namespace store {

// What a contact last agreed on with the server.
struct SyncedCard {
    std::string href;     // the card's address, as the server named it
    std::string etag;     // its ETag then
    std::string baseCard; // the vCard text agreed then
    bool operator==(const SyncedCard&) const = default;
};

// A contact that has a card on the server; its base, the card's text, is
// read by SyncState::card when it is needed, so that a list of every
// contact holds no card's text.
struct SyncedContact {
    std::string uid;
    std::optional<int> position; // none when kept aside
    bool deleted = false;        // its record is a deleted one
    std::string href;
    std::string etag;
};

// A card whose contact was deleted and then purged here, still to be deleted
// on the server.
struct DeletedCard {
    std::string href;
    std::string etag;
    bool operator==(const DeletedCard&) const = default;
};

class SyncState {
public:
    explicit SyncState(ContactStore& store) : store_(store) {}

    // The address book's URL; none before the first sync.
    std::optional<std::string> addressBook();
    // Another address book than the one stored (or the first) forgets every
    // card, deleted card and the sync token: they were the other book's.
    void setAddressBook(const std::string& url);
    // The token of the last sync (RFC 6578); empty when there is none.
    std::string syncToken();
    void setSyncToken(const std::string& token);

    std::optional<SyncedCard> card(const std::string& uid);
    // The contact whose card is at href; none when no contact has it.
    std::optional<std::string> uidAt(const std::string& href);
    // Every contact with a card, kept aside or deleted ones too, by UID. A
    // contact kept aside (no position) is neither deleted nor changed here:
    // its card waits, untouched, until its record is found again.
    std::vector<SyncedContact> contacts();
    // Refused (rtl::Exception) when another contact has that href, or the
    // contact has no row.
    void setCard(const std::string& uid, const SyncedCard& card);
    // The contact has no card on the server any more (deleted there, or here
    // and there).
    void forgetCard(const std::string& uid);

    std::vector<DeletedCard> deletedCards();
    // The server deleted it (or no longer has it).
    void forgetDeleted(const std::string& href);

private:
    void requireTransaction() const;
    std::optional<int64_t> newestRow(const std::string& uid);

    // Asked each time: a restore opens the store's connection anew.
    sqlite::Db& db() const { return store_.database(); }

    ContactStore& store_;
};

} // namespace store
