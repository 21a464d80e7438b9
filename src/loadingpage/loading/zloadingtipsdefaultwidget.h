#pragma once

#include <QWidget>

class ZLiteButton;

/// The one tip that the loading page shows while the tips module has none.
class ZLoadingtipsDefaultWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ZLoadingtipsDefaultWidget(QWidget *parent);

private slots:
    void updateUiColor();

private:
    ZLiteButton *const m_lamp;
};
