#pragma once
#include <memory>
#include <QObject>
#include <QString>

class QTranslator;

namespace taktora {

// Qt's own texts (standard buttons, file dialogs) in the interface language:
// follows the catalog service's language, English where Qt has no translation.
class QtTranslations : public QObject {
    Q_OBJECT
public:
    explicit QtTranslations(QObject* parent = nullptr);
    ~QtTranslations() override;

    // The translation file's locale name for a catalog language code ("zh-TW" -> "zh_TW").
    static QString localeFor(const QString& languageCode);
    // Whether Qt's texts are translated now.
    bool isTranslated() const;

private:
    void apply(const QString& languageCode);

    std::unique_ptr<QTranslator> m_translator;
    bool m_installed = false;
};

} // namespace taktora
