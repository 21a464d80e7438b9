#pragma once

#include <QObject>
#include <QRect>
#include <QVector>

#include <memory>

class QThread;

/// Facts about the machine and its screens. Screens are numbered as the toolkit lists them; for a number that names
/// none, a question has the empty answer.
class ZHostSysInfoUtils : public QObject
{
    Q_OBJECT

public:
    struct Gpu
    {
        QString name;
        QString memSize;
        QString driver;
    };

    /// A used size has no unit of its own: it is in that of the total.
    struct Usage
    {
        QString name;
        QString usedSize;
        QString totalSize;
    };

    /// Texts for people to read. What is not known is empty.
    struct Details
    {
        QString extraDirectoryTotalSize;
        QString systemName;
        QString systemArch;
        QString systemBuild;
        QString systemVersion;
        QString cpuName;
        QString cpuMaxClock;
        QString baseBoardName;
        QVector<Gpu> gpus;
        Usage memory;
        Usage sysDrive;
        Usage extraDrive;
        QString language;
        QString timeZoneCaption;
    };

    explicit ZHostSysInfoUtils(QObject *parent = nullptr);
    ~ZHostSysInfoUtils() override;

    /// Gathers the details on another thread, with the size of \a extraDirectory and the usage of its drive. False
    /// while a gathering is under way.
    bool requireDetailInfo(const QString &extraDirectory);
    bool isDetailInfoRequiring() const { return m_gatherer != nullptr; }
    /// Those of the last gathering.
    const Details &details() const { return m_details; }

    int screenCount() const;
    double screenDpi(int screen) const;
    bool screenPrimary(int screen) const;
    double screenPrimaryDpi() const;
    QRect screenRect(int screen, bool available) const;
    /// -1 for a point on no screen.
    int screenDpiAwareIndexForPos(const QPoint &pos) const;
    /// The rectangle at the size that it takes on its own screen, having been measured on that of \a reference when
    /// that is its owner, or else on the primary one.
    QRect screenDpiAwareAutoCalcRect(const QRect &rect, const QRect &reference, bool referenceIsOwner) const;

    /// The toolkit keeps the screens up to date, so this only answers, at the next turn of the event loop.
    void requireScreenInfo();
    bool isScreenInfoRequiring() const { return m_screenInfoRequiring; }
    bool isScreenInfoValid() const { return screenCount() > 0; }

signals:
    void detailInfoRequired();
    void screenInfoRequired();

private:
    std::unique_ptr<QThread> m_gatherer;
    Details m_details;
    bool m_screenInfoRequiring = false;
};
