#pragma once
// The tree kind ("TW") in the exam window: the question text above a two-level
// tree and a list of answers; "<<" attaches the chosen answer under the chosen
// child node, ">>" takes an attached answer off.

#include "exam/questionpanel.h"
#include "questions/interactive/treerules.h"

#include <QHash>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TreePanel : public QuestionPanel {
    Q_OBJECT
public:
    TreePanel(PanelHost& host, const QString& code);

    void buildControls(QWidget* central) override;
    void display(int qid) override;
    bool save(int qid) override;
    void showAnswerOn() override;
    void showAnswerOff() override;
    void clear() override;
    void hidePanels() override;
    void zeroScrollBars(bool forReview, bool showAnswerWasOn) override;
    void relayout() override;

    // The operations by their own names.
    void DispTreeQues();
    bool SaveTreeAns(int qid);
    void ShowTreeAnswer();
    void RemoveTreeAnswers();
    void Cleartreelist();
    void cmdtreeadd_Click();
    void cmdtreeremove_Click();
    void TvwQuestion_NodeClick(QTreeWidgetItem* item);

    // Item data of the tree's nodes.
    enum NodeKind { Root = 1, Child = 2, AnswerNode = 3 };
    static constexpr int kKindRole = Qt::UserRole;
    static constexpr int kNodeRole = Qt::UserRole + 1;    // the node id (an answer node: its child node's)
    static constexpr int kAnswerRole = Qt::UserRole + 2;  // an answer node's answer id
    static constexpr int kKeyRole = Qt::UserRole + 3;

    QTreeWidgetItem* node(const QString& key) const { return m_nodes.value(key); }
    const TreeRules::Commands& commands() const { return m_commands; }

    QFrame* FraTreeviewType = nullptr;
    QLabel* lbltreequs = nullptr;
    QTreeWidget* TvwQuestion = nullptr;
    QPushButton* cmdtreeadd = nullptr;
    QPushButton* cmdtreeremove = nullptr;
    QListWidget* lstanswer = nullptr;
    QScrollBar* VSctreeview = nullptr;

private:
    void ShowTreeQuestionStem();
    void placeStem();
    void SetTreeScrollMax();
    void placeBelowLabel(int listGap);
    void fitTreeAndList();
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& key, const QString& text, NodeKind kind, int nodeId,
                             int ansId = 0);
    QTreeWidgetItem* addAnswerNode(const TreeRules::Pair& p);
    void showRemembered();
    void removeAnswerNodes();
    void VSctreeview_Change(int value);

    int m_qid = 0;  // the question shown
    TreeRules::Commands m_commands;
    QHash<QString, QTreeWidgetItem*> m_nodes;
    int m_labelTop = 0;  // the label's top when shown, in pixels
};
