#pragma once
// The command grammar of the router console, read from a data file: per mode the
// commands, each a pattern of keywords (with help text) and value tokens, with
// optional [ ... ] and alternative { a | b } groups, and the name of its handler.
// Matching resolves abbreviations and reports the first failing word. A command may
// need the device or the interface to be of a kind ("when switch", "when port"):
// the callers say what they have, and the other commands are not there for them.

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace SimConsole {

struct Token {
    // Line, Secret and InterfaceList take the rest of the line; a Secret is kept
    // as typed, by case; an InterfaceList names interfaces ("fa0/1 - 5, fa0/7").
    // Decimal is a number with up to two decimals (lo and hi in hundredths); MacAddress a
    // hardware address in three groups of hex digits ("0001.0002.0003").
    enum Kind { Keyword, Word, Line, Address, Mask, Prefix, Range, Interface, Length, Port, Secret, InterfaceList,
                Ipv6Address, Ipv6Prefix, VlanList, Decimal, MacAddress };
    Kind kind = Keyword;
    QString text;       // the keyword, lower case
    qint64 lo = 0, hi = 0;  // Range, Decimal
    bool operator==(const Token& o) const { return kind == o.kind && text == o.text && lo == o.lo && hi == o.hi; }
    bool takesRest() const { return kind == Line || kind == Secret || kind == InterfaceList; }
};

// What a command may need of its device or interface, and what a caller has.
namespace Needs {
enum : quint32 { Router = 1, Switch = 2, Port = 4, Routed = 8 };
constexpr quint32 kAll = ~0u;  // every command, whatever it needs
}  // namespace Needs

// What a command does, as the grammar marks it after its pattern (" ; look"):
// a setting changes the running configuration and is undone by "no" before the same
// words (or by the command named with "undone by"); a "no" command undoes a setting
// unless marked as a setting of its own (a feature that is on by default); looks,
// exec commands and moves (to a mode or a context) change no configuration.
enum class Effect { Set, Undo, Look, Exec, Move };

struct Command {
    QString handler;
    QString pattern;  // as written, for messages
    QVector<QVector<Token>> forms;  // every linear form of the pattern
    int line = 0;
    quint32 needs = 0;  // Needs bits the caller must have
    Effect effect = Effect::Set;
    // A setting undone by another command than its "no" form: that command, "%N" in it
    // standing for the Nth word typed.
    QString undoneBy;
};

// One word of an input line with its column.
struct InputWord {
    QString text;
    int column = 0;
};
QVector<InputWord> splitWords(const QString& line);

// A mask given as a dotted mask or as a length ("/24"); empty for neither.
std::optional<quint32> maskValue(const QString& word);
// Ones then zeros.
bool isContiguousMask(quint32 v);

struct Match {
    enum Status { Ok, Empty, Invalid, Ambiguous, Incomplete };
    Status status = Empty;
    int failedWord = -1;       // Invalid / Ambiguous: the word the caret stands under
    const Command* command = nullptr;
    QStringList args;          // per word: the full keyword, or the value as typed (Line: the rest of the line)
    QVector<Token> tokens;     // the token each argument matched
};

// What may follow a line for "?": keyword or value token names with their help, and
// whether the line is complete.
struct HelpEntry {
    QString name;
    QString help;
};

class Grammar {
public:
    // Reads the grammar text; false with "line N: what" in error when malformed.
    bool load(const QString& text, QString* error);
    // The program's grammar from its resource (loaded once).
    static const Grammar& builtin();

    bool hasMode(const QString& mode) const { return m_modes.contains(mode); }
    QStringList handlers() const;
    QStringList modes() const { return m_modes.keys(); }
    // The commands of a mode, in the order the grammar lists them.
    QVector<Command> commands(const QString& mode) const { return m_modes.value(mode); }

    // `have` holds the Needs bits of the device and interface the line is typed at.
    Match match(const QString& mode, const QVector<InputWord>& words, const QString& line, quint32 have = Needs::kAll) const;
    // Entries that may stand at the word after `words` (trailing blank) or, with a
    // partial last word, the keywords it may start. Invalid input gives `failedWord`.
    QVector<HelpEntry> help(const QString& mode, const QVector<InputWord>& words, bool partialLast, int* failedWord,
                            quint32 have = Needs::kAll) const;
    // The unique keyword the partial last word completes to, or empty.
    QString complete(const QString& mode, const QVector<InputWord>& words, quint32 have = Needs::kAll) const;

    static bool accepts(const Token& t, const QString& word);
    static QString tokenName(const Token& t);
    static QString tokenHelp(const Token& t);

private:
    // Each mode's forms as a tree of their common beginnings: a node per token, a line
    // walked from the root word by word. A node knows which kinds of device its forms
    // need (bits of m_needs), and the forms that end at it, in the grammar's order.
    struct End {
        const Command* command;
        int form;
        int order;       // place in the mode's commands and forms
        quint32 needs;   // the bit of its command's needs
    };
    struct Node {
        Token token;
        int parent = -1;
        int firstChild = 0, children = 0;  // in Tree::childIndex
        int firstEnd = 0, ends = 0;        // in Tree::endList
        quint32 needs = 0;                 // the needs bits of the forms through it
    };
    struct Tree {
        QVector<Node> nodes;  // the root first
        QVector<int> childIndex;
        QVector<End> endList;
        QStringList reserved;  // first words of the router's that the console does not run
    };
    // The needs bits a caller's abilities make usable.
    quint32 usable(quint32 have) const;
    void buildTrees();
    // Walks `count` words from the root; the nodes reached (a token that takes the rest
    // of the line stays reached by the words after it).
    Match::Status walk(const Tree& tree, quint32 usable, const QVector<InputWord>& words, int count, int* failed,
                       QStringList* args, QVector<int>* reached) const;
    Match matchWords(const QString& mode, const QVector<InputWord>& words, const QString& line, quint32 have) const;

    QMap<QString, QVector<Command>> m_modes;
    QHash<QString, Tree> m_trees;
    QVector<quint32> m_needs;  // the distinct needs of commands; bit k of a node stands for m_needs[k]
    QHash<QString, QString> m_help;
    QHash<QString, QStringList> m_reserved;  // per mode
};

}  // namespace SimConsole
