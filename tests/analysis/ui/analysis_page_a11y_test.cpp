// Every visible control of the analysis page carries a name, in German and
// English, outside and in edit mode, and no text is a catalog key a language lacks.
#include "analysis/chart_config_ops.h"
#include "analysis/ui/analysis_page.h"
#include "analysis/ui/detail_chart_switch.h"
#include "analysis/ui/value_panel.h"
#include "analysis/ui/value_step_card.h"
#include "analysis/ui/waste_step_card.h"
#include "analysis_ui_fixture.h"
#include "store/muda_tag_ops.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>

using namespace taktora;
using namespace taktora::analysis;
using test::rec;
using test::step;

namespace {

// Lists the accessibility problems under root. It flags each visible, focusable button, line edit
// or combo box without an accessible name. It also flags each text that looks like a raw catalog
// key, such as methods.tpm.tip, optionally led by a lowercase prefix and a colon. Widgets inside a
// combo box are not required to have names.
QStringList problems(const QWidget& root) {
    static const QRegularExpression keyPath(
        QStringLiteral("^([a-z]+:)?[a-z][A-Za-z0-9]*(\\.[A-Za-z0-9_]+)+$"));
    QStringList out;
    auto rawKey = [&](const QWidget* w, const QString& text) {
        if (keyPath.match(text.trimmed()).hasMatch())
            out << QStringLiteral("key %1: %2").arg(QString::fromLatin1(w->metaObject()->className()), text);
    };
    for (const QWidget* w : root.findChildren<QWidget*>()) {
        // Widgets not visible under root are skipped, so only what the user could reach is
        // checked.
        if (!w->isVisibleTo(&root))
            continue;
        const bool control = qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
                             qobject_cast<const QComboBox*>(w);
        const bool insideCombo = qobject_cast<const QComboBox*>(w->parentWidget());
        if (control && !insideCombo && w->focusPolicy() != Qt::NoFocus &&
            w->accessibleName().trimmed().isEmpty())
            out << QStringLiteral("unnamed %1(%2)")
                       .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
        if (const auto* l = qobject_cast<const QLabel*>(w))
            rawKey(w, l->text());
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            rawKey(w, b->text());
        if (const auto* e = qobject_cast<const QLineEdit*>(w))
            rawKey(w, e->placeholderText());
        rawKey(w, w->toolTip());
        rawKey(w, w->accessibleName());
        rawKey(w, w->accessibleDescription());
    }
    return out;
}

// Runs each test once per language, set on the shared catalog before the page is built.
class AnalysisPageNames : public test::AnalysisUiTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        AnalysisUiTest::SetUp();
        i18n::Catalog::instance().setLanguage(QString::fromLatin1(GetParam()));
    }
};

} // namespace

TEST_P(AnalysisPageNames, EveryControlIsNamed) {
    {
        AnalysisPage empty(services, db());
        empty.resize(1100, 900);
        empty.show();
        settle();
        EXPECT_EQ(problems(empty).join(QStringLiteral("; ")).toStdString(), "") << "no recordings";
    }
    // Adds a session with archived times, a value category, a muda tag, a takt and a chart
    // configuration, so every section has something to draw.
    const Id id = addSession(QStringLiteral("Montage"), QStringLiteral("Anna"));
    const auto steps =
        addSteps(id, {step(rec({10000, 11000}), {rec({12000})}), step(rec({20000}), {rec({25000})})});
    setValueCategory(db(), steps[0], QStringLiteral("value"));
    addMudaTag(db(), id, steps[1], QStringLiteral("waiting"), {});
    setTargetTakt(db(), id, 15.0);
    ChartConfig config;
    config.name = QStringLiteral("Zeiten");
    config.sessionId = id;
    createChartConfig(db(), chartConfigToJson(config));

    AnalysisPage page(services, db());
    page.resize(1100, 900);
    page.show();
    settle();
    scrollThrough(page);
    // Two step cards in each panel confirm the sections were built before their names are checked.
    ASSERT_EQ(page.findChildren<WasteStepCard*>().size(), 2);
    ASSERT_EQ(page.findChildren<ValueStepCard*>().size(), 2);
    EXPECT_EQ(problems(page).join(QStringLiteral("; ")).toStdString(), "") << "page";
    if (auto* value = page.findChild<ValuePanel*>())
        value->viewSwitch()->showChart(true);
    settle();
    EXPECT_EQ(problems(page).join(QStringLiteral("; ")).toStdString(), "") << "value chart view";
    // Recording 0 is an archive; edit mode and a hidden section bring up the editing controls.
    page.controller().chooseRecording(0);
    page.controller().setEditMode(true);
    page.controller().setHidden(QStringLiteral("muda"), true);
    settle();
    EXPECT_EQ(problems(page).join(QStringLiteral("; ")).toStdString(), "") << "edit mode with an archive";
}

// Names each test instance after its language code.
INSTANTIATE_TEST_SUITE_P(Languages, AnalysisPageNames, ::testing::Values("de", "en"),
                         [](const auto& info) { return std::string(info.param); });
