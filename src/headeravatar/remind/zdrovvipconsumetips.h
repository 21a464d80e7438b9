#pragma once

#include "dozovov/widgets/zlitepopover.h"

#include <QJsonObject>

class QPushButton;

/// The hover tip of the member reminder with its text only, or with a link-style button ("btn_type" 1). The text is
/// cut into pieces that wrap like words.
class ZDrovVipConsumeNoneBtnTip : public ZLitePopupWidget
{
    Q_OBJECT

public:
    ZDrovVipConsumeNoneBtnTip(QWidget *parent, const QJsonObject &remind);
    ~ZDrovVipConsumeNoneBtnTip() override;

    const QJsonObject &remindJson() const { return m_remindJson; }

signals:
    void notifyCloseRemindWidget(const QJsonObject &remind, const QString &action);

public slots:
    void operationButtonClicked();
    void onSkinChanged();

protected:
    bool event(QEvent *event) override;
    QPainterPath outline() const override;
    void drawArrow(QPainter *painter, const QStyleOption *option, const QRect &rect) override;
    void prepareDrawBackGroundArgs(const QStyleOption *option, BackgroundArgs &args) const override;

private:
    QJsonObject m_remindJson;
};

/// The hover tip of the member reminder with its text and a filled button ("btn_type" 2).
class ZDrovVipConsumeTip : public ZLitePopover
{
    Q_OBJECT

public:
    ZDrovVipConsumeTip(QWidget *parent, const QJsonObject &remind);
    ~ZDrovVipConsumeTip() override;

    const QJsonObject &remindJson() const { return m_remindJson; }
    QPushButton *button() const { return m_button; }

signals:
    void notifyCloseRemindWidget(const QJsonObject &remind, const QString &action);

public slots:
    void operationButtonClicked();
    void onSkinChanged();

protected:
    bool event(QEvent *event) override;
    QPainterPath outline() const override;
    void drawArrow(QPainter *painter, const QStyleOption *option, const QRect &rect) override;
    void prepareDrawBackGroundArgs(const QStyleOption *option, BackgroundArgs &args) const override;

private:
    QPushButton *m_button = nullptr;
    QJsonObject m_remindJson;
};
