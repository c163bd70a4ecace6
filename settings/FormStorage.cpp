/*
 * Saves a form's window place, its speed bar layout and a list of declared properties to an ini
 * file, and puts them back. The builders in stored wrap typed getters and setters in QVariant, and
 * encode and decodeInto carry the values to and from text. Saving does nothing until restore has
 * finished, and restored_ and saved_ keep save, saveCheckpoint and the destructor from writing
 * when there is nothing due. In between, NormalWatch follows the form's events, so that a
 * maximised or minimised form still saves its normal rectangle.
 */
#include "settings/FormStorage.h"

#include "platform/ansi/AnsiQt.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/profile/Profile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/widgets/SpeedBar.h"
#include "platform/widgets/WindowPlace.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>
#include <algorithm>

namespace {

// The system colour code of the window colour.
constexpr int kWindowColor = static_cast<int>(0x80000005u);

std::vector<std::string> toStd(const QStringList& list) {
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(list.size()));
    for (const QString& s : list)
        out.push_back(s.toStdString());
    return out;
}

// Just the first dot is replaced: "Edit.Font.Size" becomes "Edit_Font.Size". Reading and writing
// both go through here, so a change would orphan the keys already stored.
std::string keyOf(const QString& name) {
    QString key = name;
    const qsizetype dot = key.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        key[dot] = QLatin1Char('_');
    return ansi::fromQString(key);
}

std::string encode(const StoredProperty& p) {
    const QVariant v = p.get();
    switch (p.type) {
    case settings::PropertyType::Integer:
        return settings::encodeInteger(v.toInt());
    case settings::PropertyType::Char: {
        // One character may come out as no byte or as several; the first is stored, or a zero byte
        // when there is none.
        const std::string bytes = ansi::fromQString(QString(v.toChar()));
        return settings::encodeChar(bytes.empty() ? '\0' : bytes.front());
    }
    case settings::PropertyType::Enumeration:
        return settings::encodeEnumeration(v.toInt(), toStd(p.identifiers));
    case settings::PropertyType::Float:
        return settings::encodeFloat(v.toDouble());
    case settings::PropertyType::String:
        return ansi::fromQString(v.toString());
    case settings::PropertyType::Set:
        return settings::encodeSet(v.toUInt(), toStd(p.identifiers));
    }
    return {};
}

// A Char or Enumeration text that does not decode leaves the setter uncalled, so the property
// keeps its present value. The other types call their setter whatever the text was.
void decodeInto(const StoredProperty& p, const std::string& text) {
    switch (p.type) {
    case settings::PropertyType::Integer:
        p.set(settings::decodeInteger(text));
        break;
    case settings::PropertyType::Char:
        if (const auto c = settings::decodeChar(text))
            p.set(QChar(static_cast<char16_t>(ansi::toUnicode(static_cast<unsigned char>(*c)))));
        break;
    case settings::PropertyType::Enumeration:
        if (const auto ordinal = settings::decodeEnumeration(text, toStd(p.identifiers)))
            p.set(*ordinal);
        break;
    case settings::PropertyType::Float:
        p.set(settings::decodeFloat(text));
        break;
    case settings::PropertyType::String:
        p.set(ansi::toQString(text));
        break;
    case settings::PropertyType::Set:
        p.set(settings::decodeSet(text, toStd(p.identifiers)));
        break;
    }
}

StoredProperty entry(const QString& name, settings::PropertyType type,
                     std::function<QVariant()> get, std::function<void(const QVariant&)> set,
                     QObject* component, const QStringList& identifiers = {}) {
    // The last field records whether a component was given at all. dropGone needs it to tell a
    // component that has since gone from a property that had none.
    StoredProperty p{name,        type,      std::move(get),      std::move(set),
                     identifiers, component, component != nullptr};
    return p;
}

