#pragma once
// The program's help window over a help collection compiled at build time.

#include <QString>
#include <QWidget>

class QApplication;
class QHelpEngineCore;
class QTextBrowser;

namespace Platform {

inline const QString kHelpNamespace = QStringLiteral("org.morvatrainer.help");
inline const QString kHelpContentsTopic = QStringLiteral("index.htm");

// Opens a topic of the help file in the help window; false on any failure
// (missing file, a topic the file does not hold). Callers ignore the result.
bool showHelpTopic(const QString& helpFile, const QString& topic);

// The help file that F1 opens; unset until the Contents command sets it.
void setApplicationHelpFile(const QString& helpFile);
QString applicationHelpFile();

// F1 for the active window: opens the application's help file at its contents.
// Does nothing when no help file is set or the help window itself is active.
void sendF1();

// Makes the F1 key do what sendF1() does in every window.
void installF1Handler(QApplication* app);

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    HelpWindow();
    ~HelpWindow() override;
    bool open(const QString& helpFile, const QString& topic);
    QString currentTopic() const;

private:
    QHelpEngineCore* m_engine = nullptr;
    QString m_helpFile;
    QTextBrowser* m_browser = nullptr;
};

}  // namespace Platform
