/*
 * Builds and keeps the dashboard card: a toolbar above a column of frames, one per visible widget
 * of the stored layout, with a faint tint over the example dashboard. redraw is the one path that
 * brings the column in line with the layout: it stamps each visible id, reuses a frame whose stamp
 * is unchanged, builds a new body otherwise, and drops frames no longer shown. Each arrangement
 * change from the toolbar, a frame, a drag, the keyboard or a KPI chip runs through write, which
 * reports a failed store as a toast and redraws either way. Changes of data, language, work domain
 * or theme raise m_contentVersion, which changes every stamp and so rebuilds every body.
 */
#include "analysis/ui/dashboard_card.h"

#include "analysis/dashboard_inputs.h"
#include "analysis/dashboard_kpis.h"
#include "analysis/ui/dashboard_builtin_widgets.h"
#include "analysis/ui/dashboard_frame.h"
#include "analysis/ui/dashboard_toolbar.h"
#include "analysis/ui/dashboard_user_widget.h"
#include "app/services.h"
#include "app/theme.h"
#include "i18n/catalog.h"
#include "store/error.h"

#include <algorithm>
#include <QPainter>
#include <QShortcut>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora::analysis {
namespace {

// The faint tint over the example dashboard; clicks pass through it.
class ExampleTint : public QWidget {
public:
    explicit ExampleTint(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("dashboardExampleTint"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The colour is read from the theme at each paint, so a theme change shows at the next
        // repaint.
        QColor tint = theme::colors().accent;
        tint.setAlphaF(0.05f);
        p.fillRect(rect(), tint);
    }
};

// Joins the listed configuration fields with '|', so an edit to any of them changes the user
// widget's stamp and forces a rebuild. Absent columns give '-', which keeps them apart from an
// empty list, whose join is empty.
QString configStamp(const UserWidget& w) {
    QStringList parts{w.type, w.templateKey, w.methodId, w.label.value_or(QString())};
    parts << (w.columns ? w.columns->join(QLatin1Char(',')) : QStringLiteral("-"));
    if (w.chartConfig)
        parts << w.chartConfig->chartType << w.chartConfig->xAxis << w.chartConfig->yAxis;
    for (int step : w.checkedSteps)
        parts << QString::number(step);
    return parts.join(QLatin1Char('|'));
}

} // namespace

DashboardCard::DashboardCard(ShellServices& services, Database& db, QWidget* parent)
    : QFrame(parent), m_services(services), m_inputs(new DashboardInputs(db, this)),
      m_layout(services.preferences()) {
    setObjectName(QStringLiteral("dashboardCard"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 14, 16, 16);
    outer->setSpacing(12);
    m_toolbar = new DashboardToolbar(services, this, this);
    outer->addWidget(m_toolbar);
    m_column = new QVBoxLayout;
    m_column->setSpacing(12);
    outer->addLayout(m_column);
    // The tint is placed and raised in redraw and resizeEvent; it starts hidden.
    m_tint = new ExampleTint(this);
    m_tint->hide();

    // Window-wide, so Escape works whatever child has the focus. It is enabled only while editing,
    // so outside edit mode the key stays free for the widgets.
    m_escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_escape->setContext(Qt::WindowShortcut);
    m_escape->setEnabled(false);
    connect(m_escape, &QShortcut::activated, this, &DashboardCard::escape);

    connect(m_toolbar, &DashboardToolbar::editToggled, this, [this] { setEditing(!m_editing); });
    connect(m_toolbar, &DashboardToolbar::resetRequested, this,
            [this] { write([this] { m_layout.reset(); }); });
    connect(m_toolbar, &DashboardToolbar::hiddenToggled, this,
            [this](const QString& id) { write([this, id] { m_layout.toggleHidden(id); }); });
    connect(m_toolbar, &DashboardToolbar::addRequested, this,
            [this](const UserWidget& config) { write([this, config] { m_layout.addWidget(config); }); });
    connect(m_inputs, &DashboardInputs::changed, this, &DashboardCard::contentChanged);
    connect(m_inputs, &DashboardInputs::failed, this,
            [this](const QString& message) { m_services.reportError(message); });
    // Language, work domain and theme all refresh the toolbar and frame texts and icons. They then
    // count as a content change, so every body is rebuilt with the new texts and colours.
    const auto retranslate = [this] {
        m_toolbar->retranslate();
        for (DashboardFrame* f : std::as_const(m_frames))
            f->retranslate();
        contentChanged();
    };
    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this, retranslate);
    connect(&m_services.events(), &ShellEvents::domainChanged, this, retranslate);
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, retranslate);
    // The first draw happens here; showEvent draws again when the card is shown.
    redraw();
}

