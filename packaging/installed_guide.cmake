# The authors' guide as the toolkit installs it: there the programs are on the PATH, not in a
# build tree. Fails when a mention of build/bin/ would be left over, so that a new wording of the
# guide cannot slip through.
# Usage: cmake -DIN=docs/guide.md -DOUT=FILE -P installed_guide.cmake
file(READ "${IN}" text)
string(REPLACE "The programs live in `build/bin/` after `scripts/run` or `scripts/test` (see the README):"
               "The programs are installed on your PATH:" text "${text}")
string(REPLACE "build/bin/" "" text "${text}")
if(text MATCHES "build/bin")
  message(FATAL_ERROR "${IN}: a mention of build/bin that the installed guide cannot drop")
endif()
file(WRITE "${OUT}" "${text}")
