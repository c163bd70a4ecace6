#pragma once
// The help viewer window and its index search window.

#include "platform/help/HelpFile.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTextBrowser;
class QUrl;

namespace help {

class HelpSearch;

// A help file as the viewer holds it, with the name its messages give it.
struct HelpDocument {
    HelpFile file;
    QString name; // the file's full path, or the name of a built-in document
};

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    // The viewer of the process, or nullptr when none is open.
    static HelpViewer* instance();
    // The viewer, created on first use and placed beside owner.
    static HelpViewer& open(QWidget* owner);
    // Closes and destroys the viewer and its search window.
    static void quit();

    // Shows topic (an index into doc's topics), keeping the one shown for Back,
    // and brings the viewer to the front.
    void showTopic(std::shared_ptr<const HelpDocument> doc, std::size_t topic);
    // Opens the index search of the document shown, typed filled in.
    void openSearch(const QString& typed);

    const HelpDocument* document() const { return current_.doc.get(); }
    const HelpTopic* topic() const;
    HelpSearch* searchWindow() const { return search_.data(); }
    QTextBrowser* topicView() const { return view_; }

    void showContents();
    void back();

private:
    explicit HelpViewer();
    struct Shown {
        std::shared_ptr<const HelpDocument> doc;
        std::size_t topic = 0;
    };
    void display();
    void followLink(const QUrl& url);

    Shown current_;
    std::vector<Shown> history_;
    QTextBrowser* view_ = nullptr;
    QPushButton* btnContents_ = nullptr;
    QPushButton* btnSearch_ = nullptr;
    QPushButton* btnBack_ = nullptr;
    QPointer<HelpSearch> search_;
};

// The index: a keyword list that narrows to the keywords beginning with what
// is typed, the topics of the chosen keyword, and Go To.
class HelpSearch : public QDialog {
    Q_OBJECT
public:
    HelpSearch(HelpViewer& viewer, std::shared_ptr<const HelpDocument> doc, const QString& typed);

    QLineEdit* edtSearch = nullptr;
    QListWidget* lstKeywords = nullptr;
    QListWidget* lstTopics = nullptr;
    QPushButton* btnGoTo = nullptr;
    QPushButton* btnClose = nullptr;

    // Shows the topic chosen in lstTopics and closes the search.
    void goTo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void narrow(const QString& typed);
    void listTopics();

    HelpViewer& viewer_;
    std::shared_ptr<const HelpDocument> doc_;
    std::vector<const HelpFile::IndexEntry*> shown_;
};

// The help system's own document on using help.
std::shared_ptr<const HelpDocument> howToUseHelp();

} // namespace help
