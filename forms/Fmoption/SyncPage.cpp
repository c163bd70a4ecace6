/*
 * Builds the page for the sync account and keeps it in step with its controller, which holds the
 * values. The constructor loads the controller, fills the widgets from it and then connects the
 * signals, so the filling does not come back as edits. From then on typing goes straight to the
 * controller, and showBooks and showTrust redraw from it whenever the books or the accepted
 * certificate may have changed. The password is left out at first and fetched when the page is
 * shown. Searching for books may stop to ask about a certificate and then try again.
 */
#include "forms/Fmoption/SyncPage.h"

#include "forms/chrome/Chrome.h"
#include "platform/dialogs/Dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>

using chrome::guarded;

namespace {

// A label that names its control, for the mnemonic and the screen reader.
QLabel* labelFor(QWidget* control, const QString& caption, QWidget* page) {
    auto* label = new QLabel(caption, page);
    label->setBuddy(control);
    // The spoken name drops the mnemonic sign and the colon, so "&User name:" becomes "User name".
    // remove changes its string in place, hence the copy of the caption.
    control->setAccessibleName(QString(caption).remove(u'&').remove(u':'));
    return label;
}

} // namespace

SyncPage::SyncPage(PasswordStore& passwords, QWidget* parent)
    : QWidget(parent), controller_(passwords) {
    setObjectName(QStringLiteral("pgSync"));
    // Has to come before the widgets are filled further down, as they take their values from the
    // controller.
    controller_.load();

    edtServer = new QLineEdit(this);
    edtServer->setObjectName(QStringLiteral("edtServer"));
    edtServer->setPlaceholderText(tr("https://dav.example.org/ or a host name"));
    edtUser = new QLineEdit(this);
    edtUser->setObjectName(QStringLiteral("edtUser"));
    edtPassword = new QLineEdit(this);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    cmbBook = new QComboBox(this);
    cmbBook->setObjectName(QStringLiteral("cmbBook"));
    cmbBook->setPlaceholderText(tr("Find them first"));
    // A long book name is cut rather than the button beside it.
    cmbBook->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With the size policy above, the width asked for follows this length and not the longest
    // item; the column stretch adds the rest.
    cmbBook->setMinimumContentsLength(3);
    btnFindBooks = new QPushButton(tr("Fi&nd Address Books"), this);
    btnFindBooks->setObjectName(QStringLiteral("btnFindBooks"));
    btnFindBooks->setAccessibleName(tr("Find Address Books"));
    // A push button in a dialog is an auto-default one unless told otherwise, and Enter in an edit
    // could then start a search.
    btnFindBooks->setAutoDefault(false);
    chkSyncAtStart = new QCheckBox(tr("Sync &when Orvandy starts"), this);
    chkSyncAtStart->setObjectName(QStringLiteral("chkSyncAtStart"));
    chkSyncAtStart->setAccessibleName(tr("Sync when Orvandy starts"));
    spnSyncEvery = new QSpinBox(this);
    spnSyncEvery->setObjectName(QStringLiteral("spnSyncEvery"));
    // The limit is the controller's own constant, and 0 stays within the range because it stands
    // for never.
    spnSyncEvery->setRange(0, SyncPageController::kMaxMinutes);
    spnSyncEvery->setToolTip(tr("0: never"));
    edtCertificate = new QLineEdit(this);
    edtCertificate->setObjectName(QStringLiteral("edtCertificate"));
    // Read-only and not disabled, so the fingerprint can still take the focus and be selected and
    // copied.
    edtCertificate->setReadOnly(true);
    btnForgetCertificate = new QPushButton(tr("&Forget"), this);
    btnForgetCertificate->setObjectName(QStringLiteral("btnForgetCertificate"));
    btnForgetCertificate->setAccessibleName(tr("Forget the trusted certificate"));
    btnForgetCertificate->setAutoDefault(false);

    // "Sync every %1 minutes while it runs", split around its spin box so a
    // language may put the number where its grammar wants it.
    const QString every = tr("Sync &every %1 minutes while it runs");
    // The sentence is cut here: the English text gives "Sync &every" before the box and, past the
    // two characters of %1, "minutes while it runs" after it. A translation therefore has to keep
    // the %1.
    const qsizetype at = every.indexOf(QStringLiteral("%1"));
    QLabel* before = labelFor(spnSyncEvery, every.left(at).trimmed(), this);
    // Replaces the name labelFor has just set, "Sync every", with the whole sentence, "Sync every
    // N minutes while it runs". It must stay after that call.
    spnSyncEvery->setAccessibleName(QString(every).remove(u'&').arg(QStringLiteral("N")));
    // Its edit, which takes the keys, is what a screen reader meets.
    if (auto* typed = spnSyncEvery->findChild<QLineEdit*>())
        typed->setAccessibleName(spnSyncEvery->accessibleName());
    auto* after = new QLabel(every.mid(at + 2).trimmed(), this);
    lblCertificate = labelFor(edtCertificate, tr("&Trusted certificate:"), this);
    // Also replaces the shorter name set by labelFor in the line before.
    edtCertificate->setAccessibleName(tr("Trusted certificate's SHA-256 fingerprint"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    grid->addWidget(labelFor(edtServer, tr("&Server:"), this), 0, 0);
    grid->addWidget(edtServer, 0, 1, 1, 3);
    grid->addWidget(labelFor(edtUser, tr("&User name:"), this), 1, 0);
    grid->addWidget(edtUser, 1, 1);
    grid->addWidget(labelFor(edtPassword, tr("&Password:"), this), 1, 2);
    grid->addWidget(edtPassword, 1, 3);
    grid->addWidget(labelFor(cmbBook, tr("&Address book:"), this), 2, 0);
    grid->addWidget(cmbBook, 2, 1, 1, 2);
    grid->addWidget(btnFindBooks, 2, 3);
    grid->addWidget(chkSyncAtStart, 3, 0, 1, 4);
    // A layout of its own across the four columns keeps both halves of the sentence next to the
    // box, whatever widths the columns take.
    auto* everyRow = new QHBoxLayout;
    everyRow->addWidget(before);
    everyRow->addWidget(spnSyncEvery);
    everyRow->addWidget(after, 1);
    grid->addLayout(everyRow, 4, 0, 1, 4);
    // A row of its own, so its long label does not widen the labels' column.
    auto* trustRow = new QHBoxLayout;
    trustRow->addWidget(lblCertificate);
    trustRow->addWidget(edtCertificate, 1);
    trustRow->addWidget(btnForgetCertificate);
    grid->addLayout(trustRow, 5, 0, 1, 4);
    // The buttons' column as wide as they need, the edits taking the rest.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    // Row 6 is empty and takes the spare height, so the rows above stay together at the top.
    grid->setRowStretch(6, 1);
    // The buttons show their whole captions; the edits give way.
    for (QPushButton* b : {btnFindBooks, btnForgetCertificate})
        b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);

    // The order the account is set up in: the account, then its books.
    QWidget::setTabOrder(edtServer, edtUser);
    QWidget::setTabOrder(edtUser, edtPassword);
    QWidget::setTabOrder(edtPassword, btnFindBooks);
    // The button comes before the list, although it stands to the right of it, because the search
    // is what fills the list.
    QWidget::setTabOrder(btnFindBooks, cmbBook);
    QWidget::setTabOrder(cmbBook, chkSyncAtStart);
    QWidget::setTabOrder(chkSyncAtStart, spnSyncEvery);
    QWidget::setTabOrder(spnSyncEvery, edtCertificate);
    QWidget::setTabOrder(edtCertificate, btnForgetCertificate);

    // Done before the connections below: toggled and valueChanged also fire on changes made by
    // code and would write these values straight back to the controller.
    edtServer->setText(controller_.server());
    edtUser->setText(controller_.user());
    chkSyncAtStart->setChecked(controller_.syncAtStart);
    spnSyncEvery->setValue(controller_.syncEveryMinutes());
    showBooks();
    showTrust();

    // Another account: its books are to be found again.
    connect(edtServer, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The controller is told first, because showBooks reads the books and the picked address
        // back from it.
        controller_.setServer(text);
        showBooks();
    });
    connect(edtUser, &QLineEdit::textEdited, this, [this](const QString& text) {
        controller_.setUser(text);
        showBooks();
    });
    // textEdited reports the user's typing and not setText, so a password filled in by showEvent
    // is not taken for a newly typed one.
    connect(edtPassword, &QLineEdit::textEdited, this,
            [this](const QString& text) { controller_.setPassword(text); });
    connect(cmbBook, &QComboBox::activated, this, [this](int index) {
        // activated already stays silent when code changes the index; the flag also bars a pick
        // while showBooks is refilling the list.
        if (!showing_)
            controller_.pickBook(index);
    });
    connect(btnFindBooks, &QPushButton::clicked, this,
            [this] { guarded([this] { btnFindBooksClick(); }); });
    connect(btnForgetCertificate, &QPushButton::clicked, this,
            [this] { guarded([this] { btnForgetCertificateClick(); }); });
    connect(chkSyncAtStart, &QCheckBox::toggled, this,
            [this](bool on) { controller_.syncAtStart = on; });
    connect(spnSyncEvery, &QSpinBox::valueChanged, this,
            [this](int minutes) { controller_.setSyncEveryMinutes(minutes); });
}

void SyncPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, for example when a minimised window is
    // restored, and is no reason to ask for the password. Once loaded it is not fetched again,
    // while a failed load is retried at the next showing.
    if (event->spontaneous() || controller_.passwordLoaded())
        return;
    if (controller_.loadPassword())
        edtPassword->setText(controller_.password());
    else if (!controller_.user().isEmpty() && controller_.password().isEmpty())
        // Left empty, it is not removed: Save changes it only when typed.
        edtPassword->setPlaceholderText(tr("Kept in the secret store"));
}

void SyncPage::showBooks() {
    showing_ = true;
    cmbBook->clear();
    // A book without a display name is listed by its address. Items are added in the order of
    // books(), so a place in the list is also the place of its book.
    for (const carddav::AddressBook& b : controller_.books())
        cmbBook->addItem(b.displayName.isEmpty() ? b.url.toString() : b.displayName,
                         b.url.toString());
    // A book picked before the books were found again: known by its address.
    if (controller_.books().empty() && !controller_.addressBook().isEmpty())
        cmbBook->addItem(controller_.addressBook(), controller_.addressBook());
    // With no books found, count() - 1 is 0 when the remembered address is the one item, and -1
    // when the list is empty, which lets the placeholder show.
    cmbBook->setCurrentIndex(controller_.books().empty() ? cmbBook->count() - 1
                                                         : controller_.pickedBook());
    showing_ = false;
}

