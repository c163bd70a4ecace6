/*
 * Keeps one help window per process and shows topics of help documents in it, with an index search
 * dialog on top. Contents, links and the search's Go To lead to showTopic, which puts the current
 * place on the history and then calls display; back takes a place off and calls display too. A
 * place pairs a shared document with a topic index, so the history can span several documents and
 * keeps them alive. The search dialog is a child of the viewer and holds its own share of the
 * document it lists.
 */
#include "platform/help/HelpViewer.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/widgets/WindowFrame.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace help {
namespace {

// A QPointer goes back to null when the window is destroyed, so open can create a new one after
// quit.
QPointer<HelpViewer> theViewer;

// The title is plain text and is escaped; the body is already HTML and goes in as it is. It is
// appended after arg has run, so a "%1" in the body stays as written.
QString html(const HelpTopic& topic) {
    return QStringLiteral("<h2>%1</h2>\n")
               .arg(QString::fromStdString(topic.title).toHtmlEscaped()) +
           QString::fromStdString(topic.body);
}

// The accessible name drops the mnemonic mark, so "&Go To" is announced as "Go To". With
// auto-default off, a button with the focus does not take over Enter from the dialog's default
// button.
QPushButton* button(const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    b->setAutoDefault(false);
    return b;
}

} // namespace

HelpViewer* HelpViewer::instance() {
    return theViewer.data();
}

// A new viewer stays hidden until display shows it. The owner matters just at creation: a viewer
// that exists already keeps the position the user gave it.
HelpViewer& HelpViewer::open(QWidget* owner) {
    if (theViewer)
        return *theViewer;
    theViewer = new HelpViewer();
    if (owner)
        windowframe::placeBeside(*theViewer, *owner);
    return *theViewer;
}

// close by itself would just hide the window. Deleting it also destroys the search dialog, its
// child, and clears theViewer.
void HelpViewer::quit() {
    if (theViewer) {
        theViewer->close();
        delete theViewer.data();
    }
}

// The viewer has no parent, so it does not go away with the window that opened it.
HelpViewer::HelpViewer() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("HelpViewer"));
    // An open viewer must not keep the application running once its last other window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(520, 560);

    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout();
    btnContents_ = button(QCoreApplication::translate("help", "&Contents"), this);
    btnSearch_ = button(QCoreApplication::translate("help", "&Search"), this);
    btnBack_ = button(QCoreApplication::translate("help", "&Back"), this);
    btnContents_->setObjectName(QStringLiteral("btnContents"));
    btnSearch_->setObjectName(QStringLiteral("btnSearch"));
    btnBack_->setObjectName(QStringLiteral("btnBack"));
    buttons->addWidget(btnContents_);
    buttons->addWidget(btnSearch_);
    buttons->addWidget(btnBack_);
    buttons->addStretch();
    layout->addLayout(buttons);

    view_ = new QTextBrowser(this);
    view_->setObjectName(QStringLiteral("topicView"));
    view_->setAccessibleName(QCoreApplication::translate("help", "Help topic"));
    // The browser would otherwise try to load the link target itself. It still emits
    // anchorClicked, which followLink handles.
    view_->setOpenLinks(false);
    layout->addWidget(view_);

    connect(btnContents_, &QPushButton::clicked, this, &HelpViewer::showContents);
    connect(btnSearch_, &QPushButton::clicked, this, [this] { openSearch(QString()); });
    connect(btnBack_, &QPushButton::clicked, this, &HelpViewer::back);
    connect(view_, &QTextBrowser::anchorClicked, this, &HelpViewer::followLink);
    btnBack_->setEnabled(false);
}

// The pointer leads into the document held by current_; fetch it anew after another topic has been
// shown.
const HelpTopic* HelpViewer::topic() const {
    return current_.doc ? &current_.doc->file.topics()[current_.topic] : nullptr;
}

