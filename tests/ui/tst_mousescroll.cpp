// Mouse-wheel routing: decoding, notches, the hit test, routing to a hooked
// window, and grid paging.

#include "testsupport.h"
#include "ui/modmousescroll.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QWheelEvent>
#include <QtTest>

using namespace Modmousescroll;

namespace {
struct Call {
    int keys, rotation, x, y;
    bool operator==(const Call& o) const { return keys == o.keys && rotation == o.rotation && x == o.x && y == o.y; }
};

// A window that records what the routing hands it.
class WheelDemo : public QWidget, public WheelTarget {
public:
    QList<Call> calls;
    bool unhookOnFirst = false;
    void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) override {
        calls.append({MouseKeys, Rotation, Xpos, Ypos});
        if (unhookOnFirst) UnhookWheel(this);
    }
};

// One wheel step as the window system delivers it to the window.
void sendWheel(QWidget* w, QPoint global, QPoint angle, Qt::MouseButtons buttons = {},
               Qt::KeyboardModifiers modifiers = {}) {
    QWheelEvent e(QPointF(w->mapFromGlobal(global)), QPointF(global), QPoint(), angle, buttons, modifiers,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}
}  // namespace

Q_DECLARE_METATYPE(Call)

namespace QTest {
template <>
char* toString(const Call& c) {
    return qstrdup(QByteArray("keys ") + QByteArray::number(c.keys) + " rotation " + QByteArray::number(c.rotation) +
                   " at " + QByteArray::number(c.x) + "," + QByteArray::number(c.y));
}
}  // namespace QTest

class TestMouseScroll : public QObject {
    Q_OBJECT
private slots:

