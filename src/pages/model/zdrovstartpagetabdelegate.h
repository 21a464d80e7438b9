#pragma once

#include "tabs/tab/zdrovtabdelegate.h"

/// The look of the start tab: the suite's logo, a width of its own and no close button.
class ZDrovStartPageTabDelegate : public ZDrovTabDelegate
{
    Q_OBJECT

public:
    using ZDrovTabDelegate::ZDrovTabDelegate;

    /// A delegate for the tab \a host whose icon follows the signed-in account, as the style's logo does.
    static ZDrovStartPageTabDelegate *create(QWidget *host);

    QAbstractButton *createCloseButton(QWidget *) const override { return nullptr; }
    QIcon getIcon(const QString &fileName) override;
    QSize sizeHint(const QString &text) const override;
    QSize minimumSizeHint(const QString &text) const override;

protected:
    void updateTabStateIcon() override;

private:
    QIcon brandedIcon() const;
    QIcon plainIcon() const;
    int classicWidth(const QString &text) const;
};
