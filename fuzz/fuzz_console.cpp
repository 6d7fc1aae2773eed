// The router console: a starting file, a NUL, then keys. CR or LF is Enter, BS
// Backspace, TAB Tab, DLE and SO the history keys, SUB Ctrl+Z, ETX Ctrl+C, ETB
// Ctrl+W, SOH the next device, STX eleven seconds on the devices' clock (so that hellos,
// dead times and elections run); any other byte is typed.

#include "fuzzsupport.h"

#include "router/console/routerconsole.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::ensureApplication();
    SimConsole::RouterConsole console;
    const auto at = std::make_shared<qint64>(0);
    console.setClock([at] { return *at; });
    QString error;
    if (!console.start(QString::fromLatin1(FuzzSupport::head(data, size)), &error)) console.startBare({QStringLiteral("R1")});
    if (console.count() == 0) return 0;
    const QByteArray keys = FuzzSupport::tail(data, size).left(4000);
    int s = 0;
    for (const char ch : keys) {
        switch (static_cast<unsigned char>(ch)) {
        case '\r':
        case '\n': console.enter(s); break;
        case '\b': console.backspace(s); break;
        case '\t': console.tab(s); break;
        case 0x10: console.historyUp(s); break;
        case 0x0e: console.historyDown(s); break;
        case 0x1a: console.ctrlZ(s); break;
        case 0x03: console.ctrlC(s); break;
        case 0x17: console.eraseWord(s); break;
        case 0x01: s = (s + 1) % console.count(); break;
        case 0x02: *at += 11000; break;
        default: console.typeText(s, QString(QChar::fromLatin1(ch))); break;
        }
    }
    for (int i = 0; i < console.count(); ++i) (void)console.screenText(i);
    (void)console.transcript();
    return 0;
}
