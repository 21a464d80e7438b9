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
    void setBussType(const QString &bussType);
    void openHttpUrlInNewTab(const QString &url);

    // What the header bar reports and passes to the pay window.
    QString bussType() const;
    QString category() const;
    QString pcCs() const;
    QString payConfigOrUnknown() const;
    QString tipsPosition() const;
    QString payWindowSource() const;
    QString componentOfPage() const;

signals:
    void clickMemberRemindWidget(const QJsonObject &data, const QString &action);
    void enterMemberRemindWidget();
    void showMemberRemindWidget();
};

/// The type of the header bar's reports of the reminder.
QString memberRemindUnusedValue();
