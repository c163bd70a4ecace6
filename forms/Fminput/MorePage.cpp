/*
 * Builds one scrolling page of controls and keeps it in step with the editor's controller. The
 * constructor creates and connects the controls; load() then fills them. Changes to the mobile,
 * the typed lists and the photo go to the controller at once, and the lists and the photo are then
 * redrawn from what it holds. Title, nickname and anniversary stay in their edits until texts()
 * collects them. The three typed lists share one set of methods, told apart by the ExtraList value
 * that indexes lists_.
 */
#include "forms/Fminput/MorePage.h"

#include "forms/chrome/Chrome.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/MaskEdit.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeDatabase>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

// A type's name as the page shows it.
QString typeName(const TypeChoice& c) {
    return QString::fromStdString(store::typeName(c.type));
}

// Shared by the entries, the types beside them and the kept properties, so the two lists in a
// group's top row line up.
constexpr int kListHeight = 62;
constexpr int kPhotoSize = 96;

} // namespace

// The controller is held by reference and used by nearly every handler, so it must outlive the
// page. The order below matters: the layout comes before the typed lists, which add themselves to
// it, and all controls come before tabOrder() is walked.
TMorePage::TMorePage(EditorController& controller, QWidget* parent)
    : QScrollArea(parent), controller_(controller) {
    setObjectName(QStringLiteral("sbxMore"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAccessibleName(tr("More"));
    // Has no parent until setWidget at the end hands it to the scroll area, which then owns it and
    // its children.
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("pnlMore"));
    auto* page = new QVBoxLayout(content_);
    page->setContentsMargins(8, 8, 8, 8);
    page->setSpacing(6);

    auto* top = new QGridLayout;
    top->setHorizontalSpacing(6);
    top->setVerticalSpacing(6);
    // Puts a caption in column 0 and its control in column 1 of the given row. It captures the
    // constructor's locals by reference, so it must not be kept beyond the constructor.
    const auto label = [&](const char* name, const QString& caption, QWidget* buddy, int row) {
        auto* l = new QLabel(caption, content_);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(chrome::arial(13, true));
        l->setBuddy(buddy);
        top->addWidget(l, row, 0);
        top->addWidget(buddy, row, 1);
    };
    edtMobile = new TMaskEdit(content_);
    edtMobile->setObjectName(QStringLiteral("edtMobile"));
    edtMobile->setAccessibleName(tr("Mobile"));
    edtMobile->setAccessibleDescription(
        tr("The mobile phone, in the mask of the contact's country"));
    edtMobile->setToolTip(edtMobile->accessibleDescription());
    edtMobile->setFixedWidth(128);
    label("lblMobile", tr("Mobile:"), edtMobile, 0);
    // textChanged also fires when the program sets the text, so a mobile shown by showMobile comes
    // back through this handler too.
    connect(edtMobile, &QLineEdit::textChanged, this,
            [this] { chrome::guarded([this] { edtMobileChange(); }); });

    edtTitle = new QLineEdit(content_);
    edtTitle->setObjectName(QStringLiteral("edtTitle"));
    edtTitle->setAccessibleName(tr("Title"));
    edtTitle->setAccessibleDescription(tr("The contact's job title"));
    edtTitle->setToolTip(edtTitle->accessibleDescription());
    label("lblTitle", tr("Title:"), edtTitle, 1);

    edtNickname = new QLineEdit(content_);
    edtNickname->setObjectName(QStringLiteral("edtNickname"));
    edtNickname->setAccessibleName(tr("Nickname"));
    edtNickname->setAccessibleDescription(tr("The name the contact goes by"));
    edtNickname->setToolTip(edtNickname->accessibleDescription());
    label("lblNickname", tr("Nickname:"), edtNickname, 2);

    edtAnniversary = new TDateEdit(content_);
    edtAnniversary->setObjectName(QStringLiteral("edtAnniversary"));
    edtAnniversary->lineEdit()->setAccessibleName(tr("Anniversary"));
    edtAnniversary->lineEdit()->setAccessibleDescription(
        tr("A date in the short date format; empty for none"));
    edtAnniversary->setToolTip(edtAnniversary->lineEdit()->accessibleDescription());
    edtAnniversary->setFixedWidth(128);
    label("lblAnniversary", tr("Anniversary:"), edtAnniversary, 3);
    // The helper made the whole date control the label's buddy; the inner line edit, which
    // tabOrder() lists as the focus stop, replaces it. The cast holds because the helper put a
    // QLabel at row 3, column 0.
    static_cast<QLabel*>(top->itemAtPosition(3, 0)->widget())->setBuddy(edtAnniversary->lineEdit());

    imgPhoto = new QLabel(content_);
    imgPhoto->setObjectName(QStringLiteral("imgPhoto"));
    imgPhoto->setAccessibleName(tr("Photo"));
    imgPhoto->setFixedSize(kPhotoSize, kPhotoSize);
    imgPhoto->setAlignment(Qt::AlignCenter);
    imgPhoto->setWordWrap(true);
    imgPhoto->setFrameShape(QFrame::StyledPanel);
    // Reached by Tab, so that a screen reader says what the photo is; the
    // frame shows where the focus is.
    imgPhoto->setFocusPolicy(Qt::TabFocus);
    imgPhoto->setStyleSheet(
        QStringLiteral("QLabel#imgPhoto:focus { border: 2px solid palette(highlight); }"));
    // Spans the four labelled rows, 0 to 3; the photo buttons take row 4 below them.
    top->addWidget(imgPhoto, 0, 2, 4, 1, Qt::AlignTop);
    auto* photoButtons = new QHBoxLayout;
    btnPhotoSet = new QPushButton(tr("Set Photo..."), content_);
    btnPhotoSet->setObjectName(QStringLiteral("btnPhotoSet"));
    btnPhotoSet->setAccessibleDescription(tr("Take the contact's photo from a picture file"));
    btnPhotoSet->setToolTip(btnPhotoSet->accessibleDescription());
    btnPhotoRemove = new QPushButton(tr("Remove Photo"), content_);
    btnPhotoRemove->setObjectName(QStringLiteral("btnPhotoRemove"));
    btnPhotoRemove->setAccessibleDescription(tr("Remove the contact's photo"));
    btnPhotoRemove->setToolTip(btnPhotoRemove->accessibleDescription());
    photoButtons->addStretch();
    photoButtons->addWidget(btnPhotoSet);
    photoButtons->addWidget(btnPhotoRemove);
    top->addLayout(photoButtons, 4, 0, 1, 3);
    top->setColumnStretch(1, 1);
    page->addLayout(top);
    connect(btnPhotoSet, &QPushButton::clicked, this,
            [this] { chrome::guarded([this] { btnPhotoSetClick(); }); });
    connect(btnPhotoRemove, &QPushButton::clicked, this,
            [this] { chrome::guarded([this] { btnPhotoRemoveClick(); }); });

    // This order is the order of the groups down the page. tabOrder() follows the order of lists_,
    // which is indexed by the enum's values, so the two should be kept alike.
    for (const ExtraList list : {ExtraList::Phones, ExtraList::Emails, ExtraList::WebSites})
        createTypedList(list);

    auto* kept = new QGroupBox(tr("Kept from imported cards"), content_);
    kept->setObjectName(QStringLiteral("grpKept"));
    auto* keptLayout = new QVBoxLayout(kept);
    lstKept = new QListWidget(kept);
    lstKept->setObjectName(QStringLiteral("lstKept"));
    lstKept->setAccessibleName(tr("Kept from imported cards"));
    lstKept->setAccessibleDescription(
        tr("The other properties of the cards this contact was imported from, as they came; "
           "export writes them back"));
    lstKept->setToolTip(lstKept->accessibleDescription());
    lstKept->setFixedHeight(kListHeight);
    lstKept->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    keptLayout->addWidget(lstKept);
    page->addWidget(kept);
    page->addStretch();

    // Runs after the typed lists are built so that their buttons are found as well. In a dialog an
    // auto-default button can be pressed by Enter from another control; switching that off keeps
    // Enter free for moving through the page.
    for (QPushButton* b : content_->findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setFont(chrome::arial(12));
    }
    // tabOrder() reads the pointers of all these controls, so they must exist by now. The filter
    // is what scrolls a control into view when it gets the focus.
    for (QWidget* w : tabOrder())
        w->installEventFilter(this);
    // QScrollArea expects the widget's layout to be in place before this call, so it comes last.
    setWidget(content_);
}

// Builds one group of entries, value, types and buttons, and stores the controls in lists_. The
// stem makes the object names: "Phones" gives grpPhones, lstPhones, edtPhonesValue, lstPhonesTypes
// and btnPhonesAdd.
void TMorePage::createTypedList(ExtraList list) {
    struct Texts {
        const char* stem;
        QString group, value, hint;
    };
    // A value that is neither Phones nor Emails gets the web site texts, so a new kind of list
    // needs its own branch here and a larger lists_.
    const Texts t =
        list == ExtraList::Phones
            ? Texts{"Phones", tr("Other phones"), tr("Number"), tr("A phone number, as dialled")}
        : list == ExtraList::Emails
            ? Texts{"Emails", tr("E-mail addresses"), tr("E-mail address"), tr("An e-mail address")}
            : Texts{"WebSites", tr("Web sites"), tr("Web address"), tr("A web site's address")};
    const QString stem = QString::fromLatin1(t.stem);
    auto* group = new QGroupBox(t.group, content_);
    group->setObjectName(QStringLiteral("grp") + stem);
    auto* grid = new QGridLayout(group);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    // Refers to an element of a fixed-size array, so the reference stays valid while the controls
    // are filled in.
    TypedList& l = typed(list);

    l.entries = new QListWidget(group);
    l.entries->setObjectName(QStringLiteral("lst") + stem);
    l.entries->setAccessibleName(t.group);
    l.entries->setAccessibleDescription(tr(
        "Choose an entry to change or remove it; its types are shown beside it, its value below"));
    l.entries->setToolTip(l.entries->accessibleDescription());
    l.entries->setFixedHeight(kListHeight);
    grid->addWidget(l.entries, 0, 0);

    l.value = new QLineEdit(group);
    l.value->setObjectName(QStringLiteral("edt") + stem + QStringLiteral("Value"));
    l.value->setAccessibleName(t.value);
    l.value->setAccessibleDescription(t.hint);
    l.value->setToolTip(t.hint);
    l.value->setPlaceholderText(t.value);
    grid->addWidget(l.value, 1, 0, 1, 2);

    l.types = new QListWidget(group);
    l.types->setObjectName(QStringLiteral("lst") + stem + QStringLiteral("Types"));
    l.types->setAccessibleName(tr("Types"));
    l.types->setAccessibleDescription(tr("The types of the entry: the space bar checks one"));
    l.types->setToolTip(l.types->accessibleDescription());
    l.types->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const TypeChoice& c : EditorController::typeChoices(list)) {
        auto* item = new QListWidgetItem(typeName(c), l.types);
        // The item shows a display name but carries the type itself as its data. Matching an
        // entry's types and collecting the checked ones both use this data, so the wording shown
        // can change without affecting what is stored. The length is passed along, so no
        // terminating zero is relied on.
        item->setData(Qt::UserRole,
                      QString::fromLatin1(c.type.data(), static_cast<qsizetype>(c.type.size())));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // A list item draws no check box until it has been given a check state.
        item->setCheckState(Qt::Unchecked);
    }
    // As wide as its longest name in the user's language, the scroll bar beside it.
    l.types->setFixedSize(std::max(120, l.types->sizeHintForColumn(0) + 2 * l.types->frameWidth() +
                                            l.types->verticalScrollBar()->sizeHint().width() + 4),
                          kListHeight);
    grid->addWidget(l.types, 0, 1);

    auto* buttons = new QHBoxLayout;
    // Creates a button, stores it in the field passed as b and connects it to a member function
    // taking the list. The click's lambda copies handler and list, because both are gone by the
    // time the user clicks.
    const auto button = [&](QPushButton*& b, const char* name, const QString& caption,
                            const QString& hint, void (TMorePage::*handler)(ExtraList)) {
        b = new QPushButton(caption, group);
        b->setObjectName(QStringLiteral("btn") + stem + QString::fromLatin1(name));
        b->setAccessibleName(caption + QLatin1Char(' ') + t.group);
        b->setAccessibleDescription(hint);
        b->setToolTip(hint);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, handler, list] {
            chrome::guarded([this, handler, list] { (this->*handler)(list); });
        });
    };
    button(l.add, "Add", tr("Add"), tr("Add the value with the types checked as a new entry"),
           &TMorePage::btnAddClick);
    button(l.change, "Change", tr("Change"),
           tr("Give the chosen entry the value and the types checked"), &TMorePage::btnChangeClick);
    button(l.remove, "Remove", tr("Remove"), tr("Remove the chosen entry"),
           &TMorePage::btnRemoveClick);
    buttons->addStretch();
    grid->addLayout(buttons, 2, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    static_cast<QVBoxLayout*>(content_->layout())->addWidget(group);

    // Connected after the types, the value and the buttons exist, since the handler touches all of
    // them.
    connect(l.entries, &QListWidget::currentRowChanged, this,
            [this, list] { chrome::guarded([this, list] { lstEntriesCurrentChange(list); }); });
    connect(l.value, &QLineEdit::textChanged, this, [this, list] { enableButtons(list); });
}

