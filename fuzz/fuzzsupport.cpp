/*
 * Sets up the Qt application object and a fixture database in a temporary folder, once per
 * process, for the fuzz targets. It also splits an input at its first NUL byte into a head and a
 * tail. ensureDatabase calls ensureApplication first, so the application exists before the
 * database opens. An atexit handler deletes the environment and the message recorder.
 */
#include "fuzzsupport.h"

#include "coresupport.h"

#include <QCoreApplication>
#include <cstdlib>
#include <cstring>

namespace FuzzSupport {

void ensureApplication() {
    if (QCoreApplication::instance()) return;
    // These are static because QCoreApplication requires argc and argv to stay valid for its whole
    // lifetime.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    // This is set before the application object is created, so that it takes effect.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QCoreApplication(argc, argv);
}

void ensureDatabase(const char* fixtureSql) {
    static TestSupport::TempEnvironment* env = nullptr;
    static TestSupport::MessageRecorder* recorder = nullptr;
    // Once env is set, later calls return here and their fixtureSql is never used.
    if (env) return;
    ensureApplication();
    env = new TestSupport::TempEnvironment;
    recorder = new TestSupport::MessageRecorder;
    if (!env->openDatabase(QString::fromUtf8(fixtureSql))) {
        qWarning("fuzz: the fixture database could not be built");
        std::abort();
    }
    // Registered after the database opened, so it runs before Qt's own statics go.
    std::atexit([] {
        delete recorder;
        delete env;
    });
}

QByteArray head(const uint8_t* data, size_t size) {
    // For the bytes "ab\0cd", head is "ab" and tail is "cd". Without a NUL, head is the whole
    // input and tail is empty.
    const void* nul = std::memchr(data, 0, size);
    const size_t n = nul ? size_t(static_cast<const uint8_t*>(nul) - data) : size;
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(n));
}

QByteArray tail(const uint8_t* data, size_t size) {
    const void* nul = std::memchr(data, 0, size);
    if (!nul) return {};
    // n counts the NUL itself, so the tail begins just after it. A trailing NUL gives an empty
    // tail.
    const size_t n = size_t(static_cast<const uint8_t*>(nul) - data) + 1;
    return QByteArray(reinterpret_cast<const char*>(data) + n, qsizetype(size - n));
}

}  // namespace FuzzSupport
