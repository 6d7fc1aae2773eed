#pragma once
// The movie window: plays the question's movie exhibit at once, in a loop, with its
// proportions kept. A movie it cannot play is named in the window instead.

#include "startup/module1.h"

#include <QDialog>
#include <QMediaPlayer>

class QLabel;
class QPushButton;
class QVideoWidget;

class frmflashsim : public QDialog {
    Q_OBJECT
public:
    // Loads the exhibit of question qid and starts it.
    explicit frmflashsim(int qid);

    // Closes the window; the exam clock calls it at time-out.
    void cmdclose_Click();

    // The player, or nullptr when there is nothing it could play.
    QMediaPlayer* player() const { return m_player; }

    QVideoWidget* vidMovie = nullptr;
    QLabel* lblNotice = nullptr;  // says why no movie plays, with the file's path
    QPushButton* cmdclose = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void reject() override;

private:
    void showNotice(const QString& text);

    QMediaPlayer* m_player = nullptr;
};
