#pragma once

#include <QObject>

class ZDrovArdoPage;
class ZDrovCrashWidgetBase;

/// Decides whether a document page's failure is a crash or a failed launch, and makes the page for it on first need.
class ZDrovCrashWidgetGetter : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovCrashWidgetGetter(ZDrovArdoPage *page);

    /// The page of the kind that applies now; null while that has not been made.
    ZDrovCrashWidgetBase *widget() const;
    ZDrovCrashWidgetBase *createCrashWidgets();
    /// The newer-style adapter of the kind that applies now.
    QWidget *createExceptionWidgets();
};
