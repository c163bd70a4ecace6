/*
 * Checks how form settings travel between live values, their text encodings and the settings file,
 * down to the exact bytes. The codec tests call the encode and decode functions directly; the
 * fixture tests seed a file in a temporary folder, run restore() on a store, change values and
 * compare what save() leaves behind. The fixture's declared properties all read and write one
 * shared Values object, so assertions look there instead of at real controls. Order matters
 * throughout: save() does nothing before a restore(), and restore() overwrites the values, so
 * changes meant for the file are made between the two. Later tests cover tool bar layouts, window
 * placement over repeated runs, and files that cannot be read or written.
 */
#include "settings/FormStorage.h"

#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/widgets/SpeedBar.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TestFiles.h"

#include <QApplication>
#include <QPalette>
#include <gtest/gtest.h>
#include <memory>

using testing_support::readBytes;
using testing_support::TempProgramDir;
using testing_support::writeBytes;

// The decoders fail in two ways. Integers, floats and sets fall back to a zero value, while
// enumerations and characters return no value at all, which lets a caller keep its default.
// DamagedFileFallsBackValueByValue shows the effect of that difference on a form.
TEST(PropertyCodec, EncodingsAndTheirFallbacks) {
    using namespace settings;
    const std::vector<std::string> boolIds{"False", "True"};
    const std::vector<std::string> opts{"sbAllowDrag", "sbAllowResize", "sbFlatBtns"};
    EXPECT_EQ(encodeInteger(16777215), "16777215");
    EXPECT_EQ(encodeInteger(-2147483643), "-2147483643");
    EXPECT_EQ(decodeInteger(" 42 "), 42);
    EXPECT_EQ(decodeInteger("$10"), 16);
    // The last entry is well-formed decimal but too large for a 32-bit int; it gives 0 instead of
    // a wrapped or clamped number.
    for (const char* bad : {"", "maybe", "12x", "99999999999"})
        EXPECT_EQ(decodeInteger(bad), 0) << bad;
    EXPECT_EQ(encodeEnumeration(1, boolIds), "True");
    // Ordinal 2 is past the two identifiers, so the result is empty text and not an out-of-range
    // lookup.
    EXPECT_EQ(encodeEnumeration(2, boolIds), "");
    // Ordinal 0 is a valid result here and must stay distinct from the "no value" that "maybe" and
    // the empty string give below.
    EXPECT_EQ(decodeEnumeration("false", boolIds), 0);
    EXPECT_EQ(decodeEnumeration("TRUE", boolIds), 1);
    EXPECT_FALSE(decodeEnumeration("maybe", boolIds));
    EXPECT_FALSE(decodeEnumeration("", boolIds));
    // Members are listed in bit order: 0b101 has bits 0 and 2 set, giving the first and third
    // names. Decoding accepts them in any order, with spaces.
    EXPECT_EQ(encodeSet(0b101, opts), "[sbAllowDrag,sbFlatBtns]");
    EXPECT_EQ(encodeSet(0, opts), "[]");
    EXPECT_EQ(decodeSet("[sbFlatBtns, sbAllowDrag]", opts), 0b101u);
    // An unknown member is skipped alone and the known ones survive; bit 2 still gives 0b100.
    EXPECT_EQ(decodeSet("[sbFlatBtns,Nonsense]", opts), 0b100u);
    // Neither a missing opening bracket, a doubled closing one nor different letter case stops a
    // name from being recognised.
    EXPECT_EQ(decodeSet("sbflatbtns]]", opts), 0b100u);
    EXPECT_EQ(decodeSet("", opts), 0u);
    EXPECT_EQ(encodeFloat(0.5), "0.5");
    // The exponent is a capital E with no plus sign and no padding, unlike printf's 1e+20.
    EXPECT_EQ(encodeFloat(1e20), "1E20");
    EXPECT_EQ(encodeFloat(1.5e-7), "1.5E-7");
    EXPECT_EQ(encodeFloat(3), "3");
    EXPECT_EQ(decodeFloat("1.5E-7"), 1.5e-7);
    EXPECT_EQ(decodeFloat("2.25"), 2.25);
    EXPECT_EQ(decodeFloat("two"), 0.0);
    EXPECT_EQ(encodeChar('x'), "x");
    // A null character encodes as empty text, which decodeChar turns into "no value", so it cannot
    // make the round trip as a character.
    EXPECT_EQ(encodeChar('\0'), "");
    EXPECT_EQ(decodeChar("yes"), 'y');
    EXPECT_FALSE(decodeChar(""));
}

