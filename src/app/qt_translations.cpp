/*
 * Keeps Qt's own translation file in step with the catalog's language: the constructor applies the
 * current language and reapplies on every language change. A single translator is reused: apply
 * removes it before each load, and the destructor removes it only while it is installed.
 */
#include "app/qt_translations.h"

#include "i18n/catalog.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace taktora {

QtTranslations::QtTranslations(QObject* parent)
    : QObject(parent), m_translator(std::make_unique<QTranslator>()) {
    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this, &QtTranslations::apply);
    apply(i18n::Catalog::instance().language());
}

QtTranslations::~QtTranslations() {
    if (m_installed)
        QCoreApplication::removeTranslator(m_translator.get());
}

QString QtTranslations::localeFor(const QString& languageCode) {
    if (languageCode == QLatin1String("zh"))
        return QStringLiteral("zh_CN");
    if (languageCode == QLatin1String("zh-TW"))
        return QStringLiteral("zh_TW");
    // Qt ships Portuguese as spoken in Brazil only; it reads well in Portugal too.
    if (languageCode == QLatin1String("pt"))
        return QStringLiteral("pt_BR");
    // Other codes only have hyphens turned into underscores, so "en-GB" becomes "en_GB" and "fr"
    // stays "fr".
    return QString(languageCode).replace(QLatin1Char('-'), QLatin1Char('_'));
}

bool QtTranslations::isTranslated() const {
    // A translator can load yet hold no messages; that counts as untranslated.
    return m_installed && !m_translator->isEmpty();
}

void QtTranslations::apply(const QString& languageCode) {
    if (m_installed) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_installed = false;
    }
    // The translator is already removed here, so Qt shows its built-in English texts.
    if (languageCode.isEmpty() || languageCode == QLatin1String("en"))
        return;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // If no qtbase file exists for that locale, nothing is installed and Qt stays in English.
    if (m_translator->load(QStringLiteral("qtbase_") + localeFor(languageCode), folder))
        m_installed = QCoreApplication::installTranslator(m_translator.get());
}

} // namespace taktora
