// Writing files whole or not at all: devices that refuse writes, a disk that fills
// part way, and the settling of what a killed save left behind.

#include "platform/wholefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace {

// Takes at most `room` bytes in all; then refuses, or (stalling) takes none and says so.
class LimitedDevice : public QIODevice {
public:
    LimitedDevice(qint64 room, bool stall) : m_room(room), m_stall(stall) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    QByteArray received;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (m_room == 0) return m_stall ? 0 : -1;
        const qint64 n = std::min(size, m_room);
        received.append(data, n);
        m_room -= n;
        return n;
    }

private:
    qint64 m_room;
    bool m_stall;
};

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

const QByteArray kNew = QByteArray("qid : 11\r\nqtype : S\r\n").repeated(40);
const QByteArray kOld = "what was there before\r\n";

}  // namespace

class TestWholeFile : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        WholeFile::refuseWritesAfter(-1);
        WholeFile::setStepHook({});
    }

    // Every way a device can fall short is a failure, never a success.
    void writeAll_data() {
        QTest::addColumn<QString>("device");  // "limited", "stalling", "full buffered", "full unbuffered"
        QTest::addColumn<qint64>("room");
        QTest::addColumn<bool>("ok");
        QTest::newRow("room for everything") << "limited" << qint64(kNew.size()) << true;
        QTest::newRow("refuses the first byte") << "limited" << qint64(0) << false;
        QTest::newRow("refuses part way") << "limited" << qint64(kNew.size() / 3) << false;
        QTest::newRow("refuses the last byte") << "limited" << qint64(kNew.size() - 1) << false;
        QTest::newRow("takes nothing and says so") << "stalling" << qint64(10) << false;
        // /dev/full takes a buffered write and refuses it only when flushed.
        QTest::newRow("full disk behind a buffer") << "full buffered" << qint64(0) << false;
        QTest::newRow("full disk unbuffered") << "full unbuffered" << qint64(0) << false;
    }
    void writeAll() {
        QFETCH(QString, device);
        QFETCH(qint64, room);
        QFETCH(bool, ok);
        QString error;
        if (device.startsWith(QLatin1String("full"))) {
            QFile full(QStringLiteral("/dev/full"));
            if (!full.exists()) QSKIP("no /dev/full here");
            QIODevice::OpenMode mode = QIODevice::WriteOnly;
            if (device.endsWith(QLatin1String("unbuffered"))) mode |= QIODevice::Unbuffered;
            QVERIFY(full.open(mode));
            QCOMPARE(WholeFile::writeAll(full, kNew, &error), ok);
        } else {
            LimitedDevice d(room, device == QLatin1String("stalling"));
            QCOMPARE(WholeFile::writeAll(d, kNew, &error), ok);
            QCOMPARE(d.received, kNew.left(room));
        }
        QCOMPARE(error.isEmpty(), ok);
    }

    // A save that fails keeps what was there and leaves no other file; one that works
    // replaces it.
    void save_data() {
        QTest::addColumn<qint64>("refuseAfter");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("ok");
        QTest::newRow("new file") << qint64(-1) << false << true;
        QTest::newRow("replacing a file") << qint64(-1) << true << true;
        QTest::newRow("disk full at once, new file") << qint64(0) << false << false;
        QTest::newRow("disk full at once, replacing") << qint64(0) << true << false;
        QTest::newRow("disk full part way, replacing") << qint64(kNew.size() / 2) << true << false;
        QTest::newRow("disk full at the last byte") << qint64(kNew.size() - 1) << false << false;
    }
    void save() {
        QFETCH(qint64, refuseAfter);
        QFETCH(bool, existing);
        QFETCH(bool, ok);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("registry"));
        if (existing) writeFile(path, kOld);
        WholeFile::refuseWritesAfter(refuseAfter);
        QString error;
        QCOMPARE(WholeFile::save(path, kNew, &error), ok);
        QCOMPARE(error.isEmpty(), ok);
        if (!ok) QVERIFY2(error.contains(QStringLiteral("No space left")), qPrintable(error));
        QCOMPARE(readAll(path), ok ? kNew : existing ? kOld : QByteArray("<missing>"));
        QCOMPARE(filesIn(dir.path()), (ok || existing) ? QStringList{QStringLiteral("registry")} : QStringList{});
    }

    // A disk that fills part way takes some of the bytes, then refuses the rest: the
    // save says why, as the system says it, never "Unknown error". A file size limit
    // cuts the write the same way (one short write, then a refusal) without filling a disk.
    void shortWriteSaysWhy_data() {
        QTest::addColumn<qint64>("room");
        QTest::addColumn<int>("size");
        QTest::newRow("buffered, cut half way") << qint64(kNew.size() / 2 + 7) << int(kNew.size());
        QTest::newRow("buffered, cut near the end") << qint64(kNew.size() - 3) << int(kNew.size());
        QTest::newRow("written through, cut part way") << qint64(40000) << int(kNew.size() * 100);
    }
    void shortWriteSaysWhy() {
        QFETCH(qint64, room);
        QFETCH(int, size);
        const QByteArray bytes = kNew.repeated(size / kNew.size());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("result.erf"));
        writeFile(path, kOld);
        rlimit before{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &before) == 0);
        if (before.rlim_cur != RLIM_INFINITY && before.rlim_cur < rlim_t(room)) QSKIP("file sizes are limited here already");
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit cut = before;
        cut.rlim_cur = rlim_t(room);
        QVERIFY(setrlimit(RLIMIT_FSIZE, &cut) == 0);
        QString error;
        const bool ok = WholeFile::save(path, bytes, &error);
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);
        QVERIFY(!ok);
        QCOMPARE(error, QString::fromLocal8Bit(std::strerror(EFBIG)));
        QCOMPARE(readAll(path), kOld);
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("result.erf")});
    }

    // A pending file appears only whole, and takes its name only while the name is free.
    void pendingThenNamed() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("user1_1510_0907.erf"));
        WholeFile::refuseWritesAfter(kNew.size() / 2);
        QVERIFY(!WholeFile::savePending(path, kNew, nullptr));
        QCOMPARE(filesIn(dir.path()), QStringList{});

        WholeFile::refuseWritesAfter(-1);
        QVERIFY(WholeFile::savePending(path, kNew, nullptr));
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("user1_1510_0907.erf.part")});
        writeFile(path, kOld);  // the name was taken meanwhile
        QString error;
        QVERIFY(!WholeFile::publish(path, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(readAll(path), kOld);
        QVERIFY(QFile::remove(path));
        QVERIFY(WholeFile::publish(path, nullptr));
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("user1_1510_0907.erf")});
        QCOMPARE(readAll(path), kNew);
        WholeFile::discard(path);  // nothing pending: the named file stays
        QCOMPARE(readAll(path), kNew);
    }

    // What a start finds in a writer's folder, and what it leaves.
    void settle_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("listed");  // final names a row lists
        QTest::addColumn<bool>("known");          // false: the database cannot say
        QTest::addColumn<bool>("owned");          // the writer claims "<digits>.txt" files
        QTest::addColumn<QStringList>("left");
        QTest::newRow("pending of a listed file takes its name")
            << QStringList{"a.erf.part"} << QStringList{"a.erf"} << true << false << QStringList{"a.erf"};
        QTest::newRow("pending nobody lists goes") << QStringList{"a.erf.part"} << QStringList{} << true << false << QStringList{};
        QTest::newRow("pending of a name already held goes")
            << QStringList{"a.erf", "a.erf.part"} << QStringList{"a.erf"} << true << false << QStringList{"a.erf"};
        QTest::newRow("a save's partial temporary file goes")
            << QStringList{"a.erf.part.Ab12Cd"} << QStringList{"a.erf"} << true << false << QStringList{};
        QTest::newRow("listed and unlisted files of a writer that claims none stay")
            << QStringList{"a.erf", "b.erf"} << QStringList{"a.erf"} << true << false << QStringList{"a.erf", "b.erf"};
        QTest::newRow("unrecorded transcripts go, the recorded one stays")
            << QStringList{"5700.txt", "5742.txt", "5799.txt"} << QStringList{"5742.txt"} << true << true << QStringList{"5742.txt"};
        QTest::newRow("files of other shapes stay")
            << QStringList{"notes.txt", "57.txt.bak", "readme"} << QStringList{} << true << true
            << QStringList{"57.txt.bak", "notes.txt", "readme"};
        QTest::newRow("database cannot say: only partial temporary files go")
            << QStringList{"5742.txt", "5743.txt.part", "5744.txt.part.xYz123"} << QStringList{} << false << true
            << QStringList{"5742.txt", "5743.txt.part"};
    }
    void settle() {
        QFETCH(QStringList, files);
        QFETCH(QStringList, listed);
        QFETCH(bool, known);
        QFETCH(bool, owned);
        QFETCH(QStringList, left);
        QTemporaryDir dir;
        for (const QString& f : files) writeFile(dir.filePath(f), f.toUtf8());
        auto isListed = [&](const QString& name) -> std::optional<bool> {
            if (!known) return std::nullopt;
            return listed.contains(name);
        };
        auto claims = [](const QString& name) { return QRegularExpression(QStringLiteral("^[0-9]{3,}\\.txt$")).match(name).hasMatch(); };
        WholeFile::settle(dir.path(), isListed, owned ? WholeFile::Owned(claims) : WholeFile::Owned());
        QCOMPARE(filesIn(dir.path()), left);
        // A file keeps its own content; a named pending file brings its own.
        for (const QString& f : left)
            QCOMPARE(readAll(dir.filePath(f)), files.contains(f) ? f.toUtf8() : (f + WholeFile::kPendingSuffix).toUtf8());
    }

    // The hook sees the steps of a save in order, and a throw stops the save where it is.
    void steps() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("5742.txt"));
        QList<WholeFile::Step> seen;
        WholeFile::setStepHook([&](WholeFile::Step s) { seen << s; });
        QVERIFY(WholeFile::savePending(path, kNew, nullptr));
        QVERIFY(WholeFile::publish(path, nullptr));
        QCOMPARE(seen, (QList<WholeFile::Step>{WholeFile::Step::Writing, WholeFile::Step::Written, WholeFile::Step::Naming,
                                               WholeFile::Step::Named}));

        struct Killed {};
        WholeFile::setStepHook([](WholeFile::Step s) {
            if (s == WholeFile::Step::Writing) throw Killed{};
        });
        const QString other = dir.filePath(QStringLiteral("5743.txt"));
        QVERIFY_THROWS_EXCEPTION(Killed, WholeFile::savePending(other, kNew, nullptr));
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("5742.txt")});
    }
};

QTEST_GUILESS_MAIN(TestWholeFile)
#include "tst_wholefile.moc"