TEST(PropertyCodec, ColoursAsTheFileHoldsThem) {
    // Red is the low byte: yellow has red and green at 255 and blue at 0, so it is 0x00FFFF, or
    // 65535. The next line shows the byte order with three distinct parts.
    EXPECT_EQ(colorToInt(QColor(Qt::yellow)), 65535);
    EXPECT_EQ(colorToInt(QColor(0x11, 0x22, 0x33)), 0x332211);
    // The palette's base colour must yield the system code and not its plain RGB integer;
    // otherwise a saved window colour would stay fixed when the palette changes.
    EXPECT_EQ(colorToInt(QApplication::palette().color(QPalette::Base)), -2147483643);
    EXPECT_EQ(colorFromInt(-2147483643), QApplication::palette().color(QPalette::Base));
    EXPECT_EQ(colorFromInt(65535), QColor(Qt::yellow));
}

namespace {

// A dialog-style form holding a few values of each kind.
struct Values {
    // These initial values serve as the design-time defaults, so a test can tell a value read from
    // the file from one left alone.
    QString port = QStringLiteral("COM2");
    QString code = QStringLiteral("602");
    bool checked = false;
    bool hints = true;
    int number = 7;
    unsigned options = 0b101;
    QChar letter = QLatin1Char('a');
    double ratio = 0.5;
};

class FormStorageTest : public ::testing::Test {
protected:
    // The fixed size matters to the expectations: restoring moves this form but cannot resize it.
    // The form is not shown, so its saved rectangle is just position plus size.
    void SetUp() override {
        form = std::make_unique<QWidget>();
        form->setFixedSize(358, 202);
        form->move(392, 235);
        store = std::make_unique<TFormStorage>(*form, QStringLiteral("Preferences"));
        declare(*store);
    }

    // The accessors capture the fixture, not the store, so a second store declared through here
    // reads and writes the same v. The declaration order is also the order in which the keys are
    // expected in the file.
    void declare(TFormStorage& s) {
        s.declare({
            stored::string(
                QStringLiteral("ComPort.Caption"), [this] { return v.port; },
                [this](const QString& x) { v.port = x; }),
            stored::string(
                QStringLiteral("LocalCode.Caption"), [this] { return v.code; },
                [this](const QString& x) { v.code = x; }),
            stored::boolean(
                QStringLiteral("OutLine.Checked"), [this] { return v.checked; },
                [this](bool x) { v.checked = x; }),
            stored::boolean(
                QStringLiteral("mniHints.Checked"), [this] { return v.hints; },
                [this](bool x) { v.hints = x; }),
            stored::integer(
                QStringLiteral("Country.Tag"), [this] { return v.number; },
                [this](int x) { v.number = x; }),
            stored::set(
                QStringLiteral("barMain.Options"), TSpeedBar::optionNames(),
                [this] { return v.options; }, [this](unsigned x) { v.options = x; }),
            stored::character(
                QStringLiteral("edtSep.Char"), [this] { return v.letter; },
                [this](QChar x) { v.letter = x; }),
            stored::floating(
                QStringLiteral("edtRatio.Value"), [this] { return v.ratio; },
                [this](double x) { v.ratio = x; }),
        });
    }

    // The file name is spelled out here instead of being taken from TFormStorage::kIniFileName, so
    // the tests also pin the name on disk.
    std::filesystem::path ini() const { return dirs.windowsDir() / "Orvandy.ini"; }

    // Declaration order matters because members are destroyed in reverse. The store goes first,
    // and its destructor may still save, which needs the form, the values behind the accessors and
    // the temporary folder.
    TempProgramDir dirs;
    Values v;
    std::unique_ptr<QWidget> form;
    std::unique_ptr<TFormStorage> store;
};

} // namespace

