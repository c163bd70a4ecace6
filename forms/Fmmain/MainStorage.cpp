// The settings the main window keeps in "Main Form", and its tool bar layout.

#include "controls/Picklist/Picklist.h"
#include "forms/Fmmain/Fmmain.h"
#include "forms/chrome/Chrome.h"
#include "platform/ansi/AnsiQt.h"
#include "platform/widgets/SpeedBar.h"
#include "settings/FormStorage.h"

namespace {

// The action itself holds the value: reading asks isChecked(), and loading calls setChecked(),
// which emits toggled on a change but never triggered.
StoredProperty checked(const QString& name, QAction* action) {
    return stored::boolean(
        name, [action] { return action->isChecked(); },
        [action](bool on) { action->setChecked(on); }, action);
}

// The settings are kept in the controller as it uses them; the file holds
// their texts, converted here and nowhere else.
StoredProperty field(const QString& name, std::string& value) {
    // Both lambdas hold a reference, not a copy, so loading writes straight into the caller's
    // string, which must outlive the property.
    return stored::string(
        name, [&value] { return ansi::toQString(value); },
        [&value](const QString& text) { value = ansi::fromQString(text); });
}

// Goes through the number's text and never its value, so a text that is no number, such as "abc",
// is loaded and saved unchanged and fails only where something converts it.
StoredProperty field(const QString& name, StoredNumber& value) {
    return stored::string(
        name, [&value] { return ansi::toQString(value.text()); },
        [&value](const QString& text) { value = StoredNumber(ansi::fromQString(text)); });
}

StoredProperty field(const QString& name, bool& value) {
    return stored::boolean(
        name, [&value] { return value; }, [&value](bool on) { value = on; });
}

// The two listings are stored as one boolean: true is YellowPages and false WhitePages, so
// radYellow.Checked follows the setting and not a control.
StoredProperty field(const QString& name, Listing& value) {
    return stored::boolean(
        name, [&value] { return value == Listing::YellowPages; },
        [&value](bool yellow) { value = yellow ? Listing::YellowPages : Listing::WhitePages; });
}

// The texts of controls the file keeps are kept in English under every
// language (chrome::keepEnglish) and shown translated.
StoredProperty itemHint(const QString& name, TSpeedItem* item) {
    return stored::string(
        name, [item] { return chrome::keptEnglish(*item, "hint", item->hint()); },
        [item](const QString& hint) {
            // The English text has to be put aside here because the next call leaves only the
            // translated hint on the item. Without it, saving would have no English to write back.
            chrome::keepEnglish(*item, "hint", hint);
            item->setHint(TfrmMain::shownKept(hint));
        },
        item);
}

// The same pairing for a menu action, whose hint is read and set through chrome::hintOf and
// chrome::setHint instead of members of its own.
StoredProperty itemHint(const QString& name, QAction* item) {
    return stored::string(
        name, [item] { return chrome::keptEnglish(*item, "hint", chrome::hintOf(item)); },
        [item](const QString& hint) {
            chrome::keepEnglish(*item, "hint", hint);
            chrome::setHint(item, TfrmMain::shownKept(hint));
        },
        item);
}

} // namespace

