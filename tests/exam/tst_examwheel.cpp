// The wheel over every kind's panel in one exam window built with all its panels,
// on the sample bank: wherever the pointer stands on a panel that scrolls, a turn
// moves that panel's scroll bar, whatever the hidden panels of the other kinds hold.

#include "allkindsexam.h"
#include "db/database.h"
#include "exam/examstart.h"
#include "exam/frmexam.h"
#include "platform/folders.h"
#include "platform/windows.h"
#include "setup/questionset.h"
#include "startup/module1.h"
#include "examwindow.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QFile>
#include <QFrame>
#include <QScrollBar>
#include <QtTest>

using TestSupport::MessageRecorder;
using TestSupport::openExamWindow;
using TestSupport::TempEnvironment;

namespace {


void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

bool within(const QWidget* w, const QWidget* ancestor) {
    for (; w; w = w->parentWidget())
        if (w == ancestor) return true;
    return false;
}

}  // namespace

class TestExamWheel : public QObject {
    Q_OBJECT
    std::unique_ptr<TempEnvironment> env;
    QHash<QString, int> indexOfKind;  // QuestIds."Index" of each kind's question

private slots:
    void init() {
        env = std::make_unique<TempEnvironment>();
        QVERIFY(AllKindsExam::build(*env, &indexOfKind));
    }

    void cleanup() {
        ExamStart::UnloadExamWindows();
        flush();
        Module1::gblnExamMode = false;
        env.reset();
    }

    void wheelOverEveryPanel_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("maximised");
        for (const QString& kind : AllKindsExam::kinds()) {
            QTest::addRow("%s", qPrintable(kind)) << kind << false;
            QTest::addRow("%s maximised", qPrintable(kind)) << kind << true;
        }
    }
    void wheelOverEveryPanel() {
        QFETCH(QString, kind);
        QFETCH(bool, maximised);
        MessageRecorder messages;
        frmExam* w = openExamWindow();
        QVERIFY(w);
        if (maximised) w->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(w));

        // The question of this kind, shown as the review list shows it.
        const int index = indexOfKind.value(kind);
        w->mintCurQuesInd = index;
        w->UnloadTypeControls(w->strQuestType);
        w->DispQuestNOpts(Db::scalar(QStringLiteral("SELECT QId FROM QuestIds WHERE \"Index\" = ?"), {index}).toInt());
        QCoreApplication::processEvents();
        QCOMPARE(w->strQuestType, kind);
        const QuestionPanel* panel = w->shownPanel();

        // The shown frames that scroll, each with its bar, given room to move.
        QList<QPair<QFrame*, QScrollBar*>> scrolling;
        for (QFrame* f : w->centralWidget()->findChildren<QFrame*>()) {
            QScrollBar* bar = panel ? panel->wheelBar(f) : nullptr;
            if (!bar || !f->isVisibleTo(w)) continue;
            bar->setRange(0, 100000);
            bar->show();
            scrolling << qMakePair(f, bar);
        }
        const QStringList scrollsByWheel{"S", "M", "SIM", "DT2", "TL", "SML"};
        QCOMPARE(!scrolling.isEmpty(), scrollsByWheel.contains(kind));

        QStringList faults;
        const QList<QScrollBar*> bars = w->findChildren<QScrollBar*>();
        const QString caption = w->windowTitle();
        for (const auto& [frame, bar] : std::as_const(scrolling)) {
            // A grid of points over the frame; each point whose top-most control lies in
            // the frame (and is no box that takes the focus instead) scrolls it.
            int tried = 0;
            for (int gx = 1; gx < 8; ++gx) {
                for (int gy = 1; gy < 8; ++gy) {
                    const QPoint local(frame->width() * gx / 8, frame->height() * gy / 8);
                    const QPoint inCentral = frame->mapTo(w->centralWidget(), local);
                    QWidget* top = w->centralWidget()->childAt(inCentral);
                    if (!top || !within(top, frame) || qobject_cast<QScrollBar*>(top)) continue;
                    for (QScrollBar* b : bars) b->setValue(0);
                    const QPoint global = frame->mapToGlobal(local);
                    w->MouseWheel(0, -120, global.x(), global.y());
                    ++tried;
                    if (bar->value() != 350)
                        faults << QStringLiteral("%1 at %2,%3 over %4 %5: bar at %6")
                                      .arg(frame->objectName())
                                      .arg(local.x())
                                      .arg(local.y())
                                      .arg(QString::fromLatin1(top->metaObject()->className()), top->objectName())
                                      .arg(bar->value());
                    for (QScrollBar* b : bars)
                        if (b != bar && b->value() != 0) faults << QStringLiteral("%1 moved too").arg(b->objectName());
                }
            }
            if (tried == 0) faults << QStringLiteral("no point of %1 lies open").arg(frame->objectName());
        }
        // Over a panel that does not scroll, and over every shown panel, the turn moves no
        // other kind's bar and leaves the caption alone.
        for (QScrollBar* b : bars) b->setValue(0);
        const QPoint centre = w->centralWidget()->mapToGlobal(w->centralWidget()->rect().center());
        w->MouseWheel(0, -120, centre.x(), centre.y());
        for (QScrollBar* b : bars)
            if (b->value() != 0 && !std::any_of(scrolling.cbegin(), scrolling.cend(), [b](const auto& p) { return p.second == b; }))
                faults << QStringLiteral("%1 moved over the centre").arg(b->objectName());
        QCOMPARE(w->windowTitle(), caption);
        QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestExamWheel)
#include "tst_examwheel.moc"
