#include "ownwindowpanel.h"

#include "exam/frmexam.h"

#include <QFrame>
#include <QPushButton>
#include <QScrollBar>

OwnWindowPanel::OwnWindowPanel(frmExam& w, const QString& code) : QuestionPanel(w, code) {}

void OwnWindowPanel::display() {
    exam.fraQuestion->show();
    if (code() == QLatin1String("DT1")) exam.cmdSimulator->setText(QStringLiteral("&Drag && Drop"));
    exam.cmdSimulator->show();
    // Show Answer, Reset and the explanation belong to the kind's own window.
    exam.cmdShowAns->setEnabled(false);
    exam.cmdreset->setEnabled(false);
    exam.cmdFlash->setEnabled(false);
}

QScrollBar* OwnWindowPanel::wheelBar(const QWidget* frame) const {
    // The router-simulation question scrolls in the question frame; the picture
    // drag-and-drop question has nothing there to scroll.
    if (code() == QLatin1String("SIM") && frame == exam.fraQuestion) return exam.vsbQuestion;
    return nullptr;
}
