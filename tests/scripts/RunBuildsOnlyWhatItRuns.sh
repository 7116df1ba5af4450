#!/usr/bin/env bash
# scripts/run on a fresh clone builds fewer steps than the whole tree: what it builds is
# counted, not done, by a ninja that answers with a dry run (CMake's own questions and
# trial builds while configuring still go to the real one). Usage: RunBuildsOnlyWhatItRuns.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A fresh clone of the working tree as it stands: tracked and new files, no build.
mkdir "$work/clone" "$work/bin"
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
  xargs -0 cp --parents -t "$work/clone" 2>/dev/null || true)

real_ninja=$(command -v ninja)
cat >"$work/bin/ninja" <<WRAPPER
#!/usr/bin/env bash
case " \$* " in *cmTC_* | *" --version "* | *" -t "*) exec "$real_ninja" "\$@" ;; esac
"$real_ninja" -n "\$@" | grep -c '^\[' >>"$work/steps" || true
WRAPPER
chmod +x "$work/bin/ninja"

# The run cannot go on to the demonstration without the programs; only its build counts.
PATH="$work/bin:$PATH" "$work/clone/scripts/run" >"$work/run.log" 2>&1 || true
[ -s "$work/steps" ] || { echo "scripts/run built nothing:"; cat "$work/run.log"; exit 1; }
run_steps=$(head -n 1 "$work/steps")
all_steps=$("$real_ninja" -C "$work/clone/build" -n | grep -c '^\[')
echo "scripts/run: $run_steps build steps; the whole tree: $all_steps"
[ "$run_steps" -gt 0 ] && [ "$run_steps" -lt "$all_steps" ]
