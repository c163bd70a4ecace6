// Selecting a contact and the commands on it and on the listing: the view's
// side (the highlighted line, the texts of the listing switch).

#include "forms/Fmmain/Fmmain.h"

#include "controls/Picklist/Picklist.h"
#include "forms/Pictures/Pictures.h"
#include "forms/chrome/Chrome.h"
#include "platform/ansi/AnsiQt.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/widgets/SpeedBar.h"

void TfrmMain::lstContactsClick() {
    const int index = lstContacts->itemIndex();
    // With no line highlighted the index is negative and would wrap to a huge value in the size_t
    // cast below.
    if (index < 0)
        return;
    // The row only finds the line; the contact is read by its recordNo, since sorting by text
    // makes row 0 hold, say, record 57. If the read throws, showSelection is not reached.
    controller_.select(controller_.lines().at(static_cast<size_t>(index)).recordNo);
    showSelection();
}

// The controller calls back confirmDelete, and its rebuild reports through listBuilt, so nothing
// is refreshed here.
void TfrmMain::btnDeleteClick() {
    controller_.deleteCurrent();
}

bool TfrmMain::confirmDelete() {
    // Any answer but Yes leaves the contact alone.
    return dialogs::dialogs().messageDlg(
               dialogs::programMessage(tr("Do you wish to delete this contact?")),
               dialogs::MsgType::Warning, dialogs::mbYes | dialogs::mbNo,
               true) == dialogs::Result::Yes;
}

QString TfrmMain::shownKept(const QString& english) {
    return chrome::translatedIn({"TfrmMain", "dial"}, english);
}

void TfrmMain::showListing(const ListingTexts& t) {
    const QString changeCaption = ansi::toQString(t.changeCaption);
    const QString changeHint = ansi::toQString(t.changeHint);
    const QString pagesCaption = ansi::toQString(t.pagesCaption);
    const QString pagesHint = ansi::toQString(t.pagesHint);
    // The button and its menu item keep the same English source text; the translated text is set
    // separately below.
    for (QObject* control : std::initializer_list<QObject*>{btnChange, mniChange}) {
        chrome::keepEnglish(*control, "caption", changeCaption);
        chrome::keepEnglish(*control, "hint", changeHint);
    }
    for (QObject* control : std::initializer_list<QObject*>{btnPages, mniPages}) {
        chrome::keepEnglish(*control, "caption", pagesCaption);
        chrome::keepEnglish(*control, "hint", pagesHint);
    }
    btnChange->setHint(shownKept(changeHint));
    btnChange->setCaption(shownKept(changeCaption));
    mniChange->setText(shownKept(changeCaption));
    chrome::setHint(mniChange, shownKept(changeHint));
    btnPages->setCaption(shownKept(pagesCaption));
    btnPages->setPicture(pictures::picture(t.pagesPicture.c_str()));
    btnPages->setHint(shownKept(pagesHint));
    mniPages->setText(shownKept(pagesCaption));
    chrome::setHint(mniPages, shownKept(pagesHint));
    lstContacts->setColor(t.yellowList ? QColor(255, 255, 0) : QColor(255, 255, 255));
}

void TfrmMain::btnPagesClick() {
    const Listing next =
        controller_.listing() == Listing::YellowPages ? Listing::WhitePages : Listing::YellowPages;
    // Done before the switch, which can throw while rebuilding the list: the listing setting has
    // flipped by then, so texts and colour still match it. From yellow pages, next is WhitePages
    // and the button then offers "Yellow Pages".
    showListing(MainController::listingTexts(next));
    controller_.switchListing();
}

// From yellow pages the record is written with WhitePages 1 and YellowPages 0, then the list is
// rebuilt.
void TfrmMain::btnChangeClick() {
    controller_.moveCurrent();
}
