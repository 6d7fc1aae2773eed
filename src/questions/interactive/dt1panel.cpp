#include "dt1panel.h"

#include "exam/frmexam.h"

#include <QFrame>
#include <QPushButton>

Dt1Panel::Dt1Panel(frmExam& w, const QString& code) : QuestionPanel(w, code) {}

void Dt1Panel::display() {
    exam.fraQuestion->show();
    exam.cmdSimulator->setText(QStringLiteral("&Drag && Drop"));
    exam.cmdSimulator->show();
    // Show Answer, Reset and the explanation belong to the kind's own window.
    exam.cmdShowAns->setEnabled(false);
    exam.cmdreset->setEnabled(false);
    exam.cmdFlash->setEnabled(false);
}

void Dt1Panel::openingOwnWindow() { exam.cmdSimulator->setText(QStringLiteral("&Drag && Drop")); }
