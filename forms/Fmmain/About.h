#pragma once
// TfrmAbout: the about box. The program's name, picture and version, and the
// free system resources, with one OK button that closes it.

#include <QDialog>

class QFrame;
class QLabel;
class TSpeedBar;
class TSpeedItem;

class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent = nullptr);

    void btnOKClick();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FormShow();

    // Controls, by their names (tests reach them by these object names).
    QFrame* pnlAbout = nullptr;
    QLabel* imgAbout = nullptr;
    QLabel *lblName = nullptr, *lblVersion = nullptr;
    QFrame* bvlAbout = nullptr;
    QLabel* lblResources = nullptr;
    QLabel *lblGDI = nullptr, *lblFreeGDI = nullptr;
    QLabel *lblSystem = nullptr, *lblFreeSystem = nullptr;
    QLabel *lblUser = nullptr, *lblFreeUser = nullptr;
    TSpeedBar* barAbout = nullptr;
    TSpeedItem* btnOK = nullptr;
};
