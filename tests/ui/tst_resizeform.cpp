// Proportional relayout: the arithmetic, the controls kept by name, and which
// widgets count as controls of a window.

#include "testsupport.h"
#include "ui/modresizeform.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

using Modresizeform::ResizeForm;

namespace {
const QSize kDesign(800, 600);

// A small window of the kind the program builds: controls at absolute places,
// a frame holding a label.
struct DemoWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QFrame* fraQuestion = nullptr;

    DemoWindow() {
        window->setObjectName(QStringLiteral("frmDemo"));
        window->resize(kDesign);
        fraQuestion = new QFrame(window.get());
        fraQuestion->setObjectName(QStringLiteral("fraQuestion"));
        fraQuestion->setGeometry(320, 100, 400, 300);
    }

    QWidget* add(const QString& kind, const QString& name, const QString& parent, const QRect& r) {
        QWidget* p = parent.isEmpty() ? window.get() : window->findChild<QWidget*>(parent);
        QWidget* w = nullptr;
        if (kind == QLatin1String("button")) w = new QPushButton(QStringLiteral("Next"), p);
        else if (kind == QLatin1String("label")) w = new QLabel(QStringLiteral("text"), p);
        else if (kind == QLatin1String("combo")) w = new QComboBox(p);
        else if (kind == QLatin1String("list")) w = new QListWidget(p);
        else if (kind == QLatin1String("text")) w = new QTextEdit(p);
        else w = new QFrame(p);
        w->setObjectName(name);
        w->setGeometry(r);
        return w;
    }
};
}  // namespace

class TestResizeForm : public QObject {
    Q_OBJECT
private slots:

    // The window is recorded at its design size, then re-laid at `inner`.
    void arithmetic_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("design");
        QTest::addColumn<QSize>("inner");
        QTest::addColumn<QRect>("expected");  // height -1: the control's own height

