// Where the built programs and the tests' own data lie. They are written into one small generated
// unit, so no other test unit carries this checkout's folders in its flags and a compiler cache
// reuses them from any other checkout of the same tree.
#pragma once

namespace ondrel::test {

extern const char* const kEnginePath;  // the player
extern const char* const kToolPath;    // ondrel-tool
extern const char* const kSourceDir;   // the top of the checkout

}  // namespace ondrel::test