void SyncPage::showTrust() {
    const QString fingerprint = controller_.trustedFingerprint();
    edtCertificate->setText(fingerprint);
    // setText leaves the cursor at the end, which would scroll a long fingerprint; moving it to 0
    // shows the beginning.
    edtCertificate->setCursorPosition(0);
    // Label, edit and button appear and vanish together, so the row takes no room while there is
    // no fingerprint.
    for (QWidget* w : {static_cast<QWidget*>(lblCertificate), static_cast<QWidget*>(edtCertificate),
                       static_cast<QWidget*>(btnForgetCertificate)})
        w->setVisible(!fingerprint.isEmpty());
}

void SyncPage::btnFindBooksClick() {
    // Declared outside the loop, since the result of the last search decides what happens after
    // it.
    carddav::Status found;
    // Each round is one search. Another follows only when the user answers Yes to a fingerprint,
    // so a server that then shows a different one brings up the question again.
    for (;;) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        found = controller_.findBooks();
        // Restored before the question below, which would otherwise appear under the wait cursor.
        QApplication::restoreOverrideCursor();
        if (found.untrustedFingerprint.isEmpty() ||
            dialogs::dialogs().messageDlg(
                found.message + QStringLiteral("\r\r") +
                    tr("Trust this certificate? Only a certificate with exactly this "
                       "fingerprint is then accepted from this server."),
                dialogs::MsgType::Confirmation,
                dialogs::mbYes | dialogs::mbNo) != dialogs::Result::Yes)
            break;
        // Must come before the next round, so that the new search runs with this fingerprint
        // accepted.
        controller_.trust(found.untrustedFingerprint);
        showTrust();
    }
    // Runs after a failure or a No as well, so the list matches whatever the controller holds by
    // now.
    showBooks();
    if (found.ok()) {
        cmbBook->setFocus();
        return;
    }
    // If a fingerprint is still set, the user has just read this message in the question and
    // answered other than Yes, so it is not shown twice.
    if (found.untrustedFingerprint.isEmpty())
        dialogs::dialogs().messageDlg(found.message, dialogs::MsgType::Error, dialogs::mbOK);
}

void SyncPage::btnForgetCertificateClick() {
    controller_.forgetTrustedFingerprint();
    showTrust();
    // The clicked button is hidden once no fingerprint is left, so the focus is moved to an edit
    // that stays visible.
    edtServer->setFocus();
}

void SyncPage::save() {
    guarded([this] {
        // An empty text means there is nothing to report; otherwise it is the message shown to the
        // user.
        const QString problem = controller_.save();
        if (!problem.isEmpty())
            dialogs::dialogs().messageDlg(problem, dialogs::MsgType::Error, dialogs::mbOK);
    });
}