// "a,b,c,d" into out; a missing or bad number keeps its slot.
void parseFour(const std::string& text, std::array<int, 4>& out) {
    // Empty parts stay in the list, so "10,,30" still puts 30 in the third slot. Parts after the
    // fourth are ignored.
    const QStringList parts = QString::fromStdString(text).split(QLatin1Char(','));
    for (qsizetype i = 0; i < 4 && i < parts.size(); ++i)
        if (const auto n = rtl::tryStrToInt(parts[i].trimmed().toStdString()))
            out[static_cast<size_t>(i)] = *n;
}

std::string joinFour(const std::array<int, 4>& v) {
    return std::to_string(v[0]) + "," + std::to_string(v[1]) + "," + std::to_string(v[2]) + "," +
           std::to_string(v[3]);
}

// A fixed size shows as equal minimum and maximum sizes.
bool isSizeable(const QWidget& form) {
    return form.minimumSize() != form.maximumSize();
}

bool inNormalState(const QWidget& form) {
    return !(form.windowState() &
             (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// Follows the form's rectangle while it is in the normal state. Qt's own
// normalGeometry() cannot stand in: for a window maximised before it was first
// shown it holds the frame's position as the client's, and each save would
// move the window up and left by its frame. A stored size is a frame's size,
// which a window not yet shown cannot take: it is applied once the window is
// shown and knows its frame.
class NormalWatch : public QObject {
public:
    // Holds references to the form and to the storage's normalFrame_, which eventFilter writes
    // directly; both must outlive the watch.
    NormalWatch(QWidget& form, QRect& normal) : form_(form), normal_(normal) {
        form_.installEventFilter(this);
    }

    void sizeOnShow(const QSize& frameSize) { pendingFrameSize_ = frameSize; }
    // Once shown, the window knows its frame: then it is kept on the screen
    // again, frame and all.
    void keepOnScreenOnShow() { pendingOnScreen_ = true; }

    // Returns false on each path: it observes, and the form still gets its events.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &form_)
            return false;
        if (event->type() == QEvent::Show && pendingFrameSize_.isValid()) {
            const QSize frame = pendingFrameSize_;
            // Cleared before use, so that hiding and showing the window again does not undo a size
            // the user has chosen since.
            pendingFrameSize_ = QSize();
            // The margins are the frame's size less the client's. With a frame of 520 x 430 around
            // a client of 512 x 400 they are 8 x 30, and a stored frame of 400 x 300 gives a
            // client of 392 x 270.
            const QSize extra = form_.frameGeometry().size() - form_.size();
            if (inNormalState(form_))
                form_.resize(frame - extra);
        }
        // Comes after the resize, because whether the window fits depends on its final size.
        if (event->type() == QEvent::Show && pendingOnScreen_) {
            pendingOnScreen_ = false;
            if (inNormalState(form_))
                windowplace::keepOnScreen(form_);
        }
        // Requiring visibility keeps the moves and resizes made by restorePlacement before the
        // first show from replacing the stored rectangle.
        if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
            form_.isVisible() && inNormalState(form_))
            normal_ = form_.frameGeometry();
        return false;
    }

private:
    QWidget& form_;
    QRect& normal_;
    QSize pendingFrameSize_;
    bool pendingOnScreen_ = false;
};

} // namespace

