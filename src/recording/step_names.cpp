/*
 * Recognises stored step names made of a default step word, one blank and a number, and shows them
 * in the current language instead. defaultStepNumber checks a name against the word list;
 * displayStepName passes the number to a text function, whose one-argument form reads the catalog.
 */
#include "recording/step_names.h"

#include "i18n/catalog.h"

namespace taktora {

const QStringList& defaultStepWords() {
    // A function-local static, built on the first call and shared by every later one. The
    // contains() check below compares case-sensitively against it.
    static const QStringList words = {
        QStringLiteral("Schritt"),  QStringLiteral("Step"),  QStringLiteral("Стъпка"),
        QStringLiteral("Krok"),     QStringLiteral("Trin"),  QStringLiteral("Βήμα"),
        QStringLiteral("Paso"),     QStringLiteral("Samm"),  QStringLiteral("Askel"),
        QStringLiteral("Etape"),    QStringLiteral("Étape"), QStringLiteral("Céim"),
        QStringLiteral("Korak"),    QStringLiteral("Lépés"), QStringLiteral("Fase"),
        QStringLiteral("Žingsnis"), QStringLiteral("Solis"), QStringLiteral("Pass"),
        QStringLiteral("Stap"),     QStringLiteral("Passo"), QStringLiteral("Pas"),
        QStringLiteral("Шаг"),      QStringLiteral("Steg"),
    };
    return words;
}

std::optional<qint64> defaultStepNumber(const QString& name) {
    const qsizetype blank = name.indexOf(QLatin1Char(' '));
    // A first blank at index 0 or none at all (-1) rejects the name, so "Step" and " 3" give
    // nullopt. A second blank anywhere, as in "Step 3 a", rejects it too.
    if (blank <= 0 || name.indexOf(QLatin1Char(' '), blank + 1) >= 0)
        return std::nullopt;
    const QStringView digits = QStringView(name).mid(blank + 1);
    if (digits.isEmpty())
        return std::nullopt;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    if (!defaultStepWords().contains(name.left(blank)))
        return std::nullopt;
    bool ok = false;
    // Digits alone can still overflow qint64, for example twenty nines. toLongLong then fails and
    // the name is shown as stored.
    const qint64 nr = digits.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return nr;
}

QString displayStepName(const QString& name, const std::function<QString(qint64 nr)>& defaultText) {
    const auto nr = defaultStepNumber(name);
    // An empty defaultText function leaves even a default name unchanged.
    return nr && defaultText ? defaultText(*nr) : name;
}

QString displayStepName(const QString& name) {
    return displayStepName(name, [](qint64 nr) {
        return i18n::tr(QStringLiteral("times.stepDefault"), {{QStringLiteral("nr"), nr}},
                        QStringLiteral("recording"));
    });
}

} // namespace taktora
