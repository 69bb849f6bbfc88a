#!/usr/bin/env bash
# Builds a two-level tree with a nested section, checks that it passes, then plants one include
# of each forbidden kind and checks that each fails naming its file and line.
set -euo pipefail
levels=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree/docs" "$tree/base/inc" "$tree/app/core" "$tree/app/ui" "$tree/app/net"
cat > "$tree/docs/levels.txt" <<'LEVELS'
[.]
base
app   # the top
[app]
core
ui net
main.cpp
LEVELS
echo '#pragma once' > "$tree/base/inc/types.h"
echo '#include "inc/types.h"' > "$tree/app/core/model.h"
printf '#include "core/model.h"\n#include <vector>\n' > "$tree/app/ui/view.h"
echo '#include "core/model.h"' > "$tree/app/net/link.h"
printf '#include "ui/view.h"\n#include "net/link.h"\n#include "model.h"\n' > "$tree/app/main.cpp"
echo '#include "model.h"' > "$tree/app/core/model.cpp"

fail() { echo "levels_test: $*" >&2; exit 1; }
"$levels" --root "$tree" > "$tree/out" || fail "a clean tree fails: $(cat "$tree/out")"

# Each case: the file to plant in, the include, the text the report must hold.
cases=(
  "base/inc/types.h|core/model.h|base/inc/types.h:2: includes core/model.h"
  "app/core/model.h|ui/view.h|app/core/model.h:2: includes ui/view.h"
  "app/ui/view.h|net/link.h|app/ui/view.h:3: includes net/link.h"
  "app/ui/view.h|../main.cpp|app/ui/view.h:3: includes ../main.cpp"
)
for case in "${cases[@]}"; do
  IFS='|' read -r file include expected <<< "$case"
  cp "$tree/$file" "$tree/saved"
  echo "#include \"$include\"" >> "$tree/$file"
  if "$levels" --root "$tree" > "$tree/out" 2>/dev/null; then
    fail "$file including $include passes"
  fi
  grep -qF "$expected" "$tree/out" || fail "expected '$expected', got: $(cat "$tree/out")"
  mv "$tree/saved" "$tree/$file"
done

# A folder the levels do not name is reported, and so is a named folder that does not exist.
mkdir "$tree/app/extra" && echo '' > "$tree/app/extra/x.cpp"
! "$levels" --root "$tree" > "$tree/out" 2>/dev/null || fail "an unnamed folder passes"
grep -qF "app/extra is not named in [app]" "$tree/out" || fail "got: $(cat "$tree/out")"
rm -r "$tree/app/extra" "$tree/app/net"
! "$levels" --root "$tree" > "$tree/out" 2>/dev/null || fail "a missing folder passes"
grep -qF "names app/net, which does not exist" "$tree/out" || fail "got: $(cat "$tree/out")"
echo "levels_test: ok"
