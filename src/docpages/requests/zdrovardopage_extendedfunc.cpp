// An extended function is a named PDF function with its arguments, or a list of files to act on. Those of the files
// that are not open yet are opened first, one after the other, as a batch.
#include "docpages/page/zdrovardopage_p.h"

#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/core/zfilefilter.h"
#include "os/paths.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"
#include "zrt/zbackupcenterhelper.h"

#include <QFileInfo>

namespace {

using BatchFile = ZDrovArdoPagePrivate::ExtendedFuncFile;

bool isNamedFunction(const QString &text)
{
    static const QStringList names{"exportpdf", "file2pdf", "sharePDFFile", "savePDFFileToCloud"};
    return names.contains(text);
}

ZDrovArdoSubPage *documentAt(const ZDrovArdoPage *page, const QString &path)
{
    bool sameName = false;
    return page->findSubPage(path, sameName);
}

QStringList filesToOpen(const ZDrovArdoPage *page, const QStringList &request)
{
    static const QHash<int, ZFileFilter::FileFilterType> categories{{ZDrovPage::pageArdo, ZFileFilter::Writer},
                                                                    {ZDrovPage::pageSlyd, ZFileFilter::Presentation},
                                                                    {ZDrovPage::pageCalq, ZFileFilter::Spreadsheet},
                                                                    {ZDrovPage::pageMarrel, ZFileFilter::Pdf}};
    if (!categories.contains(page->type()))
        return {};
    QStringList files;
    for (const QString &text : request) {
        const QFileInfo file(text);
        if (file.isFile() && ZFileFilter::instance()->isSupportExt(categories.value(page->type()), file.suffix())
            && !ZBackupCenterHelper::isBackupFileName(text) && !documentAt(page, text))
            files << text;
    }
    return files;
}

bool waitsFor(const BatchFile &file, const QString &path)
{
    return file.waiting && os::isSamePath(QFileInfo(file.path).absoluteFilePath(), QFileInfo(path).absoluteFilePath());
}

} // namespace

bool ZDrovArdoPage::handleExtendedFunc(const QStringList &request)
{
    if (!isMatchMode(m_type))
        return false;
    d->log("handleExtendedFunc");
    if (!request.isEmpty() && (isNamedFunction(request.first()) || !d->preHandleExtendedFunc(request)))
        d->doHandleExtendedFunc(request);
    return true;
}

/// True when the request has to wait for files.
bool ZDrovArdoPagePrivate::preHandleExtendedFunc(const QStringList &request)
{
    const QStringList files = filesToOpen(q, request);
    if (files.isEmpty())
        return false;
    if (!extendedFuncBatch.isEmpty()) {
        // Held back rather than dropped: the user asked for it, and it runs when the batch before it ends.
        extendedFuncsAfterBatch.append(request);
        return true;
    }

    for (const QString &text : request)
        extendedFuncBatch.append({text, files.contains(text)});
    q->openFiles(files, {}, ZDrovPage::ActivateLast, nullptr, {}, true);

    // A file that went to another process or window will not report here.
    for (const QString &file : files) {
        const ZDrovArdoSubPage *document = documentAt(q, file);
        if (!document || document->page() != q)
            postHandleExtendedFunc(file);
    }
    return true;
}

bool ZDrovArdoPagePrivate::isAwaitedByBatch(const QString &path) const
{
    return !path.isEmpty()
           && std::any_of(extendedFuncBatch.begin(), extendedFuncBatch.end(),
                          [&path](const BatchFile &file) { return waitsFor(file, path); });
}

void ZDrovArdoPagePrivate::postHandleExtendedFunc(const QString &path)
{
    if (!isAwaitedByBatch(path))
        return;
    QList<BatchFile> &batch = extendedFuncBatch;
    const ZDrovArdoSubPage *document = documentAt(q, path);
    if (document && document->getID() != 0) {
        for (BatchFile &file : batch)
            file.waiting = file.waiting && !waitsFor(file, path);
    } else {
        batch.erase(
            std::remove_if(batch.begin(), batch.end(), [&path](const BatchFile &file) { return waitsFor(file, path); }),
            batch.end());
        if (std::none_of(batch.begin(), batch.end(),
                         [](const BatchFile &file) { return QFileInfo(file.path).isFile(); })) {
            endExtendedFuncBatch(false);
            return;
        }
    }

    const auto next = std::find_if(batch.cbegin(), batch.cend(), [](const BatchFile &file) { return file.waiting; });
    if (next == batch.cend())
        endExtendedFuncBatch(true);
    else if (ZDrovArdoSubPage *waiting = documentAt(q, next->path))
        waiting->activate();
}

void ZDrovArdoPagePrivate::endExtendedFuncBatch(bool send)
{
    QStringList request;
    for (const BatchFile &file : std::exchange(extendedFuncBatch, {}))
        request << file.path;
    if (send)
        doHandleExtendedFunc(request);
    for (const QStringList &later : std::exchange(extendedFuncsAfterBatch, {}))
        q->handleExtendedFunc(later);
}

void ZDrovArdoPagePrivate::doHandleExtendedFunc(const QStringList &request)
{
    if (!q->containedWindow()) {
        pendingExtendedFuncs.append(request);
        q->load();
        return;
    }
    const auto onDone = [page = q, request] { emit page->handleExtendedFuncFinshed(request, true); };
    clientFor(q->type())->handleExtendedFunc(request, qint64(q->containedWindow()),
                                             {q, onDone, {}, "ZDrovArdoPage::doHandleExtendedFunc"});
}
