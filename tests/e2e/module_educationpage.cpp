// Stands in for the web-app pages' module, which this installation lacks: a page of the web-app type titled after the
// app that it was opened for.

#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/plugin/zdrovpluginwidgetfactoryitem.h"

#include <QGenericPlugin>
#include <QTimer>

class WebAppPage : public ZDrovPage
{
    Q_OBJECT

public:
    using ZDrovPage::ZDrovPage;
    WidgetType type() const override { return pageWebApp; }
    QString getPageTitle() const override { return "App " + property("webAppId").toString(); }
    ZDrovSubPage *createSubPage(ZDrovSubPages *list) override
    {
        auto *subPage = new ZDrovSubPage(list);
        subPage->setWindowTitle(getPageTitle());
        return subPage;
    }
    Q_INVOKABLE QVariantMap getPageTabFileType() const { return {}; }
};

class EducationPagePlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "educationpage.json")

public:
    QObject *create(const QString &, const QString &) override
    {
        auto *context = new QObject;
        QTimer::singleShot(0, context,
                           [] { static ZDrovPluginWidgetFactoryItem<WebAppPage> item(ZDrovPage::pageWebApp); });
        return context;
    }
};

#include "module_educationpage.moc"
