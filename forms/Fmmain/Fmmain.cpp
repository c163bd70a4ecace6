#include "forms/Fmmain/Fmmain.h"

#include "settings/FormStorage.h"

#include <QCloseEvent>

TfrmMain::TfrmMain(QWidget* parent) : QWidget(parent) {}

TfrmMain::~TfrmMain() = default;

void TfrmMain::start() {}
QString TfrmMain::categoryName(int) const { return {}; }
void TfrmMain::setCategoryName(int, const QString&) {}
void TfrmMain::BuildContactList() {}
void TfrmMain::closeEvent(QCloseEvent* e) { e->accept(); }
bool TfrmMain::eventFilter(QObject* w, QEvent* e) { return QWidget::eventFilter(w, e); }