// The caller must pass a valid index, as it is not checked here. The old place is saved before
// current_ is overwritten; the first topic shown has none to save, so Back stays disabled.
void HelpViewer::showTopic(std::shared_ptr<const HelpDocument> doc, std::size_t topic) {
    if (current_.doc)
        history_.push_back(current_);
    current_ = {std::move(doc), topic};
    display();
}

// Needs a document in current_. Callers change the history first, because the state of the Back
// button is taken from it here.
void HelpViewer::display() {
    const HelpTopic& t = current_.doc->file.topics()[current_.topic];
    setWindowTitle(QString::fromStdString(current_.doc->file.windowTitle()));
    view_->setHtml(html(t));
    btnBack_->setEnabled(!history_.empty());
    show();
    raise();
    activateWindow();
}

// Goes through showTopic, so Back returns from the contents to the topic left.
void HelpViewer::showContents() {
    if (current_.doc)
        showTopic(current_.doc, 0);
}

// Calls display directly instead of showTopic, which would push the topic being left and make Back
// swing between two topics.
void HelpViewer::back() {
    if (history_.empty())
        return;
    current_ = history_.back();
    history_.pop_back();
    display();
}

void HelpViewer::openSearch(const QString& typed) {
    if (!current_.doc)
        return;
    // An earlier search is replaced, since its document and typed text may differ. Its deletion
    // waits for the event loop, but search_ points to the new dialog at once.
    if (search_)
        search_->close();
    search_ = new HelpSearch(*this, current_.doc, typed);
    search_->setAttribute(Qt::WA_DeleteOnClose);
    search_->show();
    search_->raise();
    search_->activateWindow();
}

// A link is followed when it is a bare fragment: "#next" looks up the id "next". One with a path,
// such as "other.hlp#next", is reported even if the id exists here, because the target lies in
// another document.
void HelpViewer::followLink(const QUrl& url) {
    const std::string id = url.fragment().toStdString();
    if (const HelpTopic* target = current_.doc->file.byId(id);
        target && url.path().isEmpty() && url.scheme().isEmpty()) {
        showTopic(current_.doc, current_.doc->file.indexOf(*target));
        return;
    }
    // Passing both values in one arg call keeps a "%2" within the file name from being replaced.
    dialogs::dialogs().messageDlg(
        QCoreApplication::translate("help", "The help file \"%1\" has no topic \"%2\".")
            .arg(current_.doc->name, url.toString()),
        dialogs::MsgType::Error, dialogs::mbOK);
}

// ---------------------------------------------------------------------------

