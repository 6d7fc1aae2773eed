/*
 * Movie window. It reads the question's exhibit path from the Questions table and resolves it
 * below the program folder. It then either plays the file in an endless loop in a video widget, or
 * hides the video and shows a notice that names the file. The notice label covers exactly the
 * video's rectangle, so showNotice only swaps the two widgets. Resize and window-state changes
 * rerun the shared relayout. Close, Escape and the close box all go through cmdclose_Click, which
 * stops any player before unloading the window.
 */
#include "frmflashsim.h"

#include "db/database.h"
#include "platform/folders.h"
#include "platform/twips.h"
#include "platform/windows.h"
#include "ui/modresizeform.h"

#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVideoWidget>

frmflashsim::frmflashsim(int qid) {
    setObjectName(QStringLiteral("frmflashsim"));
    setWindowIcon(QIcon(QStringLiteral(":/images/morvatrainer.svg")));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // No minimum size is set, so the window may be shrunk below its design size.
    resize(Twips::size(7410, 7845));
    setFont(QFont(QStringLiteral("Book Antiqua"), 11));  // 11.25 pt in the design
    setWindowTitle(QStringLiteral("Flash Simulator"));

    vidMovie = new QVideoWidget(this);
    vidMovie->setObjectName(QStringLiteral("vidMovie"));
    vidMovie->setGeometry(Twips::rect(120, 120, 7215, 7215));
    vidMovie->setAspectRatioMode(Qt::KeepAspectRatio);
    // The video widget sizes its own inner parts; named as Qt's own, the relayout
    // scales only the widget and leaves them to it.
    for (QWidget* inner : vidMovie->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (inner->objectName().isEmpty()) inner->setObjectName(QStringLiteral("qt_video_surface"));

    lblNotice = new QLabel(this);
    lblNotice->setObjectName(QStringLiteral("lblNotice"));
    // Given the video's rectangle, the notice appears exactly where the movie would play.
    lblNotice->setGeometry(vidMovie->geometry());
    lblNotice->setTextFormat(Qt::PlainText);
    lblNotice->setWordWrap(true);
    lblNotice->setAlignment(Qt::AlignCenter);
    lblNotice->hide();

    cmdclose = new QPushButton(QStringLiteral("&Close"), this);
    cmdclose->setObjectName(QStringLiteral("cmdclose"));
    cmdclose->setGeometry(Twips::rect(6000, 7440, 1215, 375));
    connect(cmdclose, &QPushButton::clicked, this, &frmflashsim::cmdclose_Click);

    // Load: the exhibit of the question. Without a row the window stays empty.
    QSqlQuery q = Db::select(QStringLiteral("SELECT ExhibitPath FROM Questions WHERE QId = ?"), {qid});
    if (q.next()) {
        const QString exhibit = q.value(0).toString();
        const QString file = Platform::programFolder() + u'/' + Platform::toNativeSeparators(exhibit);
        // The suffix is taken from the stored path, and compared case-insensitively. For example,
        // "clip.SWF" gets the notice before any check that the file exists.
        if (QFileInfo(exhibit).suffix().compare(QLatin1String("swf"), Qt::CaseInsensitive) == 0) {
            showNotice(QStringLiteral("This movie cannot be played here: %1").arg(file));
        } else if (!QFileInfo(file).isFile()) {
            showNotice(QStringLiteral("The movie file is missing: %1").arg(file));
        } else {
            // A player is created only for a file that exists. In every notice case m_player stays
            // nullptr, which is why cmdclose_Click tests it.
            m_player = new QMediaPlayer(this);
            m_player->setVideoOutput(vidMovie);
            m_player->setLoops(QMediaPlayer::Infinite);
            // A playback error after start stops the looping player, so it does not retry forever.
            // It also swaps the video for a notice that names the captured path and the player's
            // reason.
            connect(m_player, &QMediaPlayer::errorOccurred, this, [this, file](QMediaPlayer::Error, const QString& why) {
                m_player->stop();
                showNotice(QStringLiteral("The movie cannot be played: %1\n%2").arg(file, why));
            });
            m_player->setSource(QUrl::fromLocalFile(file));
            m_player->play();
        }
    }
    Modresizeform::ResizeForm(this);  // records the design geometry
    Windows::centreOnScreen(this);
}

void frmflashsim::showNotice(const QString& text) {
    vidMovie->hide();
    lblNotice->setText(text);
    lblNotice->show();
}

void frmflashsim::cmdclose_Click() {
    // Only a player that was created needs stopping; in the notice cases there is none.
    if (m_player) m_player->stop();
    Windows::unload<frmflashsim>();
}

void frmflashsim::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Modresizeform::ResizeForm(this);
}

void frmflashsim::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Restoring from minimised need not change the size, so it raises no resize.
    if (event->type() == QEvent::WindowStateChange) Modresizeform::ResizeForm(this);
}

// Escape and the close box take the Close path, so playback is stopped there too.
void frmflashsim::reject() { cmdclose_Click(); }
