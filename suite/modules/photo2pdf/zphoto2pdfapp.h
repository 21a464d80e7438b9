#pragma once

#include <QObject>
#include <QPointer>

class ZAppContext;
class ZPhoto2PdfDialog;

/// The app that the catalogue makes from this library: each run shows the dialog that turns pictures into a PDF.
class ZPhoto2PdfApp : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE bool run(const ZAppContext &context);
};
