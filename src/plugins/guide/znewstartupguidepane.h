#pragma once

#include "zdrovmaskwidget.h"

#include <QPointer>

/// The pane that a new or upgraded user sees over the window: sign in, or see the premium offers.
class ZNewStartupGuidePane : public ZDrovMaskWidget
{
    Q_OBJECT

public:
    /// \a newInstall: the suite was installed afresh, not upgraded. \a payParent becomes the pay window's parent.
    ZNewStartupGuidePane(QWidget *parent, bool newInstall, QWidget *payParent);

public slots:
    void onPersonLogin();
    void onArdoPremium();
    void onTemplatePremium();
    void slot_closeWindow();

private:
    void postClick(const QString &item) const;

    bool m_newInstall = false;
    QPointer<QWidget> m_payParent;
};
