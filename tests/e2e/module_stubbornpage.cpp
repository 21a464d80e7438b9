// Puts a page in place of the one for new documents, whose tab refuses to close the first time that it is asked.

#include "pages/close/zdrovclosehandler.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/plugin/zdrovpluginwidgetfactoryitem.h"

#include <QGenericPlugin>
#include <QTimer>

// Queues the registration of a replacement page when the plug-in is created, so that it happens
// once the event loop runs. The page then makes its sub-pages through createSubPage, and each of
// these keeps its own note of having refused.
class StubbornSubPage : public ZDrovSubPage
{
public:
    using ZDrovSubPage::ZDrovSubPage;

protected:
    void queryCloseEvent(QEvent *event) override
    {
        // The exchange sets the flag and returns its old value: false on the first call, which
        // goes on to refuse, and true later, when the event is left as it came.
        if (std::exchange(m_refused, true))
            return;
        event->ignore();
        // Queued, so that the abort comes after this handler has returned.
        QTimer::singleShot(0, this, [this] {
            findChild<ZDrovCloseHandler *>()->abort();
            setWindowTitle("Refused");
        });
    }

private:
    bool m_refused = false;
};

class StubbornPage : public ZDrovPage
{
    Q_OBJECT

public:
    using ZDrovPage::ZDrovPage;
    WidgetType type() const override { return pageNewDocs; }
    QString getPageTitle() const override { return "Stubborn"; }
    ZDrovSubPage *createSubPage(ZDrovSubPages *list) override { return new StubbornSubPage(list); }
    Q_INVOKABLE QVariantMap getPageTabFileType() const { return {}; }
};

class StubbornPagePlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "stubbornpage.json")

public:
    QObject *create(const QString &, const QString &) override
    {
        auto *context = new QObject;
        QTimer::singleShot(0, context, [] {
            // The later registration wins.
            ZDrovPage::loadLibrary(ZDrovPage::pageNewDocs);
            // Static, so that it outlives the lambda and is built only once.
            static ZDrovPluginWidgetFactoryItem<StubbornPage> item(ZDrovPage::pageNewDocs);
        });
        return context;
    }
};

#include "module_stubbornpage.moc"
