/*
 * Builds a full-window language picker with one checkable tile for each entry of
 * i18n::languages(), laid out in a scrolling grid on a card over a blurred, dimmed snapshot of the
 * covered widget. open() marks the current language's tile, takes the snapshot, locks the covered
 * widget and shows the overlay. close() undoes all three and emits closed(). A tile click first
 * closes the picker, then emits languageChosen() with that tile's code. The dialog filters each
 * tile's key presses so that arrow keys move focus through the grid, whose column count
 * layoutTiles() derives from the viewport width.
 */
#include "app/language_dialog.h"

#include "app/icons.h"
#include "app/theme.h"
#include "i18n/catalog.h"

#include <algorithm>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora {

LanguageTile::LanguageTile(const QString& code, const QString& nativeName, const QString& englishName,
                           QWidget* parent)
    : QAbstractButton(parent), m_code(code), m_native(nativeName), m_english(englishName) {
    // Checkable so that open() can mark the current language, which paintEvent shows with the
    // accent fill, the badge colour and the check mark.
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // When both names are equal the name is read once; otherwise it is read as "native – English".
    setAccessibleName(nativeName == englishName ? nativeName
                                                : nativeName + QStringLiteral(" – ") + englishName);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Return and Enter click the tile like Space does, which runs the dialog's clicked handler.
void LanguageTile::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        click();
    else
        QAbstractButton::keyPressEvent(event);
}

QSize LanguageTile::sizeHint() const {
    const QFontMetrics fm(font());
    // The width is only a hint, since the Expanding policy stretches the tile across its grid
    // cell. The height fits two text lines plus 22 px: a 17 px font height gives 200×56.
    return {200, fm.height() * 2 + 22};
}

