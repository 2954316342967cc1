#pragma once
// Shell services over a temporary store, a dashboard layout and the context a
// user widget receives, counting the card's redraws and error toasts.
#include "../analysis/ui/analysis_ui_fixture.h"
#include "analysis/dashboard_figures.h"
#include "analysis/dashboard_layout.h"
#include "analysis/ui/dashboard_user_widget.h"

#include <memory>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace taktora::test {

// A preference file whose folder can be taken away, so that writes fail.
struct BreakablePrefs {
    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("prefs"));
    std::unique_ptr<Preferences> prefs;

    BreakablePrefs() {
        QDir().mkdir(folder);
        prefs = std::make_unique<Preferences>(folder + QStringLiteral("/prefs.ini"));
    }
    // The folder becomes a plain file: nothing can be written any more.
    void breakWrites() {
        QDir(folder).removeRecursively();
        QFile f(folder);
        f.open(QIODevice::WriteOnly);
    }
};

class DashboardUserTest : public AnalysisUiTest {
protected:
    static analysis::DashboardData dataOf(std::vector<Step> steps) {
        analysis::DashboardData data;
        data.steps = std::move(steps);
        data.figures = analysis::dashboardFigures(data.steps, std::nullopt);
        return data;
    }

    analysis::UserWidgetContext contextFor(analysis::DashboardLayout& layout,
                                           const analysis::DashboardData& data, bool editing = false,
                                           bool example = false) {
        return analysis::UserWidgetContext{services,
                                           data,
                                           layout,
                                           example,
                                           editing,
                                           [this] { ++changes; },
                                           [this](const QString& message) { failures << message; }};
    }

    int changes = 0;
    QStringList failures;
};

} // namespace taktora::test
