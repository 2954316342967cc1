/*
 * Keeps the current theme in two globals and applies it to the whole application. apply picks the
 * light or dark colour set, forces the Fusion style, installs a palette built from the colours and
 * a style sheet whose %NAME% placeholders are replaced by them, then emits the notifier's signal.
 * Custom-drawn widgets read colors() while painting, so they use the new set on their next
 * repaint.
 */
#include "app/theme.h"

#include "app/page_style.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace taktora::theme {

namespace {

// Starts dark, matching g_dark, until apply is called.
ThemeColors g_colors = darkColors();
bool g_dark = true;

QString css(const QColor& c) {
    // HexArgb gives #AARRGGBB, so alpha is kept in the style sheet.
    return c.name(QColor::HexArgb);
}

// Maps theme roles onto QPalette roles for what the style sheet does not cover. Each setColor
// without a group sets all groups, and selected disabled colours are then overridden.
QPalette paletteFor(const ThemeColors& c) {
    QPalette p;
    p.setColor(QPalette::Window, c.background);
    p.setColor(QPalette::WindowText, c.text);
    p.setColor(QPalette::Base, c.surface);
    p.setColor(QPalette::AlternateBase, c.surfaceAlt);
    // Tooltips use surface and text, the same colours as the sheet's QToolTip rule.
    p.setColor(QPalette::ToolTipBase, c.surface);
    p.setColor(QPalette::ToolTipText, c.text);
    p.setColor(QPalette::PlaceholderText, c.textMuted);
    p.setColor(QPalette::Text, c.text);
    p.setColor(QPalette::Button, c.surface);
    p.setColor(QPalette::ButtonText, c.text);
    p.setColor(QPalette::BrightText, c.error);
    p.setColor(QPalette::Highlight, c.accent);
    p.setColor(QPalette::HighlightedText, c.accentText);
    p.setColor(QPalette::Link, c.accent);
    p.setColor(QPalette::LinkVisited, c.accent);
    // Light is surfaceAlt lightened by factor 110 and Dark is border darkened by factor 120, which
    // keeps Fusion's bevels close to the theme tones.
    p.setColor(QPalette::Light, c.surfaceAlt.lighter(110));
    p.setColor(QPalette::Midlight, c.surfaceAlt);
    p.setColor(QPalette::Mid, c.border);
    p.setColor(QPalette::Dark, c.border.darker(120));
    p.setColor(QPalette::Shadow, QColor(0, 0, 0, 120));
    // Disabled text in each of these roles becomes the muted colour, and disabled selection loses
    // the accent.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, c.textMuted);
    p.setColor(QPalette::Disabled, QPalette::Button, c.surfaceAlt);
    p.setColor(QPalette::Disabled, QPalette::Highlight, c.border);
    return p;
}

} // namespace

// Each placeholder is replaced by a plain string replace, in table order, with an #AARRGGBB value.
// Placeholders not in the table stay in the text.
QString fillColors(QString s, const ThemeColors& c) {
    // Longer names first: %ACCENT% is part of %ACCENTHOVER%, %SOFT% of %SOFTTEXT%.
    const std::pair<const char*, QColor> colours[] = {
        {"%ACCENTHOVER%", c.accent.lighter(112)},
        {"%ONACCENT%", c.accentText},
        {"%SOFTTEXT%", c.accentSoftText},
        {"%ACCENT%", c.accent},
        {"%SOFT%", c.accentSoft},
        {"%TEXT%", c.text},
        {"%MUTED%", c.textMuted},
        {"%SURFACE%", c.surface},
        {"%ALT%", c.surfaceAlt},
        {"%BORDER%", c.border},
        {"%BG%", c.background},
        {"%SUCCESS%", c.success},
        {"%ERROR%", c.error},
        {"%WARNING%", c.warning},
    };
    // Replacing %ACCENT% first would turn %ACCENTHOVER% in the dark theme into #ff3b82f6HOVER%.
    for (const auto& [name, colour] : colours)
        s.replace(QLatin1String(name), css(colour));
    return s;
}

