#include "exchange/ui/read_progress.h"

#include "exchange/import_support.h"

#include <algorithm>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace taktora {

namespace {
constexpr int kShowAfterMs = 400;

// Neither Escape nor the close button ends a read part way.
class ProgressWindow : public QDialog {
public:
    using QDialog::QDialog;
    void reject() override {}
};
} // namespace

ReadProgress::ReadProgress(QWidget* parent, const QString& title, const QString& label,
                           exchange::Progress observer)
    : m_observer(std::move(observer)) {
    if (!parent)
        return;
    auto* window = new ProgressWindow(parent->window());
    m_window = window;
    window->setObjectName(QStringLiteral("readProgress"));
    window->setWindowTitle(title);
    window->setAccessibleName(label);
    window->setWindowFlag(Qt::WindowCloseButtonHint, false);
    window->setWindowModality(Qt::WindowModal);
    window->setMinimumWidth(360);
    auto* text = new QLabel(label, window);
    text->setTextFormat(Qt::PlainText);
    m_bar = new QProgressBar(window);
    m_bar->setObjectName(QStringLiteral("readProgressBar"));
    m_bar->setRange(0, exchange::kProgressScale);
    m_bar->setTextVisible(false);
    m_bar->setAccessibleName(label);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(text);
    layout->addWidget(m_bar);
    m_showTimer = new QTimer(window);
    m_showTimer->setSingleShot(true);
    QObject::connect(m_showTimer, &QTimer::timeout, window, [this] { show(); });
    m_showTimer->start(kShowAfterMs);
}

ReadProgress::~ReadProgress() {
    finish();
}

void ReadProgress::setValue(int perMille) {
    perMille = std::clamp(perMille, 0, exchange::kProgressScale);
    if (perMille <= m_value)
        return;
    m_value = perMille;
    if (m_bar) {
        m_bar->setValue(perMille);
        // The value in words, for assistive technology.
        m_bar->setAccessibleDescription(QStringLiteral("%1 %").arg(perMille / 10));
    }
    if (m_observer)
        m_observer(perMille, exchange::kProgressScale);
}

void ReadProgress::show() {
    if (!m_window)
        return;
    m_wasShown = true;
    m_window->show();
}

exchange::Progress ReadProgress::storing(int from) {
    if (m_wasShown)
        show();
    return [this, from](int done, int total) {
        const double share = total > 0 ? double(done) / double(total) : 1.0;
        setValue(from + int(double(exchange::kProgressScale - from) * share));
        // The transaction runs on this thread: paint now, without running any event.
        if (m_window && m_window->isVisible())
            m_window->repaint();
    };
}

void ReadProgress::finish() {
    if (m_window) {
        m_window->hide();
        m_window->deleteLater();
        m_window = nullptr;
    }
}

} // namespace taktora
