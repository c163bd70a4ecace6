/*
 * Exercises the list widget by three routes: drawing one line straight onto a recording canvas,
 * painting a real view and comparing pixels, and sending simulated mouse and key input while
 * signal spies count. The two fixtures build a fresh list for each test, so recorded calls, signal
 * counts and the list's memory of its last reported line start empty. Expected coordinates follow
 * from the line rectangle, the default item height of 16 and the measured average character width.
 * The tests create widgets, so a QApplication has to exist before they run.
 */
#include "controls/Picklist/Picklist.h"

#include "platform/rtl/Exceptions.h"

#include <QAccessible>
#include <QFontInfo>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Kind = RecordingCanvas::Kind;

// Filters the recording by kind and keeps the drawing order, so index 0 is the first call of that
// kind. The calls are copied, which keeps a result usable after the canvas has been cleared.
std::vector<RecordingCanvas::Call> callsOf(const RecordingCanvas& canvas, Kind kind) {
    std::vector<RecordingCanvas::Call> out;
    for (const auto& c : canvas.calls())
        if (c.kind == kind)
            out.push_back(c);
    return out;
}

// Reads the stored strings through item() in display order, so sorting tests compare the raw bytes
// and not the converted text the model hands to the view.
std::vector<std::string> linesOf(const TPickList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list.item(i));
    return out;
}

struct TabStopCase {
    const char* text;
    const char* error; // nullptr: accepted
    const char* after; // what tabStops() reads back
};

// The parser clears the old stops first and then adds part by part, throwing at the first bad one.
// For "20;;100" the second semicolon ends an empty part, so the message starts with a blank and
// only "20" remains. A semicolon at position 0 is not taken as a separator, which is why ";20" is
// reported as one bad part.
TEST(PickListTabStops, ParsesPartsAndStopsAtTheFirstBadOne) {
    const TabStopCase cases[] = {
        {"55", nullptr, "55"},
        {"20;100", nullptr, "20;100"},
        {" 7", nullptr, " 7"},
        {"", nullptr, ""},
        {"20;;100", " is an invalid tab stop", "20"},
        {"20;", " is an invalid tab stop", "20"},
        {"abc", "abc is an invalid tab stop", ""},
        {";20", ";20 is an invalid tab stop", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TPickList list;
        // Stops from an earlier call must be gone even when the new text is empty or fails at its
        // first part. Without this call the cases that expect "" would pass on a list that had
        // never held a stop.
        list.setTabStops(QStringLiteral("3;4;5"));
        if (c.error) {
            try {
                list.setTabStops(QString::fromUtf8(c.text));
                ADD_FAILURE() << "accepted";
            } catch (const rtl::Exception& e) {
                EXPECT_STREQ(e.what(), c.error);
            }
        } else {
            list.setTabStops(QString::fromUtf8(c.text));
        }
        EXPECT_EQ(list.tabStops(), QString::fromUtf8(c.after));
    }
}

TEST(PickListTabStops, PositionsCountAverageCharacterWidths) {
    TPickList list;
    list.setTabStops(QStringLiteral(" 7;20"));
    const int average = TPickList::averageCharWidth(list.font());
    // An average of 0 would make both sides of the next comparison zero and let it pass without
    // proving anything.
    ASSERT_GT(average, 0);
    EXPECT_EQ(list.tabPositions(), (std::vector<int>{7 * average, 20 * average}));
}

// The lists' font, Arial at 13 pixels: under the Windows release, Windows counted 904/2048 em
// (6 pixels) for it, where the stand-in's own metrics say 1208/2048 em (8 pixels).
TEST(PickListTabStops, TheListFontCountsItsWeightedAverageWidth) {
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(13);
    // The widths below hold only for this substitute font. Stopping here tells a missing font
    // apart from a wrong calculation.
    ASSERT_EQ(QFontInfo(arial).family(), QStringLiteral("Liberation Sans"));
    QFont em = arial;
    em.setPixelSize(2048); // one pixel per design unit of the font
    EXPECT_EQ(TPickList::averageCharWidth(em), 904);
    // 13 * 904 / 2048 is about 5.74, which rounds to 6; the plain average of 1208 units would give
    // about 7.67 and so 8. The stops below then land at 20 * 6 = 120 and 55 * 6 = 330.
    EXPECT_EQ(TPickList::averageCharWidth(arial), 6);

    TPickList list;
    list.setFont(arial);
    list.setTabStops(QStringLiteral("20;55"));
    EXPECT_EQ(list.tabPositions(), (std::vector<int>{120, 330}));
}

class PickListDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        list.setSelectedStyle(TPickList::psBoldText);
        list.setTabStops(QStringLiteral("20;100"));
        list.setColor(QColor(255, 255, 0));
        list.add("name\t12\t7");
        average = TPickList::averageCharWidth(list.font());
    }

    TPickList list;
    RecordingCanvas canvas;
    int average = 0;
    // The top is 32 and not 0, so a drawing step that forgets to add the line's top shows up in
    // the expected points.
    const QRect line{0, 32, 300, 16};
};