namespace {

// Kept small: the palette does most of the work, the sheet adds rounded
// buttons and the shell's own parts, addressed by object name.
QString styleSheetFor(const ThemeColors& c) {
    // Focus states widen the border by 1 px and shrink the padding by 1 px, for example from 7px
    // 16px to 6px 15px, so a focused control keeps its size.
    QString s = QStringLiteral(R"(
QMainWindow#main { background-color: %1; }
QToolTip { color: %TEXT%; background-color: %SURFACE%; border: 1px solid %BORDER%; padding: 4px 6px; }
QPushButton { color: %TEXT%; background-color: %SURFACE%; border: 1px solid %BORDER%; border-radius: 8px; padding: 7px 16px; }
QPushButton:hover { background-color: %ALT%; }
QPushButton:pressed { background-color: %BORDER%; }
QPushButton:checked { color: %SOFTTEXT%; background-color: %SOFT%; border: 1px solid %ACCENT%; font-weight: 600; }
QPushButton:focus { border: 2px solid %ACCENT%; padding: 6px 15px; }
QPushButton:disabled { color: %MUTED%; }
QPushButton[primary="true"] { color: %ONACCENT%; background-color: %ACCENT%; border: 1px solid %ACCENT%; }
QPushButton[primary="true"]:hover { background-color: %ACCENTHOVER%; }
QPushButton[primary="true"]:focus { border: 2px solid %TEXT%; }
QPushButton[primary="true"]:disabled { color: %MUTED%; background-color: %ALT%; border: 1px solid %BORDER%; }
QFrame#dialogPanel { background-color: %SURFACE%; border: 1px solid %BORDER%; border-radius: 12px; }
QScrollArea#dialogScroll, QScrollArea#dialogScroll > QWidget, QScrollArea#dialogScroll > QWidget > QWidget { background: transparent; }
QToolButton#chartInvert { color: %TEXT%; background-color: %SURFACE%; border: 1px solid %BORDER%; border-radius: 8px; padding: 6px 10px; }
QToolButton#chartInvert:hover { background-color: %ALT%; }
QToolButton#chartInvert:checked { color: %SOFTTEXT%; background-color: %SOFT%; border: 1px solid %ACCENT%; }
QToolButton#chartInvert:focus { border: 2px solid %ACCENT%; padding: 5px 9px; }
QLineEdit { color: %TEXT%; background-color: %ALT%; border: 1px solid %BORDER%; border-radius: 6px; padding: 5px 8px; }
QLineEdit:focus { border: 2px solid %ACCENT%; padding: 4px 7px; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }
QScrollBar::handle { background-color: %BORDER%; border-radius: 3px; }
QScrollBar::handle:hover { background-color: %MUTED%; }
QScrollBar::handle:vertical { min-height: 32px; }
QScrollBar::handle:horizontal { min-width: 32px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QWidget#shellHeader { background-color: %SURFACE%; border-bottom: 1px solid %BORDER%; }
QWidget#bottomNav { background-color: %SURFACE%; border-top: 1px solid %BORDER%; }
QToolButton#navItem, QToolButton#bottomNavItem, QToolButton#headerButton, QToolButton#brand {
    color: %MUTED%; background: transparent; border: 2px solid transparent; border-radius: 8px; padding: 4px 10px; }
QToolButton#brand { color: %TEXT%; font-weight: 700; padding: 2px 6px; }
QToolButton#navItem:hover, QToolButton#bottomNavItem:hover, QToolButton#headerButton:hover, QToolButton#brand:hover {
    color: %TEXT%; background-color: %ALT%; }
QToolButton#navItem:checked, QToolButton#bottomNavItem:checked { color: %SOFTTEXT%; background-color: %SOFT%; font-weight: 600; }
QToolButton#navItem:focus, QToolButton#bottomNavItem:focus, QToolButton#headerButton:focus, QToolButton#brand:focus {
    border: 2px solid %ACCENT%; }
QToolButton#bottomNavItem { padding: 4px 2px; border-radius: 10px; }
QScrollArea#navScroll, QScrollArea#navScroll > QWidget, QScrollArea#navScroll > QWidget > QWidget { background: transparent; }
QToolButton#navScrollButton { color: %TEXT%; background-color: %SURFACE%; border: 1px solid %BORDER%; border-radius: 15px; }
QToolButton#navScrollButton:hover { background-color: %ALT%; }
QToolButton#navScrollButton:focus { border: 2px solid %ACCENT%; }
QToolButton#headerButton { padding: 4px; }
QWidget#errorScreen, QWidget#spinnerScreen { background-color: %BG%; }
QLabel#errorTitle { font-size: 20pt; font-weight: 700; }
QLabel#muted, QLabel#errorMessage { color: %MUTED%; }
QPlainTextEdit#errorDetails { background-color: %SURFACE%; border: 1px solid %BORDER%; border-radius: 8px; }
QWidget#helpPanel { background-color: %SURFACE%; border-left: 1px solid %BORDER%; }
QLabel#panelTitle, QLabel#sectionTitle { font-size: 13pt; font-weight: 700; }
QPushButton#skipLink { color: %ONACCENT%; background-color: %ACCENT%; border: 2px solid %TEXT%; border-radius: 6px; padding: 6px 12px; }
)");
    // The window colour comes from the fixed splash background rather than the theme, so the
    // window behind the splash matches it in both themes.
    s.replace(QLatin1String("%1"), css(kSplashBackground));
    // Page rules are appended before the fill, so they can use the same placeholders.
    s += pageStyleRules();
    s = fillColors(s, c);
    return s;
}

} // namespace

