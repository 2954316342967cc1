#pragma once
#include "app/toasts.h"

#include <map>
#include <QFrame>
#include <QWidget>

class QLabel;
class QToolButton;

namespace taktora {

// One toast: icon, message as plain text, close button; a click removes it.
class ToastWidget : public QFrame {
    Q_OBJECT
public:
    ToastWidget(const Toast& toast, QWidget* parent = nullptr);
    int toastId() const { return m_id; }
    QToolButton* closeButton() const { return m_close; }
    void retranslate();

Q_SIGNALS:
    void dismissRequested(int id);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_id;
    ToastKind m_kind;
    QToolButton* m_close = nullptr;
};

// Stacks the toaster's toasts at the bottom right of its parent, oldest on top.
class ToastLayer : public QWidget {
    Q_OBJECT
public:
    ToastLayer(Toaster& toaster, QWidget* parent);

    // Keeps the stack clear of the bottom navigation.
    void setBottomInset(int pixels);
    void reposition();
    ToastWidget* widgetFor(int id) const;

private:
    void add(const Toast& toast);
    void remove(int id);

    Toaster& m_toaster;
    std::map<int, ToastWidget*> m_widgets;
    int m_bottomInset = 0;
};

// Screen readers hear toasts as alerts.
void installToastAccessibility();

} // namespace taktora