namespace stored {

StoredProperty string(const QString& name, std::function<QString()> get,
                      std::function<void(const QString&)> set, QObject* component) {
    return entry(
        name, settings::PropertyType::String, [get] { return QVariant(get()); },
        [set](const QVariant& v) { set(v.toString()); }, component);
}

// Stored as an enumeration whose identifiers stand in ordinal order, 0 for False and 1 for True;
// the getter's 1 and 0 rely on that order.
StoredProperty boolean(const QString& name, std::function<bool()> get,
                       std::function<void(bool)> set, QObject* component) {
    return entry(
        name, settings::PropertyType::Enumeration, [get] { return QVariant(get() ? 1 : 0); },
        [set](const QVariant& v) { set(v.toInt() != 0); }, component,
        {QStringLiteral("False"), QStringLiteral("True")});
}

StoredProperty integer(const QString& name, std::function<int()> get, std::function<void(int)> set,
                       QObject* component) {
    return entry(
        name, settings::PropertyType::Integer, [get] { return QVariant(get()); },
        [set](const QVariant& v) { set(v.toInt()); }, component);
}

StoredProperty character(const QString& name, std::function<QChar()> get,
                         std::function<void(QChar)> set, QObject* component) {
    return entry(
        name, settings::PropertyType::Char, [get] { return QVariant(get()); },
        [set](const QVariant& v) { set(v.toChar()); }, component);
}

StoredProperty floating(const QString& name, std::function<double()> get,
                        std::function<void(double)> set, QObject* component) {
    return entry(
        name, settings::PropertyType::Float, [get] { return QVariant(get()); },
        [set](const QVariant& v) { set(v.toDouble()); }, component);
}

StoredProperty enumeration(const QString& name, const QStringList& identifiers,
                           std::function<int()> get, std::function<void(int)> set,
                           QObject* component) {
    return entry(
        name, settings::PropertyType::Enumeration, [get] { return QVariant(get()); },
        [set](const QVariant& v) { set(v.toInt()); }, component, identifiers);
}

StoredProperty set(const QString& name, const QStringList& identifiers,
                   std::function<unsigned()> get, std::function<void(unsigned)> set,
                   QObject* component) {
    return entry(
        name, settings::PropertyType::Set, [get] { return QVariant(get()); },
        [set](const QVariant& v) { set(v.toUInt()); }, component, identifiers);
}

// Goes through colorToInt, so the alpha channel is not kept, and a colour equal to the palette's
// Base comes back as whatever Base is at restore time.
StoredProperty color(const QString& name, std::function<QColor()> get,
                     std::function<void(const QColor&)> set, QObject* component) {
    return entry(
        name, settings::PropertyType::Integer, [get] { return QVariant(colorToInt(get())); },
        [set](const QVariant& v) { set(colorFromInt(v.toInt())); }, component);
}

} // namespace stored

