// The console grammar reader: a grammar text, a NUL, then an input line matched,
// helped and completed in every mode, against that grammar and the program's own.

#include "fuzzsupport.h"

#include "router/console/grammar.h"

namespace {
const char* const kModes[] = {"user", "priv", "config", "if", "ifrange", "subif", "router", "line", "vlan", "dhcp", "stdacl", "extacl"};

void exercise(const SimConsole::Grammar& g, const QString& line) {
    const QVector<SimConsole::InputWord> words = SimConsole::splitWords(line);
    for (const char* m : kModes) {
        const QString mode = QString::fromLatin1(m);
        int failed = 0;
        (void)g.match(mode, words, line);
        (void)g.help(mode, words, true, &failed);
        (void)g.help(mode, words, false, &failed);
        (void)g.help(mode, {}, true, &failed);
        (void)g.complete(mode, words);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::ensureApplication();
    const QString line = QString::fromLatin1(FuzzSupport::tail(data, size).left(400));
    SimConsole::Grammar g;
    QString error;
    if (g.load(QString::fromLatin1(FuzzSupport::head(data, size)), &error)) exercise(g, line);
    exercise(SimConsole::Grammar::builtin(), line);
    return 0;
}
