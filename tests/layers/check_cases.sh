#!/usr/bin/env bash
# Puts each way round the layers that the layers tests must catch (an include
# however spelled, a link, a call to a function declared by hand into
# another layer or into a library no CMakeLists names), and a few lines that
# include nothing, into a throwaway copy of the tree, builds what the tests
# read and runs them there. It builds the program's libraries once in the
# copy (a few minutes without a warm ccache), so ctest leaves it out: run it
# after changing the checks or the build.
#
#     tests/layers/check_cases.sh [work folder]   # default: build/layers-cases
#
# It ends with one line per case and fails when a case does not end as it
# must. The copy stays in the work folder (its build is reused next time).
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
work="${1:-$here/${BUILD_DIR:-build}/layers-cases}"
tree="$work/tree"
jobs="${BUILD_JOBS:-4}"

# The copy: the tree's files as they are now, committed in a repository of
# its own so that each case is undone by a reset.
mkdir -p "$tree"
find "$tree" -mindepth 1 -maxdepth 1 ! -name build -exec rm -rf {} +
(cd "$here" && git ls-files -z -co --exclude-standard) |
  (cd "$here" && xargs -0 -I{} sh -c '[ -e "$1" ] && printf "%s\0" "$1"' _ {}) |
  (cd "$here" && tar --null -T - -cf -) | tar -xf - -C "$tree"
git -C "$tree" init -q
git -C "$tree" add -A
git -C "$tree" -c user.name=cases -c user.email=cases@localhost commit -qm tree
undo() { git -C "$tree" reset -q --hard && git -C "$tree" clean -qfd; }

cmake -S "$tree" -B "$tree/build" >/dev/null
# Everything the test reads once, then each case's library alone: every case
# is made in src/entry/ or in what builds it.
build() { cmake --build "$tree/build" -j "$jobs" --target "$@"; }
libraries=(hoopledger)
for folder in "$tree"/src/*/; do libraries+=("hoopledger_$(basename "$folder")"); done
tool=() # the test's own program, where it has one
if [[ "$(cmake --build "$tree/build" --target help)" == *" check_layers"* ]]; then
  tool=(check_layers)
fi
if ! build "${libraries[@]}" "${tool[@]}" >"$work/build.log" 2>&1; then
  echo "the copy does not build: $work/build.log"
  exit 1
fi
# The include check, then the links of the libraries' copies.
check() { (cd "$tree/build" && ctest -R '^layers(_links)?$' -V | sed 's/^[0-9]*: //'); }

# The cases, each in src/entry/ (Qt Core and sheet/ only) or in a CMakeLists
# outside src/. The upper layer's header compiles there: it needs entry/ only.
entry=src/entry/StatEntry.cpp
upper='"../takeback/Takeback.h"'
case_splice() { printf '#inc\\\nlude %s\n' "$upper" >>$entry; }
case_comment_in_directive() { printf '#/**/include %s\n' "$upper" >>$entry; }
case_comment_before_hash() { printf '/* before */ #include %s\n' "$upper" >>$entry; }
case_digraph() { printf '%%:include %s\n' "$upper" >>$entry; }
case_form_feed() { printf '#\finclude %s\n' "$upper" >>$entry; }
case_symlink() {
  ln -s ../takeback src/entry/tb
  printf '#include "entry/tb/Takeback.h"\n' >>$entry
}
case_inc_file() {
  printf '#include %s\n' "$upper" >src/entry/Extra.inc
  printf '#include "entry/Extra.inc"\n' >>$entry
}
case_hpp_file() {
  printf '#include %s\n' "$upper" >src/entry/Extra.hpp
  printf '#include "entry/Extra.hpp"\n' >>$entry
}
case_moc_in_source_folder() {
  printf '#include %s\n' "$upper" >src/entry/StatEntry.moc
  printf '#include "StatEntry.moc"\n' >>$entry
}
case_qt_path() { printf '#include <qt6/QtWidgets/QWidget>\n' >>$entry; }
case_link_cycle_in_tests() {
  printf 'target_link_libraries(hoopledger_entry PRIVATE hoopledger_takeback)\n' >>tests/CMakeLists.txt
}
case_include_dir_in_bench() {
  printf 'target_include_directories(hoopledger_entry PRIVATE ${PROJECT_SOURCE_DIR}/src/takeback)\n' \
    >>bench/CMakeLists.txt
  printf '#include <Takeback.h>\n' >>$entry
}
case_qt_link_in_bench() {
  printf 'target_link_libraries(hoopledger_entry PRIVATE Qt6::Widgets)\n' >>bench/CMakeLists.txt
  printf '#include <QWidget>\n' >>$entry
}
case_folder_named_a_gt_b() {
  mkdir 'src/entry/a>b'
  printf '#include "entry/a>b/../../takeback/Takeback.h"\n' >>$entry
}
case_in_block_comment() { printf '/*\n#include "takeback/Takeback.h"\n*/\n' >>$entry; }
case_in_if_0() { printf '#if 0\n#include "takeback/Takeback.h"\n#endif\n' >>$entry; }
case_in_raw_string() {
  printf '[[maybe_unused]] static const char *const text = R"(\n#include "takeback/Takeback.h"\n)";\n' >>$entry
}
# No include and no link: it compiles, and only a link can tell.
case_hand_declared_call() {
  cat >>$entry <<'EOF'
namespace takeback {
void takeBackAndTell(sheet::GameSheet &sheet, entry::TeamState &team);
}
void handDeclaredCall(sheet::GameSheet &sheet, entry::TeamState &team)
{
    takeback::takeBackAndTell(sheet, team);
}
EOF
}
case_hand_declared_outside_call() {
  cat >>$entry <<'EOF'
extern "C" const char *zlibVersion();
const char *handDeclaredOutsideCall()
{
    return zlibVersion();
}
EOF
}

