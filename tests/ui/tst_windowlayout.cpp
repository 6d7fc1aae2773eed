// Every window at its design size, measured with the fonts the program uses:
// each visible control lies inside its window and inside the frames holding it,
// a label's text fits its label, and no two visible labels overlap.

#include "db/database.h"
#include "exam/examstart.h"
#include "exam/frmexam.h"
#include "grading/frmReview.h"
#include "grading/frmfeedback.h"
#include "exam/childwindows.h"
#include "grading/frmgrade.h"
#include "platform/fonts.h"
#include "platform/helpviewer.h"
#include "platform/windows.h"
#include "questions/interactive/frmsimudragdrop.h"
#include "questions/scenario/frmsimultor.h"
#include "questions/scenario/frmflashcard.h"
#include "questions/scenario/frmflashsim.h"
#include "questions/scenario/frmhtmlflashcard.h"
#include "setup/frmabout.h"
#include "setup/frmadminconfig.h"
#include "setup/frmcustomizeques.h"
#include "setup/frmlogin.h"
#include "setup/frmmode.h"
#include "setup/frmsettings.h"
#include "setup/frmsignup.h"
#include "setup/handover.h"
#include "startup/module1.h"
#include "examwindow.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QKeySequence>
#include <QMenuBar>
#include <QRadioButton>
#include <QtTest>
#include <functional>

