#pragma once

// Where each item window joins the tree: one registration per window family.

namespace ondrel::editor {

class Tmainform;

void RegisterItemWindows(Tmainform& frame);

}  // namespace ondrel::editor
