#pragma once
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <vector>

namespace taktora::icons {

// Renders resources/icons/<name>.svg with its "currentColor" strokes in `color`.
QPixmap pixmap(const QString& name, const QColor& color, int size, qreal devicePixelRatio = 1.0);
// Normal and disabled/active variants for a button.
QIcon icon(const QString& name, const QColor& color, const QColor& activeColor = {}, int size = 20);
QIcon logo();

// Icons in use, grouped by the place where they appear (for the icon overview page).
struct IconGroup {
    QString titleKey;
    std::vector<QString> names;
};
const std::vector<IconGroup>& groups();

} // namespace taktora::icons