// Builds one table of name, reader and writer for each setting, then hands it to the storage. The
// lambdas keep the control pointers as they are now, so the controls must be created before this
// runs.
void TfrmMain::declareStoredProperties() {
    strMain = std::make_unique<TFormStorage>(*this, QStringLiteral("Main Form"));
    // Must stay a reference: the field() properties point into this object, and a copy would leave
    // them dangling once the method returns.
    MainSettings& settings = controller_.settings();
    std::vector<StoredProperty> table{
        field(QStringLiteral("OutLine.Checked"), settings.dial.OutLine),
        field(QStringLiteral("ComPort.Caption"), settings.dial.ComPort),
        field(QStringLiteral("LocalCode.Caption"), settings.dial.LocalCode),
        field(QStringLiteral("OutsideLine.Caption"), settings.dial.OutsideLine),
        field(QStringLiteral("LongDistance.Caption"), settings.dial.LongDistance),
        field(QStringLiteral("ModemPrefix.Caption"), settings.dial.ModemPrefix),
        field(QStringLiteral("Country.Caption"), settings.Country),
        field(QStringLiteral("CategoryChosen.Caption"), settings.CategoryChosen),
        field(QStringLiteral("radYellow.Checked"), settings.listing),
        itemHint(QStringLiteral("btnChange.Hint"), btnChange),
        // The text on the face of the listing button: empty, so only its picture shows.
        stored::string(
            QStringLiteral("btnPages.BtnCaption"), [this] { return btnPages->text(); },
            [this](const QString& text) {
                btnPages->setText(text);
                // The style follows the text on every load: an empty text gives the picture alone,
                // any other puts the words under it.
                btnPages->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly
                                                            : Qt::ToolButtonTextUnderIcon);
            },
            btnPages),
        stored::string(
            QStringLiteral("btnPages.Caption"),
            [this] { return chrome::keptEnglish(*btnPages, "caption", btnPages->caption()); },
            [this](const QString& text) {
                chrome::keepEnglish(*btnPages, "caption", text);
                btnPages->setCaption(shownKept(text));
            },
            btnPages),
        itemHint(QStringLiteral("btnPages.Hint"), btnPages),
        stored::color(
            QStringLiteral("lstContacts.Color"), [this] { return lstContacts->color(); },
            [this](const QColor& c) { lstContacts->setColor(c); }, lstContacts),
    };
    // The stored names count from 1 and the array from 0. The number is padded to two digits, so k
    // = 1 gives mniCat01.Caption for mniCat[0], and k = 10 gives mniCat10.Caption for mniCat[9].
    for (int k = 1; k <= 10; ++k) {
        QAction* item = mniCat[static_cast<size_t>(k - 1)];
        // Saving reads the menu item's text, but loading goes through setCategoryName with the
        // number counted from 1, not through setText on the item.
        table.push_back(stored::string(
            QStringLiteral("mniCat%1.Caption").arg(k, 2, 10, QLatin1Char('0')),
            [item] { return item->text(); },
            [this, k](const QString& text) { setCategoryName(k, text); }, item));
    }
    table.push_back(checked(QStringLiteral("mniAllCategories.Checked"), mniAllCategories));
    // A second loop, so that in the table all ten captions come before the first category's check
    // mark.
    for (int k = 1; k <= 10; ++k)
        table.push_back(checked(QStringLiteral("mniCat%1.Checked").arg(k, 2, 10, QLatin1Char('0')),
                                mniCat[static_cast<size_t>(k - 1)]));
    table.push_back(checked(QStringLiteral("mniButtonHints.Checked"), mniButtonHints));
    table.push_back(itemHint(QStringLiteral("mniButtonHints.Hint"), mniButtonHints));
    table.push_back(checked(QStringLiteral("mniLocalLongDistance.Checked"), mniLocalLongDistance));
    table.push_back(itemHint(QStringLiteral("mniLocalLongDistance.Hint"), mniLocalLongDistance));
    // The options travel as a bit mask, with the names for the bits supplied by optionNames().
    table.push_back(stored::set(
        QStringLiteral("barMain.Options"), TSpeedBar::optionNames(),
        [this] { return static_cast<unsigned>(barMain->options().toInt()); },
        [this](unsigned bits) {
            // Replaces the whole set: an option whose bit is missing from the mask is switched
            // off, not left as it was.
            barMain->setOptions(TSpeedBar::Options(QFlag(static_cast<int>(bits))));
        },
        barMain));
    table.push_back(checked(QStringLiteral("mniExplore.Checked"), mniExplore));
    table.push_back(checked(QStringLiteral("mniStandard.Checked"), mniStandard));
    // Beside the Windows release's settings: dial through the desktop's phone app.
    table.push_back(field(QStringLiteral("PhoneApp.Checked"), settings.dial.PhoneApp));
    // The table is moved away here, so every property must have been added before this line.
    strMain->declare(std::move(table));
    strMain->attachSpeedBar(*barMain);
}