// Both sets fill the same roles with different values. Each gives the backdrop partial alpha, 140
// here and 170 in dark, so the page shows through overlays.
ThemeColors lightColors() {
    ThemeColors c;
    c.background = QColor(0xf8, 0xfa, 0xfc);
    c.surface = QColor(0xff, 0xff, 0xff);
    c.surfaceAlt = QColor(0xf1, 0xf5, 0xf9);
    c.border = QColor(0xe2, 0xe8, 0xf0);
    c.text = QColor(0x0f, 0x17, 0x2a);
    c.textMuted = QColor(0x64, 0x74, 0x8b);
    c.accent = QColor(0x25, 0x63, 0xeb);
    c.accentText = QColor(0xff, 0xff, 0xff);
    c.accentSoft = QColor(0xdb, 0xea, 0xfe);
    c.accentSoftText = QColor(0x1d, 0x4e, 0xd8);
    c.success = QColor(0x15, 0x80, 0x3d);
    c.error = QColor(0xdc, 0x26, 0x26);
    c.warning = QColor(0xd9, 0x77, 0x06);
    c.backdrop = QColor(0x0f, 0x17, 0x2a, 140);
    return c;
}

ThemeColors darkColors() {
    ThemeColors c;
    c.background = QColor(0x0f, 0x17, 0x2a);
    c.surface = QColor(0x1e, 0x29, 0x3b);
    c.surfaceAlt = QColor(0x27, 0x34, 0x49);
    c.border = QColor(0x33, 0x41, 0x55);
    c.text = QColor(0xe2, 0xe8, 0xf0);
    c.textMuted = QColor(0x94, 0xa3, 0xb8);
    c.accent = QColor(0x3b, 0x82, 0xf6);
    c.accentText = QColor(0xff, 0xff, 0xff);
    c.accentSoft = QColor(0x1e, 0x3a, 0x8a);
    c.accentSoftText = QColor(0xbf, 0xdb, 0xfe);
    c.success = QColor(0x16, 0xa3, 0x4a);
    c.error = QColor(0xdc, 0x26, 0x26);
    c.warning = QColor(0xf5, 0x9e, 0x0b);
    c.backdrop = QColor(0x02, 0x06, 0x17, 170);
    return c;
}

const ThemeColors& colors() {
    return g_colors;
}

bool isDark() {
    return g_dark;
}

void apply(bool dark) {
    g_dark = dark;
    g_colors = dark ? darkColors() : lightColors();
    // Without a QApplication, as in a console run, only the globals change and no signal is sent.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // Fusion is set only when another style is active, so a repeated apply does not recreate it.
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(paletteFor(g_colors));
    qApp->setStyleSheet(styleSheetFor(g_colors));
    // Emitted last, after palette and sheet are in place, so handlers redraw with the new colours.
    Q_EMIT Notifier::instance().changed(dark);
}

Notifier& Notifier::instance() {
    // Function-local static: created on first use and shared by every caller.
    static Notifier notifier;
    return notifier;
}

} // namespace taktora::theme
