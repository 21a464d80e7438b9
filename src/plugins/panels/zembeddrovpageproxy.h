#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>

class QWidget;
class ZAppContext;

/// The shell's side of the optional module that shows another program's window as a page. The module is loaded on the
/// first request and reached by method name only; while it is missing, its pages are not vetoed and no client starts.
class ZEmbedDrovPageProxy : public QObject
{
    Q_OBJECT

public:
    /// Null while the feature is switched off.
    static ZEmbedDrovPageProxy *instance();
    static bool isEmbedPageEnabled();

    /// Whether a manager is held after the one attempt to load the module.
    bool init();
    bool loadDll();
    bool createManagerImpl();
    void deleteManagerImpl();

    /// The id of the process that now serves \a parent, or -1.
    int launchClient(const QString &appName, int prestartType, QWidget *parent);
    /// Whether the plug-in lets a page be made for this command.
    bool supportCreatePage(const QString &notifyText, const QVariantMap &params);
    bool supportCreatePage(const ZAppContext &context, const QString &notifyText, const QVariantMap &params);
    bool openIndependentModeApp(const QString &appName, const QString &argument);

protected slots:
    void term();

private:
    explicit ZEmbedDrovPageProxy(QObject *parent);

    /// The manager that a request goes to once the module has had its one attempt to load; null, and logged, without.
    QObject *managerFor(const char *operation, const QString &detail = {});
    bool forwardSupportCreatePage(const QString &notifyText, QGenericArgument first, QGenericArgument second,
                                  QGenericArgument third = {});

    QPointer<QObject> m_managerImpl;
    bool m_inited = false;
};
