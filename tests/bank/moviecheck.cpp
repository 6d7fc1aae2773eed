// The movie exhibits of a bank, loaded through the player the movie window uses.

#include "bankcheck.h"
#include "bankrows.h"

#include "exam/examdata.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QVideoFrame>
#include <QMediaPlayer>
#include <QSqlQuery>
#include <QTimer>
#include <QUrl>
#include <QVideoSink>

namespace BankCheck {
namespace {

// Waits for the player to settle on its media: loaded, or found unplayable.
bool waitForMedia(QMediaPlayer& player, int ms) {
    const auto settled = [&] {
        const auto s = player.mediaStatus();
        return s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::InvalidMedia || player.error() != QMediaPlayer::NoError;
    };
    if (settled()) return true;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &loop, [&] {
        if (settled()) loop.quit();
    });
    QObject::connect(&player, &QMediaPlayer::errorOccurred, &loop, &QEventLoop::quit);
    limit.start(ms);
    loop.exec();
    return settled();
}

// Plays the movie until its first picture arrives; an invalid size when none does.
QSize firstFrameSize(QMediaPlayer& player, QVideoSink& sink, int ms) {
    QSize size;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, &loop, [&](const QVideoFrame& frame) {
        if (!frame.isValid()) return;
        size = frame.size();
        loop.quit();
    });
    QObject::connect(&player, &QMediaPlayer::errorOccurred, &loop, &QEventLoop::quit);
    limit.start(ms);
    player.play();
    loop.exec();
    // Stopping while the decoder still adds its outputs can hang the media backend; a
    // moment of playing lets it finish first.
    if (size.isValid()) {
        QEventLoop settle;
        QTimer::singleShot(300, &settle, &QEventLoop::quit);
        settle.exec();
    }
    player.stop();
    return size;
}

}  // namespace

QStringList movieProblems(QSqlDatabase db, const QString& programDir) {
    QStringList out;
    each(db, QStringLiteral("SELECT QId, ExhibitPath FROM Questions ORDER BY QId"), &out, [&](const QSqlQuery& q) {
        const QString exhibit = q.value(1).toString();
        if (!ExamData::isMovieExhibit(exhibit)) return;
        const QString p = QStringLiteral("question %1: movie '%2' ").arg(q.value(0).toInt()).arg(exhibit);
        const QFileInfo file(programDir + u'/' + exhibit);
        if (!file.isFile()) {
            out << p + QStringLiteral("does not exist");
            return;
        }
        if (file.size() > kMaxMovieBytes)
            out << p + QStringLiteral("takes %1 bytes, more than %2").arg(file.size()).arg(kMaxMovieBytes);
        QMediaPlayer player;
        QVideoSink sink;
        player.setVideoOutput(&sink);
        player.setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
        if (!waitForMedia(player, 10000)) {
            out << p + QStringLiteral("did not load within 10 s");
            return;
        }
        if (player.mediaStatus() != QMediaPlayer::LoadedMedia) {
            out << p + QStringLiteral("cannot be played: %1").arg(player.errorString());
            return;
        }
        if (!player.hasVideo()) out << p + QStringLiteral("has no video stream");
        if (player.hasAudio()) out << p + QStringLiteral("has sound");
        if (player.duration() <= 0 || player.duration() >= kMaxMovieMs)
            out << p + QStringLiteral("lasts %1 ms, not under %2").arg(player.duration()).arg(kMaxMovieMs);
        // The size of the first picture decoded: the movie plays, not only loads.
        const QSize size = firstFrameSize(player, sink, 10000);
        if (!size.isValid())
            out << p + QStringLiteral("shows no picture within 10 s");
        else if (size != kMovieSize)
            out << p + QStringLiteral("is %1x%2, not %3x%4").arg(size.width()).arg(size.height()).arg(kMovieSize.width()).arg(kMovieSize.height());
    });
    return out;
}

}  // namespace BankCheck