// With no file present, restore() changes nothing and creates nothing; the section appears only on
// save.
TEST_F(FormStorageTest, FirstRunKeepsDesignAndFirstCloseWritesTheSection) {
    store->restore();
    EXPECT_EQ(v.port, QStringLiteral("COM2"));
    EXPECT_EQ(form->pos(), QPoint(392, 235));
    EXPECT_FALSE(std::filesystem::exists(ini()));
    v.code.clear();
    v.letter = QChar();
    store->save();
    // The right and bottom edges of NormPos are 392 + 358 = 750 and 235 + 202 = 437. An empty
    // string is written as a key with no value, but the null character gets no edtSep_Char line at
    // all.
    EXPECT_EQ(readBytes(ini()), "[Preferences]\r\n"
                                "Flags=0\r\n"
                                "ShowCmd=1\r\n"
                                "MinMaxPos=-1,-1,-1,-1\r\n"
                                "NormPos=392,235,750,437\r\n"
                                "Visible=0\r\n"
                                "ComPort_Caption=COM2\r\n"
                                "LocalCode_Caption=\r\n"
                                "OutLine_Checked=False\r\n"
                                "mniHints_Checked=True\r\n"
                                "Country_Tag=7\r\n"
                                "barMain_Options=[sbAllowDrag,sbFlatBtns]\r\n"
                                "edtRatio_Value=0.5\r\n");
    // round trip into a fresh form
    Values designed;
    // Puts the defaults back, so code is "602" again before the restore. Reading back an empty
    // string then proves that a stored empty value wins over the default.
    std::swap(v, designed);
    TFormStorage again(*form, QStringLiteral("Preferences"));
    declare(again);
    again.restore();
    EXPECT_EQ(v.code, QString());
    EXPECT_EQ(v.letter, QLatin1Char('a')); // not written, so the default
    EXPECT_EQ(v.options, 0b101u);
}