DashboardCard::~DashboardCard() = default;

// Reads the order from the column itself, so ids whose body was empty have no frame and are
// absent.
QStringList DashboardCard::drawnWidgets() const {
    QStringList ids;
    for (int i = 0; i < m_column->count(); ++i)
        if (auto* f = qobject_cast<DashboardFrame*>(m_column->itemAt(i)->widget()))
            ids << f->id();
    return ids;
}

void DashboardCard::setEditing(bool editing) {
    if (editing == m_editing)
        return;
    // Leaving edit mode ends any drag and closes the KPI chip row, so the next edit session starts
    // with it closed.
    if (!editing) {
        endDrag();
        m_kpiChipsOpen = false;
    }
    m_editing = editing;
    m_escape->setEnabled(editing);
    redraw();
}

void DashboardCard::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    // A spontaneous show comes from the window system, such as a restored window, and keeps the
    // edit state. Only a show by the application resets it and reloads the stored layout.
    if (event->spontaneous())
        return;
    // Shown anew: another screen (the methods library) may have changed the arrangement.
    m_editing = false;
    m_kpiChipsOpen = false;
    m_escape->setEnabled(false);
    m_layout.reload();
    redraw();
}

void DashboardCard::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The tint always covers the whole card; the toolbar's open list is placed again for the new
    // size.
    m_tint->setGeometry(rect());
    m_toolbar->placeOpenList();
}

void DashboardCard::contentChanged() {
    ++m_contentVersion;
    redraw();
}

// Every stamp starts with the content version, so with version 3 each stamp begins "3". The KPI
// table adds the edit flag, the chip flag and the shown keys joined by commas, for example "a,b".
// A user widget adds the edit flag and its configStamp. Other built-in widgets stamp only the
// version, so entering edit mode leaves them built and only their frames change.
QString DashboardCard::stampOf(const QString& id) const {
    QString stamp = QString::number(m_contentVersion);
    if (id == widget::kKpiTable) {
        stamp += QStringLiteral("|%1|%2|").arg(m_editing).arg(m_kpiChipsOpen) +
                 m_layout.shownKpis().join(QLatin1Char(','));
    } else if (isUserWidget(id)) {
        const auto config = m_layout.userWidget(id);
        stamp += QStringLiteral("|%1|").arg(m_editing) + (config ? configStamp(*config) : QString());
    }
    return stamp;
}

QWidget* DashboardCard::buildBody(const QString& id, QWidget* parent) {
    // With no latest session the card shows the example: example figures and the tint.
    const bool example = !m_inputs->latestSession();
    const Texts tr(m_services, QStringLiteral("session"));
    if (isUserWidget(id)) {
        const auto config = m_layout.userWidget(id);
        // A user widget whose configuration is gone yields no body, and redraw then drops its
        // frame.
        if (!config)
            return nullptr;
        UserWidgetContext context{m_services,
                                  m_inputs->data(),
                                  m_layout,
                                  example,
                                  m_editing,
                                  [this] { redraw(); },
                                  [this](const QString& message) {
                                      const Texts texts(m_services, QStringLiteral("session"));
                                      m_services.toast(
                                          texts("dashboard.saveFailed", {{QStringLiteral("error"), message}}),
                                          ToastKind::Error);
                                      redraw();
                                  }};
        return createUserWidget(*config, context, parent);
    }
    // The example figures hold translated texts, so they are built once per content version. The
    // starting value of -1 for m_exampleVersion forces the first build.
    if (example && m_exampleVersion != m_contentVersion) {
        m_example = exampleFigures([&tr](const QString& key) { return tr(key); });
        m_exampleVersion = m_contentVersion;
    }
    BuiltInContext context{m_services,
                           *m_inputs,
                           example ? m_example : m_inputs->data().figures,
                           m_layout,
                           example,
                           m_editing,
                           m_kpiChipsOpen,
                           [this](bool open) {
                               m_kpiChipsOpen = open;
                               redraw();
                           },
                           [this](const QString& key) { write([this, key] { m_layout.toggleKpi(key); }); }};
    return createBuiltInWidget(id, context, parent);
}

