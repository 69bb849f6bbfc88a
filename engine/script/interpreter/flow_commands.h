#pragma once

// The waits that other commands hand over to at once: showhint with waiting becomes
// "waitforhint", startdialog becomes "waitfordlg".

#include "script/interpreter/command_table.h"

namespace ondrel::engine {

Flow WaitForHint(EngineState& s, GameFlow& flow, int slot, int pos);
Flow WaitForDialog(EngineState& s, GameFlow& flow, int slot, int pos);

}  // namespace ondrel::engine