// Puts red in the lowest byte and blue in the third, so pure red is 255 and pure blue 16711680.
// Base is stored as a system code instead, which lets it follow a changed palette.
int colorToInt(const QColor& color) {
    if (color == QApplication::palette().color(QPalette::Base))
        return kWindowColor;
    // Uses 24 bits and so is never negative, which is how colorFromInt tells plain colours from
    // system codes.
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

// Inverse of colorToInt. kWindowColor has its top bit set and is therefore negative as an int; its
// low byte, 5, selects Base again.
QColor colorFromInt(int value) {
    if (value < 0) {
        // System colours by their code; the window colour is the one the
        // program uses, the others fall back to the window's own colours.
        switch (value & 0xFF) {
        case 5:
            return QApplication::palette().color(QPalette::Base);
        case 8:
            return QApplication::palette().color(QPalette::Text);
        case 15:
            return QApplication::palette().color(QPalette::Button);
        default:
            return QApplication::palette().color(QPalette::Window);
        }
    }
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The watch gets normalFrame_ by reference and starts filtering the form's events at once, before
// restore has run.
TFormStorage::TFormStorage(QWidget& form, const QString& iniSection)
    : form_(form), section_(iniSection),
      normalWatch_(std::make_unique<NormalWatch>(form, normalFrame_)) {}

// Makes the last save if restore ran and nothing has been saved since. It still reads the form and
// the bar, so both must be alive at this point. A failure is reported here because an exception
// must not leave a destructor.
TFormStorage::~TFormStorage() {
    if (!restored_ || saved_)
        return;
    try {
        saveNow(true);
    } catch (const std::exception& e) {
        dialogs::reportException(e);
    }
}

// Appends, so several calls add up; properties are later restored and saved in the order declared.
void TFormStorage::declare(std::vector<StoredProperty> properties) {
    for (StoredProperty& p : properties)
        properties_.push_back(std::move(p));
}

// Keeps a bare pointer: the bar stays its owner's and must live until the last save. Without a bar
// the layout steps are skipped.
void TFormStorage::attachSpeedBar(TSpeedBar& bar) {
    bar_ = &bar;
}

// The form's class name and the bar's object name run together: TMainForm with SpeedBar1 gives
// "TMainFormSpeedBar1". Renaming either one loses the stored layout.
QString TFormStorage::speedBarSection() const {
    return bar_ ? QString::fromLatin1(form_.metaObject()->className()) + bar_->objectName()
                : QString();
}

// Has to run before the property list is walked, since the getter or setter of a vanished
// component would reach into a destroyed object.
void TFormStorage::dropGone() {
    properties_.erase(
        std::remove_if(properties_.begin(), properties_.end(),
                       [](const StoredProperty& p) { return p.bound && !p.component; }),
        properties_.end());
}

// Window first, then the bar, then the declared properties. restored_ is set at the very end, so
// if anything throws on the way, no later save overwrites the file with a half-restored form.
void TFormStorage::restore() {
    const profile::ProfileFile file(profile::profilePath(kIniFileName));
    if (file.readError() && profile::takeReadFaultReport(file.path()))
        dialogs::reportException(*file.readError());
    restorePlacement(file);
    if (bar_)
        restoreSpeedBar(file);
    dropGone();
    const std::string section = ansi::fromQString(section_);
    // The default is the property's own current value as text, so a missing key hands that value
    // back to the setter instead of clearing it.
    for (const StoredProperty& p : properties_)
        decodeInto(p, file.readString(section, keyOf(p.name), encode(p)));
    restored_ = true;
    saved_ = false;
}

void TFormStorage::restorePlacement(const profile::ProfileFile& file) {
    const std::string section = ansi::fromQString(section_);
    const QRect frame = form_.frameGeometry();
    // Held as left, top, right, bottom, with right and bottom one past QRect's inclusive edges: a
    // frame at 100,50 of 400 x 300 is 100,50,500,350. Starting from the present frame gives any
    // slot that does not parse a sensible value.
    std::array<int, 4> norm{frame.left(), frame.top(), frame.left() + frame.width(),
                            frame.top() + frame.height()};
    const auto minMax = file.read(section, "MinMaxPos");
    const auto normPos = file.read(section, "NormPos");
    if (minMax)
        parseFour(*minMax, minMaxPos_);
    if (normPos)
        parseFour(*normPos, norm);
    normalFrame_ = frame;
    // The left edge must lie before the right one, otherwise the stored rectangle is passed over
    // and the form stays where it is.
    if ((minMax || normPos) && norm[0] < norm[2]) {
        form_.move(norm[0], norm[1]);
        normalFrame_.moveTo(norm[0], norm[1]);
        // A form of fixed size takes the stored position but not the stored size.
        if (isSizeable(form_)) {
            const QSize frameExtra = frame.size() - form_.size();
            form_.resize(norm[2] - norm[0] - frameExtra.width(),
                         norm[3] - norm[1] - frameExtra.height());
            normalFrame_.setSize(QSize(norm[2] - norm[0], norm[3] - norm[1]));
            // Before the first show the frame margins read as zero, so the resize above gave the
            // client the whole frame's size. The watch takes the margins off once they are known.
            if (!form_.isVisible())
                static_cast<NormalWatch&>(*normalWatch_).sizeOnShow(normalFrame_.size());
        }
    }
    windowplace::keepOnScreen(form_);
    if (!form_.isVisible())
        static_cast<NormalWatch&>(*normalWatch_).keepOnScreenOnShow();
    // A missing or unreadable value becomes 0, which matches no case below and leaves the window
    // state alone. savePlacement writes 1, 2 or 3.
    int showCmd = rtl::tryStrToInt(file.readString(section, "ShowCmd", "0")).value_or(0);
    // A window of fixed size has no maximised state to come back to.
    if (showCmd == 3 && !isSizeable(form_))
        showCmd = 1;
    switch (showCmd) {
    case 1:
    case 5:
    case 9:
        form_.setWindowState(Qt::WindowNoState);
        break;
    case 2:
    case 6:
        form_.setWindowState(Qt::WindowMinimized);
        break;
    case 3:
        form_.setWindowState(Qt::WindowMaximized);
        break;
    default:
        break;
    }
}

// Restores in stages and may stop after any of them: an older layout version restores nothing, and
// a different button size restores the edge and thickness but no buttons.
void TFormStorage::restoreSpeedBar(const profile::ProfileFile& file) {
    TSpeedBar& bar = *bar_;
    const std::string section = ansi::fromQString(speedBarSection());
    // A missing key and a value that is no number both give the default.
    const auto readInt = [&](const char* key, int def) {
        const auto text = file.read(section, key);
        return text ? rtl::tryStrToInt(*text).value_or(def) : def;
    };
    // A section without a version counts as current, since the bar's own version is the default.
    if (readInt("Version", bar.version()) < bar.version())
        return;
    if (bar.options().testFlag(TSpeedBar::sbAllowDrag)) {
        // Only the four edges: a bar set loose or filling the window is no
        // layout this program can show.
        const int position = readInt("Position", TSpeedBar::alTop);
        if (position >= TSpeedBar::alTop && position <= TSpeedBar::alRight)
            bar.setPosition(static_cast<TSpeedBar::Position>(position));
    }
    if (bar.options().testFlag(TSpeedBar::sbAllowResize)) {
        const int width = readInt("Width", bar.thickness());
        if (width > 0)
            bar.setThickness(width);
    }
    // Button places are in pixels and were laid out for one button size; at another size they
    // would overlap or leave gaps.
    if (readInt("BtnWidth", bar.btnWidth()) != bar.btnWidth() ||
        readInt("BtnHeight", bar.btnHeight()) != bar.btnHeight())
        return;
    // No more item keys than the section has lines, whatever "Count" claims.
    const int count =
        std::min<long long>(readInt("Count", 0), static_cast<long long>(file.keys(section).size()));
    // Returns before the hiding below, so with no count the buttons stay as they are.
    if (count <= 0)
        return;
    // Hides everything first, because the file lists just the shown buttons: an item without an
    // entry has to end up hidden.
    for (TSpeedItem* item : bar.items())
        item->hide();
    for (int i = 1; i <= count; ++i) {
        const auto text = file.read(section, "Button" + std::to_string(i));
        if (!text)
            continue;
        // An entry reads "name,left,top", as in "btnPages,25,3". One with another number of parts,
        // an unknown name or a bad number is skipped, and the loop goes on with the next.
        const QStringList parts = ansi::toQString(*text).split(QLatin1Char(','));
        if (parts.size() != 3)
            continue;
        TSpeedItem* item = bar.item(parts[0].trimmed());
        const auto left = rtl::tryStrToInt(parts[1].trimmed().toStdString());
        const auto top = rtl::tryStrToInt(parts[2].trimmed().toStdString());
        if (item && left && top)
            bar.showItemAt(item, QPoint(*left, *top));
    }
}

// Does nothing before a restore or after an earlier save; a new restore allows one more. Errors go
// to the caller.
void TFormStorage::save() {
    if (!restored_ || saved_)
        return;
    saveNow(false);
}

// Saves in mid-run and then clears saved_, so that a later save or the destructor writes again. If
// saveNow throws, the reset is not reached and saved_ stays true until the next restore.
void TFormStorage::saveCheckpoint() {
    if (!restored_ || saved_)
        return;
    saveNow(false);
    saved_ = false;
}

// Turns a refused write into an exception naming the file, so saveNow stops at the first failure
// and never reaches file.save().
void TFormStorage::write(profile::ProfileFile& file, const QString& section, const QString& key,
                         const std::string& value) {
    if (!file.write(ansi::fromQString(section), ansi::fromQString(key), value))
        throw rtl::EIniFileError(file.path().string());
}

void TFormStorage::saveNow(bool destroying) {
    // Once per restore, even when the write fails: the report is shown once.
    saved_ = true;
    profile::ProfileFile file(profile::profilePath(kIniFileName));
    savePlacement(file, destroying);
    if (bar_)
        saveSpeedBar(file);
    dropGone();
    for (const StoredProperty& p : properties_) {
        const std::string text = encode(p);
        // Empty text for any type but String means there is no value to write, so the key is left
        // untouched. An empty string is a real value and is written.
        if (text.empty() && p.type != settings::PropertyType::String)
            continue;
        write(file, section_, QString::fromStdString(keyOf(p.name)), text);
    }
    // Only a read error is handled here; other failures go on to the caller, or to the handler in
    // the destructor.
    try {
        file.save();
    } catch (const profile::EProfileReadError& e) {
        // The file keeps the settings it had; the user hears of it once a run.
        if (profile::takeReadFaultReport(file.path()))
            dialogs::reportException(e);
    }
}

// Written in the form restorePlacement reads. The Visible key is "1" just for the save made by the
// destructor.
void TFormStorage::savePlacement(profile::ProfileFile& file, bool destroying) {
    const Qt::WindowStates state = form_.windowState();
    const bool minimised = state.testFlag(Qt::WindowMinimized);
    const bool maximised = state.testFlag(Qt::WindowMaximized);
    // Restored to maximised when it comes back from minimised.
    const int flags = minimised && maximised ? 2 : 0;
    // Minimised is tested first, so a window both minimised and maximised is stored as 2, with
    // Flags recording the maximised part.
    const int showCmd = minimised ? 2 : maximised ? 3 : 1;
    // In the normal state the live frame is the most exact. Otherwise the frame covers the screen
    // or is minimised, and the rectangle last recorded by NormalWatch or restorePlacement is used.
    const QRect normal =
        inNormalState(form_) || !normalFrame_.isValid() ? form_.frameGeometry() : normalFrame_;
    write(file, section_, QStringLiteral("Flags"), std::to_string(flags));
    write(file, section_, QStringLiteral("ShowCmd"), std::to_string(showCmd));
    write(file, section_, QStringLiteral("MinMaxPos"), joinFour(minMaxPos_));
    write(file, section_, QStringLiteral("NormPos"),
          joinFour({normal.left(), normal.top(), normal.left() + normal.width(),
                    normal.top() + normal.height()}));
    write(file, section_, QStringLiteral("Visible"), destroying ? "1" : "0");
}

void TFormStorage::saveSpeedBar(profile::ProfileFile& file) {
    const TSpeedBar& bar = *bar_;
    const QString section = speedBarSection();
    // Starts from an empty section: after going from five shown buttons to three, the old Button4
    // and Button5 would otherwise remain.
    file.eraseSection(ansi::fromQString(section));
    const int position = bar.position();
    write(file, section, QStringLiteral("Position"), std::to_string(position));
    if (position >= TSpeedBar::alTop && position <= TSpeedBar::alRight)
        write(file, section, QStringLiteral("Width"), std::to_string(bar.thickness()));
    write(file, section, QStringLiteral("Version"), std::to_string(bar.version()));
    write(file, section, QStringLiteral("BtnWidth"), std::to_string(bar.btnWidth()));
    write(file, section, QStringLiteral("BtnHeight"), std::to_string(bar.btnHeight()));
    int n = 0;
    for (const TSpeedItem* item : bar.items()) {
        // Asks isHidden and not isVisible, because an item also counts as not visible while its
        // window is closed, and a save at that moment would drop every button.
        if (item->isHidden())
            continue;
        // Counts shown items only, so the keys run from Button1 without holes and the last number
        // is the Count written below.
        ++n;
        // Stores place, not pos: on a side-docked bar that wraps, a button at 308 along the bar
        // may be drawn at the top of a second column, and its place still says 308.
        write(file, section, QStringLiteral("Button%1").arg(n),
              ansi::fromQString(item->name()) + "," + std::to_string(item->place().x()) + "," +
                  std::to_string(item->place().y()));
    }
    write(file, section, QStringLiteral("Count"), std::to_string(n));
}