TEST_F(PickListDrawing, SelectedBoldLineHasTheMarkAndColumnsFromTheLeftEdge) {
    list.drawItem(canvas, 0, line, true, false);

    const auto fills = callsOf(canvas, Kind::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, line);
    EXPECT_EQ(fills[0].brushColor, QColor(255, 255, 0));

    const auto marks = callsOf(canvas, Kind::Draw);
    ASSERT_EQ(marks.size(), 1u);
    // The mark sits 1 pixel in from the left and is centred in height: 32 + (16 - 12) / 2 = 34.
    EXPECT_EQ(marks[0].from, QPoint(1, 34));
    EXPECT_EQ(marks[0].image, *list.checkMark());

    const auto texts = callsOf(canvas, Kind::TextOut);
    // The canvas records tabbed text as one call per column. The first column starts at 15, after
    // the mark, while the later ones are measured from the list's left edge and not from 15.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "name");
    EXPECT_EQ(texts[0].from, QPoint(15, 32));
    EXPECT_EQ(texts[1].text, "12");
    EXPECT_EQ(texts[1].from, QPoint(20 * average, 32));
    EXPECT_EQ(texts[2].text, "7");
    EXPECT_EQ(texts[2].from, QPoint(100 * average, 32));
    for (const auto& t : texts) {
        EXPECT_TRUE(t.font.bold());
        EXPECT_EQ(t.fontColor, list.palette().color(QPalette::Text));
    }
}

// The text starts at 15 whether or not the mark is drawn, so a line does not shift sideways when
// it is selected.
TEST_F(PickListDrawing, OtherLinesKeepTheTextPlaceWithoutMarkOrBold) {
    list.drawItem(canvas, 0, line, false, false);

    EXPECT_TRUE(callsOf(canvas, Kind::Draw).empty());
    const auto texts = callsOf(canvas, Kind::TextOut);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].from, QPoint(15, 32));
    EXPECT_EQ(texts[1].from, QPoint(20 * average, 32));
    for (const auto& t : texts)
        EXPECT_FALSE(t.font.bold());
    // The selected line gets no highlight colours either way.
    EXPECT_EQ(callsOf(canvas, Kind::FillRect)[0].brushColor, QColor(255, 255, 0));
}

TEST_F(PickListDrawing, WithoutTabStopsTheTextGoesOutWhole) {
    list.setUseTabStops(false);
    list.drawItem(canvas, 0, line, false, true);

    const auto texts = callsOf(canvas, Kind::TextOut);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "name\t12\t7");
    const auto focus = callsOf(canvas, Kind::FocusRect);
    ASSERT_EQ(focus.size(), 1u);
    EXPECT_EQ(focus[0].rect, line);
}

