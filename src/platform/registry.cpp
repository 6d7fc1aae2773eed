/*
 * Keeps the store as a UTF-8 text file of "[path]" section lines, each followed by lines of a
 * quoted name and either "=sz:" with a quoted text or "=dword:" with hex digits. Every read loads
 * the whole file and every write rewrites it whole through WholeFile::save. While a Batch lives,
 * g_pending holds an in-memory copy instead: reads see it, writes only mark it changed, and commit
 * saves it once. Key records the first failed write of its own.
 */
#include "registry.h"

#include "wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>
#include <algorithm>

namespace Registry {
namespace {

struct KeyEntry {
    QString path;
    QVector<Value> values;
};

// Backslash and quote get a backslash before them, and CR and LF become \r and \n so a value stays
// on one line: a"b is written as a\"b.
QString escape(const QString& s) {
    QString out;
    out.reserve(s.size() + 2);
    for (QChar c : s) {
        if (c == u'\\' || c == u'"') out += u'\\';
        if (c == u'\n') { out += QStringLiteral("\\n"); continue; }
        if (c == u'\r') { out += QStringLiteral("\\r"); continue; }
        out += c;
    }
    return out;
}

// Reads a quoted text starting at pos (which holds the opening quote); moves pos past it.
std::optional<QString> readQuoted(const QString& line, qsizetype& pos) {
    // Without an opening quote, or when the line ends before the closing quote, nothing is read. A
    // backslash before n or r decodes to LF or CR; before any other character it yields that
    // character.
    if (pos >= line.size() || line[pos] != u'"') return std::nullopt;
    QString out;
    for (++pos; pos < line.size(); ++pos) {
        QChar c = line[pos];
        if (c == u'"') { ++pos; return out; }
        if (c == u'\\' && pos + 1 < line.size()) {
            QChar n = line[++pos];
            out += n == u'n' ? QChar(u'\n') : n == u'r' ? QChar(u'\r') : n;
        } else {
            out += c;
        }
    }
    return std::nullopt;
}

// A missing or unreadable file gives an empty store. Lines before the first section, lines not
// starting with a quote, and values whose data does not parse are skipped.
QVector<KeyEntry> load() {
    QVector<KeyEntry> keys;
    QFile f(storeFilePath());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return keys;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            keys.push_back({line.mid(1, line.size() - 2), {}});
            continue;
        }
        if (keys.isEmpty() || !line.startsWith(u'"')) continue;
        qsizetype pos = 0;
        auto name = readQuoted(line, pos);
        if (!name) continue;
        const QString rest = line.mid(pos);
        if (rest.startsWith(QStringLiteral("=sz:"))) {
            // Four skips "=sz:", so reading starts on the data's opening quote.
            qsizetype p = 4;
            auto data = readQuoted(rest, p);
            if (data) keys.back().values.push_back({*name, Type::Sz, *data});
        } else if (rest.startsWith(QStringLiteral("=dword:"))) {
            bool ok = false;
            // Parsed as hex after the seven characters of "=dword:": "0000002a" gives 42.
            const quint32 n = rest.mid(7).toUInt(&ok, 16);
            if (ok) keys.back().values.push_back({*name, Type::Dword, n});
        }
    }
    return keys;
}

// Writes the whole store, or nothing; error tells why not.
bool save(const QVector<KeyEntry>& keys, QString* error) {
    const QString path = storeFilePath();
    const QString folder = QFileInfo(path).absolutePath();
    // The folder may not exist on first use; the text is built in memory first, so the file is
    // replaced whole or left as it was.
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("The folder %1 cannot be created.").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    QByteArray bytes;
    QTextStream out(&bytes, QIODevice::WriteOnly);
    out.setEncoding(QStringConverter::Utf8);
    for (const KeyEntry& k : keys) {
        out << '[' << k.path << "]\n";
        for (const Value& v : k.values) {
            out << '"' << escape(v.name) << '"';
            // A dword is written as eight zero-padded hex digits: 42 becomes 0000002a.
            if (v.type == Type::Sz)
                out << "=sz:\"" << escape(v.data.toString()) << "\"\n";
            else
                out << "=dword:" << QString::number(v.data.toUInt(), 16).rightJustified(8, u'0') << '\n';
        }
        out << '\n';
    }
    out.flush();
    return WholeFile::save(path, bytes, error);
}

