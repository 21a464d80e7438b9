#pragma once

#include <QHash>
#include <QStringList>

/// The text that later launches leave for the running instance: items, separated by '|'.
namespace Channel {

/// The size in bytes of the block that an instance makes. One argument of a command line holds at most 128 KiB, and
/// written for the channel, with an absolute folder before it, it may take three times that: each argument passes
/// whole, whatever it holds.
constexpr int Capacity = 512 * 1024;
inline const QString Separator = QStringLiteral("|");

// Markers that stand alone
inline const QString ShowToFront = QStringLiteral(":showtofront");
inline const QString CompatModal = QStringLiteral(":compatmodal");
inline const QString DocSetStart = QStringLiteral(":docsetmbstart");
inline const QString ShowMinimized = QStringLiteral(":showMinimized");
inline const QString NewWindow = QStringLiteral(":newdrovwindow");
inline const QString SpreadsheetOpen = QStringLiteral(":calqopen");
inline const QString WriterOpen = QStringLiteral(":ardoopen");
inline const QString PresentationOpen = QStringLiteral(":slydopen");
inline const QString PdfOpen = QStringLiteral(":pdfopen");

// Markers that a page and a source follow
inline const QString OpenMsgCenter = QStringLiteral(":openmsgcenter");
inline const QString OpenSkinCenter = QStringLiteral(":openskincenter");

// Markers that one value follows
inline const QString OpenAccountSecurity = QStringLiteral(":openusersecure");
inline const QString TargetPosition = QStringLiteral("target_position=");
inline const QString PluginAction = QStringLiteral(":pluginactionex?");
inline const QString AppAction = QStringLiteral(":appaction");
inline const QString SoftbusAction = QStringLiteral(":softbusaction?");
inline const QString OnlineFileAction = QStringLiteral(":onlinefileaction");
inline const QString OperateAction = QStringLiteral(":operateaction");
inline const QString EnterModeAfterOpen = QStringLiteral(":entermodeafteropen");
inline const QString AcademicLocateAfterOpen = QStringLiteral(":academiclocateafteropen");
inline const QString DockMessage = QStringLiteral(":drovdockmsg");
inline const QString SmartDispatchFinal = QStringLiteral(":smartdispatchfinal");
inline const QString SmartDispatchRealFormat = QStringLiteral(":smartdispatchrealformat");
inline const QString SmartDispatchTargetWt = QStringLiteral(":smartdispatchtargetwt");
inline const QString OpenAppPage = QStringLiteral(":openAppPage");

// Prefixes of items that hold their own value
inline const QString NewFromJumplist = QStringLiteral(":newFromJumplist");
inline const QString StartupSource = QStringLiteral(":startupsource?");
inline const QString StartupIpc = QStringLiteral("startup_ipc=");
inline const QString WebStartup = QStringLiteral("zalwebstartup");

/// The items as they are written, so that none holds the separator.
QStringList encodeItems(const QStringList &items);
QStringList decodeText(const QString &text);
/// The room that the items take in the channel.
int encodedSize(const QStringList &items);

/// The items of one or more commands, sorted into markers with their values and the rest. A marker's values are the
/// items right after it, where every writer puts them: taking whatever item is left first would, in a batch of several
/// launches, hand one launch's file to another's marker.
class Batch
{
public:
    explicit Batch(const QStringList &items);

    bool has(const QString &marker) const { return m_values.contains(marker); }
    /// Sets \a field to a value that followed the marker's last occurrence; false when the batch ended before it.
    bool read(const QString &marker, QString &field, int index = 0) const;

    /// The items that are neither a marker nor a marker's value.
    QStringList rest;

private:
    QHash<QString, QStringList> m_values;
};

/// Removes the items that begin with \a prefix, and returns them.
QStringList takeWithPrefix(QStringList &items, const QString &prefix);

} // namespace Channel

/// Decodes a value that is handed over as "base64:" and Base64, as JSON, or percent-encoded.
QString decodeStartupValue(const QString &value);
