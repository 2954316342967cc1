#pragma once
#include <QWidget>

namespace taktora {
class ShellServices;
}

namespace taktora::analysis {

struct Method;

// The fields of the open method in the library: goal, numbered approach
// steps, when to use it and the tip in italics beside a coloured bar.
class MethodDetail : public QWidget {
    Q_OBJECT
public:
    explicit MethodDetail(ShellServices& services, QWidget* parent = nullptr);
    void showMethod(const Method& method);

private:
    void clear();

    ShellServices& m_services;
};

} // namespace taktora::analysis
