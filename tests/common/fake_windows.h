// A stand-in main window in the project, machine and view roles, for the pages that reach it in each (the design
// page and its panel, the job body): every command recorded into one list, in the order the page sent them.
#pragma once

#include "fake_machine_roles.h"
#include "fake_project_window.h"
#include "fake_view_window.h"

struct FakeWindows {
    RecordedCalls log;
    FakeProjectWindow project{&log};
    FakeMachineRoles machine{&log};
    FakeViewWindow view{&log};
    QStringList& calls = log.calls;
};
