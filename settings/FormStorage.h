#pragma once
// TFormStorage: restores a form's placement and declared properties from the
// settings file when the form is shown, and saves them when it closes.
//
// A form declares its stored properties in a table: each entry names the
// property as "Component.Property" (stored under the key Component_Property),
// its type, and how to read and set it. An entry bound to a component is
// dropped once that component is destroyed. A tool bar attached to the store
// keeps its layout in a section of its own, rewritten whole on every save.

#include "platform/profile/Profile.h"
#include "settings/PropertyCodec.h"

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QWidget;
class TSpeedBar;

namespace profile {
class ProfileFile;
}

// One declared property. The value passes as a QVariant holding: int (integer
// and enumeration ordinal), QChar (character), double (floating point),
// QString (string), uint (set bits).
struct StoredProperty {
    QString name; // "ComPort.Caption"
    settings::PropertyType type;
    std::function<QVariant()> get;
    std::function<void(const QVariant&)> set;
    QStringList identifiers; // enumeration values by ordinal, set members by bit
    QPointer<QObject> component;
    bool bound = false; // dropped when component is gone
};

// Table entries, typed. component: the control that holds the property (the
// entry goes when it does); nullptr for a value held by the form itself.
namespace stored {
StoredProperty string(const QString& name, std::function<QString()> get,
                      std::function<void(const QString&)> set, QObject* component = nullptr);
StoredProperty boolean(const QString& name, std::function<bool()> get,
                       std::function<void(bool)> set, QObject* component = nullptr);
StoredProperty integer(const QString& name, std::function<int()> get, std::function<void(int)> set,
                       QObject* component = nullptr);
StoredProperty character(const QString& name, std::function<QChar()> get,
                         std::function<void(QChar)> set, QObject* component = nullptr);
StoredProperty floating(const QString& name, std::function<double()> get,
                        std::function<void(double)> set, QObject* component = nullptr);
StoredProperty enumeration(const QString& name, const QStringList& identifiers,
                           std::function<int()> get, std::function<void(int)> set,
                           QObject* component = nullptr);
StoredProperty set(const QString& name, const QStringList& identifiers,
                   std::function<unsigned()> get, std::function<void(unsigned)> set,
                   QObject* component = nullptr);
// A colour as the settings file holds it (an integer, see colorToInt).
StoredProperty color(const QString& name, std::function<QColor()> get,
                     std::function<void(const QColor&)> set, QObject* component = nullptr);
} // namespace stored

// Colours as integers: $00BBGGRR for a plain colour; the system's window
// colour (the palette's base colour) as its system code, -2147483643, which
// reads back as whatever the window colour is then.
int colorToInt(const QColor& color);
QColor colorFromInt(int value);

class TFormStorage {
public:
    static constexpr const char* kIniFileName = profile::kSettingsFileName;

    TFormStorage(QWidget& form, const QString& iniSection);
    // A store restored and not saved since saves now, as when its form is
    // destroyed ("Visible" 1); a failure goes to the error report.
    ~TFormStorage();
    TFormStorage(const TFormStorage&) = delete;
    TFormStorage& operator=(const TFormStorage&) = delete;

    const QString& iniSection() const { return section_; }
    void declare(std::vector<StoredProperty> properties);
    const std::vector<StoredProperty>& properties() const { return properties_; }
    // The bar's section is the form's class name followed by the bar's name.
    void attachSpeedBar(TSpeedBar& bar);
    QString speedBarSection() const;

    // Placement, tool bar layout, then each declared property. A settings file
    // that exists but cannot be read is reported here, once a run, and the
    // defaults stay; no store of this run then writes over it.
    void restore();
    // At close time. Does nothing unless restored and not saved since; throws
    // rtl::EIniFileError ("Unable to write to %s") when the file cannot be written.
    void save();
    // Writes now what save() writes at close, for a session manager that may
    // end the program without one; the save at close still follows.
    void saveCheckpoint();
    bool restored() const { return restored_; }
    bool savedSinceRestored() const { return saved_; }

private:
    void dropGone();
    void restorePlacement(const profile::ProfileFile& file);
    void restoreSpeedBar(const profile::ProfileFile& file);
    void write(profile::ProfileFile& file, const QString& section, const QString& key,
               const std::string& value);
    void savePlacement(profile::ProfileFile& file, bool destroying);
    void saveSpeedBar(profile::ProfileFile& file);
    void saveNow(bool destroying);

    QWidget& form_;
    QString section_;
    std::vector<StoredProperty> properties_;
    QPointer<TSpeedBar> bar_;
    std::array<int, 4> minMaxPos_{-1, -1, -1, -1};
    // The window's rectangle, frame included, when last seen in the normal
    // state: what NormPos holds while it is maximised or minimised.
    QRect normalFrame_;
    std::unique_ptr<QObject> normalWatch_;
    bool restored_ = false;
    bool saved_ = false;
};
