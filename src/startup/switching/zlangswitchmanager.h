#pragma once

#include <QList>
#include <QObject>
#include <QString>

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

/// Knows the interface languages and switches between them.
class ZLangSwitchManager : public QObject
{
    Q_OBJECT

public:
    /// May be null.
    static ZLangSwitchManager *instance();

    void loadLangSettingFile();

    bool isSupportLanguageSetting() const;
    const QList<LanguageInfo> &languageInfos() const;
    /// The empty record for a language that is not offered.
    const LanguageInfo &languageInfo(const QString &language) const;
    /// Whether the restart prompt is shown.
    bool setLanguage(const QString &language);
    void restartProcess();

signals:
    void sig_setLanguageCancel();
};

} // namespace zmultilang
