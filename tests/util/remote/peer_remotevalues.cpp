// One run of the shell's remote values: answers each question that it is sent with one line.

#include "dozovov/remote/zlantrel.h"
#include "util/remote/cloudmoduleswitches.h"
#include "util/remote/remotefeatures.h"
#include "util/remote/zmarkdownpageswitchhelper.h"
#include "util/remote/zmarkdownswitch.h"

#include <QCoreApplication>
#include <QTextStream>

#include <thread>

namespace {

QVariant answer(const QString &question)
{
    if (question == "markdown")
        return markdownSwitchInstance().isMarkdownPageEnabled("/tmp/a.md", false);
    if (question == "share")
        return isFeatureSupportedByConfig(RemoteGroup::Share, "EnableShareIcon", true);
    if (question == "threshold")
        return docOpenInfoThreshold();
    if (question == "print")
        return isVodaVeviPrintSupported();
    if (question == "arrived")
        return ZLantrel::getInstance()->hasInitFinished();
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    ZMarkdownPageSwitchHelper helper(nullptr);
    helper.startWatch();

    // The questions are asked off the main thread, as the shell's workers do.
    std::thread asker([&] {
        QTextStream in(stdin), out(stdout);
        for (QString line; in.readLineInto(&line);)
            out << answer(line).toString() << Qt::endl;
        QMetaObject::invokeMethod(&application, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    const int result = application.exec();
    asker.join();
    return result;
}