    void mouseKeys_data() {
        QTest::addColumn<Qt::MouseButtons>("buttons");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("keys");
        QTest::newRow("nothing held") << Qt::MouseButtons() << Qt::KeyboardModifiers() << 0;
        QTest::newRow("left") << Qt::MouseButtons(Qt::LeftButton) << Qt::KeyboardModifiers() << 0x01;
        QTest::newRow("right") << Qt::MouseButtons(Qt::RightButton) << Qt::KeyboardModifiers() << 0x02;
        QTest::newRow("shift") << Qt::MouseButtons() << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0x04;
        QTest::newRow("ctrl") << Qt::MouseButtons() << Qt::KeyboardModifiers(Qt::ControlModifier) << 0x08;
        QTest::newRow("middle") << Qt::MouseButtons(Qt::MiddleButton) << Qt::KeyboardModifiers() << 0x10;
        QTest::newRow("back and forward") << (Qt::BackButton | Qt::ForwardButton) << Qt::KeyboardModifiers() << 0x60;
        QTest::newRow("alt is not a key bit") << Qt::MouseButtons() << Qt::KeyboardModifiers(Qt::AltModifier) << 0;
        QTest::newRow("left, shift and ctrl") << Qt::MouseButtons(Qt::LeftButton)
                                              << (Qt::ShiftModifier | Qt::ControlModifier) << 0x0D;
    }
    void mouseKeys() {
        QFETCH(Qt::MouseButtons, buttons);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, keys);
        QCOMPARE(MouseKeysOf(buttons, modifiers), keys);
    }

    void notches_data() {
        QTest::addColumn<QList<int>>("deltas");
        QTest::addColumn<QList<int>>("notches");  // returned after each delta
        QTest::newRow("one notch away") << QList<int>{120} << QList<int>{1};
        QTest::newRow("one notch towards") << QList<int>{-120} << QList<int>{-1};
        QTest::newRow("two in one event") << QList<int>{240} << QList<int>{2};
        QTest::newRow("eighths of a notch") << QList<int>{15, 15, 15, 15, 15, 15, 15, 15, 15}
                                            << QList<int>{0, 0, 0, 0, 0, 0, 0, 1, 0};
        QTest::newRow("remainder carried") << QList<int>{100, 100, 100} << QList<int>{0, 1, 1};
        QTest::newRow("turning back drops the part") << QList<int>{60, -60, -60} << QList<int>{0, 0, -1};
        QTest::newRow("towards, in parts") << QList<int>{-50, -50, -50, -50, -50} << QList<int>{0, 0, -1, 0, -1};
        QTest::newRow("nothing") << QList<int>{0, 0} << QList<int>{0, 0};
    }
    void notches() {
        QFETCH(QList<int>, deltas);
        QFETCH(QList<int>, notches);
        NotchCounter counter;
        QList<int> got;
        for (int d : deltas) got << counter.add(d);
        QCOMPARE(got, notches);
    }

    void hitTest_data() {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("inside");
        const QRect r(100, 50, 200, 80);  // edges 100..300, 50..130
        QTest::newRow("middle") << r << QPoint(200, 90) << true;
        QTest::newRow("top-left corner") << r << QPoint(100, 50) << true;
        QTest::newRow("right edge") << r << QPoint(300, 90) << true;
        QTest::newRow("bottom-right corner") << r << QPoint(300, 130) << true;
        QTest::newRow("left of it") << r << QPoint(99, 90) << false;
        QTest::newRow("right of it") << r << QPoint(301, 90) << false;
        QTest::newRow("above it") << r << QPoint(200, 49) << false;
        QTest::newRow("below it") << r << QPoint(200, 131) << false;
        const QRect left(-1280, -200, 1280, 1024);  // a screen left of and above the primary one
        QTest::newRow("negative point") << left << QPoint(-640, -100) << true;
        QTest::newRow("negative corner") << left << QPoint(-1280, -200) << true;
        QTest::newRow("past the negative edge") << left << QPoint(-1281, 0) << false;
    }
    void hitTest() {
        QFETCH(QRect, rect);
        QFETCH(QPoint, point);
        QFETCH(bool, inside);
        QCOMPARE(PointInRect(rect, point.x(), point.y()), inside);
    }

    // Events reach a real hooked window; `at` is relative to its frame's top-left.
    void routing_data() {
        QTest::addColumn<QPoint>("windowAt");
        QTest::addColumn<int>("hooks");  // times HookWheel is called; 0 = hooked and unhooked
        QTest::addColumn<QList<int>>("deltas");
        QTest::addColumn<QPoint>("at");  // from the frame's top-left; from its bottom-right when negative
        QTest::addColumn<Qt::MouseButtons>("buttons");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QList<int>>("rotations");  // of the calls made, in order

        const QPoint home(200, 150);
        const Qt::MouseButtons noButtons;
        const Qt::KeyboardModifiers noKeys;
        QTest::newRow("notch up") << home << 1 << QList<int>{120} << QPoint(10, 10) << noButtons << noKeys
                                  << QList<int>{120};
        QTest::newRow("notch down") << home << 1 << QList<int>{-120} << QPoint(10, 10) << noButtons << noKeys
                                    << QList<int>{-120};
        QTest::newRow("touchpad parts") << home << 1 << QList<int>{40, 40, 40, 40} << QPoint(10, 10) << noButtons
                                        << noKeys << QList<int>{120};
        QTest::newRow("two notches at once") << home << 1 << QList<int>{-240} << QPoint(10, 10) << noButtons << noKeys
                                             << QList<int>{-120, -120};
        QTest::newRow("keys held") << home << 1 << QList<int>{120} << QPoint(10, 10) << Qt::MouseButtons(Qt::LeftButton)
                                   << (Qt::ShiftModifier | Qt::ControlModifier) << QList<int>{120};
        QTest::newRow("bottom-right edge") << home << 1 << QList<int>{120} << QPoint(-1, -1) << noButtons << noKeys
                                           << QList<int>{120};
        QTest::newRow("just below the corner") << home << 1 << QList<int>{120} << QPoint(-1, 0) << noButtons << noKeys
                                      << QList<int>{};
        QTest::newRow("hooked twice") << home << 2 << QList<int>{120} << QPoint(10, 10) << noButtons << noKeys
                                      << QList<int>{120};
        QTest::newRow("unhooked") << home << 0 << QList<int>{120} << QPoint(10, 10) << noButtons << noKeys
                                  << QList<int>{};
        QTest::newRow("screen left of and above the primary")
            << QPoint(-900, -400) << 1 << QList<int>{-120} << QPoint(50, 60) << noButtons << noKeys << QList<int>{-120};
    }
    void routing() {
        QFETCH(QPoint, windowAt);
        QFETCH(int, hooks);
        QFETCH(QList<int>, deltas);
        QFETCH(QPoint, at);
        QFETCH(Qt::MouseButtons, buttons);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QList<int>, rotations);

        WheelDemo w;
        w.setGeometry(QRect(windowAt, QSize(400, 300)));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (hooks == 0) {
            QVERIFY(HookWheel(&w));
            UnhookWheel(&w);
        }
        for (int i = 0; i < hooks; ++i) QVERIFY(HookWheel(&w));

        const QRect frame = w.frameGeometry();
        if (windowAt.x() < 0) QVERIFY(frame.x() < 0 && frame.y() < 0);
        // Edges as the window system gives them: right = left + width, bottom = top + height.
        const QPoint corner(frame.x() + frame.width(), frame.y() + frame.height());
        const QPoint global = at.x() >= 0 ? frame.topLeft() + at : corner + at + QPoint(1, 1);
        for (int d : deltas) sendWheel(&w, global, QPoint(0, d), buttons, modifiers);

        QList<Call> expected;
        for (int r : rotations) expected.append({MouseKeysOf(buttons, modifiers), r, global.x(), global.y()});
        QCOMPARE(w.calls, expected);
        UnhookWheel(&w);
    }

    void sidewaysAndUnsuitableWindows() {
        WheelDemo w;
        w.resize(400, 300);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(HookWheel(&w));
        sendWheel(&w, w.frameGeometry().center(), QPoint(120, 0));  // a sideways wheel
        QVERIFY(w.calls.isEmpty());

        QWidget plain;  // no MouseWheel to call
        QVERIFY(!HookWheel(&plain));
        QVERIFY(!HookWheel(nullptr));
        UnhookWheel(&plain);
        UnhookWheel(nullptr);
    }

    // MouseWheel may end the routing or close the window in the middle of an event.
    void targetGoesAway() {
        WheelDemo w;
        w.resize(400, 300);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(HookWheel(&w));
        w.unhookOnFirst = true;
        sendWheel(&w, w.frameGeometry().center(), QPoint(0, 360));
        QCOMPARE(w.calls.size(), 1);

        // Closes as the program's windows unload: hidden now, destroyed later.
        class Closing : public QWidget, public WheelTarget {
        public:
            int* calls = nullptr;
            void MouseWheel(int, int, int, int) override {
                ++*calls;
                hide();
                deleteLater();
            }
        };
        int calls = 0;
        auto* closing = new Closing;
        closing->calls = &calls;
        closing->resize(400, 300);
        closing->show();
        QVERIFY(QTest::qWaitForWindowExposed(closing));
        QVERIFY(HookWheel(closing));
        QPointer<QWidget> alive(closing);
        sendWheel(closing, closing->frameGeometry().center(), QPoint(0, -360));
        QCOMPARE(calls, 1);
        QTRY_VERIFY(alive.isNull());
    }

    void gridPaging_data() {
        QTest::addColumn<int>("rows");      // the fixed row included
        QTest::addColumn<int>("capacity");  // rows the grid's height holds, the fixed one included
        QTest::addColumn<int>("topRow");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<int>("newTop");
        QTest::newRow("down near the end") << 20 << 10 << 15 << -120 << 19;
        QTest::newRow("up near the start") << 20 << 10 << 5 << 120 << 1;
        QTest::newRow("down one page") << 20 << 10 << 1 << -120 << 9;
        QTest::newRow("up one page") << 20 << 10 << 12 << 120 << 5;
        QTest::newRow("up at the top") << 20 << 10 << 1 << 120 << 1;
        QTest::newRow("all rows fit") << 5 << 10 << 1 << -120 << 1;
        QTest::newRow("exactly full") << 10 << 10 << 1 << -120 << 9;
        QTest::newRow("no row height") << 20 << 0 << 3 << -120 << 3;
    }
    void gridPaging() {
        QFETCH(int, rows);
        QFETCH(int, capacity);
        QFETCH(int, topRow);
        QFETCH(int, rotation);
        QFETCH(int, newTop);
        const int rowHeight = 24;
        // Shown: the scrollable rows from topRow that fit below the fixed row.
        auto visible = [&](int r) { return r >= topRow && r < topRow + capacity - 1 && r < rows; };
        const int h = capacity == 0 ? 0 : rowHeight;
        QCOMPARE(GridTopRowAfterWheel(capacity * rowHeight + 4, h, rows, topRow, rotation, visible), newTop);
    }

    // A real grid is paged by one screenful per notch and stops at its ends.
    void gridPagedByWheel() {
        const int rowHeight = 24;
        QTableWidget grid(40, 3);
        grid.setObjectName(QStringLiteral("msgReview"));
        grid.setFrameShape(QFrame::NoFrame);
        grid.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        grid.verticalHeader()->setDefaultSectionSize(rowHeight);
        grid.horizontalHeader()->setFixedHeight(rowHeight);
        grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid.resize(300, 10 * rowHeight);  // the header and nine rows
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(grid.rowAt(0), 0);

        ScrollGridByWheel(&grid, 0, -120, 0, 0);
        QCOMPARE(grid.rowAt(0), 8);  // the last row shown becomes the top one
        ScrollGridByWheel(&grid, 0, -120, 0, 0);
        QCOMPARE(grid.rowAt(0), 16);
        ScrollGridByWheel(&grid, 0, 120, 0, 0);
        QCOMPARE(grid.rowAt(0), 8);
        for (int i = 0; i < 10; ++i) ScrollGridByWheel(&grid, 0, -120, 0, 0);
        QCOMPARE(grid.rowAt(0), grid.verticalScrollBar()->maximum());
        QVERIFY(grid.rowAt(grid.viewport()->height() - 1) == 39);
        for (int i = 0; i < 10; ++i) ScrollGridByWheel(&grid, 0, 120, 0, 0);
        QCOMPARE(grid.rowAt(0), 0);

        grid.setRowCount(5);  // fits: the wheel leaves it alone
        ScrollGridByWheel(&grid, 0, -120, 0, 0);
        QCOMPARE(grid.rowAt(0), 0);
        grid.setRowCount(0);
        ScrollGridByWheel(&grid, 0, -120, 0, 0);
        ScrollGridByWheel(nullptr, 0, -120, 0, 0);
    }
};

QTEST_MAIN(TestMouseScroll)
#include "tst_mousescroll.moc"
