/*
 * Looks up the carousel's texts in a built-in table instead of Qt's translation files. The
 * languages are listed once with their codes, then turned at first use into a hash from code to
 * texts, which all objects share. text() searches the language's entry, then the default one, and
 * at last returns the key, so a caller gets an answer for any key.
 */
#include "zstartuppollingtexts.h"

#include <QHash>

namespace {

constexpr char DefaultLanguage[] = "default";

using Texts = QHash<QString, QString>;

// The table below fills these fields by position, so two swapped strings would show under each
// other's key.
struct Translation
{
    const char *getStarted;
    const char *suite;
    const char *mode;
    const char *multiLabel;
};

// Codes that share one set of texts: es_ES and es_MX both get the Spanish one.
struct Language
{
    QStringList codes;
    Translation texts;
};

const QVector<Language> &languages()
{
    static const QVector<Language> table = {
        {{DefaultLanguage, "en_US", "en_GB"},
         {"Get Started", "All-in-One Rizoze Suite with PDF Editor", "All-in-One Mode",
          "All documents in a single tabbed window"}},
        {{"de_DE"},
         {"Erste Schritte", "All-in-One Rizoze Suite mit PDF Editor", "All-in-One-Modus",
          "Alle Dokumente in einem einzigen Fenster mit Registerkarten"}},
        {{"es_ES", "es_MX"},
         {"Comenzar", "Paquete de Rizoze todo en uno con un editor de PDF", "Modo Todo en uno",
          "Todos los documentos en una única ventana con pestañas"}},
        {{"fr_FR", "fr_CA"},
         {"Mise en route", "Suite Rizoze tout-en-un comportant un éditeur de PDF", "Mode Tout-en-un",
          "Tous les documents dans une fenêtre unique avec onglets"}},
        {{"id_ID"},
         {"Mulai", "All-in-One Rizoze Suite dengan PDF Editor", "Mode terpadu",
          "Semua dokumen dalam satu jendela tab"}},
        {{"ja_JP"},
         {"開始", "PDF編集もできる総合オフィススイート", "オールインワンモード",
          "すべてのドキュメントを1つのウィンドウ内でタブに分けて表示します"}},
        {{"pl_PL"},
         {"Rozpocznij", "Pakiet All-in-One Rizoze z edytorem PDF", "Tryb kompleksowy",
          "Wszystkie dokumenty w jednym oknie z kartami"}},
        {{"pt_PT", "pt_BR"},
         {"Introdução", "Pacote Rizoze tudo-em-um com Editor de PDFs", "Modo tudo-em-um",
          "Todos os documentos numa única janela com separadores."}},
        {{"ru_RU"},
         {"Начать работу", "универсальный пакет Rizoze с PDF Editor", "Универсальный режим",
          "Все документы в одном окне с несколькими вкладками"}},
        {{"th_TH"},
         {"เริ่มต้นใช้งาน", "ชุดโปรแกรมสำนักงานแบบ ออล-อิน-วัน พร้อมโปรแกรมแก้ไข PDF", "โหมด ออล-อิน-วัน",
          "เอกสารทั้งหมดในหน้าต่างแท็บเดียวกัน"}},
    };
    return table;
}

const QHash<QString, Texts> &table()
{
    static const QHash<QString, Texts> byLanguage = [] {
        QHash<QString, Texts> result;
        for (const Language &language : languages()) {
            // The keys are the strings that callers pass, and one differs from its English text:
            // "Support multi-label in one window" shows "All documents in a single tabbed window".
            const Texts texts = {
                {"Get Started", QString::fromUtf8(language.texts.getStarted)},
                {"All-in-One Rizoze Suite with PDF Editor", QString::fromUtf8(language.texts.suite)},
                {"All-in-One Mode", QString::fromUtf8(language.texts.mode)},
                {"Support multi-label in one window", QString::fromUtf8(language.texts.multiLabel)},
            };
            // One entry per code, 15 from the ten languages. A code listed twice would keep the
            // later texts, as insert() replaces.
            for (const QString &code : language.codes)
                result.insert(code, texts);
        }
        return result;
    }();
    return byLanguage;
}

} // namespace

ZStartupPollingTexts::ZStartupPollingTexts(const QString &language)
    : m_language(language)
{
}

QString ZStartupPollingTexts::text(const QString &key) const
{
    // "en_AU" has no entry and becomes "default"; so does "de_de", as the hash tells case apart.
    const QString language = table().contains(m_language) ? m_language : QString(DefaultLanguage);
    // operator[] of a const QHash returns a copy; the reference keeps it alive to the end of the
    // function, and with it the iterator below.
    const Texts &texts = table()[language];
    if (const auto found = texts.constFind(key); found != texts.constEnd())
        return *found;
    if (language.compare(DefaultLanguage, Qt::CaseInsensitive) != 0) {
        const Texts &fallback = table()[DefaultLanguage];
        if (const auto found = fallback.constFind(key); found != fallback.constEnd())
            return *found;
    }
    return key;
}