void LanguageTile::enterEvent(QEnterEvent* event) {
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void LanguageTile::leaveEvent(QEvent* event) {
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void LanguageTile::paintEvent(QPaintEvent*) {
    const ThemeColors& c = theme::colors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    // Checked wins over hover or press, which in turn wins over the plain surface.
    QColor fill = isChecked() ? c.accentSoft : (m_hover || isDown() ? c.surfaceAlt : c.surface);
    QColor edge = isChecked() ? c.accent : c.border;
    if (hasFocus())
        edge = c.accent;
    p.setPen(QPen(edge, hasFocus() ? 2 : 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, 10, 10);

    // Code badge on the left.
    QFont badgeFont = font();
    badgeFont.setBold(true);
    badgeFont.setPointSizeF(badgeFont.pointSizeF() * 0.8);
    const QFontMetrics bfm(badgeFont);
    const QString code = m_code.toUpper();
    // At least 34 px wide, else the code's width plus 12 px: a code 40 px wide gives a 52 px
    // badge.
    const int badgeW = qMax(34, bfm.horizontalAdvance(code) + 12);
    // The 24 px badge is centred vertically: in a 56 px tile its top sits at 16.
    const QRectF badge(12, (height() - 24) / 2.0, badgeW, 24);
    p.setPen(Qt::NoPen);
    p.setBrush(isChecked() ? c.accent : c.surfaceAlt);
    p.drawRoundedRect(badge, 6, 6);
    p.setFont(badgeFont);
    p.setPen(isChecked() ? c.accentText : c.textMuted);
    p.drawText(badge, Qt::AlignCenter, code);

    // Names, elided to the room left of the check mark.
    const int textLeft = int(badge.right()) + 10;
    // When the tile is checked, 38 px on the right stay free for the 20 px check mark drawn 32 px
    // from the edge; otherwise a 12 px margin is left.
    const int textRight = width() - (isChecked() ? 38 : 12);
    QFont nameFont = font();
    nameFont.setBold(true);
    const QFontMetrics nfm(nameFont);
    const QFontMetrics efm(font());
    // Centres both lines as one block: 56 px high with two 17 px lines gives a top of 11.
    const int top = (height() - nfm.height() - efm.height()) / 2;
    p.setFont(nameFont);
    p.setPen(c.text);
    p.drawText(QRect(textLeft, top, textRight - textLeft, nfm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               nfm.elidedText(m_native, Qt::ElideRight, textRight - textLeft));
    p.setFont(font());
    p.setPen(c.textMuted);
    p.drawText(QRect(textLeft, top + nfm.height(), textRight - textLeft, efm.height()),
               Qt::AlignLeft | Qt::AlignVCenter,
               efm.elidedText(m_english, Qt::ElideRight, textRight - textLeft));

    if (isChecked()) {
        const QPixmap check = icons::pixmap(QStringLiteral("check"), c.accent, 20, devicePixelRatioF());
        p.drawPixmap(width() - 32, (height() - 20) / 2, check);
    }
}

LanguageDialog::LanguageDialog(QWidget* covered, QWidget* parent) : QWidget(parent), m_covered(covered) {
    setObjectName(QStringLiteral("languageDialog"));
    // The overlay starts hidden, and only open() shows it.
    hide();

    m_card = new QFrame(this);
    m_card->setObjectName(QStringLiteral("languageCard"));
    m_title = new QLabel(m_card);
    m_title->setObjectName(QStringLiteral("panelTitle"));
    m_close = new QToolButton(m_card);
    m_close->setObjectName(QStringLiteral("headerButton"));
    m_close->setIconSize(QSize(18, 18));
    m_close->setFocusPolicy(Qt::StrongFocus);
    connect(m_close, &QToolButton::clicked, this, &LanguageDialog::close);

    auto* top = new QHBoxLayout;
    top->addWidget(m_title, 1);
    top->addWidget(m_close);

    m_scroll = new QScrollArea(m_card);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->viewport()->setObjectName(QStringLiteral("languageViewport"));
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* gridHost = new QWidget;
    gridHost->setObjectName(QStringLiteral("languageGrid"));
    m_grid = new QGridLayout(gridHost);
    m_grid->setContentsMargins(2, 2, 2, 2);
    m_grid->setSpacing(8);
    for (const i18n::Language& lang : i18n::languages()) {
        auto* tile = new LanguageTile(lang.code, lang.nativeName, lang.englishName, gridHost);
        const QString code = lang.code;
        // close() runs before the signal, so the covered widget is enabled again before any
        // receiver reacts to the choice.
        connect(tile, &LanguageTile::clicked, this, [this, code] {
            close();
            Q_EMIT languageChosen(code);
        });
        // Tile key presses pass through eventFilter first, so arrow keys follow the grid.
        tile->installEventFilter(this);
        m_tiles.push_back(tile);
    }
    m_scroll->setWidget(gridHost);

    auto* layout = new QVBoxLayout(m_card);
    layout->setContentsMargins(20, 16, 16, 20);
    layout->setSpacing(12);
    layout->addLayout(top);
    layout->addWidget(m_scroll, 1);

    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, &LanguageDialog::refreshIcons);
    // Icons are set here and again after each theme change, and the texts are set here and after
    // each retranslate() call from outside.
    refreshIcons();
    retranslate();
}

QString LanguageDialog::pickerCode(const QString& language) {
    const auto& list = i18n::languages();
    for (const auto& lang : list)
        if (lang.code == language)
            return lang.code;
    for (const auto& lang : list)
        if (language.startsWith(lang.code))
            return lang.code;
    return QStringLiteral("en");
}

// pickerCode can return "en" even when no tile carries that code, and then no tile is checked.
void LanguageDialog::open(const QString& currentCode) {
    const QString current = pickerCode(currentCode);
    LanguageTile* currentTile = nullptr;
    for (LanguageTile* tile : m_tiles) {
        tile->setChecked(tile->code() == current);
        if (tile->isChecked())
            currentTile = tile;
    }
    // A cheap blur: shrink the window picture and scale it back up.
    const QPixmap shot = m_covered->grab();
    // A 800×600 snapshot is reduced to 100×75 and stretched back, which smears the details.
    m_backdrop = shot.scaled(shot.size() / 8, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .scaled(shot.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_covered->setEnabled(false);
    // The overlay covers the whole parent, and raise() puts it above the parent's other children.
    setGeometry(parentWidget()->rect());
    show();
    raise();
    // Runs after show(), when the viewport has a real width to derive the columns from.
    layoutTiles();
    // Without a checked tile, focus goes to the close button instead, so the keyboard always
    // starts inside the dialog.
    if (currentTile) {
        currentTile->setFocus(Qt::OtherFocusReason);
        m_scroll->ensureWidgetVisible(currentTile);
    } else {
        m_close->setFocus(Qt::OtherFocusReason);
    }
}

// Repeated calls are ignored, so closed() is emitted only once for each open().
void LanguageDialog::close() {
    if (isHidden())
        return;
    hide();
    m_covered->setEnabled(true);
    // Dropping the snapshot frees its memory until the next open().
    m_backdrop = QPixmap();
    Q_EMIT closed();
}

void LanguageDialog::retranslate() {
    m_title->setText(i18n::tr(QStringLiteral("header.language")));
    setAccessibleName(m_title->text());
    const QString close = i18n::tr(QStringLiteral("actions.close"));
    m_close->setAccessibleName(close);
    m_close->setToolTip(close);
}

void LanguageDialog::refreshIcons() {
    const ThemeColors& c = theme::colors();
    m_close->setIcon(icons::icon(QStringLiteral("close"), c.textMuted, {}, 18));
}

void LanguageDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!m_backdrop.isNull())
        p.drawPixmap(rect(), m_backdrop);
    // The theme's backdrop colour is painted over the blurred picture, or over nothing if no
    // picture is set.
    p.fillRect(rect(), theme::colors().backdrop);
}

void LanguageDialog::mousePressEvent(QMouseEvent* event) {
    // Only presses outside the card close the dialog. Presses on the card's children do not reach
    // this handler.
    if (!m_card->geometry().contains(event->position().toPoint()))
        close();
}

void LanguageDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

bool LanguageDialog::eventFilter(QObject* watched, QEvent* event) {
    // Arrow keys move through the grid.
    if (event->type() != QEvent::KeyPress || m_columns <= 0)
        return QWidget::eventFilter(watched, event);
    const auto it = std::find(m_tiles.begin(), m_tiles.end(), watched);
    if (it == m_tiles.end())
        return QWidget::eventFilter(watched, event);
    const int index = int(it - m_tiles.begin());
    int next = -1;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Left:
        next = index - 1;
        break;
    case Qt::Key_Right:
        next = index + 1;
        break;
    case Qt::Key_Up:
        // Up and Down jump a whole row: with three columns, Down from tile 1 goes to tile 4.
        next = index - m_columns;
        break;
    case Qt::Key_Down:
        next = index + m_columns;
        break;
    default:
        return QWidget::eventFilter(watched, event);
    }
    // Moves go by list index, so Right at a row's end goes to the next row's first tile, and an
    // index past either end leaves focus where it is.
    if (next >= 0 && next < int(m_tiles.size())) {
        m_tiles[next]->setFocus(Qt::TabFocusReason);
        m_scroll->ensureWidgetVisible(m_tiles[next]);
    }
    // The arrow key is consumed even when focus cannot move, so the tile never sees it.
    return true;
}

void LanguageDialog::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeCard();
    layoutTiles();
}

void LanguageDialog::placeCard() {
    // The card is at most 820×640, with 16 px kept free on each side and 24 px above and below: in
    // a 1000×700 window it is 820×640 at (90, 30).
    const int w = qMin(width() - 32, 820);
    const int h = qMin(height() - 48, 640);
    m_card->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
}

void LanguageDialog::layoutTiles() {
    const int available = m_scroll->viewport()->width();
    // About 230 px per column, between 1 and 3: a 700 px viewport gives 3 columns, a 460 px one 2
    // and a 200 px one 1.
    const int columns = qBound(1, available / 230, 3);
    // The grid is rebuilt only when the count changes. Since m_columns starts at 0, the first call
    // always fills the grid.
    if (columns == m_columns)
        return;
    m_columns = columns;
    // Every tile is taken out before being placed again, so no two tiles land in the same cell
    // when the count changes.
    for (LanguageTile* tile : m_tiles)
        m_grid->removeWidget(tile);
    for (std::size_t i = 0; i < m_tiles.size(); ++i)
        m_grid->addWidget(m_tiles[i], int(i) / columns, int(i) % columns);
    // Keyboard order follows the grid's reading order.
    for (std::size_t i = 1; i < m_tiles.size(); ++i)
        setTabOrder(m_tiles[i - 1], m_tiles[i]);
}

} // namespace taktora
