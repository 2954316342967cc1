#include "workflow_ui_fixture.h"