namespace {
// A small bank with four numbered exams' worth of questions, so the mode window shows
// its full exam list, and an exam already built for the exam window.
QString bank() {
    QString sql = QStringLiteral("BEGIN;\nINSERT INTO Categories (\"Index\", CatName) VALUES (1, 'Routing');\n"
                                 "INSERT INTO Categories (\"Index\", CatName) VALUES (2, 'Switching');\n");
    for (int q = 1; q <= 250; ++q) {
        sql += QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (%1, 'Question %1', 'S', %2);\n")
                   .arg(q)
                   .arg(1 + q % 2);
        for (int a = 1; a <= 4; ++a)
            sql += QStringLiteral("INSERT INTO Answers (QId, \"Index\", Answer, CorrectAns) VALUES (%1, %2, 'Option %2', %3);\n")
                       .arg(q)
                       .arg(a)
                       .arg(a == 1 ? 1 : 0);
    }
    for (int q = 1; q <= 3; ++q) {
        sql += QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (%1, %1);\n").arg(q);
        for (int a = 1; a <= 4; ++a)
            sql += QStringLiteral("INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES (%1, %2, %3);\n")
                       .arg((q - 1) * 4 + a)
                       .arg(a)
                       .arg(q);
    }
    return sql + QStringLiteral("COMMIT;\n");
}

QWidget* topLevelNamed(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

QWidget* openExamWindow() {
    Module1::gintNofQues = 3;
    return TestSupport::openExamWindow();
}

// A picture question with its longest answers and twelve placeholders, its picture
// at the box's design size.
QWidget* openPictureDragDrop() {
    bool stored = true;
    for (int k = 1; k <= 12; ++k) {
        stored = stored &&
                 Db::exec(QStringLiteral("INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno) VALUES (900, ?, ?, 1, ?)"),
                          {k, QStringLiteral("Destination %1").arg(k), k}) &&
                 Db::exec(QStringLiteral("INSERT INTO Coordinates (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlWidth, CtlHeight) "
                                         "VALUES (900, 'Label', 1, ?, ?, 1500, 300)"),
                          {((k - 1) / 2) * 390 + 60, ((k - 1) % 2) * 1800 + 60});
    }
    stored = stored && Db::exec(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (900, 'Drag & drop', 'DT1', 1)")) &&
             Db::exec(QStringLiteral("INSERT INTO Type1ImagePath (Qid, ImgPathType1, QName, conf_filepath) VALUES (900, 'NA', "
                                     "'Drag each address onto its place & then save.', 'x')"));
    if (!stored) return nullptr;
    Module1::gintCurQId = 900;
    return Windows::load<frmsimudragdrop>(TestSupport::openingNow());
}

// An explanation or movie window for a question with a long explanation text and a
// movie that cannot be played (the window then says so in a wrapped line).
template <class T>
QWidget* explanationWindow(bool maximised) {
    if (!Db::exec(QStringLiteral("UPDATE Questions SET Expln = ?, ExhibitPath = 'movies/overview.swf' WHERE QId = 1"),
                  {QStringLiteral("A switch floods a frame whose destination it has not learned. ").repeated(12)}))
        return nullptr;
    Module1::gintCurQId = 1;
    T* w = Windows::load<T>(Module1::gintCurQId);
    if (maximised) w->setWindowState(Qt::WindowMaximized);
    return w;
}

// The windows measured: one row each, opened as the program opens them.
struct WindowRow {
    const char* name;
    std::function<QWidget*()> open;
};
const WindowRow kWindows[] = {
    {"login", [] { return Windows::load<frmLogin>(); }},
    {"sign-up", [] { return Windows::load<frmSignUp>(); }},
    {"About", [] { return Windows::load<frmAbout>(); }},
    {"mode", [] { return Windows::load<frmMode>(); }},
    {"settings", [] { return Windows::load<FrmSettings>(); }},
    {"custom categories", [] { return Windows::load<frmcustomizeques>(); }},
    {"configuration", [] { return Windows::load<frmAdminConfig>(); }},
    {"help", [] { return Windows::load<Platform::HelpWindow>(); }},
    {"saved results", [] {
         // A full grid: the longest names the columns hold, and a growing row count.
         Module1::gstrUserName = QStringLiteral("user1");
         for (int i = 1; i <= 10; ++i)
             if (!Db::exec(QStringLiteral("INSERT INTO ResultsBrief (\"Index\", CandidateName, UserName, ExamName, ExDate, ExTime, "
                                     "Score, PassScore, MaxScore, Percentage, Result, FileName) VALUES (?, 'Asha Raman', "
                                     "'user1', 'Network Technician Practice Tests', '2025-12-28', '23:59:58', 1000, 700, "
                                     "1000, 100, 'Pass', ?)"),
                     {i, QStringLiteral("user1_122825_2359_%1").arg(i)}))
                 return static_cast<QWidget*>(nullptr);
         Handover::ShowSavedResults();
         return topLevelNamed(QStringLiteral("frmResBrief"));
     }},
    {"exam", openExamWindow},

    // Score report.
    {"score report", [] {
         Module1::gstrCandidateName = QStringLiteral("Asha Raman");
         Module1::gstrExamName = QStringLiteral("Network Technician Practice Tests");
         Module1::gvarExDate = QStringLiteral("12-28-2025");
         Module1::gvarExTime = QStringLiteral("23:59:58");
         ScoreReport::Open(QStringLiteral("0"), true);
         return static_cast<QWidget*>(Windows::find<frmGrade>());
     }},

    // Explanation windows and the movie window.
    {"text explanation", [] { return explanationWindow<frmFlashCard>(false); }},
    {"text explanation maximised", [] { return explanationWindow<frmFlashCard>(true); }},
    {"HTML explanation", [] { return explanationWindow<frmhtmlflashcard>(false); }},
    {"HTML explanation maximised", [] { return explanationWindow<frmhtmlflashcard>(true); }},
    {"movie notice", [] { return explanationWindow<frmflashsim>(false); }},
    {"movie notice maximised", [] { return explanationWindow<frmflashsim>(true); }},

    // Review list and feedback form.
    {"review list", [] { return openExamWindow() ? Windows::load<frmReview>() : nullptr; }},
    {"feedback", [] { return Windows::load<frmfeedback>(Module1::gintCurQId, Module1::gstrExamName); }},

    // Router-simulation window.
    {"router simulation",
     [] {
         frmsimultor::install();  // so the exam's unload at cleanup takes it too
         Module1::gintCurQId = 1;
         frmsimultor* w = Windows::load<frmsimultor>(TestSupport::openingNow());
         w->show();
         return w;
     }},

    // Picture drag-and-drop window.
    {"picture drag and drop", [] { return openPictureDragDrop(); }},
};

// Parts of composite widgets (a combo box's editor, a scroll area's insides, the menu
// bar's buttons) are laid out by their owner and not checked here.
bool partOfComposite(QWidget* w, QWidget* window) {
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<QAbstractScrollArea*>(p) || qobject_cast<QComboBox*>(p) || qobject_cast<QMenuBar*>(p) ||
            qobject_cast<QAbstractSpinBox*>(p))
            return true;
    return false;
}

template <class T>
QList<T*> shownControls(QWidget* window) {
    QList<T*> out;
    for (T* c : window->findChildren<T*>())
        if (c->isVisibleTo(window) && !partOfComposite(c, window) && c->window() == window) out << c;
    return out;
}

QString describe(QWidget* w) {
    QString text;
    if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
    return QStringLiteral("%1 %2 \"%3\"").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text);
}

// The letter Alt goes with in a caption, upper case; empty when it has none.
QString accessLetter(const QString& caption) {
    const QKeySequence k = QKeySequence::mnemonic(caption);
    return k.isEmpty() ? QString() : QKeySequence(k[0].key()).toString();
}

QRect inWindow(QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

// The room a label's text needs at the label's width.
QSize textNeeds(QLabel* l) {
    if (l->wordWrap()) return QSize(0, l->heightForWidth(l->width()));
    return l->sizeHint();
}
}  // namespace

class TestWindowLayout : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSupport::TempEnvironment> env;

private slots:
    void initTestCase() {
        Platform::installFontSubstitutions();
        // Measuring with a fallback font would prove nothing about the real windows.
        const QString family = QFontInfo(QFont(QStringLiteral("Book Antiqua"), 11)).family().section(QStringLiteral(" ["), 0, 0);
        QVERIFY2(QFont::substitutes(QStringLiteral("Book Antiqua")).contains(family, Qt::CaseInsensitive), qPrintable(family));
    }

    void init() {
        env = std::make_unique<TestSupport::TempEnvironment>();
        QVERIFY(env->openDatabase(bank()));
    }