// Within a typed list the types come before the value, following the grid: top row, second row,
// then the buttons. Disabled controls are included, so a caller moving the focus has to allow for
// them.
std::vector<QWidget*> TMorePage::tabOrder() const {
    std::vector<QWidget*> order{edtMobile, edtTitle,    edtNickname,   edtAnniversary->lineEdit(),
                                imgPhoto,  btnPhotoSet, btnPhotoRemove};
    for (const TypedList& l : lists_)
        order.insert(order.end(), {l.entries, l.types, l.value, l.add, l.change, l.remove});
    order.push_back(lstKept);
    return order;
}

QWidget* TMorePage::firstControl() const {
    return edtMobile;
}

bool TMorePage::eventFilter(QObject* watched, QEvent* event) {
    // Only up and down: the page is as wide as its view.
    if (event->type() == QEvent::FocusIn)
        if (auto* w = qobject_cast<QWidget*>(watched)) {
            // The position is taken relative to content_, as ensureVisible works in the
            // coordinates of the scrolled widget. The margin is half the height plus 8: a control
            // 62 high at y = 300 has its centre at 330 and a margin of 39, so 291 to 369 is
            // brought into view.
            const QRect r(w->mapTo(content_, QPoint(0, 0)), w->size());
            ensureVisible(0, r.center().y(), 0, r.height() / 2 + 8);
        }
    // The base class filters events of its own widget as well, and the focus event must still
    // reach the control.
    return QScrollArea::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Loading and Save

void TMorePage::load() {
    const MoreTexts t = controller_.moreTexts();
    edtTitle->setText(fromUtf8(t.title));
    // setText leaves the cursor at the end, which would show the tail of a text longer than the
    // edit.
    edtTitle->setCursorPosition(0);
    edtNickname->setText(fromUtf8(t.nickname));
    edtNickname->setCursorPosition(0);
    edtAnniversary->setText(fromUtf8(t.anniversary));
    // From here on changes in the mobile edit reach the controller, including the one showMobile
    // may make next.
    loaded_ = true;
    showMobile();
    // Row -1 opens each list with no entry chosen, an empty value and no type checked.
    for (const ExtraList list : {ExtraList::Phones, ExtraList::Emails, ExtraList::WebSites})
        showEntries(list, -1);
    lstKept->clear();
    for (const std::string& p : controller_.extras().keptProperties)
        lstKept->addItem(fromUtf8(p));
    lstKept->setEnabled(lstKept->count() > 0);
    showPhoto();
}

// After load(), any change the new mask makes to the edit's text is passed on to the controller by
// edtMobileChange.
void TMorePage::setMobileMask(const std::string& mask) {
    edtMobile->setEditMask(QString::fromLatin1(mask));
}

// The mobile, the lists and the photo are absent because the controller already has them. The
// values are matched by position, so their order must follow that of MoreTexts.
MoreTexts TMorePage::texts() const {
    return {utf8(edtTitle->text()), utf8(edtNickname->text()), utf8(edtAnniversary->text())};
}

// ---------------------------------------------------------------------------
// The mobile and the lists

void TMorePage::edtMobileChange() {
    // The masks set as the window is built change an empty input, not the mobile.
    if (loaded_)
        controller_.setMobile(utf8(edtMobile->maskText()));
}

void TMorePage::showMobile() {
    const QString mobile = fromUtf8(controller_.mobile());
    // Setting an equal text again would needlessly disturb the edit, and its cursor, when a phone
    // list is redrawn.
    if (edtMobile->maskText() != mobile)
        edtMobile->setMaskText(mobile);
}

void TMorePage::showEntries(ExtraList list, int row) {
    TypedList& l = typed(list);
    const std::vector<store::TypedValue> entries = controller_.entries(list);
    // Clearing and refilling would emit currentRowChanged along the way and reload the value and
    // types from passing rows. With the signals blocked, lstEntriesCurrentChange is called once by
    // hand when the list is complete.
    const QSignalBlocker quiet(l.entries);
    l.entries->clear();
    for (const store::TypedValue& e : entries)
        l.entries->addItem(fromUtf8(EditorController::lineOf(e)));
    // Limits the row to the last entry. In an empty list the limit is -1, which means no current
    // row.
    l.entries->setCurrentRow(std::min(row, l.entries->count() - 1));
    lstEntriesCurrentChange(list);
    if (list == ExtraList::Phones)
        showMobile();
}

void TMorePage::lstEntriesCurrentChange(ExtraList list) {
    TypedList& l = typed(list);
    const int row = l.entries->currentRow();
    // The entry Change and Remove act on stands out, also when the focus
    // coming in made it current without choosing it.
    if (QListWidgetItem* current = l.entries->currentItem())
        current->setSelected(true);
    const std::vector<store::TypedValue> entries = controller_.entries(list);
    // List rows and controller entries share their indexes. With no current row an empty entry
    // stands in, which clears the value and unchecks the types.
    const store::TypedValue shown = row >= 0 && row < static_cast<int>(entries.size())
                                        ? entries[static_cast<size_t>(row)]
                                        : store::TypedValue{};
    l.value->setText(fromUtf8(shown.value));
    l.value->setCursorPosition(0);
    for (int i = 0; i < l.types->count(); ++i) {
        QListWidgetItem* item = l.types->item(i);
        const std::string type = utf8(item->data(Qt::UserRole).toString());
        const bool on =
            std::find(shown.types.begin(), shown.types.end(), type) != shown.types.end();
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    // Needed although setText may already have run it through textChanged: when the new entry has
    // the same value as the text shown, no signal comes, yet the current row may have changed.
    enableButtons(list);
}

// Add needs a value, Remove a current entry, and Change both. With row 0 current and a value of
// two spaces, Remove alone is enabled.
void TMorePage::enableButtons(ExtraList list) {
    TypedList& l = typed(list);
    const bool value = !l.value->text().trimmed().isEmpty();
    const bool chosen = l.entries->currentRow() >= 0;
    l.add->setEnabled(value);
    l.change->setEnabled(value && chosen);
    l.remove->setEnabled(chosen);
}

// Returns the types as stored in the items, in the order of the types list and not in the order an
// entry had them.
std::vector<std::string> TMorePage::chosenTypes(ExtraList list) const {
    const TypedList& l = typed(list);
    std::vector<std::string> chosen;
    for (int i = 0; i < l.types->count(); ++i)
        if (l.types->item(i)->checkState() == Qt::Checked)
            chosen.push_back(utf8(l.types->item(i)->data(Qt::UserRole).toString()));
    return chosen;
}

void TMorePage::btnAddClick(ExtraList list) {
    TypedList& l = typed(list);
    // The page is redrawn only if the controller reports success; otherwise the value and the
    // checks stay as entered. The last row is then made current, as that is where the new entry is
    // expected.
    if (controller_.addEntry(list, utf8(l.value->text()), chosenTypes(list)))
        showEntries(list, static_cast<int>(controller_.entries(list).size()) - 1);
}

void TMorePage::btnChangeClick(ExtraList list) {
    TypedList& l = typed(list);
    const int row = l.entries->currentRow();
    // The row is tested first, so -1 is never converted to a huge unsigned index. If the change is
    // refused, the input is left for the user to correct.
    if (row >= 0 && controller_.changeEntry(list, static_cast<size_t>(row), utf8(l.value->text()),
                                            chosenTypes(list)))
        showEntries(list, row);
}

void TMorePage::btnRemoveClick(ExtraList list) {
    TypedList& l = typed(list);
    const int row = l.entries->currentRow();
    if (row < 0)
        return;
    controller_.removeEntry(list, static_cast<size_t>(row));
    // The same row now holds the entry that followed. Removing row 1 of three leaves row 1
    // current; removing row 2 of three falls back to row 1; removing the sole entry leaves none.
    showEntries(list, row);
    // The focus stays in the list, which Remove would otherwise leave disabled.
    if (!l.remove->isEnabled() && l.remove->hasFocus())
        l.entries->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------
// The photo

void TMorePage::showPhoto() {
    // Three outcomes: no photo, a picture Qt can decode, and bytes it cannot. In the last case the
    // photo is still present, so it can be removed like any other.
    const store::Extras& x = controller_.extras();
    QPixmap picture;
    if (x.photo.empty()) {
        imgPhoto->setPixmap(QPixmap());
        imgPhoto->setText(tr("No photo"));
        imgPhoto->setAccessibleDescription(tr("No photo"));
    } else if (picture.loadFromData(reinterpret_cast<const uchar*>(x.photo.data()),
                                    static_cast<uint>(x.photo.size()))) {
        // Fits the picture inside the frame with its proportions kept, enlarging a small one: 400
        // by 200 in a contents area of 94 by 94 becomes 94 by 47. The description gives the size
        // before scaling.
        imgPhoto->setPixmap(picture.scaled(imgPhoto->contentsRect().size(), Qt::KeepAspectRatio,
                                           Qt::SmoothTransformation));
        imgPhoto->setAccessibleDescription(
            tr("A picture of %1 by %2 pixels").arg(picture.width()).arg(picture.height()));
    } else {
        imgPhoto->setPixmap(QPixmap());
        imgPhoto->setText(tr("A picture Orvandy cannot show"));
        imgPhoto->setAccessibleDescription(imgPhoto->text());
    }
    imgPhoto->setToolTip(imgPhoto->accessibleDescription());
    // Read before the button is disabled, because Qt takes the focus away from a widget as it is
    // disabled.
    const bool had = btnPhotoRemove->hasFocus();
    btnPhotoRemove->setEnabled(!x.photo.empty());
    if (had && !btnPhotoRemove->isEnabled())
        btnPhotoSet->setFocus(Qt::OtherFocusReason);
}

void TMorePage::btnPhotoSetClick() {
    QStringList patterns;
    // Each format Qt can read becomes a pattern, so "png" gives "*.png"; joined by spaces they
    // form the filter's list.
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    const std::optional<QString> path = dialogs::dialogs().fileDialog(
        false, tr("Set Photo"),
        {tr("Pictures (%1)").arg(patterns.join(QLatin1Char(' '))), tr("All files (*)")}, {},
        window());
    // No path means the dialog was cancelled, and the photo stays as it was.
    if (!path)
        return;
    const std::string file = utf8(*path);
    std::string bytes = EditorController::readPhotoFile(file);
    // fromRawData does not copy, so data points into bytes. The string must stay alive and
    // unchanged until the type has been worked out; it is moved away only after that.
    const QByteArray data =
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    // The media type of a picture Qt can read; none for any other file.
    QString type;
    // Both the reader and the type lookup judge by content, so a misleading file extension makes
    // no difference here. A type outside "image/" is dropped, and the file goes on to setPhoto
    // with an empty type.
    if (QImageReader(&buffer).canRead()) {
        type = QMimeDatabase().mimeTypeForData(data).name();
        if (!type.startsWith(QLatin1String("image/")))
            type.clear();
    }
    controller_.setPhoto(std::move(bytes), utf8(type), file);
    showPhoto();
}

void TMorePage::btnPhotoRemoveClick() {
    controller_.removePhoto();
    showPhoto();
}
