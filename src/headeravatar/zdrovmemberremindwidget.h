#pragma once

#include "dozovov/widgets/zlitebutton.h"

#include <QJsonObject>

/// A short tip for members beside the avatar.
class ZDrovMemberRemindWidget : public ZLiteButton
{
    Q_OBJECT

public:
    explicit ZDrovMemberRemindWidget(QWidget *parent = nullptr);

    /// Whether there is a tip, and the current page may show it.
    bool isShowable() const;
    void setPageType(int type);
    void updateRemindInfo(const QString &category, const QJsonObject &remind);

signals:
    void clickMemberRemindWidget(const QJsonObject &data, const QString &action);
    void enterMemberRemindWidget();
    void showMemberRemindWidget();
};