TEST_F(PickListDrawing, CheckboxIsABoxCrossedWhenSelected) {
    list.setSelectedStyle(TPickList::psCheckbox);
    list.drawItem(canvas, 0, line, false, false);
    ASSERT_EQ(callsOf(canvas, Kind::Rectangle).size(), 1u);
    // (2, 33) to (16, 47), right and bottom edge exclusive.
    EXPECT_EQ(callsOf(canvas, Kind::Rectangle)[0].rect, QRect(QPoint(2, 33), QPoint(15, 46)));
    EXPECT_TRUE(callsOf(canvas, Kind::Line).empty());
    EXPECT_EQ(callsOf(canvas, Kind::TextOut)[0].from, QPoint(20, 32));

    // The recording accumulates over draws; without clearing it, index 0 would still be the text
    // call of the unselected line.
    canvas.clearCalls();
    list.drawItem(canvas, 0, line, true, false);
    const auto lines = callsOf(canvas, Kind::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].from, QPoint(2, 33));
    EXPECT_EQ(lines[0].to, QPoint(16, 47));
    EXPECT_EQ(lines[1].from, QPoint(15, 33));
    EXPECT_EQ(lines[1].to, QPoint(1, 47));
    EXPECT_FALSE(callsOf(canvas, Kind::TextOut)[0].font.bold());
}

TEST_F(PickListDrawing, OwnerDrawHandsTheLineToTheOwner) {
    list.setSelectedStyle(TPickList::psOwnerDraw);
    std::vector<std::pair<int, bool>> drawn;
    QColor brush;
    QObject::connect(&list, &TPickList::OnDrawItem,
                     [&](TCanvas& c, int index, const QRect& rect, bool selected) {
                         EXPECT_EQ(rect, line);
                         brush = c.brushColor();
                         drawn.emplace_back(index, selected);
                     });
    // Focus is passed as false because the frame is drawn after the owner's handler returns, also
    // in this style, and would leave a call on the canvas. The handler draws nothing itself, so an
    // empty recording shows that the list neither filled the line nor wrote its text.
    list.drawItem(canvas, 0, line, true, false);
    EXPECT_EQ(drawn, (std::vector<std::pair<int, bool>>{{0, true}}));
    EXPECT_EQ(brush, list.palette().color(QPalette::Highlight));
    EXPECT_TRUE(canvas.calls().empty());
}

// The picture is repeated here on purpose as an independent expectation, so a change to the mark
// has to be made in both places.
TEST(PickListCheckMark, PixelsFollowThePicture) {
    // clang-format off
    const char* rows[12] = {
        "WWWWWWWWWWWB",
        "WWWWWWWWWWBB",
        "WWWWWWWWWBBB",
        "WWWWWWWWBBBG",
        "WWWWWWWBBBGG",
        "WWWWWWBBBGGW",
        "BWWWWBBBGGWW",
        "BBWWBBBGGWWW",
        "BBBWBBGGWWWW",
        "WBBBBGGWWWWW",
        "WBBBBGWWWWWW",
        "WWBBGWWWWWWW",
    };
    // clang-format on
    TPickList list;
    list.setSelectedStyle(TPickList::psBoldText);
    const QImage& mark = *list.checkMark();
    ASSERT_EQ(mark.size(), QSize(12, 12));
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const QRgb want = rows[y][x] == 'B'   ? qRgb(0, 0, 0)
                              : rows[y][x] == 'G' ? qRgb(128, 128, 128)
                                                  : qRgb(255, 255, 255);
            EXPECT_EQ(mark.pixel(x, y), want) << x << "," << y;
        }
}

TEST(PickListCheckMark, IsMadeOnceWhenBoldTextIsFirstChosen) {
    TPickList list;
    EXPECT_EQ(list.checkMark(), nullptr);
    list.setSelectedStyle(TPickList::psBoldText);
    const QImage* mark = list.checkMark();
    ASSERT_NE(mark, nullptr);
    // A rebuilt image could land at the same address, so the pointer alone does not prove that the
    // mark was kept. The cache key identifies the image contents and would differ for a new image.
    const qint64 key = mark->cacheKey();
    list.setSelectedStyle(TPickList::psBoldText);
    list.setSelectedStyle(TPickList::psCheckbox);
    list.setSelectedStyle(TPickList::psBoldText);
    EXPECT_EQ(list.checkMark(), mark);
    EXPECT_EQ(list.checkMark()->cacheKey(), key);
}

