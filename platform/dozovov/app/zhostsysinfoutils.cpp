/*
 * Collects texts about the hardware and system on a worker thread, and answers questions about
 * screens directly from the toolkit. A request starts one thread that fills a result of its own;
 * when the thread has finished, a handler on this object's thread copies that result into the
 * stored details and then emits the signal. The stored details therefore change only on this
 * object's thread, and readers need no lock. A second request is refused until the first has been
 * delivered.
 */
#include "zhostsysinfoutils.h"

#include "os/hardwareinfo.h"
#include "os/systeminfo.h"
#include "zrt/info.h"

#include <QDateTime>
#include <QDirIterator>
#include <QGuiApplication>
#include <QScreen>
#include <QStorageInfo>
#include <QThread>
#include <QTimeZone>
#include <QTimer>

namespace {

constexpr double Gigabyte = 1 << 30;

// Zero bytes stand for an unknown size and give an empty text, not "0 bytes".
QString sizeText(quint64 bytes)
{
    return bytes ? QLocale::c().formattedDataSize(qint64(bytes), 1, QLocale::DataSizeTraditionalFormat) : QString();
}

// A total of zero or less, such as the -1 that QStorageInfo gives for an invalid drive, yields an
// entirely empty Usage, name included. With 16 GB in total and 4 GB available, the used size is
// "12.0" and the total "16.0 GB".
ZHostSysInfoUtils::Usage usage(const QString &name, qint64 total, qint64 available)
{
    if (total <= 0)
        return {};
    return {name, QString::number(double(total - available) / Gigabyte, 'f', 1),
            QString::number(double(total) / Gigabyte, 'f', 1) + " GB"};
}

ZHostSysInfoUtils::Usage driveUsage(const QString &path)
{
    const QStorageInfo drive(path);
    return usage(drive.rootPath() + ": ", drive.bytesTotal(), drive.bytesFree());
}

quint64 directorySize(const QString &path)
{
    quint64 size = 0;
    QDirIterator files(path, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    // This walk can take long, so it checks for interruption before every file; that lets the
    // destructor's wait end early. An interrupted walk returns the sum so far. Symbolic links are
    // left out, so their targets are not counted through them.
    while (files.hasNext() && !QThread::currentThread()->isInterruptionRequested()) {
        files.next();
        size += files.fileInfo().size();
    }
    return size;
}

ZHostSysInfoUtils::Details gather(const QString &extraDirectory)
{
    ZHostSysInfoUtils::Details details;
    details.extraDirectoryTotalSize = sizeText(directorySize(extraDirectory));
    details.systemName = QSysInfo::prettyProductName();
    details.systemArch = zrt::info::osArch();
    details.systemBuild = QSysInfo::kernelVersion();
    // Qt answers "unknown" when it cannot determine the version; the field then stays empty like
    // the other unknown ones.
    if (const QString version = QSysInfo::productVersion(); version != QLatin1String("unknown"))
        details.systemVersion = version;
    details.cpuName = os::processorName();
    if (const int clock = os::processorMaxClockMhz())
        details.cpuMaxClock = QStringLiteral("%1 MHz").arg(clock);
    details.baseBoardName = os::baseBoardName();
    for (const os::GraphicsAdapter &adapter : os::graphicsAdapters())
        details.gpus.append({adapter.name, sizeText(adapter.memoryBytes), adapter.driverVersion});
    const os::MemoryStatus memory = os::memoryStatus();
    details.memory = usage({}, qint64(memory.totalPhysical), qint64(memory.availablePhysical));
    details.sysDrive = driveUsage(QDir::rootPath());
    details.extraDrive = driveUsage(extraDirectory);
    details.language = zrt::info::osLocale();
    const QTimeZone zone = QTimeZone::systemTimeZone();
    // The offset is the one in force now, so the caption can change with summer time, as from
    // "(UTC+01:00) Europe/Berlin" to "(UTC+02:00) Europe/Berlin".
    details.timeZoneCaption = QStringLiteral("(%1) %2").arg(
        zone.displayName(QDateTime::currentDateTime(), QTimeZone::OffsetName), QString::fromUtf8(zone.id()));
    return details;
}

const QScreen *screenAt(int index)
{
    // value() returns null for a negative or too large index, which the callers check for.
    return QGuiApplication::screens().value(index);
}

double dpiOf(const QScreen *screen)
{
    return screen ? screen->logicalDotsPerInch() : 0;
}

} // namespace

ZHostSysInfoUtils::ZHostSysInfoUtils(QObject *parent)
    : QObject(parent)
{
}

ZHostSysInfoUtils::~ZHostSysInfoUtils()
{
    // The thread must have ended before its QThread is destroyed. Only the directory walk heeds
    // the interruption; the rest of the gathering still runs to its end, and this wait lasts as
    // long.
    if (m_gatherer) {
        m_gatherer->requestInterruption();
        m_gatherer->wait();
    }
}

bool ZHostSysInfoUtils::requireDetailInfo(const QString &extraDirectory)
{
    if (m_gatherer)
        return false;
    // The worker and the handler share ownership of the result. The worker writes to it and never
    // touches this object.
    const auto result = std::make_shared<Details>();
    m_gatherer.reset(QThread::create([result, extraDirectory] { *result = gather(extraDirectory); }));
    connect(m_gatherer.get(), &QThread::finished, this, [this, result] {
        // finished() is emitted from the thread while it is still winding up, so wait for its real
        // end before giving it up for deletion.
        m_gatherer->wait();
        // Releasing the pointer before the signal lets a listener start the next gathering at
        // once. The deletion is deferred because this handler is still serving the thread object's
        // own signal.
        m_gatherer.release()->deleteLater();
        m_details = *result;
        emit detailInfoRequired();
    });
    m_gatherer->start();
    return true;
}

int ZHostSysInfoUtils::screenCount() const
{
    return QGuiApplication::screens().size();
}

double ZHostSysInfoUtils::screenDpi(int screen) const
{
    return dpiOf(screenAt(screen));
}

bool ZHostSysInfoUtils::screenPrimary(int screen) const
{
    // With no screens both sides of the comparison would be null and so equal, hence the first
    // check.
    return screenAt(screen) && screenAt(screen) == QGuiApplication::primaryScreen();
}

double ZHostSysInfoUtils::screenPrimaryDpi() const
{
    return dpiOf(QGuiApplication::primaryScreen());
}

QRect ZHostSysInfoUtils::screenRect(int screen, bool available) const
{
    const QScreen *found = screenAt(screen);
    if (!found)
        return {};
    return available ? found->availableGeometry() : found->geometry();
}

int ZHostSysInfoUtils::screenDpiAwareIndexForPos(const QPoint &pos) const
{
    return QGuiApplication::screens().indexOf(QGuiApplication::screenAt(pos));
}

QRect ZHostSysInfoUtils::screenDpiAwareAutoCalcRect(const QRect &rect, const QRect &reference,
                                                    bool referenceIsOwner) const
{
    const double from = referenceIsOwner ? dpiOf(QGuiApplication::screenAt(reference.center())) : screenPrimaryDpi();
    const double to = dpiOf(QGuiApplication::screenAt(rect.topLeft()));
    // Only the size is scaled; the top-left corner stays. From 96 to 144 dpi, 200x100 becomes
    // 300x150. If a screen is not found, its dpi is 0 and the rectangle comes back unchanged.
    return from > 0 && to > 0 ? QRect(rect.topLeft(), rect.size() * (to / from)) : rect;
}

void ZHostSysInfoUtils::requireScreenInfo()
{
    // Requests made before the event loop turns are answered by a single signal. The flag is
    // cleared before emitting, so a listener may ask again from its slot.
    if (std::exchange(m_screenInfoRequiring, true))
        return;
    QTimer::singleShot(0, this, [this] {
        m_screenInfoRequiring = false;
        emit screenInfoRequired();
    });
}
