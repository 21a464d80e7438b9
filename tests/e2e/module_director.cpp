// Does in the shell what only a plug-in of it can do. It takes a request from the file "request" in the home folder and
// removes that file when it is done. The extended functions that reach a document process are noted in "extended", the
// answers to promotion tabs asked for by name in "promotions".

#include "app/zdrovapplication.h"
#include "docpages/page/zdrovardopage.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "style/skin/zdrovskin.h"
#include "tabbar/common/zdrovtabbar.h"

#include <QDir>
#include <QGenericPlugin>
#include <QJsonDocument>
#include <QTimer>

namespace {

void noteExtendedFunc(const QStringList &request)
{
    QFile notes(QDir::home().filePath("extended"));
    if (notes.open(QIODevice::Append))
        notes.write(request.join(' ').toUtf8() + '\n');
}

void askForPromotionTab(const QVariantMap &params)
{
    bool made = false;
    ZDrovTabBar *bar = drovApp->currentDrovMainWindow()->tabBar();
    QMetaObject::invokeMethod(bar, "createPromotionTab", Q_RETURN_ARG(bool, made), Q_ARG(QVariantMap, params));
    QFile answers(QDir::home().filePath("promotions"));
    if (answers.open(QIODevice::Append))
        answers.write(made ? "made\n" : "refused\n");
}

void serveRequest()
{
    QFile file(QDir::home().filePath("request"));
    if (!qobject_cast<ZDrovApplication *>(qApp) || !file.open(QIODevice::ReadOnly))
        return;
    const QVariantMap request = QJsonDocument::fromJson(file.readAll()).toVariant().toMap();
    if (request.isEmpty())
        return;
    if (request.contains("skin")) {
        drovApp->drovSkin()->switchSkin(request["skin"].toString(), true, false, true);
    } else if (request.contains("promotion")) {
        askForPromotionTab(request["promotion"].toMap());
    } else {
        ZDrovMainWindow *window = drovApp->currentDrovMainWindow();
        window->notifyExportPdfFile(request["filePath"].toString(), ZDrovPage::pageMarrel, ZDrovPage::ActivateLast,
                                    request);
        auto *page = qobject_cast<ZDrovArdoPage *>(window->centralArea()->pageByType(ZDrovPage::pageMarrel));
        static const auto watch = QObject::connect(page, &ZDrovArdoPage::handleExtendedFuncFinshed, noteExtendedFunc);
    }
    file.remove();
}

} // namespace

class DirectorPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "director.json")

public:
    QObject *create(const QString &, const QString &) override
    {
        auto *timer = new QTimer;
        connect(timer, &QTimer::timeout, serveRequest);
        timer->start(30);
        return timer;
    }
};

#include "module_director.moc"
