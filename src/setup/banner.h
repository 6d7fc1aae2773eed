#pragma once
#include <QWidget>

// The product banner across the top of the set-up windows.
class SetupBanner : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};