HelpSearch::HelpSearch(HelpViewer& viewer, std::shared_ptr<const HelpDocument> doc,
                       const QString& typed)
    : QDialog(&viewer), viewer_(viewer), doc_(std::move(doc)) {
    setObjectName(QStringLiteral("HelpSearch"));
    setWindowTitle(QCoreApplication::translate("help", "Search"));
    // Blocks the viewer while the search is open, but leaves the program's other windows usable.
    setWindowModality(Qt::WindowModal);
    resize(380, 420);

    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(
        QCoreApplication::translate("help", "Type a &word, or select one from the list:"), this);
    edtSearch = new QLineEdit(this);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    edtSearch->setAccessibleName(QCoreApplication::translate("help", "Type a word"));
    prompt->setBuddy(edtSearch);
    lstKeywords = new QListWidget(this);
    lstKeywords->setObjectName(QStringLiteral("lstKeywords"));
    lstKeywords->setAccessibleName(QCoreApplication::translate("help", "Keywords"));
    auto* topicsLabel = new QLabel(QCoreApplication::translate("help", "&Topics found:"), this);
    lstTopics = new QListWidget(this);
    lstTopics->setObjectName(QStringLiteral("lstTopics"));
    lstTopics->setAccessibleName(QCoreApplication::translate("help", "Topics found"));
    topicsLabel->setBuddy(lstTopics);
    btnGoTo = button(QCoreApplication::translate("help", "&Go To"), this);
    btnGoTo->setObjectName(QStringLiteral("btnGoTo"));
    // Enter in the edit reaches the dialog, which then presses Go To.
    btnGoTo->setDefault(true);
    btnClose = button(QCoreApplication::translate("help", "Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(btnGoTo);
    buttons->addWidget(btnClose);
    layout->addWidget(prompt);
    layout->addWidget(edtSearch);
    layout->addWidget(lstKeywords, 2);
    layout->addWidget(topicsLabel);
    layout->addWidget(lstTopics, 1);
    layout->addLayout(buttons);

    // textEdited reports the user's typing and not setText, so text set by code needs its own call
    // of narrow, as at the end of this constructor.
    connect(edtSearch, &QLineEdit::textEdited, this, &HelpSearch::narrow);
    connect(lstKeywords, &QListWidget::currentRowChanged, this, &HelpSearch::listTopics);
    // With a single topic there is nothing to choose, so it is shown directly.
    connect(lstKeywords, &QListWidget::itemActivated, this, [this] {
        if (lstTopics->count() == 1)
            goTo();
        else
            lstTopics->setFocus();
    });
    connect(lstTopics, &QListWidget::itemActivated, this, &HelpSearch::goTo);
    connect(btnGoTo, &QPushButton::clicked, this, &HelpSearch::goTo);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    edtSearch->installEventFilter(this);

    edtSearch->setText(typed);
    narrow(typed);
    edtSearch->setFocus();
}

// Row i of lstKeywords stands for shown_[i], so the two must change together. shown_ holds
// pointers to index entries of the file, which doc_ keeps alive.
void HelpSearch::narrow(const QString& typed) {
    shown_ = doc_->file.matching(typed.toStdString());
    lstKeywords->clear();
    for (const HelpFile::IndexEntry* e : shown_)
        lstKeywords->addItem(QString::fromStdString(e->keyword));
    if (!shown_.empty())
        lstKeywords->setCurrentRow(0);
    // With no match the row does not change to a new one, so the topics and the button are brought
    // up to date here.
    listTopics();
}

// Adds the topics in the order of the entry, so that goTo can use the row as an index into it. The
// row is -1 while no keyword is selected.
void HelpSearch::listTopics() {
    lstTopics->clear();
    const int row = lstKeywords->currentRow();
    if (row >= 0 && row < static_cast<int>(shown_.size())) {
        for (std::size_t t : shown_[row]->topics)
            lstTopics->addItem(QString::fromStdString(doc_->file.topics()[t].title));
        lstTopics->setCurrentRow(0);
    }
    btnGoTo->setEnabled(lstTopics->count() > 0);
}

// The two rows select the topic: keyword row 1 and topic row 0 give shown_[1]->topics[0]. Enter
// can arrive with nothing selected, hence the range checks.
void HelpSearch::goTo() {
    const int keyword = lstKeywords->currentRow();
    const int topic = lstTopics->currentRow();
    if (keyword < 0 || keyword >= static_cast<int>(shown_.size()) || topic < 0 ||
        topic >= static_cast<int>(shown_[keyword]->topics.size()))
        return;
    // Topic and document are copied out before close, which schedules this dialog for deletion.
    // The deletion waits for the event loop, so viewer_ can still be used after it.
    const std::size_t chosen = shown_[keyword]->topics[topic];
    const auto doc = doc_;
    close();
    viewer_.showTopic(doc, chosen);
}

bool HelpSearch::eventFilter(QObject* watched, QEvent* event) {
    // Up and Down in the edit move through the keywords, as in a combo box.
    if (watched == edtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && lstKeywords->count() > 0) {
            // The row stops at either end: with three keywords, Down on row 2 gives clamp(3, 0,
            // 2), which is 2. Changing the row also refreshes the topics through listTopics.
            const int row = std::clamp(lstKeywords->currentRow() + (key == Qt::Key_Down ? 1 : -1),
                                       0, lstKeywords->count() - 1);
            lstKeywords->setCurrentRow(row);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace help
