#pragma once

#include "dozovov/widgets/windowshape.h"
#include "zdelayshowwidget.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <optional>

class ZDrovTab;
class ZNewToCloudContentWidget;

/// Says under a tab that its new document went to the cloud drive, and offers to open that place.
class ZDrovTipNewToCloud : public QWidget
{
    Q_OBJECT

public:
    explicit ZDrovTipNewToCloud(QWidget *parent = nullptr);

    /// Shows nothing once the user has asked not to be told again.
    void popup(ZDrovTab *tab);
    void closeTip();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    /// The window manager may move the tip as it maps it; while shown, it goes back under its tab, or closes when it
    /// cannot stay there.
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void onOpenCloudDiskClicked();
    void onDelayHideTimeOut();
    void onQuestionClicked();

private:
    void initUi();
    bool needPrompt();
    void updatePosition();
    /// Places the tip under its tab, noting where.
    void place();
    void holdPlace(const QEvent *event);
    QRect box() const;

    QPointer<ZDrovTab> m_tab;
    QTimer m_hideTimer;
    std::optional<bool> m_declined;
    ZNewToCloudContentWidget *m_content;
    int m_margin;
    zlite::PointerPlate m_pointerPlate;
    ZPopupPlacement m_placement;
};
