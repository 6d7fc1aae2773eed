#include "treepanel.h"

#include "exam/examdata.h"
#include "exam/examdata.h"
#include "platform/twips.h"
#include "ui/readonlytext.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>

namespace {
int bottom(const QWidget* w) { return w->y() + w->height(); }

// Design measures in twips: the frame's height, the least heights of the tree and the
// list, the gap left of the "<<" button and the margin above the frame's bottom.
constexpr int kFrameHeight = 3975;
constexpr int kTreeHeight = 1935;
constexpr int kListHeight = 2835;
constexpr int kGapBeforeButtons = 225;
constexpr int kBottomMargin = 120;
constexpr int kButtonGap = 245;  // between "<<" and ">>" at their design sizes

// The three node pictures: a folder for a root, a tag for a child node that takes
// answers, a ticked note for an attached answer.
QIcon nodePicture(TreePanel::NodeKind kind) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    switch (kind) {
    case TreePanel::Root:
        p.setBrush(QColor(240, 200, 90));
        p.drawRect(QRectF(1.5, 4.5, 13, 9));
        p.drawRect(QRectF(1.5, 2.5, 5, 2));
        break;
    case TreePanel::Child: {
        p.setBrush(QColor(120, 170, 230));
        QPainterPath tag;
        tag.moveTo(2.5, 3.5);
        tag.lineTo(10.5, 3.5);
        tag.lineTo(14.5, 8);
        tag.lineTo(10.5, 12.5);
        tag.lineTo(2.5, 12.5);
        tag.closeSubpath();
        p.drawPath(tag);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(10.5, 8), 1.3, 1.3);
        break;
    }
    case TreePanel::AnswerNode:
        p.setBrush(QColor(250, 250, 250));
        p.drawRect(QRectF(2.5, 1.5, 11, 13));
        p.setPen(QPen(QColor(30, 140, 60), 2));
        p.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 11), QPointF(11.5, 4.5)}));
        break;
    }
    return QIcon(pm);
}
}  // namespace

TreePanel::TreePanel(PanelHost& h, const QString& code) : QuestionPanel(h, code) {}

void TreePanel::buildControls(QWidget* central) {
    FraTreeviewType = new QFrame(central);
    FraTreeviewType->setObjectName(QStringLiteral("FraTreeviewType"));
    FraTreeviewType->setFrameShape(QFrame::NoFrame);
    FraTreeviewType->setGeometry(Twips::rect(120, 2640, 11175, 3975));
    FraTreeviewType->setAutoFillBackground(true);
    {
        QPalette p = FraTreeviewType->palette();
        p.setColor(QPalette::Window, Qt::white);
        FraTreeviewType->setPalette(p);
    }
    ReadOnlyText::keepReadable(FraTreeviewType);
    FraTreeviewType->hide();

    lbltreequs = new QLabel(FraTreeviewType);
    lbltreequs->setObjectName(QStringLiteral("lbltreequs"));
    lbltreequs->setTextFormat(Qt::PlainText);
    lbltreequs->setWordWrap(true);
    lbltreequs->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbltreequs->setGeometry(Twips::rect(240, 360, 9315, 300));
    lbltreequs->hide();

    // Design tops for a one-line question; the display places them below its text.
    TvwQuestion = new QTreeWidget(FraTreeviewType);
    TvwQuestion->setObjectName(QStringLiteral("TvwQuestion"));
    TvwQuestion->setHeaderHidden(true);
    TvwQuestion->setColumnCount(1);
    TvwQuestion->setRootIsDecorated(true);
    TvwQuestion->setGeometry(Twips::rect(1560, 760, 2175, 1935));
    // Names are never cut: the column takes its widest name and the tree scrolls sideways.
    TvwQuestion->header()->setStretchLastSection(false);
    TvwQuestion->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    TvwQuestion->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    TvwQuestion->setTextElideMode(Qt::ElideNone);
    connect(TvwQuestion, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { TvwQuestion_NodeClick(item); });

    QFont buttons(QStringLiteral("Book Antiqua"), 14);
    buttons.setBold(true);
    cmdtreeadd = new QPushButton(QStringLiteral("<<"), FraTreeviewType);
    cmdtreeadd->setObjectName(QStringLiteral("cmdtreeadd"));
    cmdtreeadd->setFont(buttons);
    cmdtreeadd->setAutoDefault(false);
    cmdtreeadd->setGeometry(Twips::rect(3960, 760, 735, 615));
    connect(cmdtreeadd, &QPushButton::clicked, this, &TreePanel::cmdtreeadd_Click);
    cmdtreeremove = new QPushButton(QStringLiteral(">>"), FraTreeviewType);
    cmdtreeremove->setObjectName(QStringLiteral("cmdtreeremove"));
    cmdtreeremove->setFont(buttons);
    cmdtreeremove->setAutoDefault(false);
    cmdtreeremove->setGeometry(Twips::rect(3960, 1620, 735, 615));
    connect(cmdtreeremove, &QPushButton::clicked, this, &TreePanel::cmdtreeremove_Click);

    // A list box: the relayout shows it in "Courier New" bold.
    lstanswer = new QListWidget(FraTreeviewType);
    lstanswer->setObjectName(QStringLiteral("lstanswer"));
    lstanswer->setSelectionMode(QAbstractItemView::SingleSelection);
    lstanswer->setGeometry(Twips::rect(6360, 660, 2775, 2835));

    VSctreeview = new QScrollBar(Qt::Vertical, FraTreeviewType);
    VSctreeview->setObjectName(QStringLiteral("VSctreeview"));
    VSctreeview->setGeometry(Twips::rect(10920, 0, 255, 3975));
    VSctreeview->setRange(0, 0);
    VSctreeview->setSingleStep(360);
    VSctreeview->setPageStep(360);
    VSctreeview->hide();
    connect(VSctreeview, &QScrollBar::valueChanged, this, &TreePanel::VSctreeview_Change);
}

