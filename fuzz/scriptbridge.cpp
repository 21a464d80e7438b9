// A page's calls through the bridge of its web view, as the web module hands their texts to the view: into the
// shell's handler object of a page (and its "common.util.", "common.ardocloud." and "common.dockPanel." handlers) and
// the script objects "Application" and "WebDockPanelBase", in the shell's application with a signed-in account.
//
// The first byte chooses: its lowest six bits one of the handlers' calls, whose arguments are the rest of the input as
// JSON text; with bit 6 set the rest is the whole call text instead, as a page's script may write it; with bit 7 set
// the page is at an origin that the shell does not trust, and must never learn the session's key.

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "common/fuzzsandbox.h"
#include "dockpanel/script/zdrovcommonjsapi.h"
#include "dockpanel/script/zdrovjsapiclient.h"
#include "dockpanel/script/zdrovwebdockpaneljseventobj.h"
#include "dozovov/account/izcloudchannel.h"
#include "dozovov/account/zcloudsvrproxy.h"
#include "dozovov/account/zlumoipclogincache.h"
#include "dozovov/script/zxjsapieventhandler.h"
#include "dozovov/script/zxwebviewjscontext.h"
#include "support/pageview.h"
#include "util/account/cloudfolders.h"
#include "zrt/zcmc.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaMethod>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const QString Trusted = QStringLiteral("https://docs.example.org");
const QString Foreign = QStringLiteral("https://elsewhere.example.net");
const QByteArray SessionKey("fuzz-session-key");
constexpr quint8 RawCall = 0x40;
constexpr quint8 ForeignPage = 0x80;
constexpr quint8 CallMask = 0x3f;
const char *const HandlerPrefixes[] = {"common.util.", "common.ardocloud.", "common.dockPanel."};

void fail(const QString &what)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(what));
    std::abort();
}

/// The cloud service, absent: no call leaves the process.
class AbsentService : public IZCloudChannel
{
public:
    QString call(const QString &, const QVariant &, QObject *, const QString &) override { return {}; }
};

void writeSwitches()
{
    const QString path = zrt::zcmc::userFilePath();
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    const QByteArray text = QJsonDocument(QJsonObject{{"Servers", QJsonObject{{"root", Trusted}}}}).toJson();
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        fail("cannot write the switches");
    file.close();
    zrt::zcmc::reload();
}

/// The shell with the account signed in, and a view with the shell's handler object for each page.
struct Shell
{
    Shell()
    {
        writeSwitches();
        drovApp->drovJSApiClient()->InitZalJsCore();
        ZDrovWebDockPanelJsEventObj::registerObject();
        currentCloudService()->setChannel(std::make_unique<AbsentService>());
        ZLumoIpcLoginCache login;
        login.isLogined = true;
        login.userID = "42";
        login.userName = "Ada";
        login.ardoKey = QString::fromLatin1(SessionKey);
        currentCloudService()->setLoginInfo(login);

        newPage(Trusted);
        addCalls(QString(), api);
        for (const char *prefix : HandlerPrefixes)
            addCalls(QString::fromLatin1(prefix), api->findHandler(QString::fromLatin1(prefix)));
        if (calls.isEmpty())
            fail("the handlers offer no call");

        // A dialog or menu that a call opens is closed at once, as a user would dismiss it, so that its loop ends.
        dismisser.setInterval(0);
        QObject::connect(&dismisser, &QTimer::timeout, [] {
            for (QWidget *widget : {QApplication::activeModalWidget(), QApplication::activePopupWidget()}) {
                if (widget)
                    widget->close();
            }
        });
        dismisser.start();
    }

    // Each input is a page of its own, which the shell gives a view and a handler object; the global listeners of the
    // pages that are gone go, as they do when a page is loaded again.
    void newPage(const QString &origin)
    {
        view = std::make_unique<test::PageView>();
        view->load(QUrl(origin + "/page.html"));
        view->setJsApiFlag(ZxJsApiAll);
        api = new ZDrovCommonJSAPI(view.get());
        view->setJsObject(api);
        api->globalEventHandler()->clearEvents();
        // The handlers are made for the first call that the page sends.
        view->receiveFromPage(
            QStringLiteral(R"({"id":"0","method":"isTabActive","args":{},"props":{},"origin":"%1"})").arg(origin));
        view->delivered.clear();
        view->scripts.clear();
    }

    // The handler's public slots that take a call's context, by the names that pages call them.
    void addCalls(const QString &prefix, const QObject *handler)
    {
        if (!handler)
            return;
        const QMetaObject *meta = handler->metaObject();
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Public
                && method.parameterCount() == 1 && method.parameterTypes().value(0) == "ZxWebViewJSContext&")
                calls.append(prefix + QString::fromLatin1(method.name()));
        }
        calls.removeDuplicates();
    }

    std::unique_ptr<test::PageView> view;
    ZDrovCommonJSAPI *api = nullptr;
    QStringList calls;
    QTimer dismisser;
};

QCoreApplication *makeShellApplication(int &argc, char **argv)
{
    auto *application = new ZDrovApplication(argc, argv, "ardooffice", "Rizoze", "6.0");
    // The shell would quit with its last window; here it has none.
    QObject::disconnect(application, &ZDrovApplication::lastMainWindowClosed, nullptr, nullptr);
    return application;
}

QString quoted(const QString &text)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::initialise(makeShellApplication);
    static Shell *const shell = new Shell;
    if (size == 0)
        return 0;
    const quint8 mode = data[0];
    const QString origin = mode & ForeignPage ? Foreign : Trusted;
    const QString rest = QString::fromUtf8(reinterpret_cast<const char *>(data) + 1, int(size) - 1);
    shell->newPage(origin);

    QString call = rest;
    if (!(mode & RawCall)) {
        const QString method = shell->calls.value((mode & CallMask) % shell->calls.size());
        call = QStringLiteral(R"({"id":"1","method":%1,"props":{},"origin":%2,"args":%3})")
                   .arg(quoted(method), quoted(origin), rest);
    }
    shell->view->receiveFromPage(call);
    // What a call answers later comes on the next turns of the event loop.
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();

    if (mode & ForeignPage) {
        QStringList texts = shell->view->scripts;
        for (const QJsonObject &message : shell->view->delivered)
            texts.append(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
        for (const QString &text : texts) {
            if (text.toUtf8().contains(SessionKey))
                fail("a page that is not trusted learnt the session's key: " + text.left(300));
        }
    }
    return 0;
}
