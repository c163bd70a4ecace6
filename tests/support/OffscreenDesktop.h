#pragma once
// Qt's offscreen platform hands links to nobody. For its lifetime this object
// stands in for the desktop platforms' services for tel: links: it passes
// each link Qt is asked to open on to xdg-open, as those platforms do, so a
// test's TelHandlerStub receives it.

#include <QObject>
#include <QUrl>

namespace testing_support {

class OffscreenDesktop : public QObject {
    Q_OBJECT
public:
    OffscreenDesktop();
    ~OffscreenDesktop() override;
    // Whether xdg-open and xdg-mime are installed (package xdg-utils).
    static bool available();

public slots:
    void open(const QUrl& url);
};

} // namespace testing_support
