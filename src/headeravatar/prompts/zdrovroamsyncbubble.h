#pragma once

#include "zdrovexport.h"
#include "zuidelayinit.h"

#include "dozovov/widgets/zlitebutton.h"

#include <QHash>
#include <QPointer>
#include <QTimer>

class ZDrovPage;

/// The action button of the roaming bubble; its theme class gives its look.
class ZDrovRoamingButton : public ZLiteButton
{
    Q_OBJECT

public:
    using ZLiteButton::ZLiteButton;
};

/// A speech bubble about document roaming: it says that a document is in the cloud, or offers to switch roaming
/// on. The suite's modules make it for a document and pop it up; it closes itself after a while, on its buttons, on
/// page and login changes, and is deleted when it closes.
class ZDROV_EXPORT ZDrovRoamSyncBubble : public ZUiDelayInit<QWidget>
{
    Q_OBJECT

public:
    enum NoticeSource { FirstSync = 0, RecentList = 1 };
    enum RoamSyncCollectInofoType { Show = 0, Click = 1 };

    ZDrovRoamSyncBubble(QWidget *parent, NoticeSource source, QWidget *anchor);
    ~ZDrovRoamSyncBubble() override;

    void popup(const QPoint &pos);
    /// Shown in the text of the bubbles for other sources than FirstSync; set it before the first popup.
    void setFileName(const QString &fileName);

    /// How long a bubble stays up, in milliseconds.
    static int displayTime();

public slots:
    void onCloseBtnClicked();
    void onBtnClick();
    void onLoginStatusChanged();
    void on_centralArea_pageChanged(ZDrovPage *page);
    void onMainWinStackedWidgetChanged(QWidget *widget);
    void onTimeout();
    void doClose();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QString getBubbleType() const;
    static bool isAutoRoaming();
    void sendCollectInfo(RoamSyncCollectInofoType type, const QHash<QString, QString> &info);
    void init() override;
    void closeBubble();
    QString bubbleText() const;

    QPoint m_followOffset;
    NoticeSource m_source;
    bool m_autoRoaming = false;
    bool m_hovered = false;
    QString m_fileName;
    QTimer m_closeTimer;
    QPointer<QWidget> m_anchor;
};
