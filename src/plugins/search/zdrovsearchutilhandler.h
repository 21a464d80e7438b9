#pragma once

#include "dozovov/services/izsearchutilhandler.h"
#include "zdrovexport.h"

/// Opens the web addresses that the suite's search panels offer and hands the assistant's actions to the start page.
class ZDROV_EXPORT ZDrovSearchUtilHandler : public IZSearchUtilHandler
{
    Q_OBJECT

public:
    explicit ZDrovSearchUtilHandler(QObject *parent = nullptr);

    bool openUrl(QWidget *widget, const QString &url) override;
    bool handleArdoAiAction(QWidget *widget, const QString &action, const QVariantMap &params) override;

    /// Whether the text is an address with a scheme and a host.
    static bool isOpenableAddress(const QString &text);
};
