// The mode window, the learn-mode settings, the custom category list and the
// configuration window, driven as a candidate drives them.

#include "db/database.h"
#include "exam/examstart.h"
#include "exam/frmexam.h"
#include "platform/windows.h"
#include "setup/frmadminconfig.h"
#include "setup/frmcustomizeques.h"
#include "setup/frmlogin.h"
#include "setup/frmmode.h"
#include "setup/frmsettings.h"
#include "setup/handover.h"
#include "setupfixture.h"
#include "startup/module1.h"
#include "testsupport.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

using TestSupport::MessageRecorder;

namespace {
// Sends the DeferredDelete events still queued, so any window closed with deleteLater is gone
// before the test asks Windows::find for it. Without this, a closed window would still be found.
void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
// Reads the first column of a one-value query as an int. It serves both for row counts and for
// single question ids, such as min(QId) or the QId at a given Index.
int count(const QString& sql) { return Db::scalar(sql).toInt(); }
// The mode window's four choices, in the order the window shows them.
const QStringList kChoices = {QStringLiteral("optLearn"), QStringLiteral("optExam"), QStringLiteral("optResults"),
                              QStringLiteral("optConfig")};
// Returns the names of the mode radio buttons that are checked, in kChoices order, so a one-name
// list means exactly one choice is on. Each button is looked up by object name, so all four must
// carry these names.
QStringList checkedChoices(frmMode* mode) {
    QStringList on;
    for (const QString& name : kChoices)
        if (mode->findChild<QRadioButton*>(name)->isChecked()) on << name;
    return on;
}
// Counts the checked exam list items from position 1 on; position 0 is the hidden item the load
// test checks. A result of 0 means no item in view is selected, and 1 means one is.
int checkedExamItems(frmMode* mode) {
    int n = 0;
    for (int k = 1; k < mode->optExamNum.size(); ++k) n += mode->optExamNum[k]->isChecked() ? 1 : 0;
    return n;
}
// Collects the captions of the exam list items from position 1 on, skipping the hidden item 0. For
// a bank of 250 this gives Exam1 to Exam4 followed by Final Exam.
QStringList captions(const QList<QRadioButton*>& items) {
    QStringList c;
    for (int k = 1; k < items.size(); ++k) c << items[k]->text();
    return c;
}
}  // namespace

// Each test opens its own temporary environment, either through openMode or directly, and cleanup
// tears it down after every function and data row. Window state therefore never carries over, and
// neither do the Module1 flags.
class TestSetupWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSupport::TempEnvironment> env;

    // Replaces env, which destroys the previous temporary environment, and opens the fixture bank
    // with the given number of questions. It returns nullptr when the database will not open, so
    // every caller QVERIFYs the result before using the window.
    frmMode* openMode(int bank) {
        env = std::make_unique<TestSupport::TempEnvironment>();
        if (!env->openDatabase(SetupFixture::bank(bank))) return nullptr;
        frmMode* mode = Windows::load<frmMode>();
        mode->show();
        return mode;
    }

    // Learn Mode and Next: the learn-mode settings take over from the mode window.
    FrmSettings* openSettings(frmMode* mode) {
        mode->selectLearn();
        mode->cmdnext_Click();
        // Next deletes the mode window by deferred deletion, which has to run before the settings
        // window is looked up.
        flush();
        // Returns null when Next did not open the settings window, for instance when a message
        // refused it.
        return Windows::find<FrmSettings>();
    }

