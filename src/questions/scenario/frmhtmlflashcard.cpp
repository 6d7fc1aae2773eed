#include "frmhtmlflashcard.h"

#include "db/database.h"
#include "platform/folders.h"
#include "platform/twips.h"
#include "platform/windows.h"
#include "ui/modresizeform.h"

#include <QFileInfo>
#include <QIcon>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>

frmhtmlflashcard::frmhtmlflashcard(int qid) {
    setObjectName(QStringLiteral("frmhtmlflashcard"));
    setWindowIcon(QIcon(QStringLiteral(":/images/morvatrainer.svg")));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    resize(Twips::size(9885, 7590));
    setFont(QFont(QStringLiteral("Book Antiqua"), 11));  // 11.25 pt in the design
    setWindowTitle(QStringLiteral("Flash Card"));

    WebBrowser1 = new QTextBrowser(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setGeometry(Twips::rect(120, 120, 9495, 6735));
    // Links between pages stay in the window; a link to the web opens the desktop's browser.
    WebBrowser1->setOpenExternalLinks(true);

    cmdclose = new QPushButton(QStringLiteral("&Close"), this);
    cmdclose->setObjectName(QStringLiteral("cmdclose"));
    cmdclose->setGeometry(Twips::rect(8520, 7080, 1215, 375));
    connect(cmdclose, &QPushButton::clicked, this, &frmhtmlflashcard::cmdClose_Click);

    // Load: the first page row of the question; "NA" or an empty path is no page.
    QString page;
    QSqlQuery q = Db::select(QStringLiteral("SELECT HtmlPath FROM tblhtmlfilepath WHERE Qid = ? ORDER BY rowid LIMIT 1"), {qid});
    if (q.next() && !q.value(0).isNull()) page = q.value(0).toString().trimmed();
    if (page.isEmpty() || page == QLatin1String("NA")) {
        WebBrowser1->setPlainText(QStringLiteral("The explanation page is not available."));
    } else {
        const QString file = Platform::programFolder() + u'/' + Platform::toNativeSeparators(page);
        if (QFileInfo(file).isFile())
            WebBrowser1->setSource(QUrl::fromLocalFile(file));
        else
            WebBrowser1->setPlainText(QStringLiteral("The explanation page is not available: %1").arg(file));
    }
    Modresizeform::ResizeForm(this);  // records the design geometry
    Windows::centreOnScreen(this);
}

void frmhtmlflashcard::cmdClose_Click() { Windows::unload<frmhtmlflashcard>(); }

// The browser and the button follow the window's border, so a page is never read
// through a corner of a large window nor cut off in a small one.
void frmhtmlflashcard::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (!isMinimized()) Modresizeform::ResizeForm(this);
}

void frmhtmlflashcard::reject() { cmdClose_Click(); }