# Each case: how the tests must end, and what a line of their output must
# hold: the file refused and the rule, or the source and symbol the linker
# names, not how the compiler spelled the name (" ... " stands for anything
# between).
takeback='src/entry/StatEntry.cpp (hoopledger_entry): the compile opened src/takeback/Takeback.h, a file of takeback/ ... : entry/ may use only'
within='every link and file within the graph'
cases=(
  "pass nothing_changed $within"
  "fail splice $takeback"
  "fail comment_in_directive $takeback"
  "fail comment_before_hash $takeback"
  "fail digraph $takeback"
  "fail form_feed $takeback"
  "fail symlink $takeback"
  "fail inc_file $takeback"
  "fail hpp_file $takeback"
  "fail moc_in_source_folder $takeback"
  "fail qt_path QtWidgets/QWidget, a header of Qt6::Widgets ... : entry/ may use only"
  "fail link_cycle_in_tests cycle: hoopledger_entry -> hoopledger_takeback -> hoopledger_entry"
  "fail include_dir_in_bench $takeback"
  "fail qt_link_in_bench links hoopledger_entry privately to 'Qt6::Widgets'"
  "fail folder_named_a_gt_b $takeback"
  "fail hand_declared_call src/entry/StatEntry.cpp: ... undefined reference to ... takeback::takeBackAndTell("
  "fail hand_declared_outside_call src/entry/StatEntry.cpp: ... undefined reference to ... zlibVersion"
  "pass in_block_comment $within"
  "pass in_if_0 $within"
  "pass in_raw_string $within"
)

# The first line of a log that holds each part of a needle in turn.
line_with() {
  awk -v needle="$1" 'BEGIN { n = split(needle, parts, / \.\.\. /) }
    { at = 1
      for (i = 1; i <= n; i++) {
        p = index(substr($0, at), parts[i]); if (!p) next
        at += p - 1 + length(parts[i])
      }
      print; exit }' "$2"
}

results=()
wrong=0
for row in "${cases[@]}"; do
  read -r expect name needle <<<"$row"
  undo
  if [ "$name" != nothing_changed ]; then (cd "$tree" && "case_$name"); fi
  log="$work/$name.log"
  if ! build hoopledger_entry "${tool[@]}" >"$log" 2>&1; then
    results+=("WRONG $name: does not compile (see $log)")
    wrong=$((wrong + 1))
    continue
  fi
  if check >>"$log" 2>&1; then got=pass; else got=fail; fi
  said="$(line_with "$needle" "$log")"
  if [ "$got" = "$expect" ] && [ -n "$said" ]; then verdict=ok; else verdict=WRONG; wrong=$((wrong + 1)); fi
  results+=("$verdict $name: must $expect, did $got${said:+: $said}")
done
undo
printf '%s\n' "${results[@]}"
exit $((wrong > 0))
