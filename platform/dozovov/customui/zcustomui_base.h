#pragma once

#include <QObject>

class IJSApiBrowsersGroup;
class ZCustomUi_CustomUIBase;

// A program's handler for the interface entries that plug-ins describe. It is registered with ZPluginUiManager.
class ZCustomUi_Base : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual ZCustomUi_CustomUIBase *createCustomUi(QObject *parent, IJSApiBrowsersGroup *browsers) = 0;
    virtual QString name() const = 0;
    virtual QWidget *hostWindow() const = 0;
};
