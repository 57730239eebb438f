#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang and runs every one for real.
#
#   scripts/fuzz.sh [minutes] [target...]   the whole run's length (default 10),
#                                           over the targets named (default all)
#
# FUZZ_JOBS targets run at once (default 2, one core each); each target gets
# an equal share of the time (the XML targets spend a third of theirs near
# the XML reader's limit, see below). Inputs the fuzzer finds interesting
# collect in build-fuzz/corpus/<target> (the seeds in fuzz/corpus/<target>
# stay as they are); a crash or a broken check leaves its input in
# build-fuzz/findings/<target>/ and makes the script fail. Add such an input
# to the seed corpus once the fault is mended.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
minutes="${1:-10}"
jobs="${FUZZ_JOBS:-2}"
build="${STOVIX_FUZZ_BUILD_DIR:-$root/build-fuzz}"
targets=(bitrate_tables scene_table xml_tree scene_import skin_folder chart_xml layout_file picture_header)
if (( $# > 1 )); then
    targets=("${@:2}")
fi

"$root/scripts/install-deps.sh"
cmake -S "$root/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --parallel "$jobs"

# Targets run in rounds of $jobs; the rounds share the time.
rounds=$(( (${#targets[@]} + jobs - 1) / jobs ))
seconds=$(( minutes * 60 / rounds ))
(( seconds > 0 )) || seconds=1
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_odr_violation=0"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# The XML targets run a second time, for a third of their share, over seeds
# near the XML reader's limit with inputs that reach past it, where a save may
# grow a file its reader then refuses. The fuzz build makes those seeds from
# the limit (scripts/make_near_limit_seeds.py, into $build/seeds/). One such
# input is loaded, saved and loaded again under the sanitizers, which takes
# seconds (more on a busy machine): the first run keeps to small inputs and
# many of them.
near_limit=(xml_tree layout_file)
near_limit_len=$(python3 "$root/scripts/make_near_limit_seeds.py" --max-len)

# Fuzzes a target over a corpus of its own, the committed seeds
# (fuzz/corpus/<corpus>) and those the build makes ($build/seeds/<corpus>:
# real libraries, the XML seeds near the limit).
fuzz() {
    local target=$1 corpus=$2 time=$3
    shift 3
    mkdir -p "$build/corpus/$corpus" "$build/findings/$target"
    local seeds=()
    for folder in "$root/fuzz/corpus/$corpus" "$build/seeds/$corpus"; do
        if [[ -d "$folder" ]]; then
            seeds+=("$folder")
        fi
    done
    "$build/fuzz_$target" -max_total_time="$time" -rss_limit_mb=2048 -print_final_stats=1 "$@" \
        -artifact_prefix="$build/findings/$target/" "$build/corpus/$corpus" "${seeds[@]}" \
        >>"$build/findings/$target.log" 2>&1
}

# The targets that read XML take its tokens from fuzz/xml.dict.
xml_targets=(xml_tree layout_file chart_xml)
dictionary() {
    if [[ " ${xml_targets[*]} " == *" $1 "* ]]; then
        echo "-dict=$root/fuzz/xml.dict"
    fi
}

run_target() {
    local target=$1
    rm -f "$build/findings/$target.log"
    if [[ " ${near_limit[*]} " != *" $target "* ]]; then
        fuzz "$target" "$target" "$seconds" -timeout=25 $(dictionary "$target")
        return
    fi
    local large=$((seconds / 3))
    (( large > 0 )) || large=1
    fuzz "$target" "$target" $((seconds - large)) -timeout=25 $(dictionary "$target") &&
        fuzz "$target" "${target}_near_limit" "$large" -timeout=120 -max_len="$near_limit_len" $(dictionary "$target")
}

echo "fuzz: ${#targets[@]} targets, $jobs at once, $seconds s each"
failed=()
for ((i = 0; i < ${#targets[@]}; i += jobs)); do
    pids=()
    names=()
    for target in "${targets[@]:i:jobs}"; do
        run_target "$target" &
        pids+=($!)
        names+=("$target")
    done
    for k in "${!pids[@]}"; do
        if ! wait "${pids[$k]}"; then
            failed+=("${names[$k]}")
        fi
        runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/findings/${names[$k]}.log" | grep -o '[0-9]*$' |
            awk '{ runs += $1 } END { if (NR) print runs }' || true)
        echo "fuzz: ${names[$k]}: ${runs:-?} runs"
    done
done

if (( ${#failed[@]} > 0 )); then
    echo "fuzz: findings in ${failed[*]}; see $build/findings/" >&2
    exit 1
fi
echo "fuzz: no finding"
