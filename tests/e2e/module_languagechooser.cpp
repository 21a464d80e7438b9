// Stands for the options centre's language entry: the file "languagerequest" in the home folder names a language, which
// it asks the shell's language manager for, as the entry does when the user picks one; then it removes the file.

#include "startup/switching/zlangswitchmanager.h"

#include <QDir>
#include <QFile>
#include <QGenericPlugin>
#include <QTimer>

namespace {

constexpr int PollMs = 30;

class LanguageChooser : public QObject
{
    Q_OBJECT

public:
    LanguageChooser()
    {
        connect(&m_poll, &QTimer::timeout, this, &LanguageChooser::poll);
        m_poll.start(PollMs);
    }

private:
    void poll()
    {
        zmultilang::ZLangSwitchManager *languages = zmultilang::ZLangSwitchManager::instance();
        QFile request(QDir::home().filePath("languagerequest"));
        if (!languages || !request.open(QIODevice::ReadOnly))
            return;
        m_language = QString::fromUtf8(request.readAll()).trimmed();
        request.remove();
        // The entry asks once the list is there.
        if (!m_connected) {
            m_connected = true;
            connect(languages, &zmultilang::ZLangSwitchManager::sig_langInitFinished, this, [this, languages] {
                if (!m_language.isEmpty())
                    languages->setLanguage(std::exchange(m_language, {}));
            });
        }
        languages->loadLangSettingFile();
    }

    QTimer m_poll;
    QString m_language;
    bool m_connected = false;
};

} // namespace

class LanguageChooserPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "languagechooser.json")

public:
    QObject *create(const QString &, const QString &) override { return new LanguageChooser; }
};

#include "module_languagechooser.moc"