DashboardFrame* DashboardCard::addFrame(const QString& id) {
    auto* f = new DashboardFrame(m_services, id, this);
    connect(f, &DashboardFrame::removeRequested, this,
            [this](const QString& which) { write([this, which] { m_layout.removeOrHide(which); }); });
    connect(f, &DashboardFrame::moveRequested, this, &DashboardCard::moveByKeyboard);
    connect(f, &DashboardFrame::dragStarted, this, &DashboardCard::onDragStarted);
    connect(f, &DashboardFrame::dragMoved, this, &DashboardCard::onDragMoved);
    connect(f, &DashboardFrame::dragEnded, this, &DashboardCard::onDragEnded);
    m_frames.insert(id, f);
    return f;
}

void DashboardCard::dropFrame(const QString& id) {
    DashboardFrame* f = m_frames.take(id);
    if (!f)
        return;
    // The frame's own remove button may have led here.
    m_column->removeWidget(f);
    // Hidden and unparented at once so the frame leaves the card now, while deletion waits for the
    // event loop.
    f->hide();
    f->setParent(nullptr);
    f->deleteLater();
}

void DashboardCard::redraw() {
    const QStringList visible = m_layout.visibleWidgets();
    std::vector<DashboardFrame*> shown;
    for (const QString& id : visible) {
        const QString stamp = stampOf(id);
        DashboardFrame* f = m_frames.value(id);
        // An unchanged stamp keeps the existing frame and body untouched.
        if (f && f->stamp == stamp) {
            shown.push_back(f);
            continue;
        }
        // An id whose body was empty under this same stamp is skipped without building it again.
        if (!f && m_emptyStamps.value(id) == stamp)
            continue;
        // The body's parent is the existing frame or the card; setBody reparents it into the frame
        // either way.
        QWidget* body = buildBody(id, f ? static_cast<QWidget*>(f) : this);
        // An empty body removes any frame and records the stamp, so later redraws skip the id
        // until its stamp changes.
        if (!body) {
            dropFrame(id);
            m_emptyStamps.insert(id, stamp);
            continue;
        }
        m_emptyStamps.remove(id);
        if (!f)
            f = addFrame(id);
        f->setBody(body);
        f->stamp = stamp;
        shown.push_back(f);
    }
    // Frames whose ids are hidden, removed or empty this time are dropped.
    for (const QString& id : m_frames.keys())
        if (std::find(shown.begin(), shown.end(), m_frames.value(id)) == shown.end())
            dropFrame(id);
    // Moves only frames that are out of place. Column [A,B,C] with shown [B,A,C]: at i=0, B sits
    // at index 1 and is moved to 0, giving [B,A,C]; at i=1, A is already in place.
    for (int i = 0; i < int(shown.size()); ++i) {
        DashboardFrame* f = shown[size_t(i)];
        if (m_column->indexOf(f) != i) {
            m_column->removeWidget(f);
            m_column->insertWidget(i, f);
        }
        f->setEditing(m_editing);
        f->show();
    }
    m_toolbar->showState(m_layout, m_editing);
    const bool example = !m_inputs->latestSession();
    m_tint->setVisible(example);
    if (example) {
        m_tint->setGeometry(rect());
        // Raised after the frames are placed so the tint stays above newly added frames.
        m_tint->raise();
    }
    m_toolbar->placeOpenList();
}

