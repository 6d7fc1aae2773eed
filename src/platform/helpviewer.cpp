#include "helpviewer.h"

#include "windows.h"

#include <QApplication>
#include <QFileInfo>
#include <QHelpEngineCore>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWindow>
#include <QHBoxLayout>

namespace Platform {
namespace {
QString g_appHelpFile;

class HelpBrowser : public QTextBrowser {
public:
    explicit HelpBrowser(QWidget* parent) : QTextBrowser(parent) {}
    QHelpEngineCore* engine = nullptr;

    QVariant loadResource(int type, const QUrl& name) override {
        QUrl url = name;
        if (url.isRelative()) url = source().resolved(url);
        if (engine && url.scheme() == QLatin1String("qthelp")) {
            const QByteArray data = engine->fileData(url);
            if (type == QTextDocument::ImageResource) {
                QImage img;
                img.loadFromData(data);
                return img;
            }
            return QString::fromUtf8(data);
        }
        return QTextBrowser::loadResource(type, name);
    }
};

class F1Filter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
            watched->isWidgetType()) {
            sendF1();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

QUrl topicUrl(const QString& topic) {
    return QUrl(QStringLiteral("qthelp://%1/doc/%2").arg(kHelpNamespace, topic));
}
}  // namespace

HelpWindow::HelpWindow() {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("LodraneSuite Help"));
    setFont(QFont(QStringLiteral("Book Antiqua"), 10));
    resize(760, 560);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* back = new QPushButton(tr("&Back"), this);
    auto* home = new QPushButton(tr("&Contents"), this);
    bar->addWidget(back);
    bar->addWidget(home);
    bar->addStretch();
    layout->addLayout(bar);
    auto* browser = new HelpBrowser(this);
    browser->setObjectName(QStringLiteral("helpBrowser"));
    browser->setOpenExternalLinks(false);
    m_browser = browser;
    layout->addWidget(m_browser);
    // Keys scroll the text from the start.
    m_browser->setFocus();
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    back->setEnabled(false);
    connect(home, &QPushButton::clicked, this, [this] { open(m_helpFile, kHelpContentsTopic); });
}

HelpWindow::~HelpWindow() { delete m_engine; }

bool HelpWindow::open(const QString& helpFile, const QString& topic) {
    if (helpFile.isEmpty() || !QFileInfo(helpFile).isReadable()) return false;
    if (helpFile != m_helpFile || !m_engine) {
        auto* engine = new QHelpEngineCore(helpFile);
        engine->setReadOnly(true);
        if (!engine->setupData() || !engine->registeredDocumentations().contains(kHelpNamespace)) {
            delete engine;
            return false;
        }
        delete m_engine;
        m_engine = engine;
        m_helpFile = helpFile;
        static_cast<HelpBrowser*>(m_browser)->engine = m_engine;
    }
    const QUrl url = m_engine->findFile(topicUrl(topic));
    if (!url.isValid() || m_engine->fileData(url).isEmpty()) return false;
    m_browser->setSource(url);
    return true;
}

QString HelpWindow::currentTopic() const { return m_browser->source().fileName(); }

bool showHelpTopic(const QString& helpFile, const QString& topic) {
    const bool existed = Windows::find<HelpWindow>() != nullptr;
    HelpWindow* w = Windows::load<HelpWindow>();
    if (!w->open(helpFile, topic)) {
        if (!existed) Windows::unload<HelpWindow>();
        return false;
    }
    if (!existed) Windows::centreOnScreen(w);
    // A modal window blocks every window that is not its own, and would keep the help
    // behind it: over one, the help is a dialog of that window, which lets its input
    // through and which the window manager keeps above it. Asked for elsewhere, it is
    // a window of its own again.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == w) modal = nullptr;
    const Qt::WindowType type = modal ? Qt::Dialog : Qt::Window;
    if (w->windowType() != type)
        w->setWindowFlags(type | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint);
    w->winId();
    w->windowHandle()->setTransientParent(modal ? modal->window()->windowHandle() : nullptr);
    w->show();
    w->raise();
    w->activateWindow();
    return true;
}

void setApplicationHelpFile(const QString& helpFile) { g_appHelpFile = helpFile; }
QString applicationHelpFile() { return g_appHelpFile; }

void sendF1() {
    if (g_appHelpFile.isEmpty()) return;
    HelpWindow* help = Windows::find<HelpWindow>();
    if (help && help->isVisible() && help->isActiveWindow()) return;
    showHelpTopic(g_appHelpFile, kHelpContentsTopic);
}

void installF1Handler(QApplication* app) { app->installEventFilter(new F1Filter(app)); }

}  // namespace Platform
