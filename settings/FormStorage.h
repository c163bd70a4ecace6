#pragma once
// TFormStorage: restores a form's placement and declared properties from the
// settings file when the form is shown, and saves them when it closes.

#include <QString>

class QWidget;

class TFormStorage {
public:
    TFormStorage(QWidget& form, const QString& iniSection);
    void restore();
    void save();
    bool restored() const { return restored_; }

private:
    QWidget& form_;
    QString section_;
    bool restored_ = false;
};
