/*
 * Builds a frameless box of fixed size, with all its controls placed by pixel in the constructor:
 * a raised panel above, a button bar below. The three resource figures start as empty labels and
 * are filled by FormShow(), which showEvent() runs before the box appears. The children stay one
 * pixel inside the edge, so the border that paintEvent() draws on the box itself is not covered.
 * The OK button closes the box.
 */
#include "forms/Fmmain/About.h"

#include "forms/Pictures/Pictures.h"
#include "platform/sysres/SysRes.h"
#include "platform/widgets/SpeedBar.h"
#include "platform/widgets/WindowPlace.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace {

constexpr int kWidth = 298;
constexpr int kHeight = 351;
constexpr int kBorder = 1; // the thin window border, drawn by the box itself
constexpr int kBarHeight = 52;
constexpr int kRightEdge = 285; // where the right-aligned name and version end

// The accessible name is set from the text just once, so code that changes the text later must set
// both, as FormShow() does.
QLabel* label(QWidget* parent, const char* name, const QString& text, QPoint at) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAccessibleName(text);
    l->adjustSize();
    l->move(at);
    return l;
}

// The left edge comes from the width, so the font must be set before this is called: a label 100
// wide with `right` 285 starts at 185.
void alignRight(QLabel* l, int right, int top) {
    l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    l->adjustSize();
    l->move(right - l->width(), top);
}

} // namespace

TfrmAbout::TfrmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAccessibleName(tr("About Orvandy"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    setFont(font);
    setFixedSize(kWidth, kHeight);

    // This gives 296 by 297. The panel fills rows 1 to 297 and the bar starts at 351 - 1 - 52 =
    // 298, so the two meet without gap or overlap.
    const int clientWidth = kWidth - 2 * kBorder;
    const int panelHeight = kHeight - 2 * kBorder - kBarHeight;
    pnlAbout = new QFrame(this);
    pnlAbout->setObjectName(QStringLiteral("pnlAbout"));
    pnlAbout->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pnlAbout->setLineWidth(1);
    pnlAbout->setGeometry(kBorder, kBorder, clientWidth, panelHeight);

    imgAbout = new QLabel(pnlAbout);
    imgAbout->setObjectName(QStringLiteral("imgAbout"));
    imgAbout->setAccessibleName(QStringLiteral("Orvandy"));
    imgAbout->setScaledContents(true);
    imgAbout->setPixmap(pictures::programPicture(41));
    imgAbout->setGeometry(36, 28, 37, 41);

    // The empty position is only a placeholder, since alignRight() places the label once its
    // larger font is set.
    lblName = label(pnlAbout, "lblName", QStringLiteral("Orvandy (3.x)"), {});
    QFont nameFont(QStringLiteral("Arial Narrow"));
    nameFont.setPixelSize(29);
    nameFont.setBold(true);
    lblName->setFont(nameFont);
    alignRight(lblName, kRightEdge, 16);
    lblVersion = label(pnlAbout, "lblVersion", tr("Version 1.06.00 for Win 3.x"), {});
    alignRight(lblVersion, kRightEdge, 52);

    bvlAbout = new QFrame(pnlAbout);
    bvlAbout->setObjectName(QStringLiteral("bvlAbout"));
    bvlAbout->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bvlAbout->setGeometry(12, 100, 277, 193);

    lblResources = label(pnlAbout, "lblResources", tr("Resources:"), {20, 160});
    lblGDI = label(pnlAbout, "lblGDI", tr("Free GDI:"), {40, 184});
    lblFreeGDI = label(pnlAbout, "lblFreeGDI", QString(), {152, 184});
    lblSystem = label(pnlAbout, "lblSystem", tr("Free System:"), {40, 208});
    lblFreeSystem = label(pnlAbout, "lblFreeSystem", QString(), {152, 208});
    lblUser = label(pnlAbout, "lblUser", tr("Free User:"), {40, 232});
    lblFreeUser = label(pnlAbout, "lblFreeUser", QString(), {152, 232});

    barAbout = new TSpeedBar(this);
    barAbout->setObjectName(QStringLiteral("barAbout"));
    barAbout->setAccessibleName(tr("About box tool bar"));
    barAbout->setOptions(TSpeedBar::sbFlatBtns);
    barAbout->setPosition(TSpeedBar::alBottom);
    barAbout->setThickness(kBarHeight);
    barAbout->setBtnSize(44, 44);
    barAbout->setGeometry(kBorder, kHeight - kBorder - kBarHeight, clientWidth, kBarHeight);
    const int section = barAbout->addSection(tr("About"));
    // The place is within the bar: (296 - 44) / 2 = 126 across and (52 - 44) / 2 = 4 down, which
    // centres the button.
    btnOK = barAbout->addItem(section, QStringLiteral("btnOK"), tr("Close About Box"),
                              tr("Close about box"), QIcon(),
                              QPoint((clientWidth - 44) / 2, (kBarHeight - 44) / 2));
    btnOK->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnOK->setText(tr("OK"));
    // The box's one control: it has the focus, and Enter presses it.
    btnOK->setFocusPolicy(Qt::TabFocus);
    connect(btnOK, &TSpeedItem::clicked, this, &TfrmAbout::btnOKClick);

    // Centred on the screen, not on the window that opened it.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    windowplace::keepOnScreen(*this); // a box taller than the screen: its top on it
}

void TfrmAbout::btnOKClick() {
    close();
}

void TfrmAbout::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

// The figures are read each time the box is shown, in the order GDI, system, USER.
void TfrmAbout::FormShow() {
    for (auto [pool, value] :
         {std::pair{GFSR_GDIRESOURCES, lblFreeGDI}, std::pair{GFSR_SYSTEMRESOURCES, lblFreeSystem},
          std::pair{GFSR_USERRESOURCES, lblFreeUser}}) {
        const QString text =
            QString::fromStdString(sysres::formatPercent(GetFreeSystemResources(pool)));
        value->setText(text);
        value->setAccessibleName(text);
        // The label was sized for an empty text, so without this the figure would be cut off.
        value->adjustSize();
    }
}

void TfrmAbout::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    // A one-pixel outline reaches one pixel past the width and height given, so the rectangle is
    // made smaller by one to keep its right and bottom lines inside the box.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