// Only Error is caught, and the redraw runs whether or not the change was stored. The returned
// flag tells whether the change was stored.
bool DashboardCard::write(const std::function<void()>& change) {
    bool stored = true;
    try {
        change();
    } catch (const Error& e) {
        stored = false;
        const Texts tr(m_services, QStringLiteral("session"));
        m_services.toast(tr("dashboard.saveFailed", {{QStringLiteral("error"), e.message()}}),
                         ToastKind::Error);
    }
    redraw();
    return stored;
}

void DashboardCard::moveByKeyboard(const QString& id, int direction) {
    const QStringList drawn = drawnWidgets();
    const int at = drawn.indexOf(id);
    // direction is -1 for up and +1 for down; a move past either end of the drawn list does
    // nothing.
    const int next = at + direction;
    if (at < 0 || next < 0 || next >= drawn.size())
        return;
    // Widgets without content are skipped: the move reaches the next one drawn.
    const QStringList visible = m_layout.visibleWidgets();
    // Positions are looked up in the visible list because the layout moves by those indices.
    // Example: visible [A,E,B] with E empty and drawn [A,B]; moving B up gives at=1, next=0 and
    // target A, so from=2 and to=0.
    const int from = int(visible.indexOf(id));
    const int to = int(visible.indexOf(drawn[next]));
    write([this, from, to] { m_layout.moveVisible(from, to); });
    // The focus returns to the moved frame's handle, so repeated Ctrl+arrow presses keep moving
    // the same widget.
    if (DashboardFrame* f = m_frames.value(id))
        f->handle()->setFocus(Qt::OtherFocusReason);
}

DashboardFrame* DashboardCard::frameAt(const QPoint& globalPos) const {
    // Returns the first visible frame under the global point, or nullptr.
    for (DashboardFrame* f : m_frames)
        if (f->isVisible() && f->rect().contains(f->mapFromGlobal(globalPos)))
            return f;
    return nullptr;
}

void DashboardCard::onDragStarted(const QString& id) {
    m_dragged = id;
    if (DashboardFrame* f = m_frames.value(id))
        f->setDragged(true);
}

void DashboardCard::onDragMoved(const QPoint& globalPos) {
    DashboardFrame* target = frameAt(globalPos);
    // The dragged frame itself is never a drop target.
    if (target && target->id() == m_dragged)
        target = nullptr;
    // Highlights change only when the target changes. m_dropTarget is a QPointer, so a frame
    // deleted during the drag reads as null.
    if (target == m_dropTarget)
        return;
    if (m_dropTarget)
        m_dropTarget->setDropTarget(false);
    m_dropTarget = target;
    if (target)
        target->setDropTarget(true);
}

void DashboardCard::onDragEnded(const QPoint& globalPos) {
    // Copied first, because endDrag clears m_dragged.
    const QString dragged = m_dragged;
    DashboardFrame* target = frameAt(globalPos);
    endDrag();
    // A drop onto the frame's own place or onto empty space stores nothing.
    if (!dragged.isEmpty() && target && target->id() != dragged)
        write([this, dragged, id = target->id()] { m_layout.moveOnto(dragged, id); });
}

void DashboardCard::endDrag() {
    if (DashboardFrame* f = m_frames.value(m_dragged))
        f->setDragged(false);
    if (m_dropTarget)
        m_dropTarget->setDropTarget(false);
    m_dropTarget = nullptr;
    m_dragged.clear();
}

void DashboardCard::escape() {
    // One press undoes one step: first an open toolbar list is closed, then a drag is cancelled,
    // and only then does edit mode end.
    if (m_toolbar->openList() != DashboardToolbar::List::None)
        m_toolbar->setOpenList(DashboardToolbar::List::None);
    else if (!m_dragged.isEmpty())
        endDrag();
    else
        setEditing(false);
}

} // namespace taktora::analysis
