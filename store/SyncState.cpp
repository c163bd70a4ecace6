/*
 * Reads and writes the sync bookkeeping kept in sync_book, sync_card and sync_deleted. Writers
 * first insist on an open transaction, while readers run without one. Cards hang on contact rows,
 * and one UID may have a staged and an unstaged row: card() prefers the unstaged one, whereas
 * setCard() and forgetCard() act on the row newestRow() picks. An address book has to be set
 * before a sync token can be.
 */
#include "store/SyncState.h"

#include <sqlite3.h>

namespace store {

// SQLite reports autocommit exactly while no explicit transaction is open, so a non-zero answer
// means the write would be committed by itself.
void SyncState::requireTransaction() const {
    // Written on its own, a card could reach the disk without the record it
    // describes, or the other way round.
    if (sqlite3_get_autocommit(db().handle()))
        throw rtl::Exception("the sync state is written only inside a transaction of the store");
}

std::optional<std::string> SyncState::addressBook() {
    sqlite::Stmt st(db(), "SELECT url FROM sync_book");
    if (!st.step())
        return std::nullopt;
    return st.text(0);
}

void SyncState::setAddressBook(const std::string& url) {
    requireTransaction();
    // The same URL leaves cards and token alone. With no book stored the optional is empty and
    // equals no URL, so a first book passes on to the insert.
    if (addressBook() == url)
        return;
    db().exec("DELETE FROM sync_card");
    db().exec("DELETE FROM sync_deleted");
    // The fixed id 1 keeps the table to a single row, and replacing that row also empties the
    // token.
    sqlite::Stmt(db(), "INSERT OR REPLACE INTO sync_book (id, url, sync_token) VALUES (1, ?1, '')")
        .bind(1, url)
        .run();
}

std::string SyncState::syncToken() {
    sqlite::Stmt st(db(), "SELECT sync_token FROM sync_book");
    return st.step() ? st.text(0) : std::string();
}

void SyncState::setSyncToken(const std::string& token) {
    requireTransaction();
    // With no book there is no row to update, so changes() is 0. It counts the latest write on the
    // connection and must be read before another one runs.
    sqlite::Stmt st(db(), "UPDATE sync_book SET sync_token = ?1");
    st.bind(1, token).run();
    if (db().changes() == 0)
        throw rtl::Exception("a sync token without an address book");
}

std::optional<SyncedCard> SyncState::card(const std::string& uid) {
    // staged = 0 sorts first, so the unstaged row's card wins; the join drops rows without a card,
    // so a staged row's card is found when it is the only one.
    sqlite::Stmt st(db(), "SELECT s.href, s.etag, s.base FROM contact c "
                          "JOIN sync_card s ON s.contact = c.id WHERE c.uid = ?1 "
                          "ORDER BY c.staged LIMIT 1");
    st.bind(1, uid);
    if (!st.step())
        return std::nullopt;
    return SyncedCard{st.text(0), st.text(1), st.text(2)};
}

// Cards on staged rows count too, which lets setCard() notice an href taken earlier in the same
// transaction.
std::optional<std::string> SyncState::uidAt(const std::string& href) {
    sqlite::Stmt st(db(), "SELECT c.uid FROM sync_card s JOIN contact c ON c.id = s.contact "
                          "WHERE s.href = ?1 LIMIT 1");
    st.bind(1, href);
    if (!st.step())
        return std::nullopt;
    return st.text(0);
}

std::vector<SyncedContact> SyncState::contacts() {
    // One row a contact: the bound one where there is one.
    sqlite::Stmt st(db(), "SELECT c.uid, c.position, c.deleted, s.href, s.etag "
                          "FROM contact c JOIN sync_card s ON s.contact = c.id "
                          "WHERE c.staged = 0 OR NOT EXISTS (SELECT 1 FROM contact b "
                          "WHERE b.uid = c.uid AND b.staged = 0) ORDER BY c.uid");
    std::vector<SyncedContact> out;
    while (st.step()) {
        SyncedContact c{st.text(0), std::nullopt, st.integer(2) != 0, st.text(3), st.text(4)};
        // integer() would turn NULL into 0, which looks like a real position, so NULL is tested
        // first.
        if (!st.isNull(1))
            c.position = static_cast<int>(st.integer(1));
        out.push_back(std::move(c));
    }
    return out;
}

std::optional<int64_t> SyncState::newestRow(const std::string& uid) {
    sqlite::Stmt st(db(), "SELECT id FROM contact WHERE uid = ?1 ORDER BY staged DESC LIMIT 1");
    st.bind(1, uid);
    if (!st.step())
        return std::nullopt;
    return st.integer(0);
}

void SyncState::setCard(const std::string& uid, const SyncedCard& card) {
    requireTransaction();
    // The contact itself may already hold the href, as when only its ETag or base text changes;
    // that passes.
    if (const std::optional<std::string> holder = uidAt(card.href); holder && *holder != uid)
        throw rtl::Exception("the card " + card.href + " is another contact's");
    const std::optional<int64_t> row = newestRow(uid);
    if (!row)
        throw rtl::Exception("no contact has the UID " + uid);
    sqlite::Stmt(db(), "INSERT OR REPLACE INTO sync_card (contact, href, etag, base) "
                       "VALUES (?1, ?2, ?3, ?4)")
        .bind(1, *row)
        .bind(2, card.href)
        .bind(3, card.etag)
        .bind(4, card.baseCard)
        .run();
    // The href belongs to a living contact again; left in the table, deletedCards() would still
    // offer it for deletion on the server.
    sqlite::Stmt(db(), "DELETE FROM sync_deleted WHERE href = ?1").bind(1, card.href).run();
}

void SyncState::forgetCard(const std::string& uid) {
    requireTransaction();
    // A UID without a row is no error here, unlike in setCard(): there is nothing to forget.
    if (const std::optional<int64_t> row = newestRow(uid))
        sqlite::Stmt(db(), "DELETE FROM sync_card WHERE contact = ?1").bind(1, *row).run();
}

std::vector<DeletedCard> SyncState::deletedCards() {
    sqlite::Stmt st(db(), "SELECT href, etag FROM sync_deleted ORDER BY href");
    std::vector<DeletedCard> out;
    while (st.step())
        out.push_back({st.text(0), st.text(1)});
    return out;
}

void SyncState::forgetDeleted(const std::string& href) {
    requireTransaction();
    sqlite::Stmt(db(), "DELETE FROM sync_deleted WHERE href = ?1").bind(1, href).run();
}

} // namespace store
