// Puts a plain page in place of the cloud documents' page, a page of which a window holds one, so that shortcuts to
// it can be made and followed without the cloud documents' module.

#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/plugin/zdrovpluginwidgetfactoryitem.h"

#include <QGenericPlugin>

class CloudPage : public ZDrovPage
{
    Q_OBJECT

public:
    using ZDrovPage::ZDrovPage;
    WidgetType type() const override { return pageCloudDocs; }
    QString getPageTitle() const override { return "Cloud page"; }
    ZDrovSubPage *createSubPage(ZDrovSubPages *list) override { return new ZDrovSubPage(list); }
    Q_INVOKABLE QVariantMap getPageTabFileType() const { return {}; }
};

class CloudPagePlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "cloudpage.json")

public:
    QObject *create(const QString &, const QString &) override
    {
        // At once, since a shortcut's launch opens the page as soon as the shell has started. The later registration
        // wins over the module's, which is not installed.
        ZDrovPage::loadLibrary(ZDrovPage::pageCloudDocs);
        static ZDrovPluginWidgetFactoryItem<CloudPage> item(ZDrovPage::pageCloudDocs);
        return new QObject;
    }
};

#include "module_cloudpage.moc"
