#pragma once
#include <memory>
#include <optional>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

// The words a spreadsheet import recognises: the fixed German and English
// words, and the export's texts of every catalog language, so that a workbook
// exported in any language reads back completely.
namespace taktora::exchange {

class ImportWords {
public:
    // Reads the `exportData.*` texts of every language's common catalog under `catalogRoot`.
    explicit ImportWords(const QString& catalogRoot);
    // The words of the catalogs the program reads now; read once per catalog root.
    static std::shared_ptr<const ImportWords> current();

    // Sheet names tried in order: the fixed names, then each language's
    // export name as the workbook format fits it.
    const QStringList& wasteSheetNames() const { return m_wasteSheets; }
    const QStringList& coachingSheetNames() const { return m_coachingSheets; }
    const QStringList& calculatorSheetNames() const { return m_calculatorSheets; }
    const QStringList& valueStreamSheetNames() const { return m_valueStreamSheets; }

    // Keys of a word, compared trimmed and in lower case; none for an unknown word.
    std::optional<QString> category(const QString& word) const;
    std::optional<QString> wasteType(const QString& word) const;
    std::optional<QString> blockType(const QString& word) const;

    // Whether a column header names the start of cycle `nr` (from 1).
    bool isCycleStart(const QString& header, int nr) const;

private:
    QStringList m_wasteSheets;
    QStringList m_coachingSheets;
    QStringList m_calculatorSheets;
    QStringList m_valueStreamSheets;
    QHash<QString, QString> m_categories;
    QHash<QString, QString> m_wasteTypes;
    QHash<QString, QString> m_blockTypes;
    QStringList m_cycleStarts; // with the placeholder {{nr}}, in lower case
};

} // namespace taktora::exchange