KeyEntry* findKey(QVector<KeyEntry>& keys, const QString& path) {
    for (KeyEntry& k : keys)
        if (k.path.compare(path, Qt::CaseInsensitive) == 0) return &k;
    return nullptr;
}

// The store as an open batch holds it.
struct Pending {
    QVector<KeyEntry> keys;
    bool changed = false;
};
// Non-null only while a Batch lives.
Pending* g_pending = nullptr;
int g_writes = 0;

// A fresh load each call when no batch is open, so every read reflects the file.
QVector<KeyEntry> current() { return g_pending ? g_pending->keys : load(); }

bool write(const QVector<KeyEntry>& keys, QString* error) {
    // Under a batch nothing can fail here, so error is left untouched.
    if (g_pending) {
        g_pending->keys = keys;
        g_pending->changed = true;
        return true;
    }
    ++g_writes;
    return save(keys, error);
}

}  // namespace

QString storeFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/morvatrainer/registry");
}

Key::Key(const QString& path) : m_path(path) {
    auto keys = current();
    // The key is written only when missing, so opening an existing key costs no write.
    if (!findKey(keys, path)) {
        keys.push_back({path, {}});
        QString error;
        saved(write(keys, &error), error);
    }
}

bool Key::setString(const QString& name, const QString& data) { return set({name, Type::Sz, data}); }
bool Key::setDword(const QString& name, quint32 data) { return set({name, Type::Dword, data}); }

bool Key::saved(bool ok, const QString& error) {
    // Only the first failure is kept; an empty reason becomes "Unknown error".
    if (!ok && m_error.isEmpty()) m_error = error.isEmpty() ? QStringLiteral("Unknown error") : error;
    return ok;
}

bool Key::set(Value v) {
    auto keys = current();
    KeyEntry* k = findKey(keys, m_path);
    // The section is added again when the file no longer has it, for example after it was
    // rewritten since the key was opened.
    if (!k) {
        keys.push_back({m_path, {}});
        k = &keys.back();
    }
    auto old = std::find_if(k->values.begin(), k->values.end(),
                            [&](const Value& o) { return o.name.compare(v.name, Qt::CaseInsensitive) == 0; });
    if (old != k->values.end()) {
        // Only an exact match (same spelling, type and data) skips the write; a name differing in
        // case alone is replaced, spelling included.
        if (old->name == v.name && old->type == v.type && old->data == v.data) return true;
        *old = std::move(v);
    } else {
        k->values.push_back(std::move(v));
    }
    QString error;
    return saved(write(keys, &error), error);
}

Batch::Batch() {
    // Only one batch may exist; its snapshot is the file as it is now.
    Q_ASSERT(!g_pending);
    g_pending = new Pending{load(), false};
}

Batch::~Batch() {
    // Anything not committed is dropped here.
    delete g_pending;
    g_pending = nullptr;
}

bool Batch::commit() {
    // A second commit writes nothing and reports whether the first one succeeded.
    if (!g_pending) return m_error.isEmpty();
    const Pending p = std::move(*g_pending);
    delete g_pending;
    // Cleared before saving so later Key writes go straight to the file again.
    g_pending = nullptr;
    if (!p.changed) return true;
    ++g_writes;
    if (save(p.keys, &m_error)) return true;
    if (m_error.isEmpty()) m_error = QStringLiteral("Unknown error");
    return false;
}

int storeWrites() { return g_writes; }

std::optional<Value> value(const QString& keyPath, const QString& name) {
    for (const Value& v : values(keyPath))
        if (v.name.compare(name, Qt::CaseInsensitive) == 0) return v;
    return std::nullopt;
}

QVector<Value> values(const QString& keyPath) {
    auto keys = current();
    if (KeyEntry* k = findKey(keys, keyPath)) return k->values;
    return {};
}

}  // namespace Registry