        const QString none;
        const QString frame = QStringLiteral("fraQuestion");
        const QRect btn(100, 50, 200, 40);
        const QRect odd(7, 13, 33, 21);
        const QSize big(1200, 900);
        QTest::newRow("150 %") << "button" << "cmdNext" << none << btn << big << QRect(150, 75, 300, 60);
        QTest::newRow("150 %, inside a frame") << "label" << "lblQuestion" << frame << QRect(10, 10, 380, 40) << big
                                               << QRect(15, 15, 570, 60);
        QTest::newRow("133 % truncates") << "label" << "lblOdd" << none << odd << QSize(1064, 798) << QRect(9, 17, 43, 27);
        QTest::newRow("growth under 1 %") << "button" << "cmdNext" << none << btn << QSize(807, 605) << btn;
        QTest::newRow("growth under 1 %, odd values") << "label" << "lblOdd" << none << odd << QSize(807, 605) << odd;
        QTest::newRow("50 %") << "button" << "cmdNext" << none << btn << QSize(400, 300) << QRect(50, 25, 100, 20);
        QTest::newRow("wider only") << "button" << "cmdNext" << none << btn << QSize(1200, 600) << QRect(150, 50, 300, 40);
        QTest::newRow("combo box keeps its height") << "combo" << "cboList" << none << QRect(10, 10, 300, 24) << big
                                                    << QRect(15, 15, 450, -1);
        QTest::newRow("list box") << "list" << "lstAnswers" << none << QRect(10, 300, 300, 200) << big
                                  << QRect(15, 450, 450, 300);
        for (const char* name : {"rtfScale", "RichTextBox1", "rtfPass", "rtfFail"})
            QTest::newRow(name) << "text" << name << none << QRect(40, 420, 240, 100) << big << QRect(40, 630, 240, 150);
        for (const char* name : {"frarevtooltip", "lblrevtooltip", "PicDragType1", "piccorans"})
            QTest::newRow(name) << "frame" << name << none << QRect(500, 20, 200, 30) << big << QRect(750, 30, 200, 30);
        for (const char* name : {"lblsetans", "lblrevcorans"})
            QTest::newRow(name) << "label" << name << frame << QRect(60, 200, 80, 20) << big << QRect(60, 200, 80, 20);
        QTest::newRow("names are case-sensitive") << "label" << "LblSetAns" << none << QRect(60, 200, 80, 20) << big
                                                  << QRect(90, 300, 120, 30);
        QTest::newRow("parked left, 100 %") << "label" << "picParked" << none << QRect(-100, 560, 50, 20) << kDesign
                                            << QRect(-100, 560, 50, 20);
        QTest::newRow("parked left, 150 %") << "label" << "picParked" << none << QRect(-100, 560, 50, 20) << big
                                            << QRect((5000 - 100) * 3 / 2 - 5000, 840, 75, 30);
        QTest::newRow("zero width") << "button" << "cmdNext" << none << btn << QSize(0, 900) << btn;
        QTest::newRow("zero height") << "button" << "cmdNext" << none << btn << QSize(1200, 0) << btn;
    }
    void arithmetic() {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, design);
        QFETCH(QSize, inner);
        QFETCH(QRect, expected);

        DemoWindow demo;
        QWidget* control = demo.add(kind, name, parent, design);
        const int ownHeight = control->height();
        ResizeForm(demo.window.get());
        QCOMPARE(control->geometry(), QRect(design.topLeft(), QSize(design.width(), ownHeight)));  // first call records only
        const QRect frameBefore = demo.fraQuestion->geometry();

        demo.window->resize(inner);
        ResizeForm(demo.window.get());
        if (expected.height() == -1) expected.setHeight(ownHeight);
        QCOMPARE(control->geometry(), expected);
        if (inner.width() <= 0 || inner.height() <= 0) QCOMPARE(demo.fraQuestion->geometry(), frameBefore);

        // Back at the design size every control is where it was designed (a parked
        // control brought on screen by the relayout takes its stored place instead).
        if (expected.x() < 0 || design.x() >= 0) {
            demo.window->resize(kDesign);
            ResizeForm(demo.window.get());
            QCOMPARE(control->geometry(), QRect(design.topLeft(), QSize(design.width(), ownHeight)));
        }
    }

    // A relayout at a zero size keeps the last placement; one before any record records nothing.
    void zeroSize() {
        DemoWindow demo;
        QWidget* button = demo.add(QStringLiteral("button"), QStringLiteral("cmdNext"), {}, QRect(100, 50, 200, 40));
        ResizeForm(demo.window.get());
        demo.window->resize(1200, 900);
        ResizeForm(demo.window.get());
        demo.window->resize(0, 0);
        ResizeForm(demo.window.get());
        QCOMPARE(button->geometry(), QRect(150, 75, 300, 60));

        DemoWindow fresh;
        QWidget* other = fresh.add(QStringLiteral("button"), QStringLiteral("cmdNext"), {}, QRect(100, 50, 200, 40));
        fresh.window->resize(0, 0);
        ResizeForm(fresh.window.get());
        fresh.window->resize(400, 300);
        ResizeForm(fresh.window.get());  // the first real size becomes the reference
        QCOMPARE(other->geometry(), QRect(100, 50, 200, 40));
        fresh.window->resize(800, 600);
        ResizeForm(fresh.window.get());
        QCOMPARE(other->geometry(), QRect(200, 100, 400, 80));
    }

    // Controls made after the first relayout are the window's to place; recorded ones move.
    void laterControlsStayPut() {
        DemoWindow demo;
        QWidget* templ = demo.add(QStringLiteral("label"), QStringLiteral("lblQuestion"), QStringLiteral("fraQuestion"),
                                  QRect(10, 10, 380, 40));
        QListWidget* list = static_cast<QListWidget*>(
            demo.add(QStringLiteral("list"), QStringLiteral("lstAnswers"), {}, QRect(10, 300, 300, 200)));
        const int pointSize = list->font().pointSize();
        ResizeForm(demo.window.get());
        QCOMPARE(list->font().family(), QStringLiteral("Courier New"));
        QVERIFY(list->font().bold());
        QCOMPARE(list->font().pointSize(), pointSize);

        QWidget* element = demo.add(QStringLiteral("label"), QStringLiteral("lblQuestion"), QStringLiteral("fraQuestion"),
                                    QRect(10, 60, 380, 40));
        QListWidget* laterList = static_cast<QListWidget*>(
            demo.add(QStringLiteral("list"), QStringLiteral("lstLater"), {}, QRect(400, 450, 100, 100)));
        const QFont laterFont = laterList->font();
        demo.window->resize(1200, 900);
        ResizeForm(demo.window.get());
        QCOMPARE(templ->geometry(), QRect(15, 15, 570, 60));
        QCOMPARE(element->geometry(), QRect(10, 60, 380, 40));
        QCOMPARE(laterList->geometry(), QRect(400, 450, 100, 100));
        QCOMPARE(laterList->font(), laterFont);
        // Qt's own parts of a list box are not controls: the list still lays out its viewport.
        QVERIFY(list->rect().contains(list->viewport()->geometry()));
    }

    // A relayout raised while another runs changes nothing.
    void nestedCallDoesNothing() {
        DemoWindow other;
        QWidget* otherButton = other.add(QStringLiteral("button"), QStringLiteral("cmdNext"), {}, QRect(100, 50, 200, 40));
        ResizeForm(other.window.get());
        other.window->resize(1200, 900);

        // A control whose resize handling asks for the other window's relayout.
        class Nesting : public QFrame {
        public:
            QWidget* target = nullptr;
            int calls = 0;
            using QFrame::QFrame;

        protected:
            void resizeEvent(QResizeEvent* e) override {
                QFrame::resizeEvent(e);
                if (!target) return;
                ++calls;
                ResizeForm(target);
            }
        };
        DemoWindow demo;
        auto* nesting = new Nesting(demo.window.get());
        nesting->setObjectName(QStringLiteral("fraNesting"));
        nesting->setGeometry(10, 10, 100, 100);
        demo.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(demo.window.get()));
        ResizeForm(demo.window.get());
        nesting->target = other.window.get();
        nesting->calls = 0;
        demo.window->resize(1600, 1200);
        QTRY_COMPARE(demo.window->size(), QSize(1600, 1200));
        ResizeForm(demo.window.get());
        QCOMPARE(nesting->geometry(), QRect(20, 20, 200, 200));
        QVERIFY(nesting->calls > 0);
        QCOMPARE(otherButton->geometry(), QRect(100, 50, 200, 40));
        ResizeForm(other.window.get());
        QCOMPARE(otherButton->geometry(), QRect(150, 75, 300, 60));
    }

    // A main window is measured by its central widget (the menu bar is not part of it),
    // and the relayout runs from its own resize handling.
    void mainWindowOnResize() {
        class MainDemo : public QMainWindow {
        public:
            MainDemo() {
                setObjectName(QStringLiteral("frmMainDemo"));
                menuBar()->addMenu(QStringLiteral("&File"));
                auto* central = new QWidget(this);
                setCentralWidget(central);
                cmdNext = new QPushButton(QStringLiteral("&Next"), central);
                cmdNext->setObjectName(QStringLiteral("cmdNext"));
                cmdNext->setGeometry(400, 300, 100, 30);
                fraLaid = new QFrame(central);
                fraLaid->setObjectName(QStringLiteral("fraLaid"));
                fraLaid->setGeometry(10, 10, 200, 100);
                auto* layout = new QVBoxLayout(fraLaid);
                cmdLaid = new QPushButton(QStringLiteral("Laid"), fraLaid);
                cmdLaid->setObjectName(QStringLiteral("cmdLaid"));
                layout->addWidget(cmdLaid);
            }
            QPushButton* cmdNext = nullptr;
            QFrame* fraLaid = nullptr;
            QPushButton* cmdLaid = nullptr;

        protected:
            void resizeEvent(QResizeEvent* e) override {
                QMainWindow::resizeEvent(e);
                ResizeForm(this);
            }
        };

        MainDemo w;
        w.resize(1000, 700);
        ResizeForm(&w);  // at load, before the window is shown
        const QSize design = w.centralWidget()->size();
        QVERIFY(design.height() < 700);
        QCOMPARE(w.cmdNext->geometry(), QRect(400, 300, 100, 30));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int menu = 700 - design.height();
        w.resize(2000, 2 * design.height() + menu);
        QTRY_COMPARE(w.centralWidget()->size(), QSize(2000, 2 * design.height()));
        QCOMPARE(w.cmdNext->geometry(), QRect(800, 600, 200, 60));
        QCOMPARE(w.fraLaid->geometry(), QRect(20, 20, 400, 200));
        // The button inside a layout is the layout's to place.
        QTRY_COMPARE(w.cmdLaid->width(), w.fraLaid->layout()->contentsRect().width());
        QVERIFY(w.fraLaid->rect().contains(w.cmdLaid->geometry()));
    }

    // A destroyed window's record goes with it: a new window, even at the same
    // address, records its own design size.
    void destroyedWindowForgotten() {
        for (int i = 0; i < 10; ++i) {
            auto first = std::make_unique<DemoWindow>();
            first->add(QStringLiteral("button"), QStringLiteral("cmdNext"), {}, QRect(100, 50, 200, 40));
            ResizeForm(first->window.get());
            first.reset();

            DemoWindow second;
            second.window->resize(400, 300);
            QWidget* button = second.add(QStringLiteral("button"), QStringLiteral("cmdNext"), {}, QRect(30, 20, 60, 20));
            ResizeForm(second.window.get());
            QCOMPARE(button->geometry(), QRect(30, 20, 60, 20));
            second.window->resize(800, 600);
            ResizeForm(second.window.get());
            QCOMPARE(button->geometry(), QRect(60, 40, 120, 40));
        }
    }
};

QTEST_MAIN(TestResizeForm)
#include "tst_resizeform.moc"
