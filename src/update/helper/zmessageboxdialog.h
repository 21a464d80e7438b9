#pragma once

#include "zmessageboxwidgets.h"

#include <QDialog>

/// The message that installers are at work. The dialog's own window holds only the shadow and lets the pointer
/// through; the message is on a panel above it. The caller connects the buttons.
class ZMessageBoxDialog : public QDialog
{
    Q_OBJECT

public:
    ZMessageBoxDialog(QWidget *parent, const QString &title, const QString &message);

    QPushButton *closeButton() const { return m_closeButton; }
    QPushButton *confirmButton() const { return m_confirmButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

    void setVisible(bool visible) override;

public slots:
    void onBtnCloseClicked() { close(); }

protected:
    void mousePressEvent(QMouseEvent *event) override { m_drag.follow(m_panel, event); }
    void mouseMoveEvent(QMouseEvent *event) override { m_drag.follow(m_panel, event); }
    void mouseReleaseEvent(QMouseEvent *event) override { m_drag.follow(m_panel, event); }

private:
    void initUi(const QString &title, const QString &message);
    QWidget *createShadow();
    QWidget *createTexts(const QString &title, const QString &message);
    QWidget *createTitleRow(const QString &title);
    QWidget *createButtonRow();
    void centreOnScreen();

    ZMessageBoxMainWindowWidget *m_panel = nullptr;
    QPushButton *m_closeButton = nullptr;
    QPushButton *m_confirmButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    ZWindowDrag m_drag;
};
