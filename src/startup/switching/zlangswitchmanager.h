#pragma once

#include "dozovov/task/zasynctask.h"
#include "zdrovexport.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

class ZLiteContentDlg;

namespace zmultilang {

/// One language that the interface can be shown in.
struct LanguageInfo
{
    QString lang;
    QString name_current_lang;
    QString plugin_name;
    QString type;
    /// 1 shipped, 2 online and not installed, 4 installed.
    int state = 1;
    bool online = false;
};

/// Reads the language list off the main thread.
class ZLangSettingFileLoadTask : public dozovov::ZAsyncTask
{
    Q_OBJECT

public:
    explicit ZLangSettingFileLoadTask(const QString &path);

signals:
    void sig_fileLoadFinished(const QByteArray &bytes);

protected:
    void runTask() override;
    void onRunComplete() override;

private:
    QString m_path;
    QByteArray m_bytes;
};

/// Knows the interface languages, asks the user to restart for another one, makes it current and relaunches the
/// program; also relaunches when the cloud service announces that a language switch needs it.
class ZDROV_EXPORT ZLangSwitchManager : public QObject
{
    Q_OBJECT

public:
    ~ZLangSwitchManager() override;

    /// Null in a product with a single language.
    static ZLangSwitchManager *instance();

    void loadLangSettingFile();

    bool isSupportLanguageSetting() const;
    const QList<LanguageInfo> &languageInfos() const { return m_languages; }
    /// The empty record for a language that is not offered.
    const LanguageInfo &languageInfo(const QString &language) const;
    /// Whether the restart prompt is shown.
    bool setLanguage(const QString &language);
    void applyLanguage(const QString &language);
    void restartProcess();

    /// The list file, in native separators.
    static QString langSettingFilePath();
    /// Windows' locale identifier of a language code, 0 for one it does not know.
    static quint32 localeIdentifier(const QString &language);

signals:
    void sig_setLanguageCancel();
    void sig_langInitFinished();

public slots:
    void slot_fileLoadFinished(const QByteArray &bytes);
    void slot_restartDlgFinished(int result);
    void slot_notifyActionsMapDefault(const QMap<QString, QString> &action);
    void slot_lastMainWindowClosedApplyLanguageSetting();

private:
    ZLangSwitchManager();

    LanguageInfo parseLanguageInfo(const QJsonObject &entry) const;
    bool isLanguageInstalled(const LanguageInfo &info) const;
    bool showRestartDialog(const QString &language);
    void switchLanguage(const QString &language);
    void storeLanguage(const QString &language);
    void startProcess();
    void postReport(QMap<QString, QString> fields) const;

    QList<LanguageInfo> m_languages;
    QPointer<ZLiteContentDlg> m_restartDialog;
};

} // namespace zmultilang
