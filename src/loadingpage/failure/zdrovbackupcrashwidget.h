/*
 * Declares the crash page, which puts a centre panel, made on demand, on the common background.
 */
#pragma once

#include "zdrovcrashwidgetbase.h"

class ZDrovWindowCrashCenterWidget;

/// The page for a document process that crashed.
class ZDrovBackupCrashWidget : public ZDrovCrashWidgetBase
{
    Q_OBJECT

public:
    using ZDrovCrashWidgetBase::ZDrovCrashWidgetBase;

    void showCrashPage(bool newCrash) override;
    void setNavigationFocus(int keyType) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void initUi();

    // Null until the first showCrashPage(); a child of this widget.
    ZDrovWindowCrashCenterWidget *m_centerWidget = nullptr;
};
