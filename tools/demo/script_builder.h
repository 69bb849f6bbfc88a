#pragma once

// Short forms for writing the demo's records and scripts.

#include <vector>

#include "ondrel/records.h"

namespace ondrel::demo {

struct A {
    const char* command;
    const char* s1 = "";
    const char* s2 = "";
    const char* s3 = "";
    const char* s4 = "";
    const char* text = "";
    int n1 = 0, n2 = 0, n3 = 0, n4 = 0;
};

struct E {
    const char* event;
    const char* s1 = "";
    const char* s2 = "";
    int n1 = 0, n2 = 0;
};

// An event with its actions from position 0 on.
teventrec Event(E head, const std::vector<A>& actions);

}  // namespace ondrel::demo