void TreePanel::display(int qid) {
    m_qid = qid;
    DispTreeQues();
}
bool TreePanel::save(int qid) { return SaveTreeAns(qid); }
void TreePanel::showAnswerOn() { ShowTreeAnswer(); }
void TreePanel::showAnswerOff() { RemoveTreeAnswers(); }
void TreePanel::clear() { Cleartreelist(); }

void TreePanel::hidePanels() {
    FraTreeviewType->hide();
    const QSignalBlocker block(VSctreeview);
    VSctreeview->setValue(0);
    VSctreeview->hide();
}

void TreePanel::zeroScrollBars(bool, bool) { VSctreeview->setValue(0); }

// The proportional relayout put the label, tree, buttons and list back at their design
// places; they are placed below the label again, from the top.
void TreePanel::relayout() {
    if (!shown() || host.windowMinimised()) return;
    {
        const QSignalBlocker block(VSctreeview);
        VSctreeview->setValue(0);
    }
    placeStem();
    SetTreeScrollMax();
}

// ---- Display ------------------------------------------------------------------

void TreePanel::ShowTreeQuestionStem() {
    const ExamData::Header h = ExamData::readHeader(m_qid);
    lbltreequs->setText(h.qName);
    lbltreequs->setEnabled(!host.savedResultView());
    lbltreequs->show();
    placeStem();
}

// The label at its top, as wide as the frame allows, the rest below it.
void TreePanel::placeStem() {
    const int width = Twips::px(Twips::fromPx(FraTreeviewType->width()) - 1860);
    lbltreequs->resize(width, lbltreequs->heightForWidth(width));
    m_labelTop = lbltreequs->y();
    placeBelowLabel(0);
    fitTreeAndList();
}

// The tree takes the width from the label's left edge to the "<<" button, and the
// tree and the list reach down to the frame's bottom margin, so names show whole;
// below a long question text they keep at least their design heights.
void TreePanel::fitTreeAndList() {
    const int frameHeight = FraTreeviewType->height();
    const int roomBottom = frameHeight - Twips::px(kBottomMargin);
    const int left = lbltreequs->x();
    const int right = cmdtreeadd->x() - Twips::px(kGapBeforeButtons);
    const int leastTree = frameHeight * kTreeHeight / kFrameHeight;
    const int leastList = frameHeight * kListHeight / kFrameHeight;
    TvwQuestion->setGeometry(left, TvwQuestion->y(), std::max(1, right - left),
                             std::max(leastTree, roomBottom - TvwQuestion->y()));
    lstanswer->resize(lstanswer->width(), std::max(leastList, roomBottom - lstanswer->y()));
}

// Tree and "<<" 100 twips below the label, ">>" 960 below it (further down where the
// relayout made "<<" so tall that they would touch), the list listGap below.
void TreePanel::placeBelowLabel(int listGap) {
    const int t = bottom(lbltreequs);
    TvwQuestion->move(TvwQuestion->x(), t + Twips::px(100));
    cmdtreeadd->move(cmdtreeadd->x(), t + Twips::px(100));
    cmdtreeremove->move(cmdtreeremove->x(), std::max(t + Twips::px(960), bottom(cmdtreeadd) + Twips::px(kButtonGap)));
    lstanswer->move(lstanswer->x(), t + Twips::px(listGap));
}

QTreeWidgetItem* TreePanel::addNode(QTreeWidgetItem* parent, const QString& key, const QString& text, NodeKind kind,
                                    int nodeId, int ansId) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TvwQuestion);
    item->setText(0, text);
    item->setIcon(0, nodePicture(kind));
    item->setData(0, kKindRole, int(kind));
    item->setData(0, kNodeRole, nodeId);
    item->setData(0, kAnswerRole, ansId);
    item->setData(0, kKeyRole, key);
    m_nodes.insert(key, item);
    return item;
}

QTreeWidgetItem* TreePanel::addAnswerNode(const TreeRules::Pair& p) {
    QTreeWidgetItem* child = m_nodes.value(TreeRules::childKey(p.node));
    if (!child) return nullptr;
    QTreeWidgetItem* item =
        addNode(child, TreeRules::answerKey(p.node, p.ansId), m_commands.question().answerText(p.ansId), AnswerNode, p.node, p.ansId);
    child->setExpanded(true);
    return item;
}

