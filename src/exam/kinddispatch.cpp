#include "kinddispatch.h"

#include "frmexam.h"

#include <QHash>

namespace {

QHash<QString, QuestionKind> buildTable() {
    QHash<QString, QuestionKind> t;

    QuestionKind single;
    single.display = [](frmExam& w) { w.ShowSingleChoiceOptions(); };
    single.save = [](frmExam& w) { return w.SaveSingleChoice(); };
    single.reset = [](frmExam& w) { w.ResetSingleChoiceAnswer(); };
    single.showAnswerOn = [](frmExam& w) { w.ShowSingleChoiceAnswer(); };
    single.showAnswerOff = [](frmExam& w) { w.ResetSingleChoiceAnswer(); };
    single.clear = [](frmExam& w) { w.UnloadChoiceControls(); };
    single.reviewMark = [](frmExam& w) { w.MarkCorrectChoiceAnswers(); };
    single.font = [](frmExam& w) { w.SetChoiceFontSize(); };
    single.relayout = [](frmExam& w) { w.LayoutChoicePanel(); };
    t.insert(QStringLiteral("S"), single);

    QuestionKind multiple = single;
    multiple.display = [](frmExam& w) { w.ShowMultipleChoiceOptions(); };
    multiple.save = [](frmExam& w) { return w.SaveMultipleChoice(); };
    multiple.reset = [](frmExam& w) { w.ResetMultipleChoiceAnswers(); };
    multiple.showAnswerOn = [](frmExam& w) { w.ShowMultipleChoiceAnswer(); };
    multiple.showAnswerOff = [](frmExam& w) { w.ResetMultipleChoiceAnswers(); };
    t.insert(QStringLiteral("M"), multiple);

    // Answered in their own window, which saves: the exam window shows the question
    // text and the button that opens that window, and saves nothing itself.
    QuestionKind ownWindow;
    ownWindow.display = [](frmExam& w) { w.ShowSimulatorQuestion(); };
    t.insert(QStringLiteral("SIM"), ownWindow);
    t.insert(QStringLiteral("DT1"), ownWindow);

    // Still to plug in:
    //  "SIM"  router simulation (src/questions/scenario/): font SetSimFontSize; relayout
    //         LayoutSimQuestion.
    // The kinds below show the question header only until their code plugs in:
    //  "DT"   DispDragTypeQues, DispDragTypeOpts, RestoreDragTypeAnswers / SaveDragTypeAns /
    //         ResetDragTypeAnswers / ShowDragTypeAnswer / ResetDragTypeAnswers /
    //         cleardrdropcontrol and the notes hidden.
    //  "F1"   DispFillType1Ques, RestoreFillType1Answers / SaveFillType1Ans /
    //         ResetFillType1Answers / ShowFillType1Answer / ResetFillType1Answers / clearfilltype1.
    //  "F2"   DispFillType2Ques, RestoreFillType2Answers / SaveFillType2Ans /
    //         ResetFillType2Answers / ShowFillType2Answer / ResetFillType2Answers / clearfilltype2.
    //  "HS"   DispHotspotQues, ShowHotspotPicture / SaveHotspotAns / marker hidden /
    //         ShowHotspotAnswer / HideHotspotMarker / marker hidden.
    //  "TW"   DispTreeQues / SaveTreeAns / (no reset) / ShowTreeAnswer / RemoveTreeAnswers /
    //         Cleartreelist.
    //  "DT2"  LoadDragMatchQuestion, SetDragMatchFontSize / SaveDragMatchAnswers /
    //         ResetDragMatchAnswers / ShowDragMatchAnswer / ResetDragMatchSlots /
    //         cleardragtypects; font and relayout LayoutDragMatchPanel; review
    //         ShowDragMatchReview.
    //  "TL"   (src/questions/scenario/) LoadTestletQuestion, disbletestletctl /
    //         SaveTestletAnswers / ResetTestletAnswers / ShowTestletAnswer /
    //         ClearTestletAnswers / cleartestletctl; font SetTestletFontSize and
    //         LayoutTestletPanel; relayout LayoutTestletPanel.
    //  "SML"  LoadSimletQuestion, disblesimletctl (busy pointer around them) /
    //         SaveSimletAnswers / ResetSimletAnswers / ShowSimletAnswer /
    //         ClearSimletAnswers / clearsimletctl; font SetSimletFontSize and
    //         LayoutSimletPanel; relayout LayoutSimletPanel.
    //  "D"    a matching kind this window never shows: header only, for good.
    return t;
}

}  // namespace

const QuestionKind& questionKind(const QString& code) {
    static const QHash<QString, QuestionKind> table = buildTable();
    static const QuestionKind none;
    auto it = table.constFind(code);
    return it == table.constEnd() ? none : it.value();
}

bool usesQuestionFrame(const QString& code) {
    return code == QLatin1String("S") || code == QLatin1String("M") || code == QLatin1String("SIM") ||
           code == QLatin1String("DT1");
}
