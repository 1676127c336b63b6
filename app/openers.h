#pragma once
// The table of every window and procedure the shell opens, by name: the one
// place that knows the windows of every subsystem.
#include <functional>
#include <map>
#include <string>

#include "app/shell.h"
#include "store/maintenance.h"

namespace vezna {

const std::map<std::string, Shell::Opener>& BuiltInOpeners();
// A window that does only some of the jobs its menu items name: whether it
// does the job of a mode code now.
const std::map<std::string, std::function<bool(const std::string&)>>& BuiltInModes();
// The hourglass while a maintenance job runs.
MaintenanceEffects MaintenanceWaitPointer();

} // namespace vezna
