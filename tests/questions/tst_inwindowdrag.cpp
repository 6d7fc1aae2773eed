// The one in-window drag, driven by real mouse events: the copy follows the pointer,
// targets hear the pointer enter and leave, a release drops, and a cancelled drag
// drops nothing, not even on its late release.

#include "questions/interactive/inwindowdrag.h"

#include <QLabel>
#include <QtTest>

// Each test drives one InWindowDrag over two source tiles and two target slots in a plain window.
class TestInWindowDrag : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> window;
    // Created fresh for each test in init. The labels are children of window, so resetting window
    // in cleanup deletes them too.
    QLabel* tileA = nullptr;
    QLabel* tileB = nullptr;
    QLabel* slot1 = nullptr;
    QLabel* slot2 = nullptr;
    InWindowDrag* drag = nullptr;
    // Every callback appends one line here, and tests compare the whole list, so the order of
    // enter, leave and drop is checked along with the lines.
    QStringList log;

    // The object name equals the text, so findChild by name in the data-driven test and the names
    // the callbacks print both match the data tables.
    QLabel* label(const QString& name, QRect r) {
        auto* l = new QLabel(name, window.get());
        l->setObjectName(name);
        l->setGeometry(r);
        return l;
    }
    // In the widget's own coordinates, which is what QTest mouse functions expect for the widget
    // passed.
    static QPoint centre(QWidget* w) { return w->rect().center(); }
    // A move of the held pointer, sent where the pointer now is.
    void moveTo(QWidget* over) { QTest::mouseMove(over, centre(over)); }

