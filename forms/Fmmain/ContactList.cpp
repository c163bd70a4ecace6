// Building the contact list of the listing and category shown.

#include "forms/Fmmain/Fmmain.h"

#include "controls/Picklist/Picklist.h"
#include "platform/ansi/AnsiQt.h"
#include "platform/intl/Intl.h"
#include "platform/widgets/SpeedBar.h"
#include "store/ListLine.h"

namespace {

// Gathers the lines of one build and puts them in order once, also when the
// walk stops on an error (the lines read so far stay listed).
class ListUpdate {
public:
    explicit ListUpdate(TPickList& list) : list_(list) { list_.beginUpdate(); }
    ~ListUpdate() { list_.endUpdate(); }

private:
    TPickList& list_;
};

} // namespace

void TfrmMain::setSelectionCommands(bool enabled) {
    for (TSpeedItem* item : {btnEdit, btnDelete, btnNotes, btnChange})
        item->setEnabled(enabled);
    for (QAction* a : {mniEdit, mniDelete, mniNotes, mniChange})
        a->setEnabled(enabled);
    // Dialing is not part of this program yet: its commands stay disabled.
    for (TSpeedItem* item : {btnHomePhone, btnBusPhone})
        item->setEnabled(false);
    for (QAction* a : {mniHomePhone, mniBusinessPhone})
        a->setEnabled(false);
}

void TfrmMain::AddWhitePagesLine() {
    lstContacts->add(store::whitePagesLine(session_.CurrentContact));
}

void TfrmMain::AddYellowPagesLine() {
    lstContacts->add(store::yellowPagesLine(session_.CurrentContact));
}

int TfrmMain::ContactCount() const {
    return lstContacts->count();
}

void TfrmMain::BuildContactList() {
    lstContacts->clear();
    setSelectionCommands(false);
    lblHomePhone->clear();
    lblBusPhone->clear();
    lblBusPhoneExt->clear();

    const bool yellow = settings.radYellow;
    const std::string categoryChosen = ansi::fromQString(settings.CategoryChosen);
    int w = 0;
    {
        ListUpdate update(*lstContacts);
        w = store::buildContactLines(session_.ContactFile, session_.CurrentContact, yellow,
                                     categoryChosen, [this, yellow](const ContactRecord&) {
                                         if (yellow)
                                             AddYellowPagesLine();
                                         else
                                             AddWhitePagesLine();
                                     });
    }
    lstContacts->setTabStops(QStringLiteral("%1;%2").arg(w).arg(w + 80));
    lblContactNumber->setText(QString::fromStdString(intl::formatThousands(ContactCount(), true)));
}
