#pragma once

#include "dozovov/widgets/zlitebutton.h"
#include "tabs/tab/zdrovcompressmorphsupport.h"

#include <QMargins>

class ZDrovTabDelegateCloseButton;
class ZOpacityMorphHelp;

/// A tab-like button that a deployment configures: it opens its address in a browser tab and then goes.
class ZDrovCustomTabButton : public ZLiteButton, public ZDrovCompressMorphSupport
{
    Q_OBJECT

public:
    ZDrovCustomTabButton(QWidget *parent, const QString &id, const QString &text, const QString &url,
                         const QString &iconData);
    ~ZDrovCustomTabButton() override;

    QSize sizeHint() const override;

signals:
    void tabHoverChanged(bool hovered);
    void tabCheckChanged(bool checked);

public slots:
    void onBtnClicked(bool checked);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void onCloseBtnClicked();
    void updateWidget();
    void updateAfterMenuExit();

private:
    bool m_pressed = false;
    /// Nothing in the button sets it.
    bool m_closedFlag = false;
    QMargins m_extendMargins;
    ZOpacityMorphHelp *m_opacityMorph = nullptr;
    ZDrovTabDelegateCloseButton *m_closeButton = nullptr;
    /// The button has no menu, so this stays false.
    bool m_menuShown = false;
    QString m_id;
    QString m_text;
    QString m_url;
    QString m_iconData;
};
