#pragma once

#include "tabs/menus/zdrovmenu.h"

#include <QPointer>

class ZDrovTempLoginActionWidget;
class ZDrovTempLoginTypeWidget;
class ZLiteButton;

/// The menu of the temporary-login button. It only informs: about the temporary login in use, or about what one
/// would do. It closes when the pointer leaves it.
class ZDrovTempLoginMenu : public ZDrovMenu
{
    Q_OBJECT

public:
    explicit ZDrovTempLoginMenu(QWidget *parent);

    void setEntryWidget(ZLiteButton *button);

public slots:
    void onMenuAboutToShow();
    void onMenuAboutToHide();

protected:
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void doLoadDefaults() override;

private:
    ZDrovTempLoginActionWidget *m_actionWidget = nullptr;
    ZDrovTempLoginTypeWidget *m_typeWidget = nullptr;
    QPointer<ZLiteButton> m_entryButton;
};