private slots:
    // QtTest runs this after each test and each data row. Exam and saved-result windows are
    // unloaded first, then the set-up windows; flush() then deletes them. The three Module1 flags
    // are cleared so the next row starts outside exam, final-exam and saved-result mode, and env
    // is dropped last, once no window remains.
    void cleanup() {
        ExamStart::UnloadExamWindows();
        Handover::UnloadSavedResults();
        Windows::unload<frmAdminConfig>();
        Windows::unload<frmcustomizeques>();
        Windows::unload<FrmSettings>();
        Windows::unload<frmMode>();
        Windows::unload<frmLogin>();
        flush();
        Module1::gblnExamMode = Module1::gblnFinalExam = Module1::gblnSavedResult = false;
        env.reset();
    }

    // The rows expect one numbered exam per full 60 questions, with Final Exam after them. 250
    // gives Exam1 to Exam4. 59 is under 60, yet Exam1 is still listed.
    void modeWindowLoad_data() {
        QTest::addColumn<int>("bank");
        QTest::addColumn<QStringList>("list");
        QTest::newRow("59") << 59 << QStringList{"Exam1", "Final Exam"};
        QTest::newRow("250") << 250 << QStringList{"Exam1", "Exam2", "Exam3", "Exam4", "Final Exam"};
    }
    // Checks the freshly loaded window first, then Next with nothing chosen, then the access keys.
    void modeWindowLoad() {
        QFETCH(int, bank);
        QFETCH(QStringList, list);
        frmMode* mode = openMode(bank);
        QVERIFY(mode);
        QCOMPARE(mode->windowTitle(), QStringLiteral("Mode"));
        QCOMPARE(mode->fraMode->title(), QStringLiteral("Test Exam Practice Tests"));
        QCOMPARE(captions(mode->optExamNum), list);
        // Item 1 is selected from the start, even though the exam frame is disabled until Exam
        // Mode is chosen.
        QVERIFY(mode->optExamNum[1]->isChecked());
        QVERIFY(!mode->optExamNum[0]->isVisible());
        QVERIFY(!mode->frmExams->isEnabled());
        QVERIFY(!mode->optLearn->isChecked() && !mode->optExam->isChecked());
        // The menu holds one more entry than the list of captions, matching the hidden position 0
        // of optExamNum, so menu entry k and list item k refer to the same exam.
        QCOMPARE(mode->mnuExamLin.size(), list.size() + 1);
        QCOMPARE(mode->mnuExamLin.last()->text(), QStringLiteral("Final Exam"));
        QVERIFY(!mode->prgMode->isVisible());
        // At 15 twips per pixel, 380 twips is 25.3 pixels, which rounds to the 25-pixel gap
        // between Final Exam and the last numbered exam.
        QCOMPARE(mode->optExamNum.last()->y() - mode->optExamNum[list.size() - 1]->y(), 25);  // 380 twips

        // Nothing chosen.
        MessageRecorder messages;
        // With no choice made, Next only shows the prompt, and the exam date in Module1 stays
        // unset.
        QTest::mouseClick(mode->cmdnext, Qt::LeftButton);
        QCOMPARE(messages.lastText(), QStringLiteral("Please Select a Option"));
        QCOMPARE(messages.lastTitle(), QStringLiteral("Select Option"));
        QVERIFY(Module1::gvarExDate.isNull());

        // The choices answer their access keys.
        QVERIFY(QTest::qWaitForWindowActive(mode));
        // Alt shortcuts are matched only for the active window, which is why the test waits for
        // activation first. Choosing Exam enables the exam frame and its items; choosing Learn
        // disables them again.
        QTest::keyClick(mode, Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(mode->optExam->isChecked());  // an access key clicks after a short press animation
        QVERIFY(mode->frmExams->isEnabled() && mode->optExamNum[1]->isEnabled());
        QTest::keyClick(mode, Qt::Key_L, Qt::AltModifier);
        QTRY_VERIFY(mode->optLearn->isChecked());
        QVERIFY(!mode->frmExams->isEnabled() && !mode->optExamNum[1]->isEnabled());
    }

    // Any choice clicked after any other is the only one selected, the exam list keeps its own
    // selection, and Next does what the last choice says.
    void choicesExcludeOneAnother_data() {
        // Produces one row for each ordered pair of different choices: 4 × 3 = 12 rows.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        for (const QString& first : kChoices)
            for (const QString& second : kChoices)
                if (first != second) QTest::newRow(qPrintable(first + QStringLiteral(" then ") + second)) << first << second;
    }
    // Uses the bank of 250, so Exam1, which stays selected throughout, builds exactly 60 questions
    // when Exam is the last choice.
    void choicesExcludeOneAnother() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        frmMode* mode = openMode(250);
        QVERIFY(mode);
        // The window must be exposed before mouse clicks on its buttons can land.
        QVERIFY(QTest::qWaitForWindowExposed(mode));
        QTest::mouseClick(mode->findChild<QRadioButton*>(first), Qt::LeftButton);
        QCOMPARE(checkedChoices(mode), QStringList{first});
        QTest::mouseClick(mode->findChild<QRadioButton*>(second), Qt::LeftButton);
        QCOMPARE(checkedChoices(mode), QStringList{second});
        // Switching between the four choices never moves the exam list's own selection off item 1.
        QVERIFY(mode->optExamNum[1]->isChecked());
        QCOMPARE(checkedExamItems(mode), 1);

        MessageRecorder messages;
        // flush() after Next lets a window closed by the choice be deleted before the outcome
        // checks run.
        QTest::mouseClick(mode->cmdnext, Qt::LeftButton);
        flush();
        QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.lastText()));
        // Each check below detects one outcome: the settings window for Learn, a 60-question
        // QuestIds table with exam mode on for Exam, open saved results for Results, and the
        // configuration window for Config. Exactly one outcome must match, the last choice
        // clicked.
        QStringList opened;
        if (Windows::find<FrmSettings>()) opened << QStringLiteral("optLearn");
        if (count(QStringLiteral("SELECT count(*) FROM QuestIds")) == 60 && Module1::gblnExamMode) opened << QStringLiteral("optExam");
        if (Handover::SavedResultsOpen()) opened << QStringLiteral("optResults");
        if (Windows::find<frmAdminConfig>()) opened << QStringLiteral("optConfig");
        QCOMPARE(opened, QStringList{second});
    }

    // The configuration window's OK and Cancel leave exactly one choice selected: Learn Mode
    // when it is allowed, else the configuration still.
    void configLeavesOneChoice_data() {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("learnAllowed");
        QTest::addColumn<QString>("selected");
        QTest::newRow("OK") << true << true << "optLearn";
        QTest::newRow("Cancel") << false << true << "optLearn";
        QTest::newRow("OK, no learn mode") << true << false << "optConfig";
        QTest::newRow("Cancel, no learn mode") << false << false << "optConfig";
    }
    // LearnMode is written before the mode window loads, so the window is built with that setting.
    void configLeavesOneChoice() {
        QFETCH(bool, ok);
        QFETCH(bool, learnAllowed);
        QFETCH(QString, selected);
        env = std::make_unique<TestSupport::TempEnvironment>();
        QVERIFY(env->openDatabase(SetupFixture::bank(250)));
        QVERIFY(Db::exec(QStringLiteral("UPDATE AdminConfig SET LearnMode = ?"), {learnAllowed ? 1 : 0}));
        frmMode* mode = Windows::load<frmMode>();
        mode->show();
        QVERIFY(QTest::qWaitForWindowExposed(mode));
        // Results is clicked before Config, so the check below also proves OK and Cancel do not
        // return to an earlier choice.
        QTest::mouseClick(mode->optResults, Qt::LeftButton);
        QTest::mouseClick(mode->optConfig, Qt::LeftButton);
        QTest::mouseClick(mode->cmdnext, Qt::LeftButton);
        frmAdminConfig* config = Windows::find<frmAdminConfig>();
        QVERIFY(config);
        MessageRecorder messages;
        // Whichever button closes the configuration window, the choice must fall back to Learn
        // when learn mode is allowed, and otherwise stay on Config.
        QTest::mouseClick(ok ? config->cmdOk : config->cmdCancel, Qt::LeftButton);
        flush();
        QVERIFY(messages.shown.isEmpty());
        QVERIFY(!Windows::find<frmAdminConfig>());
        QCOMPARE(checkedChoices(mode), QStringList{selected});
        QCOMPARE(checkedExamItems(mode), 1);
        QVERIFY(mode->optExamNum[1]->isChecked());
    }

    // The shared menu bar as each set-up window carries it: the linear exam menu's caption,
    // what is usable, and the items that stay disabled everywhere.
    void commonMenuBar_data() {
        // The rows give, per window, the expected caption of the linear menu and whether the
        // product menu, the Manage item and the adaptive menu are usable or shown.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("linearCaption");
        QTest::addColumn<bool>("productEnabled");
        QTest::addColumn<bool>("manageEnabled");
        QTest::addColumn<bool>("adaptiveVisible");
        QTest::newRow("login") << "login" << "&Cert Mode(Linear)" << false << false << true;
        QTest::newRow("mode") << "mode" << "&Exam Mode" << true << true << false;
        QTest::newRow("settings") << "settings" << "&Cert Mode(Linear)" << false << false << true;
    }
    // A 120-question mode window is opened in every row. For login, a login window is loaded
    // beside it; for settings, Learn and Next move on to the settings window. The checks then run
    // on whichever window's menu was picked.
    void commonMenuBar() {
        QFETCH(QString, window);
        QFETCH(QString, linearCaption);
        QFETCH(bool, productEnabled);
        QFETCH(bool, manageEnabled);
        QFETCH(bool, adaptiveVisible);
        frmMode* mode = openMode(120);
        QVERIFY(mode);
        const CommonMenuBar* menu = &mode->menu;
        if (window == QLatin1String("login")) {
            menu = &Windows::load<frmLogin>()->menu;
        } else if (window == QLatin1String("settings")) {
            FrmSettings* s = openSettings(mode);
            QVERIFY(s);
            menu = &s->menu;
        }
        QCOMPARE(menu->mnuLinear->title(), linearCaption);
        QCOMPARE(menu->mnuProduct->menuAction()->isEnabled(), productEnabled);
        QCOMPARE(menu->mnuManage->isEnabled(), manageEnabled);
        QCOMPARE(menu->mnuAdaptive->menuAction()->isVisible(), adaptiveVisible);
        // These four items must be disabled in every window.
        for (QAction* a : {menu->mnuUser, menu->mnuAdmin, menu->mnuTextSize->menuAction(), menu->mnuPrintScreen})
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        // These four items must stay enabled in every window.
        for (QAction* a : {menu->mnuExit, menu->mnuCont, menu->mnuDisc, menu->mnuAbout})
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    }

    // The frame caption shows the stored exam name as it stands: an ampersand in it is no access key.
    void examNameCaptionAsStored() {
        // The stored name contains an ampersand, which a caption would normally turn into an
        // access key.
        env = std::make_unique<TestSupport::TempEnvironment>();
        QVERIFY(env->openDatabase(SetupFixture::bank(60)));
        QVERIFY(Db::exec(QStringLiteral("UPDATE AdminConfig SET ExamName = ?"), {QStringLiteral("Network & Routing")}));
        frmMode* mode = Windows::load<frmMode>();
        // No mnemonic in the caption means the ampersand is escaped. Folding the doubled ampersand
        // back to one gives the stored name followed by " Practice Tests".
        QVERIFY(QKeySequence::mnemonic(mode->fraMode->title()).isEmpty());
        QCOMPARE(mode->fraMode->title().replace(QStringLiteral("&&"), QStringLiteral("&")),
                 QStringLiteral("Network & Routing Practice Tests"));
        mode->selectLearn();
        mode->cmdnext_Click();
        // The name handed on after Learn and Next carries a single ampersand, not the escaped form
        // shown in the caption.
        QCOMPARE(Module1::gstrExamName, QStringLiteral("Network & Routing Practice Tests"));
    }

    // Exam 3 of 250 from the menu: 60 questions from position 121, scored on 60.
    void numberedExamFromMenu() {
        // Exam k covers positions (k−1)·60+1 to k·60, so exam 3 takes positions 121 to 180. qidAt
        // counts from 0, so these are qidAt(120) to qidAt(179).
        frmMode* mode = openMode(250);
        QVERIFY(mode);
        MessageRecorder messages;
        // Triggering the menu entry selects both Exam Mode and list item 3, just as clicking them
        // would.
        mode->mnuExamLin[3]->trigger();
        QVERIFY(mode->optExam->isChecked() && mode->optExamNum[3]->isChecked());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM QuestIds")), 60);
        QCOMPARE(count(QStringLiteral("SELECT min(QId) FROM QuestIds")), SetupFixture::qidAt(120));
        QCOMPARE(count(QStringLiteral("SELECT max(QId) FROM QuestIds")), SetupFixture::qidAt(179));
        // AnsIds must hold exactly the answers that belong to the chosen questions, no more and no
        // fewer.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM AnsIds")),
                 count(QStringLiteral("SELECT count(*) FROM Answers a JOIN QuestIds x ON x.QId = a.QId")));
        QCOMPARE(Module1::gintNofQues, 60);
        QCOMPARE(Module1::gintGradeNofQues, 60);
        // 90 is the bank's stored maximum time, the same MaxTime the configuration test reads
        // before changing it.
        QCOMPARE(Module1::gintMaxTime, 90);
        QCOMPARE(Module1::gstrExamName, QStringLiteral("Test Exam Practice Tests"));
        // The exam date is today's date, written in month-day-year form.
        QCOMPARE(Module1::gvarExDate.toString(), QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy")));
    }

    // More exams than fit the frame above the Final Exam: the buttons scroll through
    // them, the choice stays one exam whatever is in view, and the menus lead to the list.
    void modeWindowScrollsManyExams() {
        // 600 questions give ten numbered exams. The frame shows seven of them, so the list keeps
        // nine positions: hidden item 0, seven exams and Final Exam.
        frmMode* mode = openMode(600);  // ten numbered exams, seven in view
        QVERIFY(mode);
        QCOMPARE(mode->mintExams, 10);
        QCOMPARE(captions(mode->optExamNum),
                 (QStringList{"Exam1", "Exam2", "Exam3", "Exam4", "Exam5", "Exam6", "Exam7", "Final Exam"}));
        QVERIFY(mode->optExamNum[1]->isChecked());
        QVERIFY(mode->vsbExams->isVisible());
        QCOMPARE(mode->mnuExamLin.size(), 9);
        QCOMPARE(mode->mnuExamLin.last()->text(), QStringLiteral("Final Exam"));
        // With more exams than the menu lists, the extra menu action must exist to reach the rest.
        QVERIFY(mode->mnuExamLinMore);

        MessageRecorder messages;
        // Exam is chosen first so the list items are enabled before scrolling.
        QTest::mouseClick(mode->optExam, Qt::LeftButton);
        // The scroll maximum is 10 − 7 = 3, so item k now shows exam k + 3: item 1 shows Exam4 and
        // item 7 shows Exam10.
        mode->vsbExams->setValue(mode->vsbExams->maximum());
        QCOMPARE(captions(mode->optExamNum).mid(0, 7),
                 (QStringList{"Exam4", "Exam5", "Exam6", "Exam7", "Exam8", "Exam9", "Exam10"}));
        // Scrolling does not move the selection. Exam1 is still chosen but out of view, so no
        // visible item is checked.
        QCOMPARE(checkedExamItems(mode), 0);  // Exam1 is still the choice, out of view
        QVERIFY(mode->optExamNum[6]->isEnabled());
        // Item 6 shows 6 + 3 = Exam9 at this scroll position.
        QTest::mouseClick(mode->optExamNum[6], Qt::LeftButton);
        // Back at the top, Exam9 is out of view, so again no visible item is checked.
        mode->vsbExams->setValue(0);
        QCOMPARE(checkedExamItems(mode), 0);
        // The menu's way to the rest brings the chosen exam back into view.
        mode->mnuExamLinMore->trigger();
        // The extra menu action scrolls back to 3, so Exam9 sits under item 6 again and shows as
        // checked. Caption position 5 corresponds to item 6 because captions skips item 0.
        QCOMPARE(checkedExamItems(mode), 1);
        QCOMPARE(captions(mode->optExamNum).at(5), QStringLiteral("Exam9"));
        QVERIFY(mode->optExamNum[6]->isChecked());

        QTest::mouseClick(mode->cmdnext, Qt::LeftButton);
        QVERIFY(messages.shown.isEmpty());
        QVERIFY(!Module1::gblnFinalExam);
        // Exam9 starts at (9 − 1) · 60 = 480, so it spans qidAt(480) to qidAt(539).
        QCOMPARE(count(QStringLiteral("SELECT min(QId) FROM QuestIds")), SetupFixture::qidAt(480));
        QCOMPARE(count(QStringLiteral("SELECT max(QId) FROM QuestIds")), SetupFixture::qidAt(539));
    }

    // A bank under 60: both list items start the Final Exam with the questions there are.
    void finalExamOnSmallBank_data() {
        // In a 59-question bank, item 1 is Exam1 and item 2 is Final Exam.
        QTest::addColumn<int>("item");
        QTest::newRow("Exam1") << 1;
        QTest::newRow("Final Exam") << 2;
    }
    // Both rows expect all 59 questions to be taken and graded, with the final-exam flag left off.
    void finalExamOnSmallBank() {
        QFETCH(int, item);
        frmMode* mode = openMode(59);
        QVERIFY(mode);
        MessageRecorder messages;
        QTest::mouseClick(mode->optExam, Qt::LeftButton);
        QVERIFY(mode->frmExams->isEnabled() && mode->optExamNum[item]->isEnabled());
        QTest::mouseClick(mode->optExamNum[item], Qt::LeftButton);
        QTest::mouseClick(mode->cmdnext, Qt::LeftButton);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM QuestIds")), 59);
        QCOMPARE(Module1::gintNofQues, 59);
        QCOMPARE(Module1::gintGradeNofQues, 59);
        QVERIFY(!Module1::gblnFinalExam);
    }

    // The last menu entry is Final Exam. On an empty bank it shows a single message, keeps the
    // mode window and does not enter exam mode.
    void emptyBankOpensNothing() {
        frmMode* mode = openMode(0);
        QVERIFY(mode);
        MessageRecorder messages;
        mode->mnuExamLin.last()->trigger();
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.lastText(), QStringLiteral("Questions are not available"));
        QVERIFY(Windows::find<frmMode>());
        QVERIFY(!Module1::gblnExamMode);
    }

    // Both modes are switched off in AdminConfig before the window loads. Learn and Exam are then
    // disabled in both the window and the menu, and the exam list keeps only its hidden position
    // 0.
    void modesNotAllowed() {
        env = std::make_unique<TestSupport::TempEnvironment>();
        QVERIFY(env->openDatabase(SetupFixture::bank(120)));
        QVERIFY(Db::exec(QStringLiteral("UPDATE AdminConfig SET LearnMode = 0, ExamMode = 0")));
        frmMode* mode = Windows::load<frmMode>();
        QVERIFY(!mode->optLearn->isEnabled() && !mode->menu.mnuLearnMode->isEnabled());
        QVERIFY(!mode->optExam->isEnabled() && !mode->frmExams->isEnabled());
        QVERIFY(!mode->menu.mnuLinear->menuAction()->isEnabled());
        QCOMPARE(mode->optExamNum.size(), 1);
    }

    // While saved results are open, the mode frame and the product menu stay disabled. Unloading
    // the results, and deleting them with flush(), clears the flag and enables both again.
    void savedResultsDisableChoices() {
        frmMode* mode = openMode(120);
        QVERIFY(mode);
        mode->menu.mnuManage->trigger();
        QVERIFY(Handover::SavedResultsOpen());
        QVERIFY(Module1::gblnSavedResult);
        QVERIFY(!mode->fraMode->isEnabled());
        QVERIFY(!mode->menu.mnuProduct->menuAction()->isEnabled());
        // Form_Activate is called directly, the way reactivating the window would call it, to show
        // it does not re-enable the frame while results are open.
        mode->Form_Activate();  // clicking back into the mode window leaves them disabled
        QVERIFY(!mode->fraMode->isEnabled());
        Handover::UnloadSavedResults();
        flush();
        QVERIFY(!Module1::gblnSavedResult);
        QVERIFY(mode->fraMode->isEnabled());
        QVERIFY(mode->menu.mnuProduct->menuAction()->isEnabled());
    }

    void backAndCloseShowLogin_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Back") << false;
        QTest::newRow("close box") << true;
    }
    // Back and the close box must both delete the mode window and leave a visible login window.
    void backAndCloseShowLogin() {
        QFETCH(bool, closeBox);
        frmMode* mode = openMode(10);
        QVERIFY(mode);
        if (closeBox)
            mode->close();
        else
            QTest::mouseClick(mode->cmdBack, Qt::LeftButton);
        flush();
        QVERIFY(!Windows::find<frmMode>());
        QVERIFY(Windows::find<frmLogin>() && Windows::find<frmLogin>()->isVisible());
    }

    void settingsOpenAndSources() {
        frmMode* mode = openMode(250);
        QVERIFY(mode);
        // Bookmarks are emptied so the bookmark source checked further down has nothing to offer.
        QVERIFY(Db::exec(QStringLiteral("DELETE FROM BookMark")));
        QTest::mouseClick(mode->optLearn, Qt::LeftButton);
        QTest::mouseClick(mode->cmdnext, Qt::LeftButton);
        flush();
        QVERIFY(!Windows::find<frmMode>());
        FrmSettings* s = Windows::find<FrmSettings>();
        // Learn and Next replace the mode window with the settings window. Its defaults are all
        // 250 questions from question 1, 180 minutes, no shuffling, and the focus on Next.
        QVERIFY(s && s->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(s));
        QVERIFY(s->optAll->isChecked());
        QCOMPARE(s->txtQuestNum->text(), QStringLiteral("250"));
        QCOMPARE(s->lblAvailQuest->text(), QStringLiteral("250"));
        QCOMPARE(s->txtStartFrom->text(), QStringLiteral("1"));
        QCOMPARE(s->txtMin->text(), QStringLiteral("180"));
        QVERIFY(!s->chkRandQuest->isChecked() && !s->chkRandAns->isChecked());
        QCOMPARE(QApplication::focusWidget(), s->cmdNext);

        // Entering the number box switches to a number of questions.
        s->txtQuestNum->setText(QStringLiteral("7"));
        QTest::mouseClick(s->txtQuestNum, Qt::LeftButton);
        QVERIFY(s->Optselectnoques->isChecked());
        QCOMPARE(s->txtQuestNum->text(), QStringLiteral("250"));

        // Only digits may be typed.
        MessageRecorder messages;
        s->txtQuestNum->clear();
        // The letter is dropped with a message while both digits are kept. Backspace is not
        // filtered, so it removes the 2.
        QTest::keyClicks(s->txtQuestNum, QStringLiteral("1a2"));
        QCOMPARE(s->txtQuestNum->text(), QStringLiteral("12"));
        QCOMPARE(messages.lastText(), QStringLiteral("Please Enter only Numeric value for Number of Questions"));
        QTest::keyClick(s->txtQuestNum, Qt::Key_Backspace);
        QCOMPARE(s->txtQuestNum->text(), QStringLiteral("1"));
        // The start box has its own wording, and its message is of the plain kind.
        QTest::keyClicks(s->txtStartFrom, QStringLiteral("x"));
        QCOMPARE(int(messages.shown.last().kind), int(MsgBox::Kind::Plain));
        QCOMPARE(messages.lastText(), QStringLiteral("Please Enter only Numeric value for starting question number"));

        // A failed check puts the focus into its box.
        s->txtStartFrom->setText(QStringLiteral("250"));
        s->txtQuestNum->setText(QStringLiteral("2"));
        QTest::mouseClick(s->cmdNext, Qt::LeftButton);
        QCOMPARE(messages.lastText(), QStringLiteral("Sufficient Questions not available"));
        QCOMPARE(QApplication::focusWidget(), s->txtQuestNum);
        QVERIFY(s->Optselectnoques->isChecked());
        QCOMPARE(s->txtQuestNum->text(), QStringLiteral("2"));

        // No bookmarks: refused, nothing built.
        s->optBookMark->setChecked(true);
        s->optBookMark_Click();
        // With no bookmarks, both the available count and the start become 0, and the number box
        // is locked.
        QCOMPARE(s->lblAvailQuest->text(), QStringLiteral("0"));
        QCOMPARE(s->txtStartFrom->text(), QStringLiteral("0"));
        QVERIFY(s->txtQuestNum->isReadOnly());
        QTest::mouseClick(s->cmdNext, Qt::LeftButton);
        QCOMPARE(messages.lastText(), QStringLiteral("BookMarked questions are not available"));
        // The refusal builds nothing, so QuestIds stays empty.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM QuestIds")), 0);
    }

    // The number and start boxes take the digits 0 to 9 and nothing else, however it
    // arrives: an emoji refused as one key, as its two halves, or committed by an input method.
    void numberBoxesRefuseNonDigits_data() {
        QTest::addColumn<QString>("box");
        // clicks: typed by QTest; key: one key event carrying the text; halves: one key event per
        // UTF-16 unit; commit: an input method's commit; paste: from the clipboard
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("accepted");
        // The emoji lies outside the Basic Multilingual Plane, so it is one character made of two
        // UTF-16 units.
        const QString emoji = QStringLiteral("\U0001F600");
        for (const char* box : {"txtQuestNum", "txtStartFrom"}) {
            const QString b = QString::fromLatin1(box);
            // Prefixes each row name with the box it targets, so the two boxes' rows have distinct
            // names.
            auto row = [&](const char* name) -> QTestData& { return QTest::newRow(qPrintable(b + QStringLiteral(": ") + QLatin1String(name))); };
            row("digits") << b << "clicks" << "45" << true;
            row("a letter") << b << "clicks" << "a" << false;
            row("emoji as one key") << b << "key" << emoji << false;
            row("emoji as two halves") << b << "halves" << emoji << false;
            row("astral letter") << b << "key" << QStringLiteral("\U0001D400") << false;
            // This character counts as a digit in Unicode but is not one of 0 to 9, so it must be
            // refused.
            row("digit of another script") << b << "key" << QStringLiteral("\u0663") << false;
            row("emoji from an input method") << b << "commit" << emoji << false;
            row("digits from an input method") << b << "commit" << "45" << true;
            row("pasted letters") << b << "paste" << "4a" << false;
            row("pasted digits") << b << "paste" << "45" << true;
        }
    }
    // Every row starts from a box holding 12. Accepted input shows up as text appended after it,
    // and refused input leaves 12 unchanged.
    void numberBoxesRefuseNonDigits() {
        QFETCH(QString, box);
        QFETCH(QString, how);
        QFETCH(QString, input);
        QFETCH(bool, accepted);
        frmMode* mode = openMode(250);
        QVERIFY(mode);
        FrmSettings* s = openSettings(mode);
        QVERIFY(s);
        QTest::mouseClick(s->Optselectnoques, Qt::LeftButton);  // the number and start boxes open for typing
        auto* edit = s->findChild<QLineEdit*>(box);
        QVERIFY(edit && !edit->isReadOnly());
        edit->setText(QStringLiteral("12"));
        MessageRecorder messages;
        if (how == QLatin1String("clicks")) {
            QTest::keyClicks(edit, input);
        } else if (how == QLatin1String("key")) {
            // A single key event carries the whole string, emoji included, as its text.
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, input, Qt::NoModifier);
        } else if (how == QLatin1String("halves")) {
            // Iterating a QString yields UTF-16 units, so the emoji arrives as two events, each
            // carrying half of the pair.
            for (QChar unit : input) QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(unit), Qt::NoModifier);
        } else if (how == QLatin1String("paste")) {
            // This row writes to the application's real clipboard.
            QGuiApplication::clipboard()->setText(input);
            edit->paste();
        } else {
            // An input method inserts text through a QInputMethodEvent commit string, not through
            // key events.
            QInputMethodEvent commit;
            commit.setCommitString(input);
            QCoreApplication::sendEvent(edit, &commit);
        }
        // Refusal is all or nothing: pasting 4a leaves 12, not 124.
        QCOMPARE(edit->text(), accepted ? QStringLiteral("12") + input : QStringLiteral("12"));
        // A refused key names the box's rule; a paste and an input method refuse silently.
        const bool byKey = how != QLatin1String("commit") && how != QLatin1String("paste");
        // A message is expected only when a key was refused.
        const bool told = !accepted && byKey;
        QCOMPARE(!messages.shown.isEmpty(), told);
        if (told)
            QCOMPARE(messages.lastText(), box == QLatin1String("txtQuestNum")
                                              ? QStringLiteral("Please Enter only Numeric value for Number of Questions")
                                              : QStringLiteral("Please Enter only Numeric value for starting question number"));
    }

    // The mode window opens centred on the screen, as the other windows do.
    void modeWindowCentred() {
        frmMode* mode = openMode(250);
        QVERIFY(mode);
        QVERIFY(QTest::qWaitForWindowExposed(mode));
        // The frame geometry includes the window decorations, and it must be centred on the
        // available area of its own screen within 2 pixels each way.
        const QPoint centre = mode->screen()->availableGeometry().center();
        const QPoint own = mode->frameGeometry().center();
        QVERIFY2(qAbs(own.x() - centre.x()) <= 2 && qAbs(own.y() - centre.y()) <= 2,
                 qPrintable(QStringLiteral("%1,%2 against %3,%4").arg(own.x()).arg(own.y()).arg(centre.x()).arg(centre.y())));
    }

    // The duration box has no key filter: what is typed stays, and Next says when it is
    // no time, with the focus in the box and nothing built.
    void durationTypedFreelyRefusedOnNext_data() {
        // Every row passes the key filter untouched. Only Next refuses it: zero, a sign, a blank
        // and a letter get one wording, 1000 gets the limit, and an empty box gets its own.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("a letter") << "12a" << "Please Specify the Time Properly";
        QTest::newRow("a blank") << "1 2" << "Please Specify the Time Properly";
        QTest::newRow("a sign") << "-5" << "Please Specify the Time Properly";
        QTest::newRow("zero") << "0" << "Please Specify the Time Properly";
        QTest::newRow("too long") << "1000" << "Please Specify the Time Less than 1000 Minutes";
        QTest::newRow("empty") << "" << "Please Enter the Time";
    }
    void durationTypedFreelyRefusedOnNext() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        frmMode* mode = openMode(250);
        QVERIFY(mode);
        FrmSettings* s = openSettings(mode);
        QVERIFY(s);
        QVERIFY(QTest::qWaitForWindowActive(s));
        MessageRecorder messages;
        s->txtMin->clear();
        QTest::keyClicks(s->txtMin, typed);
        QCOMPARE(s->txtMin->text(), typed);
        QVERIFY(messages.shown.isEmpty());
        QTest::mouseClick(s->cmdNext, Qt::LeftButton);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.lastText(), message);
        // The message title for an empty box differs from the title for every other refusal, and
        // both titles are compared exactly as shown.
        QCOMPARE(messages.shown.last().title, message == QLatin1String("Please Enter the Time") ? QStringLiteral("Exam Time")
                                                                                               : QStringLiteral("Exam TIme"));
        // After a refusal the focus is in the duration box, no questions are built, no exam window
        // opens, and the settings window stays.
        QCOMPARE(QApplication::focusWidget(), s->txtMin);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM QuestIds")), 0);
        QVERIFY(!Windows::find<frmExam>());
        QVERIFY(Windows::find<FrmSettings>());
    }

    // A source's handler runs when its option becomes selected, not when the selected one is clicked again.
    void settingsSourceClickedAgain() {
        // At opening All questions is selected with both boxes still editable; after a real switch
        // to All questions the number box is locked.
        frmMode* mode = openMode(250);
        QVERIFY(mode);
        FrmSettings* s = openSettings(mode);
        QVERIFY(s);
        // All questions is selected at opening with the boxes open: clicking it changes nothing.
        QTest::mouseClick(s->optAll, Qt::LeftButton);
        QVERIFY(!s->txtQuestNum->isReadOnly() && !s->txtStartFrom->isReadOnly());

        QTest::mouseClick(s->Optselectnoques, Qt::LeftButton);
        s->txtQuestNum->setText(QStringLiteral("40"));
        s->txtStartFrom->setText(QStringLiteral("11"));
        // Clicking the already selected source must not refill the boxes, so 40 and 11 survive.
        QTest::mouseClick(s->Optselectnoques, Qt::LeftButton);
        QCOMPARE(s->txtQuestNum->text(), QStringLiteral("40"));
        QCOMPARE(s->txtStartFrom->text(), QStringLiteral("11"));

        // Another source still takes over the boxes.
        QTest::mouseClick(s->optAll, Qt::LeftButton);
        // Switching from another source does refill them, with the 250 available starting from 1.
        QCOMPARE(s->txtQuestNum->text(), QStringLiteral("250"));
        QCOMPARE(s->txtStartFrom->text(), QStringLiteral("1"));
        QVERIFY(s->txtQuestNum->isReadOnly());
    }

    // Learn mode takes 40 questions starting at the 11th. Index 1 must therefore be qidAt(10), the
    // 11th question counting from 0, and exam mode stays off.
    void settingsNextBuildsLearnExam() {
        frmMode* mode = openMode(250);
        QVERIFY(mode);
        FrmSettings* s = openSettings(mode);
        QVERIFY(s);
        s->Optselectnoques->setChecked(true);
        // As with the bookmark source, setChecked does not emit clicked, so the handler is called
        // directly.
        s->Optselectnoques_Click();
        s->txtQuestNum->setText(QStringLiteral("40"));
        s->txtStartFrom->setText(QStringLiteral("11"));
        s->txtMin->setText(QStringLiteral("25"));
        s->chkRandAns->setChecked(true);
        MessageRecorder messages;
        QTest::mouseClick(s->cmdNext, Qt::LeftButton);
        QCOMPARE(Module1::gintMaxTime, 25);
        QCOMPARE(Module1::gintNofQues, 40);
        QVERIFY(!Module1::gblnExamMode);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM QuestIds")), 40);
        QCOMPARE(count(QStringLiteral("SELECT QId FROM QuestIds WHERE \"Index\" = 1")), SetupFixture::qidAt(10));
        // Every built row is expected to have no difficulty level.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM QuestIds WHERE DiffLvl IS NOT NULL")), 0);
    }

    // Closing the settings window deletes it and shows the mode window again.
    void settingsBackShowsMode() {
        frmMode* mode = openMode(30);
        QVERIFY(mode);
        FrmSettings* s = openSettings(mode);
        QVERIFY(s);
        s->close();
        flush();
        QVERIFY(!Windows::find<FrmSettings>());
        QVERIFY(Windows::find<frmMode>() && Windows::find<frmMode>()->isVisible());
    }

    // The custom list opens with every category ticked; how it closes decides Cust_Ques.
    void customList_data() {
        // A value of −1 means the table keeps the one row inserted before the list opens.
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("expected");  // -1: as it was before
        // The row names say that ticking only box 3 keeps Admin's Corner, which stores 10 of the
        // 30 questions.
        QTest::newRow("save with Admin's Corner only") << "save" << 10;
        QTest::newRow("save with none") << "none" << 0;
        // Cancel stores all 30 questions even though box 1 was unticked.
        QTest::newRow("cancel takes all") << "cancel" << 30;
        QTest::newRow("close box keeps the old list") << "close" << -1;
    }
    void customList() {
        QFETCH(QString, how);
        QFETCH(int, expected);
        frmMode* mode = openMode(30);
        QVERIFY(mode);
        // A single row is stored beforehand. The close-box row then shows that this old list
        // survives, and every row shows that the list still opens with all categories ticked.
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO Cust_Ques (Qid, catind) VALUES (?, 2)"), {SetupFixture::qidAt(1)}));
        FrmSettings* s = openSettings(mode);
        QVERIFY(s);
        MessageRecorder messages;
        // Clicking Custom opens the modal list, and that click does not return until the list is
        // closed. The timer, queued before the click, runs inside the list's loop, checks the
        // list, and closes it in the way the row names.
        QTimer::singleShot(0, this, [&] {
            frmcustomizeques* list = Windows::find<frmcustomizeques>();
            QVERIFY(list && list->isModal());
            QCOMPARE(list->windowTitle(), QStringLiteral("Customize Questions"));
            QCOMPARE(list->msflexcust->rowCount(), 4);
            QCOMPARE(list->msflexcust->item(2, 1)->text(), QStringLiteral("Admin's Corner"));
            QCOMPARE(list->msflexcust->item(3, 2)->text(), QStringLiteral("0"));
            QCOMPARE(list->chkcust.size(), 5);
            for (int i = 1; i <= 4; ++i) QVERIFY(list->chkcust[i]->isChecked() && list->chkcust[i]->isVisible());
            if (how == QLatin1String("save") || how == QLatin1String("none")) {
                for (int i = 1; i <= 4; ++i) list->chkcust[i]->setChecked(how == QLatin1String("save") && i == 3);
                QTest::mouseClick(list->cmdsaveclose, Qt::LeftButton);
            } else if (how == QLatin1String("cancel")) {
                list->chkcust[1]->setChecked(false);
                QTest::mouseClick(list->cmdcancel, Qt::LeftButton);
            } else {
                list->chkcust[1]->setChecked(false);
                list->close();
            }
        });
        QTest::mouseClick(s->optCustom, Qt::LeftButton);
        // The count stored on closing drives what the settings window shows: the available count,
        // the number of questions, and a start of 1, or 0 when nothing is stored.
        const int stored = count(QStringLiteral("SELECT count(*) FROM Cust_Ques"));
        QCOMPARE(stored, expected < 0 ? 1 : expected);
        QCOMPARE(s->lblAvailQuest->text(), QString::number(stored));
        QCOMPARE(s->txtQuestNum->text(), QString::number(stored));
        QCOMPARE(s->txtStartFrom->text(), stored ? QStringLiteral("1") : QStringLiteral("0"));
        // With no custom questions stored, Next is refused with its own message.
        if (stored == 0) {
            QTest::mouseClick(s->cmdNext, Qt::LeftButton);
            QCOMPARE(messages.lastText(), QStringLiteral("Number of Customize Questions cannot be zero"));
        }
    }

    void configOkRebuildsModeWindow_data() {
        QTest::addColumn<bool>("learn");
        QTest::addColumn<bool>("exam");
        QTest::addColumn<QString>("exams");
        // An empty exams value leaves the bank's own count of 4 in place.
        QTest::newRow("unchanged") << true << true << "";
        QTest::newRow("three exams") << true << true << "3";
        QTest::newRow("no exam mode") << true << false << "";
        QTest::newRow("no learn mode") << false << true << "";
    }
    // The configuration window reached through Next is not modal and leaves the mode window
    // loaded. OK then writes AdminConfig, with Etype stored as B in every row, and rebuilds the
    // mode window from it.
    void configOkRebuildsModeWindow() {
        QFETCH(bool, learn);
        QFETCH(bool, exam);
        QFETCH(QString, exams);
        frmMode* mode = openMode(250);
        QVERIFY(mode);
        mode->optConfig->setChecked(true);
        mode->cmdnext_Click();
        frmAdminConfig* config = Windows::find<frmAdminConfig>();
        QVERIFY(config && config->isVisible() && !config->isModal());
        QVERIFY(Windows::find<frmMode>());
        QCOMPARE(config->txtNumOfExams->text(), QStringLiteral("4"));
        // The exam name and the maximum time cannot be edited here.
        QVERIFY(config->txtExamName->isReadOnly() && config->txtMaxTime->isReadOnly());
        config->chkLearnMode->setChecked(learn);
        config->chkExamMode->setChecked(exam);
        if (!exams.isEmpty()) config->txtNumOfExams->setText(exams);
        MessageRecorder messages;
        QTest::mouseClick(config->cmdOk, Qt::LeftButton);
        flush();
        QVERIFY(messages.shown.isEmpty());
        QVERIFY(!Windows::find<frmAdminConfig>());
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Etype FROM AdminConfig")).toString(), QStringLiteral("B"));
        QCOMPARE(count(QStringLiteral("SELECT LearnMode FROM AdminConfig")), learn ? 1 : 0);
        QCOMPARE(count(QStringLiteral("SELECT ExamMode FROM AdminConfig")), exam ? 1 : 0);
        QCOMPARE(mode->optLearn->isEnabled(), learn);
        // After the rebuild, Learn is enabled and selected only when learn mode is allowed.
        QCOMPARE(mode->optLearn->isChecked(), learn);
        QCOMPARE(mode->menu.mnuLearnMode->isEnabled(), learn);
        QCOMPARE(mode->optExam->isEnabled(), exam);
        QCOMPARE(mode->menu.mnuLinear->menuAction()->isEnabled(), exam);
        // Without exam mode the list shrinks to its hidden position 0, and the test ends there.
        if (!exam) {
            QCOMPARE(mode->optExamNum.size(), 1);
            QVERIFY(!mode->frmExams->isEnabled());
            return;
        }
        const int n = exams.isEmpty() ? 4 : exams.toInt();
        // The list holds n + 2 positions: hidden 0, n exams and Final Exam. Item 1 is selected,
        // and all items stay disabled since Exam is not the choice.
        QCOMPARE(mode->optExamNum.size(), n + 2);
        QVERIFY(mode->optExamNum[1]->isChecked());
        for (int k = 1; k <= n + 1; ++k) QVERIFY(!mode->optExamNum[k]->isEnabled());
        if (n == 3) {
            const int top = mode->optExamNum[1]->y();
            // 300 twips at 15 twips per pixel is 20 pixels; 980 twips is 65.3 pixels, which rounds
            // to 65.
            QCOMPARE(mode->optExamNum[2]->y() - top, 20);  // 300 twips
            QCOMPARE(mode->optExamNum[4]->y() - top, 65);  // 1280 - 300 twips
            QCOMPARE(mode->optExamNum[4]->text(), QStringLiteral("Final Exam"));
        }
    }

    // The configuration window is loaded directly here. The defaults table is changed after it
    // opens, so the Default button must read the new values.
    void configRefusalAndDefaults() {
        frmMode* mode = openMode(250);
        QVERIFY(mode);
        frmAdminConfig* config = Windows::load<frmAdminConfig>();
        config->show();
        QVERIFY(QTest::qWaitForWindowActive(config));
        QVERIFY(Db::exec(QStringLiteral("UPDATE AdminDef SET MaxTimeDef = 45, ReviewDef = 0, ExamNameDef = 'Other'")));
        QTest::mouseClick(config->cmdDefault, Qt::LeftButton);
        QCOMPARE(config->txtMaxTime->text(), QStringLiteral("45"));
        QVERIFY(!config->chkReview->isChecked());
        MessageRecorder messages;
        // 101 fails the percentage check. The focus moves to the box, the window stays open and
        // AdminConfig keeps MaxTime 90.
        config->txtPassPer->setText(QStringLiteral("101"));
        QTest::mouseClick(config->cmdOk, Qt::LeftButton);
        QCOMPARE(messages.lastText(), QStringLiteral("Pass Percentage should be Less than or Equal to 100"));
        QCOMPARE(QApplication::focusWidget(), config->txtPassPer);
        QVERIFY(Windows::find<frmAdminConfig>());
        QCOMPARE(count(QStringLiteral("SELECT MaxTime FROM AdminConfig")), 90);
        config->txtPassPer->setText(QStringLiteral("70"));
        // A valid percentage lets OK store the default time of 45 and review off. The exam name
        // stays as it was, even though a different default name was written.
        QTest::mouseClick(config->cmdOk, Qt::LeftButton);
        flush();
        QVERIFY(!Windows::find<frmAdminConfig>());
        QCOMPARE(count(QStringLiteral("SELECT MaxTime FROM AdminConfig")), 45);
        QCOMPARE(count(QStringLiteral("SELECT Review FROM AdminConfig")), 0);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT ExamName FROM AdminConfig")).toString(), QStringLiteral("Test Exam"));
    }

    // A bank under 60 questions has no numbered exam: OK is refused whatever else is
    // changed, nothing is stored, and the mode window keeps its list (Exam1 and the Final Exam).
    void configRefusedWithoutNumberedExam() {
        // A 30-question bank holds no full 60, so the exam count field opens at 0.
        frmMode* mode = openMode(30);
        QVERIFY(mode);
        mode->optConfig->setChecked(true);
        mode->cmdnext_Click();
        frmAdminConfig* config = Windows::find<frmAdminConfig>();
        QVERIFY(config);
        QVERIFY(QTest::qWaitForWindowActive(config));
        QCOMPARE(config->txtNumOfExams->text(), QStringLiteral("0"));
        config->chkReview->setChecked(false);
        // Joins the four columns into one string, so a single comparison shows whether anything
        // was stored.
        const QString stored = QStringLiteral("SELECT Exams || ',' || MaxTime || ',' || Review || ',' || Etype FROM AdminConfig");
        const QString before = Db::scalar(stored).toString();
        MessageRecorder messages;
        QTest::mouseClick(config->cmdOk, Qt::LeftButton);
        flush();
        // Only one message of the information kind appears. The focus goes to the exam count, and
        // the mode list keeps Exam1 and Final Exam.
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.lastText(), QStringLiteral("Number of exams cannot be zero"));
        QCOMPARE(messages.shown.last().title, QStringLiteral("Exams"));
        QCOMPARE(int(messages.shown.last().kind), int(MsgBox::Kind::Information));
        QCOMPARE(QApplication::focusWidget(), config->txtNumOfExams);
        QVERIFY(Windows::find<frmAdminConfig>());
        QCOMPARE(Db::scalar(stored).toString(), before);
        QCOMPARE(mode->optExamNum.size(), 3);
        QCOMPARE(mode->optExamNum[1]->text(), QStringLiteral("Exam1"));
        QCOMPARE(mode->optExamNum[2]->text(), QStringLiteral("Final Exam"));
    }

    void configCancel() {
        frmMode* mode = openMode(250);
        QVERIFY(mode);
        // Selects exam item 2 before the configuration window is loaded directly.
        mode->selectExam(2);
        frmAdminConfig* config = Windows::load<frmAdminConfig>();
        config->chkExamMode->setChecked(false);
        // Cancel leaves ExamMode stored as 1 despite the unticked box. It still puts the mode
        // window back on Learn, with every exam item disabled.
        QTest::mouseClick(config->cmdCancel, Qt::LeftButton);
        flush();
        QVERIFY(!Windows::find<frmAdminConfig>());
        QCOMPARE(count(QStringLiteral("SELECT ExamMode FROM AdminConfig")), 1);
        QVERIFY(mode->optLearn->isChecked());
        for (int k = 1; k < mode->optExamNum.size(); ++k) QVERIFY(!mode->optExamNum[k]->isEnabled());
    }
};

// QTEST_MAIN creates the application and runs each private slot in turn; the moc include supplies
// the Q_OBJECT code for the class declared in this file.
QTEST_MAIN(TestSetupWindows)
#include "tst_setupwindows.moc"
