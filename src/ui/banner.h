#pragma once
#include <QWidget>

// The product banner across the top of the main windows.
class Banner : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};
