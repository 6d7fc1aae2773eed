#pragma once
// The picture drag-and-drop question ("DT1") in the exam window: its text stands in
// the question frame with the button that opens the kind's own window, which
// answers, saves and reveals it. The exam window saves and resets nothing here.

#include "exam/questionpanel.h"

class Dt1Panel : public QuestionPanel {
    Q_OBJECT
public:
    Dt1Panel(PanelHost& host, const QString& code);

    bool usesQuestionFrame() const override { return true; }
    // clearDragtype1: the exam window shows no picture panel of its own, so there
    // is nothing to clear.
    void clear() override {}
    std::optional<OwnWindow> ownWindow() const override {
        return OwnWindow{ChildWindows::Kind::PictureDragDrop, QStringLiteral("&Drag && Drop")};
    }
};
