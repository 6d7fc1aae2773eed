#pragma once
// Per-user store of keys and typed values, standing in for the user's
// registry hive. Key paths are compared without regard to case.

#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

namespace Registry {

enum class Type { Sz, Dword };

struct Value {
    QString name;
    Type type = Type::Sz;
    QVariant data;  // QString for Sz, quint32 for Dword
};

// Location of the store file: the XDG config folder, "morvatrainer/registry".
QString storeFilePath();

// An open key. Opening creates the key when it is missing; every write goes
// to the file at once (unless a Batch holds it), so a value written is there
// even if the process ends. Writing a value the store already holds writes
// nothing. A write that does not reach the file returns false and is remembered.
class Key {
public:
    explicit Key(const QString& path);
    bool setString(const QString& name, const QString& data);
    bool setDword(const QString& name, quint32 data);
    void close() {}
    // True while creating the key and every write so far reached the file.
    bool ok() const { return m_error.isEmpty(); }
    // Why the first failed write failed; empty when none did.
    QString errorString() const { return m_error; }

private:
    bool set(Value v);
    bool saved(bool ok, const QString& error);
    QString m_path;
    QString m_error;
};

// Gathers the writes of the keys opened while it lives into one write of the
// file, made by commit() and only when a value changed; what is not committed
// is dropped. Reads see the gathered values. One at a time.
class Batch {
public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    bool commit();
    // Why the commit failed; empty when it did not.
    QString errorString() const { return m_error; }

private:
    QString m_error;
};

// How many times this process has written the store file.
int storeWrites();

// Reads one value; nothing when the key or the value is missing.
std::optional<Value> value(const QString& keyPath, const QString& name);
// All values of a key in the order they were first written.
QVector<Value> values(const QString& keyPath);

}  // namespace Registry
