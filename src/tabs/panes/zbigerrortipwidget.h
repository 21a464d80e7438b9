#pragma once

#include "dozovov/widgets/zliteuidelayinit.h"

#include <QWidget>

class QLabel;
class QPushButton;
class ZErrorTipWidget;

/// A framed error message with a warning icon and a button under it. Its widgets are made when it is first shown;
/// until then they are null. The owner writes the message, the button's text and whether the button shows. The
/// message is rich text, so a caller escapes whatever text comes from outside.
class ZBigErrorTipWidget : public ZLiteUiDelayInit<QWidget>
{
    Q_OBJECT

public:
    explicit ZBigErrorTipWidget(QWidget *parent = nullptr);

    ZErrorTipWidget *m_frame = nullptr;
    QLabel *m_textLabel = nullptr;
    QLabel *m_iconLabel = nullptr;
    QPushButton *m_button = nullptr;

signals:
    void buttonClick();

public slots:
    void onSkinChanged();

protected:
    void initUi() override;
};
