/*
 * Shows every icon group as a titled grid of icon and name pairs, six per row, inside a scroll
 * area. Nothing is updated in place: rebuild() builds a fresh content widget and swaps it in. It
 * runs at construction and on each language or theme change, so the titles follow the language and
 * the icons take the new text color.
 */
#include "app/icon_preview_page.h"

#include "app/icons.h"
#include "app/theme.h"
#include "i18n/catalog.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace taktora {

namespace {

class IconPreviewPage : public QScrollArea {
public:
    explicit IconPreviewPage(QWidget* parent) : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        rebuild();
        connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this, [this] { rebuild(); });
        connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, [this] { rebuild(); });
    }

private:
    void rebuild() {
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(32, 24, 32, 32);
        column->setSpacing(16);
        auto* title = new QLabel(i18n::tr(QStringLiteral("iconPreview.title")), content);
        title->setObjectName(QStringLiteral("errorTitle"));
        column->addWidget(title);
        const ThemeColors& c = theme::colors();
        for (const icons::IconGroup& group : icons::groups()) {
            auto* heading = new QLabel(i18n::tr(group.titleKey), content);
            heading->setObjectName(QStringLiteral("sectionTitle"));
            column->addWidget(heading);
            auto* grid = new QGridLayout;
            grid->setHorizontalSpacing(24);
            grid->setVerticalSpacing(12);
            int i = 0;
            for (const QString& name : group.names) {
                auto* image = new QLabel(content);
                image->setPixmap(icons::pixmap(name, c.text, 32, devicePixelRatioF()));
                image->setAlignment(Qt::AlignCenter);
                image->setAccessibleName(name);
                auto* caption = new QLabel(name, content);
                caption->setObjectName(QStringLiteral("muted"));
                caption->setTextFormat(Qt::PlainText);
                caption->setAlignment(Qt::AlignCenter);
                // Each icon uses two grid rows, image above caption; e.g. the eighth icon, i = 7,
                // sits in rows 2 and 3 of column 1.
                grid->addWidget(image, (i / 6) * 2, i % 6);
                grid->addWidget(caption, (i / 6) * 2 + 1, i % 6);
                ++i;
            }
            // The empty seventh column absorbs extra width, so the six icon columns stay at the
            // left.
            grid->setColumnStretch(6, 1);
            column->addLayout(grid);
        }
        column->addStretch(1);
        // The old content is deleted only after the new content is complete, and is then replaced
        // by it.
        delete takeWidget();
        setWidget(content);
        // Both backgrounds are left unfilled so the window's background shows through.
        content->setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
    }
};

} // namespace

QWidget* createIconPreviewPage(const PageContext&, QWidget* parent) {
    return new IconPreviewPage(parent);
}

} // namespace taktora
