/*
 * Shows the toasts of a Toaster as a stack of frames at the bottom right of the parent widget. The
 * layer adds a widget on each added signal, removes one on removed, and lays out the whole stack
 * again after every change. Clicking a toast or its close button asks the toaster to dismiss it,
 * which comes back as removed. An accessibility factory exposes each toast as an alert message,
 * and every new toast raises an alert event.
 */
#include "app/toast_layer.h"

#include "app/icons.h"
#include "app/theme.h"
#include "i18n/catalog.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora {

namespace {

constexpr int kToastWidth = 360;
constexpr int kMargin = 16;
constexpr int kGap = 8;

// Names both the style property and the icon of a kind.
QString kindName(ToastKind kind) {
    switch (kind) {
    case ToastKind::Success:
        return QStringLiteral("success");
    case ToastKind::Error:
        return QStringLiteral("error");
    case ToastKind::Info:
        // Info and any unlisted value fall back to info.
        break;
    }
    return QStringLiteral("info");
}

QAccessibleInterface* toastAccessible(const QString& className, QObject* object) {
    // Qt asks the factory by class name for objects. It answers only for toast widgets and returns
    // null for the rest, leaving them to other factories.
    if (className == QLatin1String("taktora::ToastWidget") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
    return nullptr;
}

} // namespace

void installToastAccessibility() {
    // The guard installs the factory once, even when several layers are built.
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(toastAccessible);
        installed = true;
    }
}

ToastWidget::ToastWidget(const Toast& toast, QWidget* parent)
    : QFrame(parent), m_id(toast.id), m_kind(toast.kind) {
    setObjectName(QStringLiteral("toast"));
    setCursor(Qt::PointingHandCursor);
    setFixedWidth(kToastWidth);
    setProperty("kind", kindName(toast.kind));

    auto* icon = new QLabel(this);
    // Rendered at the widget's device pixel ratio so the icon stays sharp on high-density screens.
    icon->setPixmap(icons::pixmap(kindName(toast.kind), Qt::white, 20, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignTop);
    auto* text = new QLabel(this);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setText(toast.message);
    text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_close = new QToolButton(this);
    m_close->setIcon(icons::icon(QStringLiteral("close"), Qt::white, {}, 16));
    m_close->setIconSize(QSize(16, 16));
    m_close->setFocusPolicy(Qt::StrongFocus);
    connect(m_close, &QToolButton::clicked, this, [this] { Q_EMIT dismissRequested(m_id); });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 12, 10, 12);
    layout->setSpacing(10);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(text, 1);
    layout->addWidget(m_close, 0, Qt::AlignTop);

    setAccessibleDescription(toast.message);
    retranslate();
}

void ToastWidget::retranslate() {
    const char* kindKey = m_kind == ToastKind::Success ? "toast.success"
                          : m_kind == ToastKind::Error ? "toast.error"
                                                       : "toast.info";
    // The name is the translated kind, a colon, then the message kept in the description.
    setAccessibleName(i18n::tr(QString::fromLatin1(kindKey)) + QStringLiteral(": ") +
                      accessibleDescription());
    const QString close = i18n::tr(QStringLiteral("actions.close"));
    m_close->setAccessibleName(close);
    m_close->setToolTip(close);
}

void ToastWidget::mouseReleaseEvent(QMouseEvent* event) {
    // Dismisses only when the left button is released inside the toast, so dragging a press off
    // the toast cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT dismissRequested(m_id);
}

ToastLayer::ToastLayer(Toaster& toaster, QWidget* parent) : QWidget(parent), m_toaster(toaster) {
    setObjectName(QStringLiteral("toastLayer"));
    installToastAccessibility();
    connect(&toaster, &Toaster::added, this, &ToastLayer::add);
    connect(&toaster, &Toaster::removed, this, &ToastLayer::remove);
    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this, [this] {
        for (auto& [id, w] : m_widgets)
            w->retranslate();
    });
    // Toasts that already exist when the layer is built are shown too.
    for (const Toast& t : toaster.toasts())
        add(t);
    reposition();
}

void ToastLayer::setBottomInset(int pixels) {
    m_bottomInset = pixels;
    reposition();
}

ToastWidget* ToastLayer::widgetFor(int id) const {
    const auto it = m_widgets.find(id);
    return it == m_widgets.end() ? nullptr : it->second;
}

void ToastLayer::add(const Toast& toast) {
    auto* w = new ToastWidget(toast, this);
    connect(w, &ToastWidget::dismissRequested, &m_toaster, &Toaster::dismiss);
    m_widgets[toast.id] = w;
    w->show();
    reposition();
    QAccessibleEvent alert(w, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void ToastLayer::remove(int id) {
    const auto it = m_widgets.find(id);
    if (it == m_widgets.end())
        return;
    // Deferred deletion, because the removal can arrive while this toast is still handling its own
    // click. Hiding takes it off screen at once.
    it->second->deleteLater();
    it->second->hide();
    m_widgets.erase(it);
    reposition();
}

void ToastLayer::reposition() {
    QWidget* host = parentWidget();
    if (!host)
        return;
    // With no toasts the layer hides, so it does not cover the window.
    if (m_widgets.empty()) {
        hide();
        return;
    }
    // Narrow hosts shrink the width: a 300 px host gives 300 − 32 = 268 px.
    const int width = qMin(kToastWidth, host->width() - 2 * kMargin);
    auto heightOf = [width](ToastWidget* w) {
        const int h = w->heightForWidth(width);
        return h > 0 ? h : w->sizeHint().height();
    };
    // The total is every toast's height plus the gaps between them: three toasts of 60 px make
    // 3·60 + 2·8 = 196 px.
    int height = kGap * (int(m_widgets.size()) - 1);
    for (auto& [id, w] : m_widgets)
        height += heightOf(w);
    setGeometry(host->width() - width - kMargin, host->height() - m_bottomInset - kMargin - height, width,
                height);
    // Ids grow with creation, so the map's order is the order of creation.
    int y = 0;
    for (auto& [id, w] : m_widgets) {
        w->setFixedWidth(width);
        const int h = heightOf(w);
        w->setGeometry(0, y, width, h);
        y += h + kGap;
    }
    show();
    raise();
}

} // namespace taktora
