#include "frmflashcard.h"

#include "db/database.h"
#include "platform/twips.h"
#include "platform/windows.h"
#include "ui/modresizeform.h"

#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace {
const QString kNoDescription = QStringLiteral("No Description Available");
}

frmFlashCard::frmFlashCard(int qid, bool readOnly) {
    setObjectName(QStringLiteral("frmFlashCard"));
    setWindowIcon(QIcon(QStringLiteral(":/images/morvatrainer.svg")));
    // A fixed window that may be maximised: it never shrinks below its design size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    const QSize design = Twips::size(7200, 5070);
    resize(design);
    setMinimumSize(design);
    setFont(QFont(QStringLiteral("Book Antiqua"), 11));  // 11.25 pt in the design
    setWindowTitle(QStringLiteral("Flash Card"));

    txtFlash = new QTextEdit(this);
    txtFlash->setObjectName(QStringLiteral("txtFlash"));
    txtFlash->setGeometry(Twips::rect(120, 600, 6855, 3855));
    txtFlash->setReadOnly(true);
    txtFlash->setAcceptRichText(false);
    QFont textFont(QStringLiteral("Book Antiqua"));
    textFont.setPointSizeF(11.5);
    txtFlash->setFont(textFont);
    txtFlash->setPlainText(kNoDescription);

    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(Twips::rect(5400, 4560, 1455, 375));
    connect(cmdClose, &QPushButton::clicked, this, &frmFlashCard::cmdClose_Click);

    lblTime = new QLabel(QStringLiteral("Time"), this);
    lblTime->setObjectName(QStringLiteral("lblTime"));
    lblTime->setTextFormat(Qt::PlainText);
    lblTime->move(Twips::px(5880), Twips::px(120));
    lblTime->adjustSize();

    // Load: the explanation text, unless the question has none.
    QSqlQuery q = Db::select(QStringLiteral("SELECT Expln FROM Questions WHERE QId = ?"), {qid});
    if (q.next()) {
        const QVariant expln = q.value(0);
        if (!expln.isNull() && expln.toString() != QLatin1String("NA")) txtFlash->setPlainText(expln.toString());
    }
    if (readOnly) {
        lblTime->hide();
        setWindowTitle(QStringLiteral("Explanation"));
    }
    Modresizeform::ResizeForm(this);  // records the design geometry
    Windows::centreOnScreen(this);
}

void frmFlashCard::cmdClose_Click() { Windows::unload<frmFlashCard>(); }

void frmFlashCard::setRemainingTime(const QString& hhmmss) {
    lblTime->setText(hhmmss);
    lblTime->adjustSize();
}

void frmFlashCard::Form_Resize() {
    if (isMinimized()) return;
    Modresizeform::ResizeForm(this);
    lblTime->adjustSize();  // auto-size: the label fits its text at any window size
}

void frmFlashCard::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmFlashCard::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Restoring from minimised need not change the size, so it raises no resize.
    if (event->type() == QEvent::WindowStateChange) Form_Resize();
}

// Escape and the close box close as the Close button does.
void frmFlashCard::reject() { cmdClose_Click(); }
