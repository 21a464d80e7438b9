/*
 * Fills a plain value object: each setter stores what it is given, unchecked, and returns the
 * object itself. The address and the save path are checked later, in ZDownloadMgr::createTask().
 */
#include "zdownloadparams.h"

#include <algorithm>

ZDownloadParams &ZDownloadParams::setUrl(const QString &url)
{
    m_url = url;
    return *this;
}

ZDownloadParams &ZDownloadParams::setSavePath(const QString &path)
{
    m_savePath = path;
    return *this;
}

ZDownloadParams &ZDownloadParams::setOperation(int operation)
{
    m_operation = operation;
    return *this;
}

ZDownloadParams &ZDownloadParams::setPriority(int priority)
{
    m_priority = priority;
    return *this;
}

ZDownloadParams &ZDownloadParams::setEnableSSL(bool enable)
{
    m_enableSSL = enable;
    return *this;
}

ZDownloadParams &ZDownloadParams::setHeader(const QByteArray &name, const QByteArray &value)
{
    // Names match whatever their case: setting "accept" after "Accept" leaves one entry, with the
    // new spelling and value, at the end of the list.
    const auto same = [&name](const Header &header) { return header.first.compare(name, Qt::CaseInsensitive) == 0; };
    m_headers.erase(std::remove_if(m_headers.begin(), m_headers.end(), same), m_headers.end());
    m_headers.append({name, value});
    return *this;
}

ZDownloadParams &ZDownloadParams::setCaller(const QString &caller)
{
    m_caller = caller;
    return *this;
}

ZDownloadParams &ZDownloadParams::setMaxSize(qint64 bytes)
{
    m_maxSize = bytes;
    return *this;
}
