#pragma once

#include <QWidget>

class QProgressBar;

/// The progress row of the load dialog: a slim bar without text.
class ZProgressWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ZProgressWidget(QWidget *parent = nullptr);

    /// A whole percent.
    void setValue(int percent);
    int value() const;

private:
    QProgressBar *const m_bar;
};
