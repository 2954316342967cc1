#pragma once
#include <QAbstractButton>
#include <QPixmap>
#include <QWidget>
#include <vector>

class QFrame;
class QGridLayout;
class QLabel;
class QScrollArea;
class QToolButton;

namespace taktora {

// One language in the picker: code, native name, English name, check when current.
class LanguageTile : public QAbstractButton {
    Q_OBJECT
public:
    LanguageTile(const QString& code, const QString& nativeName, const QString& englishName,
                 QWidget* parent = nullptr);
    QString code() const { return m_code; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_code;
    QString m_native;
    QString m_english;
    bool m_hover = false;
};

// The language picker: a modal card over the darkened, blurred window.
class LanguageDialog : public QWidget {
    Q_OBJECT
public:
    // `covered` is the part of the window that is dimmed and locked while open.
    LanguageDialog(QWidget* covered, QWidget* parent);

    void open(const QString& currentCode);
    void close();
    void retranslate();

    // The picker's code for a language: itself if listed, else the first listed
    // code it begins with, else "en".
    static QString pickerCode(const QString& language);

    const std::vector<LanguageTile*>& tiles() const { return m_tiles; }
    QToolButton* closeButton() const { return m_close; }

Q_SIGNALS:
    void languageChosen(const QString& code);
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutTiles();
    void placeCard();
    void refreshIcons();

    QWidget* m_covered = nullptr;
    QFrame* m_card = nullptr;
    QLabel* m_title = nullptr;
    QToolButton* m_close = nullptr;
    QScrollArea* m_scroll = nullptr;
    QGridLayout* m_grid = nullptr;
    std::vector<LanguageTile*> m_tiles;
    QPixmap m_backdrop;
    int m_columns = 0;
};

} // namespace taktora