// Each bad entry is handled by itself. Section and key names match regardless of case, blanks
// around a value are dropped, and the first of two duplicate keys counts. "maybe" leaves the
// boolean at its default of true, whereas "twelve" turns the integer into 0 and not back into 7.
TEST_F(FormStorageTest, DamagedFileFallsBackValueByValue) {
    writeBytes(ini(), "; hand edited\r\n"
                      "[Other]\r\n"
                      "keep=me\r\n"
                      "garbage ][ line\r\n"
                      "[preferences]\r\n"
                      "comport_caption = COM4 \r\n"
                      "ComPort_Caption=COM1\r\n"
                      "OutLine_Checked=true\r\n"
                      "mniHints_Checked=maybe\r\n"
                      "Country_Tag=twelve\r\n"
                      "barMain_Options=[sbFlatBtns, Nonsense]\r\n"
                      "edtSep_Char=xyz\r\n"
                      "edtRatio_Value=1.5E2\r\n"
                      "NormPos=10,20,notanumber\r\n"
                      "ShowCmd=banana\r\n"
                      "=====\r\n");
    store->restore();
    EXPECT_EQ(v.port, QStringLiteral("COM4"));
    EXPECT_TRUE(v.checked);
    EXPECT_TRUE(v.hints);
    EXPECT_EQ(v.number, 0);
    EXPECT_EQ(v.options, unsigned(TSpeedBar::sbFlatBtns));
    EXPECT_EQ(v.letter, QLatin1Char('x'));
    EXPECT_EQ(v.ratio, 150.0);
    // The left and top parse, so the form moves even though the third number is bad and the fourth
    // is absent.
    EXPECT_EQ(form->pos(), QPoint(10, 20));
    EXPECT_EQ(form->size(), QSize(358, 202));
    store->save();
    const std::string bytes = readBytes(ini());
    const std::string kept = "; hand edited\r\n[Other]\r\nkeep=me\r\ngarbage ][ line\r\n";
    EXPECT_EQ(bytes.substr(0, kept.size()), kept);
    // Saving rewrites the first duplicate where it stands, with the key spelled as declared, and
    // leaves the second line as it was. The next restore therefore reads COM4 again.
    EXPECT_NE(bytes.find("ComPort_Caption=COM4\r\nComPort_Caption=COM1\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("barMain_Options=[sbFlatBtns]\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("mniHints_Checked=True\r\n"), std::string::npos);
    // The broken rectangle is replaced by a complete one: 10 + 358 = 368 and 20 + 202 = 222.
    EXPECT_NE(bytes.find("NormPos=10,20,368,222\r\n"), std::string::npos);
}

// NormPos holds left, top, right and bottom, so a size is found by subtraction. The three sections
// cover a fixed form, a sizeable one and a rectangle whose edges are reversed.
TEST_F(FormStorageTest, PlacementOfSizeableAndFixedForms) {
    writeBytes(ini(), "[Preferences]\r\nNormPos=100,50,900,700\r\nShowCmd=1\r\n"
                      "[Sized]\r\nNormPos=100,50,500,350\r\nShowCmd=3\r\n"
                      "[Backwards]\r\nNormPos=500,50,100,350\r\n");
    store->restore();
    EXPECT_EQ(form->geometry(), QRect(100, 50, 358, 202)); // moved, never resized

    QWidget sized;
    sized.setGeometry(0, 0, 200, 100);
    TFormStorage s(sized, QStringLiteral("Sized"));
    s.restore();
    // 500 - 100 = 400 and 350 - 50 = 300. The normal geometry is compared because the window is
    // maximised, so its current geometry need not be the stored one.
    EXPECT_EQ(sized.normalGeometry().size(), QSize(400, 300));
    EXPECT_TRUE(sized.isMaximized());

    QWidget backwards;
    backwards.setGeometry(1, 2, 30, 40);
    TFormStorage b(backwards, QStringLiteral("Backwards"));
    b.restore();
    // The right edge (100) lies left of the left edge (500), so the whole rectangle is ignored,
    // position included.
    EXPECT_EQ(backwards.geometry(), QRect(1, 2, 30, 40));
}

// restore() arms one save and the first save() uses it up; a further restore() arms the next.
TEST_F(FormStorageTest, SavesOncePerRestoreAndAtDestruction) {
    store->save(); // never restored: nothing
    EXPECT_FALSE(std::filesystem::exists(ini()));
    store->restore();
    store->save();
    v.port = QStringLiteral("COM3");
    store->save(); // saved since restored
    EXPECT_EQ(readBytes(ini()).find("COM3"), std::string::npos);
    store->restore();
    // Has to come after restore(), which has just set the port back to the COM2 in the file.
    v.port = QStringLiteral("COM3");
    // The destructor does the pending save. Visible=1 marks this path, where an ordinary save()
    // writes Visible=0.
    store.reset(); // destroyed without closing
    const std::string bytes = readBytes(ini());
    EXPECT_NE(bytes.find("Visible=1\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("ComPort_Caption=COM3\r\n"), std::string::npos);
}

// The session manager's save request: written at once, and again at close.
TEST_F(FormStorageTest, ACheckpointWritesNowAndLeavesTheSaveAtCloseToCome) {
    store->saveCheckpoint(); // never restored: nothing
    EXPECT_FALSE(std::filesystem::exists(ini()));
    store->restore();
    v.port = QStringLiteral("COM3");
    store->saveCheckpoint();
    EXPECT_NE(readBytes(ini()).find("ComPort_Caption=COM3\r\n"), std::string::npos);
    // The checkpoint leaves this flag unset; if it set it, the save() below would do nothing and
    // COM4 would be lost.
    EXPECT_FALSE(store->savedSinceRestored());
    v.port = QStringLiteral("COM4");
    store->save();
    EXPECT_NE(readBytes(ini()).find("ComPort_Caption=COM4\r\n"), std::string::npos);
}

// The entry watches its component through a QPointer, which becomes null on deletion. Dropping the
// entry keeps its accessors from being called for a control that is gone, and keeps its key out of
// the file.
TEST_F(FormStorageTest, PropertyOfADestroyedComponentIsDropped) {
    auto* holder = new QObject;
    TFormStorage s(*form, QStringLiteral("Gone"));
    int value = 5;
    s.declare({stored::integer(
        QStringLiteral("lblGone.Tag"), [&value] { return value; }, [&value](int x) { value = x; },
        holder)});
    delete holder;
    s.restore();
    EXPECT_TRUE(s.properties().empty());
    s.save();
    EXPECT_EQ(readBytes(ini()).find("lblGone"), std::string::npos);
}

TEST_F(FormStorageTest, UnwritableFolderReportsTheFile) {
    const std::filesystem::path blocker = dirs.windowsDir() / "blocked";
    // A plain file now stands where the folder should be, so no settings file can be created
    // beneath it. This fails without depending on permissions.
    writeBytes(blocker, "x");
    rtl::setWindowsDir(blocker);
    store->restore();
    try {
        store->save();
        FAIL() << "saved";
    } catch (const rtl::EIniFileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Unable to write to " + (blocker / "Orvandy.ini").string());
    }
    // reported once: the destruction that follows does not try again
    dialogs::ScriptedDialogs dialogs;
    // A failed save() still counts as the save for this restore. The destructor would send a
    // failure to the error report, so an empty dialog list shows that it made no second attempt.
    store.reset();
    EXPECT_TRUE(dialogs.shown().empty());
}

namespace {

// A fixed-size form with a three-button bar. The x of each button is worked out from the number of
// items already added: 2, 25 and 48, all at y 3. The tool bar tests rely on these starting places.
struct BarForm {
    BarForm() {
        form.setFixedSize(512, 403);
        bar = new TSpeedBar(&form);
        bar->setObjectName(QStringLiteral("barMain"));
        bar->setGeometry(0, 29, 512, 29);
        const int s = bar->addSection(QStringLiteral("File Menu"));
        for (const char* name : {"btnBackup", "btnRestore", "btnExit"})
            bar->addItem(s, QString::fromLatin1(name), QString::fromLatin1(name), QString(),
                         QPixmap(), QPoint(bar->items().size() * 23 + 2, 3));
    }
    QWidget form;
    TSpeedBar* bar;
};

} // namespace

// The old bar section is removed from ahead of [Keep] and a new one is written at the end, so
// Stale disappears while the unrelated section survives. Only the buttons still shown are listed,
// numbered without gaps: with btnRestore hidden, btnExit becomes Button2.
TEST_F(FormStorageTest, ToolBarSectionWrittenWholeAndReadBack) {
    writeBytes(ini(), "[QWidgetbarMain]\r\nStale=1\r\n\r\n[Keep]\r\nx=1\r\n");
    {
        BarForm f;
        TFormStorage s(f.form, QStringLiteral("Main Form"));
        s.attachSpeedBar(*f.bar);
        // The form is a plain QWidget, so its class name supplies the first part of the section
        // name.
        EXPECT_EQ(s.speedBarSection(), QStringLiteral("QWidgetbarMain"));
        s.restore();
        f.bar->hideItem(f.bar->item(QStringLiteral("btnRestore")));
        f.bar->setPosition(TSpeedBar::alBottom);
        f.bar->showItemAt(f.bar->item(QStringLiteral("btnExit")), QPoint(433, 3));
        s.save();
    }
    const std::string bytes = readBytes(ini());
    EXPECT_EQ(bytes.substr(bytes.find("[Keep]")), "[Keep]\r\nx=1\r\n"
                                                  "[Main Form]\r\n"
                                                  "Flags=0\r\n"
                                                  "ShowCmd=1\r\n"
                                                  "MinMaxPos=-1,-1,-1,-1\r\n"
                                                  "NormPos=0,0,512,403\r\n"
                                                  "Visible=0\r\n"
                                                  "[QWidgetbarMain]\r\n"
                                                  "Position=2\r\n"
                                                  "Width=29\r\n"
                                                  "Version=0\r\n"
                                                  "BtnWidth=23\r\n"
                                                  "BtnHeight=22\r\n"
                                                  "Button1=btnBackup,2,3\r\n"
                                                  "Button2=btnExit,433,3\r\n"
                                                  "Count=2\r\n");
    EXPECT_EQ(bytes.find("Stale"), std::string::npos);

    // A fresh bar starts with all its buttons shown at their design places, so what is checked
    // below can only come from the file. btnRestore is hidden because the stored list does not
    // name it.
    BarForm f;
    TFormStorage s(f.form, QStringLiteral("Main Form"));
    s.attachSpeedBar(*f.bar);
    s.restore();
    EXPECT_EQ(f.bar->position(), TSpeedBar::alBottom);
    // The form is not shown here, so isVisible() would be false for every button; isVisibleTo()
    // tells whether the button itself was hidden.
    EXPECT_FALSE(f.bar->item(QStringLiteral("btnRestore"))->isVisibleTo(&f.form));
    EXPECT_EQ(f.bar->item(QStringLiteral("btnExit"))->pos(), QPoint(433, 3));
}

// The edge and the button list are judged separately: a refused edge can still go with an accepted
// list, as in the second and fourth cases. Each case stores btnExit at 0,0, so an accepted list is
// easy to tell from the design layout.
TEST_F(FormStorageTest, ToolBarLayoutRules) {
    struct Case {
        const char* section;
        TSpeedBar::Options options;
        TSpeedBar::Position position;
        // True when the stored buttons replace the design layout. The edge has its own expectation
        // in position.
        bool layoutTaken;
    };
    const Case cases[] = {
        // stored for an older bar: ignored whole
        {"Version=1\r\nPosition=3\r\nCount=1\r\nButton1=btnExit,0,0\r\n", TSpeedBar::sbAllowDrag,
         TSpeedBar::alTop, false},
        // the edge only while dragging is allowed
        {"Position=3\r\nCount=1\r\nButton1=btnExit,0,0\r\n", TSpeedBar::sbFlatBtns,
         TSpeedBar::alTop, true},
        {"Position=4\r\nCount=1\r\nButton1=btnExit,0,0\r\n", TSpeedBar::sbAllowDrag,
         TSpeedBar::alRight, true},
        {"Position=77\r\nCount=1\r\nButton1=btnExit,0,0\r\n", TSpeedBar::sbAllowDrag,
         TSpeedBar::alTop, true},
        // other button size: the layout is not taken
        {"BtnWidth=24\r\nCount=1\r\nButton1=btnExit,0,0\r\n", TSpeedBar::sbAllowDrag,
         TSpeedBar::alTop, false},
        // a huge count, unknown names, bad numbers
        {"Count=2000000000\r\nButton1=btnNope,5,5\r\nButton2=btnBackup,x,3\r\n"
         "Button3=btnExit,0,0\r\n",
         TSpeedBar::sbAllowDrag, TSpeedBar::alTop, true},
    };
    for (const Case& c : cases) {
        writeBytes(ini(), std::string("[QWidgetbarMain]\r\n") + c.section);
        BarForm f;
        // Only the first case stores a version, and 1 does not match this 2. The others have no
        // Version key, which does not by itself cause a layout to be refused.
        f.bar->setVersion(2);
        f.bar->setOptions(c.options);
        TFormStorage s(f.form, QStringLiteral("Main Form"));
        s.attachSpeedBar(*f.bar);
        s.restore();
        EXPECT_EQ(f.bar->position(), c.position) << c.section;
        TSpeedItem* exit = f.bar->item(QStringLiteral("btnExit"));
        TSpeedItem* backup = f.bar->item(QStringLiteral("btnBackup"));
        if (c.layoutTaken) {
            EXPECT_EQ(exit->pos(), QPoint(3, 3)) << c.section; // raised to the offsets
            // btnBackup is either not listed or, in the last case, listed with an x that is not a
            // number; both leave it hidden.
            EXPECT_TRUE(backup->isHidden()) << c.section;
        } else {
            // The design place of the third button: 2 * 23 + 2 = 48.
            EXPECT_EQ(exit->pos(), QPoint(48, 3)) << c.section;
            EXPECT_FALSE(backup->isHidden()) << c.section;
        }
        // Uses up the pending save. The next case rewrites the whole file, so no layout carries
        // over.
        s.save();
    }
}

// The normal rectangle reads back as it was written, run after run, whatever the
// stored show state; a fixed-size window cannot be maximised, and keeps its own
// size (its frame's, here 516 by 407). The place lies on the test's 800 by 600
// screen.
TEST_F(FormStorageTest, NormPosStaysPutRunAfterRun) {
    // maximised is the state expected after showing, which differs from the stored one for a fixed
    // form with ShowCmd=3.
    struct Case {
        bool fixed;
        const char* showCmd;
        bool maximised;
    };
    for (const Case c : {Case{true, "3", false}, Case{false, "3", true}, Case{true, "1", false},
                         Case{false, "1", false}, Case{false, "2", false}}) {
        SCOPED_TRACE(std::string(c.fixed ? "fixed" : "sizeable") + ", ShowCmd=" + c.showCmd);
        writeBytes(ini(), std::string("[Main Form]\r\nFlags=0\r\nShowCmd=") + c.showCmd +
                              "\r\nMinMaxPos=-1,-1,-1,-1\r\nNormPos=193,164,705,567\r\n");
        // The file is seeded once per case, so the second and third runs read what the run before
        // them wrote. An error of a few pixels in handling the frame would build up and show here.
        for (int run = 0; run < 3; ++run) {
            QWidget main;
            if (c.fixed)
                main.setFixedSize(512, 403);
            else
                main.resize(512, 403);
            TFormStorage s(main, QStringLiteral("Main Form"));
            s.restore();
            main.show();
            // Lets the events caused by show() be handled, so that the window state and frame are
            // in place before they are checked and saved.
            QCoreApplication::processEvents();
            EXPECT_EQ(main.isMaximized(), c.maximised);
            s.save();
            const std::string bytes = readBytes(ini());
            // The stored rectangle includes the frame. The sizeable window fits into it, 705 - 193
            // = 512 wide, and writes it back unchanged. The fixed one keeps its 512 by 403 inside
            // the frame, so its outer edges become 193 + 516 = 709 and 164 + 407 = 571.
            const std::string normPos =
                c.fixed ? "NormPos=193,164,709,571\r\n" : "NormPos=193,164,705,567\r\n";
            EXPECT_NE(bytes.find(normPos), std::string::npos) << bytes;
            // A minimised state is kept as 2, while a fixed form that was stored as maximised is
            // saved as 1.
            EXPECT_NE(bytes.find(std::string("ShowCmd=") + (c.maximised           ? "3"
                                                            : c.showCmd[0] == '2' ? "2"
                                                                                  : "1")),
                      std::string::npos)
                << bytes;
        }
    }
}

// The failed read affects the whole run, not just the store that met it. A second store neither
// reports again nor writes, even though the file in place by then is readable.
TEST_F(FormStorageTest, UnreadableFileIsReportedOnceAndKeepsItsSettings) {
    // A folder in the file's place stands for every read fault: it cannot be
    // read, and a save that went ahead anyway would replace it.
    std::filesystem::create_directory(ini());
    writeBytes(ini() / "inside", "kept");
    dialogs::ScriptedDialogs dialogs;
    store->restore();
    EXPECT_EQ(v.port, QStringLiteral("COM2")); // the default
    const auto errors = dialogs.shownOf(dialogs::ScriptedDialogs::Kind::Error);
    // An ASSERT, because errors[0] is indexed next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].text.contains(QString::fromStdString(ini().string())))
        << errors[0].text.toStdString();
    v.port = QStringLiteral("COM3");
    store->save();
    // another window of the same run, even after the folder has gone
    std::filesystem::remove_all(ini());
    writeBytes(ini(), "[Other]\r\nkeep=me\r\n");
    TFormStorage other(*form, QStringLiteral("Input Form"));
    other.restore();
    other.save();
    // Without the hold on writing, this save would have added an [Input Form] section.
    EXPECT_EQ(readBytes(ini()), "[Other]\r\nkeep=me\r\n");
    EXPECT_EQ(dialogs.shownOf(dialogs::ScriptedDialogs::Kind::Error).size(), 1u);
    // The settings file is the only entry in the folder, so the refused saves left no extra files
    // beside it.
    EXPECT_EQ(testing_support::namesIn(dirs.windowsDir()), std::vector<std::string>{"Orvandy.ini"});
}
