#include "recording/ui/recording_selector.h"

#include "app/icons.h"
#include "app/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora {

namespace {

// Closes on Escape as well as on a click outside.
class PopupFrame : public QFrame {
public:
    PopupFrame(QWidget* parent, QElapsedTimer& closed) : QFrame(parent, Qt::Popup), m_closed(closed) {}

protected:
    void hideEvent(QHideEvent* event) override {
        m_closed.start();
        QFrame::hideEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            close();
            return;
        }
        QFrame::keyPressEvent(event);
    }

private:
    QElapsedTimer& m_closed;
};

} // namespace

RecordingSelector::RecordingSelector(QWidget* parent) : QPushButton(parent) {
    setObjectName(QStringLiteral("recordingSelector"));
    setCursor(Qt::PointingHandCursor);
    connect(this, &QPushButton::clicked, this, [this] {
        if (isListOpen())
            closeList();
        else if (!m_closed.isValid() || m_closed.elapsed() > 250)
            openList();
    });
    m_popup = new PopupFrame(this, m_closed);
    m_popup->setObjectName(QStringLiteral("recordingList"));
    m_popup->setFrameShape(QFrame::StyledPanel);
    m_popupLayout = new QVBoxLayout(m_popup);
    m_popupLayout->setContentsMargins(6, 6, 6, 6);
    m_popupLayout->setSpacing(2);
}

RecordingSelector::~RecordingSelector() = default;

void RecordingSelector::setLabel(const QString& label) {
    setText(label + QStringLiteral("  ▾"));
    setAccessibleName(label);
}

void RecordingSelector::setArchives(const QStringList& names, const Texts& texts) {
    m_names = names;
    m_texts = texts;
    if (isListOpen())
        rebuildList();
}

void RecordingSelector::rebuildList() {
    while (QLayoutItem* item = m_popupLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto& c = theme::colors();
    auto entry = [this](const QString& text, int archive) {
        auto* b = new QPushButton(text, m_popup);
        b->setFlat(true);
        b->setAccessibleName(text);
        b->setObjectName(QStringLiteral("recordingEntry"));
        connect(b, &QPushButton::clicked, this, [this, archive] {
            closeList();
            Q_EMIT recordingChosen(archive);
        });
        return b;
    };
    for (int k = 0; k < m_names.size(); ++k) {
        auto* row = new QWidget(m_popup);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        layout->addWidget(entry(m_names[k], k), 1);
        auto* rename = new QToolButton(row);
        rename->setAutoRaise(true);
        rename->setIcon(icons::icon(QStringLiteral("pencil"), c.textMuted, c.accent, 16));
        rename->setFixedSize(32, 32);
        rename->setToolTip(m_texts.renameTitle);
        rename->setAccessibleName(m_texts.renameLabel ? m_texts.renameLabel(m_names[k])
                                                      : m_texts.renameTitle);
        connect(rename, &QToolButton::clicked, this, [this, k] {
            closeList();
            Q_EMIT renameRequested(k);
        });
        layout->addWidget(rename);
        m_popupLayout->addWidget(row);
    }
    m_popupLayout->addWidget(entry(m_texts.currentRecording, kCurrent));
}

void RecordingSelector::openList() {
    rebuildList();
    m_popup->adjustSize();
    m_popup->setMinimumWidth(std::max(width(), 220));
    QPoint at = mapToGlobal(QPoint(width() - m_popup->sizeHint().width(), height() + 4));
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        at.setX(std::clamp(at.x(), area.left(),
                           std::max(area.left(), area.right() - m_popup->sizeHint().width())));
    }
    m_popup->move(at);
    m_popup->show();
    if (QWidget* first = m_popup->findChild<QPushButton*>())
        first->setFocus(Qt::PopupFocusReason);
}

void RecordingSelector::closeList() {
    m_popup->hide();
}

bool RecordingSelector::isListOpen() const {
    return m_popup->isVisible();
}

} // namespace taktora