TEST(PickListDrawingOnScreen, PaintsTheMarkBesideTheSelectedLine) {
    TPickList list;
    list.setSelectedStyle(TPickList::psBoldText);
    list.setColor(Qt::white);
    list.add("one");
    list.add("two");
    list.resize(200, 100);
    list.setItemIndex(1);
    // A grab has device pixels, so the logical positions below are multiplied by the device pixel
    // ratio. Converting to RGB32 gives both images the same pixel format for the comparison.
    const QImage shot = list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect r = list.visualRect(list.model()->index(1, 0));
    // The offset of 2 rows used below is (16 - 12) / 2 and holds only for this height.
    ASSERT_EQ(r.height(), 16);
    const int dpr = static_cast<int>(shot.devicePixelRatio());
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(shot.pixel((r.left() + 1 + x) * dpr, (r.top() + 2 + y) * dpr),
                      list.checkMark()->pixel(x, y))
                << x << "," << y;
}

TEST(PickListLayout, LinesAreTheItemHeightTallInDrawnStyles) {
    TPickList list;
    list.add("one");
    list.resize(200, 100);
    list.show();
    const QModelIndex first = list.model()->index(0, 0);
    EXPECT_EQ(list.visualRect(first).height(), 16);
    list.setItemHeight(20);
    // The delegate announces a new size hint by signal, and the view answers it with a queued
    // layout. The old height would still be reported until pending events have run.
    QCoreApplication::processEvents();
    EXPECT_EQ(list.visualRect(first).height(), 20);
    list.setSelectedStyle(TPickList::psStandard);
    QCoreApplication::processEvents();
    EXPECT_EQ(list.visualRect(first).height(), QFontMetrics(list.font()).height());
}

class PickListSelection : public ::testing::Test {
protected:
    void SetUp() override {
        list.setSelectedStyle(TPickList::psBoldText);
        for (const char* line : {"a", "b", "c", "d"})
            list.add(line);
        // Four lines of 16 pixels take up 64, which leaves blank space below them for the
        // double-click test.
        list.resize(200, 200);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        list.setFocus();
    }

    QPoint centreOf(int row) { return list.visualRect(list.model()->index(row, 0)).center(); }
    void click(int row, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::mouseClick(list.viewport(), button, mods, centreOf(row));
    }

    // The list must be declared before the spies: members are constructed in this order, and each
    // spy connects to the list as it is built.
    TPickList list;
    QSignalSpy clicks{&list, &TPickList::OnClick};
    QSignalSpy changes{&list, &TPickList::OnChange};
};

TEST_F(PickListSelection, ClickRaisesOnClickAndOnChangeOnlyForAnotherLine) {
    click(1);
    EXPECT_EQ(list.itemIndex(), 1);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(changes.count(), 1);

    // OnClick is raised for each user selection, but OnChange only when the index differs from the
    // one last reported. That value starts at -1, so the first click above counted as a change.
    click(1);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(changes.count(), 1);

    click(3);
    EXPECT_EQ(list.itemIndex(), 3);
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(PickListSelection, OnChangeFollowsClickInOrder) {
    std::vector<std::string> order;
    QObject::connect(&list, &TPickList::OnClick, [&] { order.push_back("click"); });
    QObject::connect(&list, &TPickList::OnChange, [&] { order.push_back("change"); });
    click(2);
    EXPECT_EQ(order, (std::vector<std::string>{"click", "change"}));
}

// Running counts of OnClick: 1 after the mouse click, 2 after Down, 3 after End, still 3 after the
// second Down because the index stays at 3, and 4 after Home. Each of those four moves reaches
// another line, so OnChange also ends at 4.
TEST_F(PickListSelection, KeysMoveTheSelection) {
    click(0);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.itemIndex(), 1);
    EXPECT_EQ(changes.count(), 2);
    QTest::keyClick(&list, Qt::Key_End);
    EXPECT_EQ(list.itemIndex(), 3);
    QTest::keyClick(&list, Qt::Key_Down); // already at the end: nothing to tell
    EXPECT_EQ(clicks.count(), 3);
    QTest::keyClick(&list, Qt::Key_Home);
    EXPECT_EQ(list.itemIndex(), 0);
    EXPECT_EQ(clicks.count(), 4);
    EXPECT_EQ(changes.count(), 4);
}

// setItemIndex works on the selection model directly and does not pass through the user-selection
// path. It also leaves the last reported index alone, so a later click is compared with the user's
// last choice and not with the line set by code.
TEST_F(PickListSelection, CodeSelectsSilently) {
    list.setItemIndex(2);
    EXPECT_EQ(list.itemIndex(), 2);
    list.setItemIndex(-1);
    EXPECT_EQ(list.itemIndex(), -1);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(changes.count(), 0);
}

