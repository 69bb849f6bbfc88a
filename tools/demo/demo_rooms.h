#pragma once

// The demo game's rooms, each with the objects only it shows.

#include "demo/demo_writer.h"

namespace ondrel::demo::build {

void MenuRoom(DemoWriter& w);
void Garden(DemoWriter& w);
void Hall(DemoWriter& w);
void Cellar(DemoWriter& w);

}  // namespace ondrel::demo::build
