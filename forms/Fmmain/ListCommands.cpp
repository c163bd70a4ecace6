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
    if (index < 0)
        return;
    controller_.select(controller_.lines().at(static_cast<size_t>(index)).recordNo);
    showSelection();
}

void TfrmMain::btnDeleteClick() {
    controller_.deleteCurrent();
}

bool TfrmMain::confirmDelete() {
    return dialogs::dialogs().messageDlg(
               dialogs::programMessage(QStringLiteral("Do you wish to delete this contact?")),
               dialogs::MsgType::Warning, dialogs::mbYes | dialogs::mbNo,
               true) == dialogs::Result::Yes;
}

void TfrmMain::showListing(const ListingTexts& t) {
    btnChange->setHint(ansi::toQString(t.changeHint));
    btnChange->setCaption(ansi::toQString(t.changeCaption));
    mniChange->setText(ansi::toQString(t.changeCaption));
    chrome::setHint(mniChange, ansi::toQString(t.changeHint));
    btnPages->setCaption(ansi::toQString(t.pagesCaption));
    btnPages->setPicture(pictures::picture(t.pagesPicture.c_str()));
    btnPages->setHint(ansi::toQString(t.pagesHint));
    mniPages->setText(ansi::toQString(t.pagesCaption));
    chrome::setHint(mniPages, ansi::toQString(t.pagesHint));
    lstContacts->setColor(t.yellowList ? QColor(255, 255, 0) : QColor(255, 255, 255));
}

void TfrmMain::btnPagesClick() {
    const Listing next =
        controller_.listing() == Listing::YellowPages ? Listing::WhitePages : Listing::YellowPages;
    showListing(MainController::listingTexts(next));
    controller_.switchListing();
}

void TfrmMain::btnChangeClick() {
    controller_.moveCurrent();
}
