#include "exchange/coaching_import.h"

#include "exchange/spreadsheet_import_cells.h"

#include <QRegularExpression>

namespace taktora::exchange {
namespace {

constexpr std::size_t kFirstCustomColumn = 16; // Q

} // namespace

std::optional<CustomKpiValue> customKpiCell(const QString& name, const QString& cell) {
    static const QRegularExpression leading(QStringLiteral("^([0-9.,]+)\\s*(.*)$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    const auto match = leading.match(cell.trimmed());
    if (name.trimmed().isEmpty() || !match.hasMatch())
        return std::nullopt;
    QString digits = match.captured(1);
    const qsizetype comma = digits.indexOf(QLatin1Char(','));
    if (comma >= 0)
        digits[comma] = QLatin1Char('.');
    // The longest decimal at the front, as "1.5.2" reads 1.5.
    static const QRegularExpression decimal(QStringLiteral("^\\d*\\.?\\d*"));
    const auto value = cells::parseDecimal(decimal.match(digits).captured(0));
    if (!value)
        return std::nullopt;
    return CustomKpiValue{name.trimmed().left(kCustomKpiNameLimit), *value,
                          match.captured(2).left(kCustomKpiUnitLimit)};
}

std::vector<Reflection> readCoachingSheet(const Sheet& sheet, std::int64_t nowMs) {
    std::vector<Reflection> out;
    if (sheet.rows.size() < 2)
        return out;
    for (std::size_t r = 1; r < sheet.rows.size(); ++r) {
        const auto cell = [&sheet, r](std::size_t column) -> const std::optional<SheetValue>& {
            return sheet.cell(r, column);
        };
        Reflection reflection;
        reflection.date = cells::text(cell(0));
        if (reflection.date.isEmpty())
            continue;
        for (std::size_t q = 0; q < kQuestions.size(); ++q)
            reflection.answer(kQuestions[q]) = cells::text(cell(1 + q), kAnswerLimit);
        reflection.measurability = Measurability{cells::text(cell(6)), cells::text(cell(7)),
                                                 cells::text(cell(8)), cells::text(cell(9))};
        KpiValues kpis;
        for (std::size_t k = 0; k < kpis.size(); ++k)
            kpis[k] = cells::number(cell(10 + k), 0, k < 3 ? cells::kNumberLimit : 100);
        reflection.kpis = kpis;
        std::vector<CustomKpiValue> custom;
        const std::size_t width = std::max(sheet.rows[0].size(), sheet.rows[r].size());
        for (std::size_t c = kFirstCustomColumn; c < width; ++c)
            if (auto value = customKpiCell(cells::text(sheet.cell(0, c)), cells::text(cell(c))))
                custom.push_back(std::move(*value));
        if (!custom.empty())
            reflection.customKpis = std::move(custom);
        reflection.createdAt = nowMs;
        reflection.updatedAt = nowMs;
        out.push_back(std::move(reflection));
    }
    return out;
}

} // namespace taktora::exchange