    void cleanup() {
        Windows::unload<frmReview>();
        Windows::unload<frmfeedback>();
        Windows::unload<frmFlashCard>();
        Windows::unload<frmhtmlflashcard>();
        Windows::unload<frmflashsim>();
        ExamStart::UnloadExamWindows();
        Windows::unload<frmsimudragdrop>();
        Handover::UnloadSavedResults();
        Windows::unload<Platform::HelpWindow>();
        Windows::unload<frmAdminConfig>();
        Windows::unload<frmcustomizeques>();
        Windows::unload<FrmSettings>();
        Windows::unload<frmMode>();
        Windows::unload<frmAbout>();
        Windows::unload<frmSignUp>();
        Windows::unload<frmLogin>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Module1::gblnExamMode = Module1::gblnSavedResult = false;
        env.reset();
    }

    void everyControlShown_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kWindows)); ++i) QTest::newRow(kWindows[i].name) << i;
    }
    void everyControlShown() {
        QFETCH(int, row);
        TestSupport::MessageRecorder messages;
        QWidget* window = kWindows[row].open();
        QVERIFY(window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.lastText()));
        QStringList faults;

        // Inside the window and inside every frame on the way up: a frame clips what sticks out.
        QList<QWidget*> controls;
        for (QLabel* l : shownControls<QLabel>(window)) controls << l;
        for (QAbstractButton* b : shownControls<QAbstractButton>(window)) controls << b;
        for (QLineEdit* e : shownControls<QLineEdit>(window)) controls << e;
        for (QWidget* c : controls) {
            const QRect r = inWindow(c);
            for (QWidget* p = c->parentWidget(); p; p = p->parentWidget()) {
                const QRect room = p == window ? window->rect() : inWindow(p);
                if (!room.contains(r))
                    faults << QStringLiteral("%1 at %2,%3 %4x%5 sticks out of %6")
                                  .arg(describe(c))
                                  .arg(r.x())
                                  .arg(r.y())
                                  .arg(r.width())
                                  .arg(r.height())
                                  .arg(p == window ? QStringLiteral("the window") : describe(p));
                if (p == window) break;
            }
        }

        // A label shows all its text, and no label runs into another.
        const QList<QLabel*> labels = shownControls<QLabel>(window);
        for (QLabel* l : labels) {
            if (l->text().isEmpty()) continue;
            const QSize needs = textNeeds(l);
            if (needs.width() > l->width() || needs.height() > l->height())
                faults << QStringLiteral("%1 needs %2x%3, has %4x%5")
                              .arg(describe(l))
                              .arg(needs.width())
                              .arg(needs.height())
                              .arg(l->width())
                              .arg(l->height());
        }
        for (int i = 0; i < labels.size(); ++i)
            for (int j = i + 1; j < labels.size(); ++j)
                if (inWindow(labels[i]).intersects(inWindow(labels[j])))
                    faults << QStringLiteral("%1 overlaps %2").arg(describe(labels[i]), describe(labels[j]));

        // An option's or a check box's caption is not cut off at its right edge.
        for (QAbstractButton* b : shownControls<QAbstractButton>(window)) {
            if (!qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b)) continue;
            if (b->text().isEmpty()) continue;
            if (b->sizeHint().width() > b->width())
                faults << QStringLiteral("%1 needs width %2, has %3").arg(describe(b)).arg(b->sizeHint().width()).arg(b->width());
        }
        QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
    }

    // Alt and a letter means one thing in a window: no two of its buttons, boxes,
    // options, labels with a buddy and menu-bar titles share a letter, shown or not
    // (every kind's panel is built in the exam window).
    void accessKeysUnique_data() { everyControlShown_data(); }
    void accessKeysUnique() {
        QFETCH(int, row);
        TestSupport::MessageRecorder messages;
        QWidget* window = kWindows[row].open();
        QVERIFY(window);
        window->show();
        QMultiMap<QString, QString> owners;  // letter -> who
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (b->window() == window && !partOfComposite(b, window))
                if (const QString k = accessLetter(b->text()); !k.isEmpty()) owners.insert(k, describe(b));
        for (QLabel* l : window->findChildren<QLabel*>())
            if (l->window() == window && l->buddy())
                if (const QString k = accessLetter(l->text()); !k.isEmpty()) owners.insert(k, describe(l));
        for (QMenuBar* bar : window->findChildren<QMenuBar*>())
            for (QAction* a : bar->actions())
                if (const QString k = accessLetter(a->text()); !k.isEmpty())
                    owners.insert(k, QStringLiteral("menu \"%1\"").arg(a->text()));
        QStringList clashes;
        for (const QString& k : owners.uniqueKeys())
            if (owners.count(k) > 1) clashes << QStringLiteral("Alt+%1: %2").arg(k, QStringList(owners.values(k)).join(QStringLiteral(", ")));
        QVERIFY2(clashes.isEmpty(), qPrintable(QLatin1Char('\n') + clashes.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestWindowLayout)
#include "tst_windowlayout.moc"
