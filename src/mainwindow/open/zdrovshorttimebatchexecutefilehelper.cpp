/*
 * Decides whether an open request acts on its own terms or quietly joins a batch. While the
 * single-shot timer runs, a request opens without activation and keeps just its entrance;
 * otherwise it opens with its own strategy and options. The timer is started after the opening, so
 * a request is judged by those before it and never by itself.
 */
#include "zdrovshorttimebatchexecutefilehelper.h"

#include "dozovov/core/jsonhelper.h"
#include "filetypes.h"
#include "mainwindow/zdrovmainwindow.h"
#include "zrt/product.h"
#include "zrt/zcmc.h"

#include <QJsonObject>

namespace {

constexpr int MergeWindowMs = 1000;

// The option holds a JSON object in Base64. {"proxyStrategy":2} gives the strategy with the value
// 2, and an object without that member gives ActivateLast.
ZDrovPage::ProxyStrategy proxyStrategyFromOptions(const QVariantMap &options)
{
    const QByteArray action = QByteArray::fromBase64(options.value("operateAction").toString().toUtf8());
    const QVariantMap members = JsonHelper::convertByteArrayToQJson(action).toVariantMap();
    return ZDrovPage::ProxyStrategy(members.value("proxyStrategy", int(ZDrovPage::ActivateLast)).toInt());
}

/// The setting has a group for each application. The writer's begins with two suffixes, the others with one.
QStringList customFileAssociationSuffixes()
{
    // For example "doc,docx;xls;ppt,pptx;pdf" gives doc, docx, xls, ppt and pdf. With fewer than
    // four groups, or fewer than two suffixes for the writer, the list is empty. Splitting an
    // empty setting still yields one group, so first() is valid.
    const QStringList groups = zrt::zcmc::value("CustomFileAsso", "value").toLower().split(';');
    const QStringList writer = groups.first().split(',');
    if (groups.size() < 4 || writer.size() < 2)
        return {};
    QStringList suffixes = writer.mid(0, 2);
    for (const QString &group : groups.mid(1, 3))
        suffixes << group.section(',', 0, 0);
    return suffixes;
}

bool isSecureDocumentLink(const QStringList &files)
{
    if (files.size() != 1 || !zrt::zcmc::support("SecdocCloudLink") || zrt::product::isDrovShelllessMode())
        return false;
    // Read once, by the first request that gets this far; later changes of the setting have no
    // effect in this process.
    static const QStringList suffixes = customFileAssociationSuffixes();
    return suffixes.contains(lowerSuffix(files.first()));
}

/// A launch of documents that are all open already adds nothing to a batch: the user asks to see them, and their tabs
/// come to the front however soon after another launch it comes.
bool allOpen(const ZDrovMainWindow *target, const QStringList &files)
{
    QStringList opened;
    QStringList unopened;
    target->findOpenStateFiles(files, opened, unopened);
    return !opened.isEmpty() && unopened.isEmpty();
}

} // namespace

ZDrovShortTimeBatchExecuteFileHelper::ZDrovShortTimeBatchExecuteFileHelper(QObject *parent)
    : QObject(parent)
{
    m_mergeWindow.setSingleShot(true);
}

void ZDrovShortTimeBatchExecuteFileHelper::openFiles(ZDrovMainWindow *target, const QStringList &files,
                                                     const QVariantMap &options, bool showFront,
                                                     ZDrovStartup::OpenMode mode)
{
    if (!target)
        return;
    // Opening may destroy the window and this helper with it, and the timer is a member.
    const QPointer<QObject> alive(this);
    if (m_mergeWindow.isActive() && !allOpen(target, files)) {
        const QVariantMap entranceOnly{{OpenOption::Entrance, options.value(OpenOption::Entrance)}};
        target->notifyOpenFiles(files, ZDrovPage::ActivateNone, nullptr, entranceOnly, showFront, mode);
    } else {
        target->notifyOpenFiles(files, proxyStrategyFromOptions(options), nullptr, options, showFront, mode);
    }

    // Starting a running timer begins its time anew, so a batch lasts as long as the gaps stay
    // short: requests at 0, 600 and 1400 ms form one batch, as the second extends it to 1600 ms. A
    // secure document link does not start or extend it.
    if (alive && !isSecureDocumentLink(files) && ZDrovMainWindow::isFirstMainFristShown()
        && !options.value("isFileOpenWithoutMw").toBool())
        m_mergeWindow.start(MergeWindowMs);
}