// The tree shows as chosen only the node the commands remember; once they forget it
// (after ">>", Show Answer, a new question) nothing looks chosen.
void TreePanel::showRemembered() {
    QTreeWidgetItem* remembered = m_nodes.value(m_commands.selectedKey());
    if (remembered) return;
    const QSignalBlocker block(TvwQuestion);
    TvwQuestion->clearSelection();
    TvwQuestion->setCurrentItem(nullptr, 0, QItemSelectionModel::Clear);
}

void TreePanel::DispTreeQues() {
    Cleartreelist();
    ShowTreeQuestionStem();
    m_commands = TreeRules::Commands(TreeRules::read(m_qid));
    const TreeRules::Question& q = m_commands.question();
    for (const TreeRules::Node& n : q.nodes) {
        if (n.parent == 0) {
            addNode(nullptr, TreeRules::rootKey(n.id), n.name, Root, n.id)->setExpanded(true);
        } else {
            // Children stay collapsed until an answer goes under them.
            addNode(m_nodes.value(TreeRules::rootKey(n.parent)), TreeRules::childKey(n.id), n.name, Child, n.id);
        }
    }
    for (const TreeRules::Answer& a : q.answers) {
        auto* entry = new QListWidgetItem(a.text, lstanswer);
        entry->setData(Qt::UserRole, a.ansId);
    }
    m_commands.restore(TreeRules::readAttached(m_qid, q));
    for (const TreeRules::Pair& p : m_commands.attached()) addAnswerNode(p);

    FraTreeviewType->show();
    FraTreeviewType->raise();
    const bool live = !host.savedResultView();
    for (QWidget* w : {static_cast<QWidget*>(FraTreeviewType), static_cast<QWidget*>(TvwQuestion),
                       static_cast<QWidget*>(lstanswer), static_cast<QWidget*>(cmdtreeadd), static_cast<QWidget*>(cmdtreeremove)})
        w->setEnabled(live);
    SetTreeScrollMax();
}

void TreePanel::SetTreeScrollMax() {
    // The list counts too: it reaches as low as the tree.
    const int lowest = Twips::fromPx(std::max(bottom(TvwQuestion), bottom(lstanswer)));
    if (lowest > Twips::fromPx(FraTreeviewType->height())) {
        VSctreeview->setRange(0, lowest);
        VSctreeview->show();
        VSctreeview->raise();
    } else {
        const QSignalBlocker block(VSctreeview);
        VSctreeview->setValue(0);
        VSctreeview->hide();
    }
}

void TreePanel::VSctreeview_Change(int value) {
    if (!shown()) return;
    lbltreequs->move(lbltreequs->x(), m_labelTop - Twips::px(value));
    placeBelowLabel(100);
}

// ---- Commands -----------------------------------------------------------------

void TreePanel::TvwQuestion_NodeClick(QTreeWidgetItem* item) {
    if (!item) return;
    if (m_commands.select(item->data(0, kKeyRole).toString())) item->setExpanded(false);
}

void TreePanel::cmdtreeadd_Click() {
    const QListWidgetItem* entry = lstanswer->currentItem();
    std::optional<int> ansId;
    if (entry && entry->isSelected()) ansId = entry->data(Qt::UserRole).toInt();
    // The new answer is brought into view up and down; sideways the view stays where
    // the candidate left it.
    QScrollBar* sideways = TvwQuestion->horizontalScrollBar();
    const int across = sideways->value();
    if (const auto p = m_commands.attach(ansId)) {
        if (QTreeWidgetItem* item = addAnswerNode(*p)) {
            TvwQuestion->header()->resizeSections(QHeaderView::ResizeToContents);
            TvwQuestion->scrollToItem(item);
            sideways->setValue(across);
        }
    }
    showRemembered();
}

void TreePanel::cmdtreeremove_Click() {
    if (const auto p = m_commands.remove()) delete m_nodes.take(TreeRules::answerKey(p->node, p->ansId));
    showRemembered();
}

void TreePanel::removeAnswerNodes() {
    for (auto it = m_nodes.begin(); it != m_nodes.end();) {
        if (it.key().contains(QLatin1String("CH"))) {
            delete it.value();
            it = m_nodes.erase(it);
        } else {
            ++it;
        }
    }
}

void TreePanel::ShowTreeAnswer() {
    removeAnswerNodes();
    m_commands.showAnswer();
    for (const TreeRules::Pair& p : m_commands.attached()) addAnswerNode(p);
    showRemembered();
}

void TreePanel::RemoveTreeAnswers() {
    removeAnswerNodes();
    m_commands.removeAnswers();
    showRemembered();
}

bool TreePanel::SaveTreeAns(int qid) { return TreeRules::saveAttached(qid, m_commands.attached()); }

void TreePanel::Cleartreelist() {
    m_nodes.clear();
    TvwQuestion->clear();
    lstanswer->clear();
    m_commands = TreeRules::Commands();
}
