#pragma once
#include <QColor>
#include <QObject>

namespace taktora {

// The colours every custom-drawn widget paints with.
struct ThemeColors {
    QColor background; // window
    QColor surface;    // header, cards, panels
    QColor surfaceAlt; // hover, inputs
    QColor border;
    QColor text;
    QColor textMuted;
    QColor accent;
    QColor accentText;     // text on an accent fill
    QColor accentSoft;     // active navigation item
    QColor accentSoftText; // text and icons on accentSoft
    QColor success;
    QColor error;
    QColor warning;
    QColor backdrop; // behind modal overlays
};

namespace theme {

// The splash looks the same in both themes.
inline const QColor kSplashBackground{0x0c, 0x12, 0x20};
inline const QColor kSplashGradientStart{0x60, 0xa5, 0xfa};
inline const QColor kSplashGradientEnd{0x06, 0xb6, 0xd4};

ThemeColors lightColors();
ThemeColors darkColors();

// The theme in effect.
const ThemeColors& colors();
bool isDark();

// Fusion style, palette and style sheet of the whole application.
void apply(bool dark);

// A style sheet with the theme's colours put in for %TEXT%, %MUTED%,
// %SURFACE%, %ALT%, %BORDER%, %ACCENT%, %ACCENTHOVER%, %ONACCENT%, %SOFT%,
// %SOFTTEXT%, %BG%, %SUCCESS%, %ERROR% and %WARNING%.
QString fillColors(QString sheet, const ThemeColors& c);

// Announces theme switches to widgets that cache tinted icons.
class Notifier : public QObject {
    Q_OBJECT
public:
    static Notifier& instance();
Q_SIGNALS:
    void changed(bool dark);
};

} // namespace theme
} // namespace taktora
