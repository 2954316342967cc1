// Compiled with the core library's include path; must not build.
#include <QtWidgets/QWidget>
