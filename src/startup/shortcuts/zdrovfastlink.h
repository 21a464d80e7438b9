#pragma once

#include <QFlags>
#include <QVariantMap>

class ZDrovPage;
class QJsonArray;
class QPixmap;

/// Shortcuts on the desktop, in the applications menu and on the taskbar that lead to a page or a cloud document of
/// the suite. A tab's content becomes a description map; the maintenance program writes the shortcut files.
namespace ZDrovFastLink {

enum Position { Desktop = 0x1, StartMenu = 0x2, TaskBar = 0x4 };
Q_DECLARE_FLAGS(Positions, Position)

/// The description map as a record.
struct FastLinkInfo
{
    FastLinkInfo() = default;
    explicit FastLinkInfo(const QVariantMap &info);

    /// 0 a document, 1 an app page, 2 no target.
    int pageType = 2;
    QString displayName;
    QString launchCmdLine;
    int positions = 0;
    QString iconPath;
    QString appUserModelID;

    bool isValid() const;
};

/// Fills in the description of a shortcut to a page of that widget type, and returns whether it forms a valid record.
bool generateFastLinkInfoFromSubPage(int pageType, QVariantMap &info);
/// The places at which the remote configuration allows a shortcut for this entry point and target.
Positions getAvailableCreatePositions(const QString &createEntry, const QString &filterType,
                                      const QString &filterValue);
/// The launcher's arguments that open the cloud document.
QString buildOpenCloudFileDeepLink(const QString &fileId);
bool supportDocumentFastLink(const QString &suffix);
/// Shows the create-shortcut dialog for a valid description, modally; an invalid one shows nothing.
void popCreateFastLinkTipDialog(const QVariantMap &info);
/// Starts the maintenance program that writes the shortcuts; whether it was started.
bool createFastLink(const FastLinkInfo &info);

/// The path of the shortcuts' icon file \a name when the suite's own file is there, in a folder of its own; otherwise
/// an empty text.
QString keptIcon(const QString &name);
/// Keeps \a pixmap as the shortcuts' icon file \a name, unless keptIcon() finds it there already; its path, or an
/// empty text when it cannot be kept. What else stands in the file's place, as a link, is replaced and never written
/// through, and a link in the place of the folder is left as it is and named.
QString keepIcon(const QString &name, const QPixmap &pixmap, int quality);

/// Opens the page that a shortcut names, as "/pagetype=name parameters", and moves it into a window of its own.
void openAppPage(const QString &value);
void standAloneAppPageWindow(ZDrovPage *page, const QString &appId);
/// The address that a browser page's shortcut carries, or an empty text.
QString decryptUrl(const QString &encrypted);
/// The enciphered form of an address, or an empty text.
QString encryptUrl(const QString &url);

// The building blocks, for the tests.
QString buildAppPageCmdLine(const QString &pageTypeName, const QString &parameters);
/// The first 8 lower-case hexadecimal digits of the SHA-256 of the text's UTF-8 bytes.
QString shortHash(const QString &text);
void addUrlTrackingField(QString &url, const QString &value);
bool matchAnyPattern(const QString &text, const QJsonArray &patterns);
QString urlCipherKey();
/// Whether an id may stand inside the quoted command line of a shortcut.
bool isSafeLaunchId(const QString &id, bool fileId);

} // namespace ZDrovFastLink

Q_DECLARE_OPERATORS_FOR_FLAGS(ZDrovFastLink::Positions)
