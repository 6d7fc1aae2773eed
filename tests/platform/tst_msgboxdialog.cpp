// The real message boxes: a box whose text is short is still as wide as its title
// needs beside the title bar's icon and buttons, so the title shows whole.

#include "platform/msgbox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

class TestMsgBoxDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { MsgBox::installDialogs(); }

    void titleKeptWhole_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("question");
        QTest::newRow("result saved") << "Result Saved" << "Results" << false;
        QTest::newRow("time up") << "TIME UP" << "Exam Time" << false;
        QTest::newRow("a title longer than its text") << "No" << "Number of Customize Questions" << false;
        QTest::newRow("a question") << "Delete?" << "Do You Want to Delete the Selected Result" << true;
        QTest::newRow("no title of its own") << "Done" << "" << false;
    }
    void titleKeptWhole() {
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(bool, question);
        QString shownTitle;
        int width = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            shownTitle = box->windowTitle();
            width = box->width();
            box->done(QMessageBox::No);
        });
        if (question) MsgBox::question(text, title);
        else MsgBox::information(text, title);
        const QString expected = title.isEmpty() ? MsgBox::kProgramTitle : title;
        QCOMPARE(shownTitle, expected);
        QFont bold = QApplication::font();
        bold.setBold(true);
        // The title's own width and room for the icon, three buttons and the margins.
        const int needed = QFontMetrics(bold).horizontalAdvance(expected) + 160;
        QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
    }
};

QTEST_MAIN(TestMsgBoxDialog)
#include "tst_msgboxdialog.moc"
