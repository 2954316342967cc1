#include "stopwatch/ui/template_picker.h"

#include "app/services.h"
#include "i18n/catalog.h"
#include "recording/ui/session_style.h"
#include "stopwatch/template_picker_model.h"
#include "stopwatch/ui/template_list_view.h"

#include <QLabel>
#include <QVBoxLayout>

namespace taktora {

TemplatePicker::TemplatePicker(ShellServices& services, QWidget* parent)
    : TemplatePicker(services, services.database(), parent) {}

TemplatePicker::TemplatePicker(ShellServices& services, Database& db, QWidget* parent)
    : QWidget(parent), m_services(services) {
    setObjectName(QStringLiteral("templatePicker"));
    m_model = new TemplatePickerModel(db, this);
    m_title = textLabel(this, "sectionTitle", false);
    m_list = new TemplateListView(*m_model, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_title);
    layout->addWidget(m_list);

    connect(m_list, &TemplateListView::templateActivated, this, [this](int row) {
        if (const OfferedTemplate* t = m_model->templateAt(row))
            Q_EMIT templateChosen(t->steps, t->hint.value_or(QString()));
    });
    connect(m_model, &TemplatePickerModel::failed, this,
            [this](const QString& message) { m_services.toast(message, ToastKind::Error); });
    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this, &TemplatePicker::retranslate);
    retranslate();
}

TemplatePicker::~TemplatePicker() = default;

void TemplatePicker::retranslate() {
    const Texts tr(m_services, QStringLiteral("recording"));
    m_title->setText(tr("templatePicker.loadTemplate"));
    m_list->setAccessibleName(m_title->text());
    m_model->retranslate();
}

} // namespace taktora