private slots:
    // Each test gets a new window and drag, so no drag state carries over. log is cleared before
    // the callbacks are set, and the window is shown and exposed before any mouse event.
    void init() {
        window = std::make_unique<QWidget>();
        window->resize(400, 300);
        tileA = label("tileA", {10, 10, 60, 20});
        tileB = label("tileB", {10, 40, 60, 20});
        slot1 = label("slot1", {200, 10, 80, 20});
        slot2 = label("slot2", {200, 60, 80, 20});
        drag = new InWindowDrag(window.get(), window.get());
        for (QLabel* t : {tileA, tileB}) drag->addSource(t);
        for (QLabel* s : {slot1, slot2}) drag->addTarget(s);
        log.clear();
        drag->hover = [this](QLabel* s, QWidget* t, bool over) {
            log << QStringLiteral("%1 %2 %3").arg(over ? "enter" : "leave", s->objectName(), t->objectName());
        };
        drag->drop = [this](QLabel* s, QWidget* t) { log << QStringLiteral("drop %1 %2").arg(s->objectName(), t->objectName()); };
        drag->dropElsewhere = [this](QLabel* s, QPoint) { log << QStringLiteral("elsewhere %1").arg(s->objectName()); };
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() { window.reset(); }

    void dropsWhereReleased_data() {
        QTest::addColumn<QStringList>("path");  // targets the held pointer moves over, in order
        QTest::addColumn<QString>("releaseOver");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("straight onto a slot") << QStringList{"slot1"} << "slot1"
                                              << QStringList{"enter tileA slot1", "leave tileA slot1", "drop tileA slot1"};
        QTest::newRow("over one slot, dropped on the other")
            << QStringList{"slot1", "slot2"} << "slot2"
            << QStringList{"enter tileA slot1", "leave tileA slot1", "enter tileA slot2", "leave tileA slot2",
                           "drop tileA slot2"};
        QTest::newRow("released over no slot") << QStringList{"slot1", "tileB"} << "tileB"
                                               << QStringList{"enter tileA slot1", "leave tileA slot1", "elsewhere tileA"};
        // slot2 refuses the tile in this row only. The pointer over it reports no enter or leave,
        // and the release counts as elsewhere.
        QTest::newRow("a slot that refuses the tile") << QStringList{"slot2"} << "slot2" << QStringList{"elsewhere tileA"};
    }
    void dropsWhereReleased() {
        QFETCH(QStringList, path);
        QFETCH(QString, releaseOver);
        QFETCH(QStringList, expected);
        // Set per row from the data tag, so only the refusing row says no, and only for slot2.
        drag->canDrop = [this](QLabel*, QWidget* t) { return QTest::currentDataTag() != QByteArray("a slot that refuses the tile") || t != slot2; };
        QTest::mousePress(tileA, Qt::LeftButton, {}, centre(tileA));
        // A press on a source alone starts the drag and shows the copy; no move is needed first.
        QVERIFY(drag->active());
        QVERIFY(drag->floatingCopy() && drag->floatingCopy()->isVisible());
        for (const QString& name : std::as_const(path)) {
            QWidget* over = window->findChild<QWidget*>(name);
            moveTo(over);
            // The copy follows the pointer and never leaves the window.
            QVERIFY(window->rect().contains(drag->floatingCopy()->geometry()));
            // moveTo aims at the target's centre, so the copy's centre lands on it.
            QCOMPARE(drag->floatingCopy()->geometry().center(), over->geometry().center());
        }
        QWidget* at = window->findChild<QWidget*>(releaseOver);
        QTest::mouseRelease(at, Qt::LeftButton, {}, centre(at));
        // The release ends the drag whatever it dropped on.
        QVERIFY(!drag->active());
        QCOMPARE(log, expected);
    }

    // The time-out ends a drag under way: the slot hears the pointer leave, nothing
    // drops, and the release that follows changes nothing.
    void cancelledDragDropsNothing() {
        QTest::mousePress(tileB, Qt::LeftButton, {}, centre(tileB));
        moveTo(slot1);
        // A static call with no instance, yet it ends this drag.
        InWindowDrag::cancelAll();
        QVERIFY(!drag->active());
        QTest::mouseRelease(slot1, Qt::LeftButton, {}, centre(slot1));
        // Only the enter and its leave are logged: the release over slot1 produced neither a drop
        // nor an elsewhere.
        QCOMPARE(log, (QStringList{"enter tileB slot1", "leave tileB slot1"}));
        // Runs deletions queued by deleteLater, so the look-up below sees whether a child named
        // dragCopy is really gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window->findChild<QWidget*>(QStringLiteral("dragCopy")));
        // The next drag works as ever.
        QTest::mousePress(tileA, Qt::LeftButton, {}, centre(tileA));
        moveTo(slot2);
        QTest::mouseRelease(slot2, Qt::LeftButton, {}, centre(slot2));
        QCOMPARE(log.last(), QStringLiteral("drop tileA slot2"));
    }

    // Moves over a target are reported where they happen (entering included), moves
    // over no target and the release are not.
    void movesOverATargetAreReported() {
        QList<QPair<QString, QPoint>> moves;
        // Records the target's name and the point in the target's own coordinates.
        drag->moved = [&](QLabel*, QWidget* t, QPoint p) { moves.append({t->objectName(), p}); };
        QTest::mousePress(tileA, Qt::LeftButton, {}, centre(tileA));
        QTest::mouseMove(slot1, QPoint(5, 4));
        QTest::mouseMove(slot1, QPoint(30, 10));
        QTest::mouseMove(tileB, centre(tileB));
        QTest::mouseMove(slot2, QPoint(2, 3));
        QTest::mouseRelease(slot2, Qt::LeftButton, {}, QPoint(7, 3));
        const QList<QPair<QString, QPoint>> expected{{"slot1", {5, 4}}, {"slot1", {30, 10}}, {"slot2", {2, 3}}};
        // The move over tileB and the release on slot2 are absent, while the first move onto slot1
        // is present.
        QCOMPARE(moves, expected);
        // The callback holds the local list by reference, so it is cleared before the list goes
        // out of scope.
        drag->moved = {};
    }

    void onlyTheLeftButtonOfASource() {
        // Right button on a source, left on a target, left on a removed source: none starts a
        // drag, and the empty log shows that no callback ran.
        QTest::mousePress(tileA, Qt::RightButton, {}, centre(tileA));
        QVERIFY(!drag->active());
        QTest::mouseRelease(tileA, Qt::RightButton, {}, centre(tileA));
        QTest::mousePress(slot1, Qt::LeftButton, {}, centre(slot1));
        QVERIFY(!drag->active());
        QTest::mouseRelease(slot1, Qt::LeftButton, {}, centre(slot1));
        drag->removeSource(tileB);
        QTest::mousePress(tileB, Qt::LeftButton, {}, centre(tileB));
        QVERIFY(!drag->active());
        QTest::mouseRelease(tileB, Qt::LeftButton, {}, centre(tileB));
        QVERIFY(log.isEmpty());
    }
};

QTEST_MAIN(TestInWindowDrag)
#include "tst_inwindowdrag.moc"
