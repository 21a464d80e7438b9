// Asks the shell's tab bar for a promotion tab by name, as a module of the suite may. It takes the tab's description
// from the file "promotion.json" in the home folder, removes that file, and writes the bar's answer to
// "promotion.answer".

#include <QApplication>
#include <QDir>
#include <QGenericPlugin>
#include <QJsonDocument>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int PollMs = 30;

QWidget *tabBar()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (widget->inherits("ZDrovTabBar") && widget->isVisible())
            return widget;
    }
    return nullptr;
}

void serveRequest()
{
    QFile file(QDir::home().filePath("promotion.json"));
    QWidget *bar = tabBar();
    if (!bar || !file.open(QIODevice::ReadOnly))
        return;
    const QVariantMap params = QJsonDocument::fromJson(file.readAll()).toVariant().toMap();
    file.remove();
    bool made = false;
    const bool invoked =
        QMetaObject::invokeMethod(bar, "createPromotionTab", Q_RETURN_ARG(bool, made), Q_ARG(QVariantMap, params));
    QFile answer(QDir::home().filePath("promotion.answer"));
    if (answer.open(QIODevice::WriteOnly))
        answer.write(invoked ? (made ? "made" : "refused") : "not invoked");
}

} // namespace

class EntryDirectorPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "entrydirector.json")

public:
    QObject *create(const QString &, const QString &) override
    {
        auto *timer = new QTimer;
        connect(timer, &QTimer::timeout, serveRequest);
        timer->start(PollMs);
        return timer;
    }
};

#include "module_entrydirector.moc"