// Clearing resets the model and with it the selection, but not the last reported index. Clicking
// row 2 again therefore raises OnClick without OnChange, although the row now holds "g" in place
// of "c".
TEST_F(PickListSelection, LastNotifiedIndexSurvivesARefill) {
    click(2);
    list.clear();
    EXPECT_EQ(list.itemIndex(), -1);
    for (const char* line : {"e", "f", "g"})
        list.add(line);
    click(2);
    EXPECT_EQ(list.itemIndex(), 2);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(PickListSelection, RightClickAndCtrlClickKeepTheSelection) {
    click(1);
    click(3, Qt::RightButton);
    EXPECT_EQ(list.itemIndex(), 1);
    // Qt would deselect an already selected line on Ctrl-click; the list's selectionCommand turns
    // that into a plain select.
    click(1, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(list.itemIndex(), 1);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(PickListSelection, DoubleClickRaisesOnDblClick) {
    QSignalSpy dbl(&list, &TPickList::OnDblClick);
    click(2);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(2));
    EXPECT_EQ(dbl.count(), 1);
    EXPECT_EQ(list.itemIndex(), 2);
    // Below the last line too: the owner decides what that means.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 190));
    EXPECT_EQ(dbl.count(), 2);
    EXPECT_EQ(list.itemIndex(), 2);
}

// Lines arrive out of order and each is placed by a binary search, which relies on the lines
// before it already being in order.
TEST(PickListSorting, SortedAddKeepsTheListCollation) {
    TPickList list;
    list.setSorted(true);
    for (const char* line : {"Doe, John\tAcme\t1", "Doe\t\t9", "doe\t\t12", "Baker\tZed\t4"})
        list.add(line);
    // Case is ignored, the tab sorts before the comma, the record number
    // compares as text.
    EXPECT_EQ(linesOf(list), (std::vector<std::string>{"Baker\tZed\t4", "doe\t\t12", "Doe\t\t9",
                                                       "Doe, John\tAcme\t1"}));
}

TEST(PickListSorting, UpdateGathersLinesAndSortsOnceWithOneReset) {
    TPickList list;
    list.setSorted(true);
    list.add("m");
    // The spies are attached after "m" went in, so its own row insertion is not counted.
    QSignalSpy inserts(list.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(list.model(), &QAbstractItemModel::modelReset);
    list.beginUpdate();
    for (const char* line : {"z", "B", "a"})
        list.add(line);
    // Gathered lines are stored at once and counted, though the view hears of them only at
    // endUpdate. The sort then covers "m" as well as the three new lines.
    EXPECT_EQ(list.count(), 4);
    list.endUpdate();
    EXPECT_EQ(linesOf(list), (std::vector<std::string>{"a", "B", "m", "z"}));
    EXPECT_EQ(inserts.count(), 0);
    EXPECT_EQ(resets.count(), 1);
}

TEST(PickListSorting, UnsortedListKeepsTheOrderAddedAndSortsWhenSwitchedOn) {
    TPickList list;
    list.add("b");
    list.add("A");
    EXPECT_EQ(linesOf(list), (std::vector<std::string>{"b", "A"}));
    list.setSorted(true);
    EXPECT_EQ(linesOf(list), (std::vector<std::string>{"A", "b"}));
}

TEST(PickListAccessibility, LinesReadAsTheirColumns) {
    TPickList list;
    list.add("Smith, John\tAcme Tools\t12");
    // \xE9 is é in Windows-1252. The empty middle column is skipped, so the line is read as "René,
    // 3" without a doubled comma.
    list.add("Ren\xE9\t\t3");
    list.show();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(iface, nullptr);
    QStringList names;
    for (int i = 0; i < iface->childCount(); ++i)
        names << iface->child(i)->text(QAccessible::Name);
    EXPECT_TRUE(names.contains(QStringLiteral("Smith, John, Acme Tools, 12")))
        << names.join("|").toStdString();
    EXPECT_TRUE(names.contains(QString::fromUtf8("René, 3"))) << names.join("|").toStdString();
}

} // namespace
