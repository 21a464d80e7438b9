#pragma once

#include "tabs/tab/zdrovcompressmorphsupport.h"
#include "zdrovfaketabbutton.h"

/// A tab-like button that a deployment configures: it opens its address in a browser tab and then goes.
class ZDrovCustomTabButton : public ZDrovFakeTabButton, public ZDrovCompressMorphSupport
{
    Q_OBJECT

public:
    ZDrovCustomTabButton(QWidget *parent, const QString &id, const QString &text, const QString &url,
                         const QString &iconData);
    ~ZDrovCustomTabButton() override;

    QSize sizeHint() const override;

public slots:
    void onBtnClicked(bool checked);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onCloseBtnClicked();

private:
    // The button has no menu: nothing sets the closed and shown flags of its base.
    QString m_id;
    QString m_text;
    QString m_url;
    QString m_iconData;
};
