// Send E-mail and Open Web Site: the contact's addresses handed to the
// desktop's mail program and browser, from the Options menu and from the
// fields' own right-button menus.

#include "forms/Fminput/Fminput.h"

#include "forms/Fminput/EditorEdits.h"
#include "links/Links.h"
#include "platform/ansi/AnsiQt.h"
#include "platform/desktop/Desktop.h"
#include "platform/dialogs/Dialogs.h"

#include <QMenu>

using fields::kBusEmail;
using fields::kBusWebSite;
using fields::kHomeEmail;

void TfrmInput::createLinkCommands() {
    for (const auto& [field, item] : {std::pair{kHomeEmail, mniHomeEmail},
                                      {kBusEmail, mniBusEmail},
                                      {kBusWebSite, mniWebSite}}) {
        TEdit* e = edit(field);
        // Without this policy Qt would show the edit's own menu and never emit
        // customContextMenuRequested.
        e->setContextMenuPolicy(Qt::CustomContextMenu);
        // The edit's own menu (undo, cut, copy, paste...), then the link.
        connect(e, &QWidget::customContextMenuRequested, this, [e, action = item](QPoint pos) {
            // The caller owns the menu that createStandardContextMenu returns. exec blocks until
            // the menu closes, so the pointer frees it only after use. addAction takes no
            // ownership of the shared action, which outlives each of these menus.
            std::unique_ptr<QMenu> menu(e->createStandardContextMenu());
            menu->addSeparator();
            menu->addAction(action);
            menu->exec(e->mapToGlobal(pos));
        });
        connect(e, &QLineEdit::textChanged, this, [this] { showLinkCommands(); });
    }
    // Sets the starting state, since textChanged reports later edits and not what the fields hold
    // now.
    showLinkCommands();
}

// Spaces alone count as empty, so a field holding "  " leaves its command disabled.
void TfrmInput::showLinkCommands() {
    mniHomeEmail->setEnabled(!edit(kHomeEmail)->text().trimmed().isEmpty());
    mniBusEmail->setEnabled(!edit(kBusEmail)->text().trimmed().isEmpty());
    mniWebSite->setEnabled(!edit(kBusWebSite)->text().trimmed().isEmpty());
}

void TfrmInput::mniHomeEmailClick() {
    openLink(ansi::fromQString(edit(kHomeEmail)->text()), true);
}

void TfrmInput::mniBusEmailClick() {
    openLink(ansi::fromQString(edit(kBusEmail)->text()), true);
}

void TfrmInput::mniWebSiteClick() {
    openLink(ansi::fromQString(edit(kBusWebSite)->text()), false);
}

void TfrmInput::openLink(const std::string& text, bool email) {
    const links::Link link = email ? links::emailLink(text) : links::webLink(text);
    // The conditions run in order: a link that is not ok gives its own error and is never passed
    // to openUrl. An ok link is opened right here, and a false result gives the no-program
    // message. An empty problem therefore means there is nothing to report.
    const std::string problem = !link.ok()                    ? link.error
                                : !desktop::openUrl(link.url) ? links::noProgramMessage(link.url)
                                                              : std::string();
    if (!problem.empty())
        dialogs::dialogs().messageDlg(
            dialogs::programMessage(QString::fromStdString(problem) + QLatin1Char('.')),
            dialogs::MsgType::Error, dialogs::mbOK);
}
