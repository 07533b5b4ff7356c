# Sourced by the benchmark scripts: builds bench_kalvaro in Release
# (BENCH_BUILD, default build-bench) and sets the environment the
# benchmarks run in. Leaves BUILD and JOBS set.
BUILD=${BENCH_BUILD:-build-bench}
[[ $BUILD == /* ]] || BUILD="$PWD/$BUILD"
JOBS=${JOBS:-2}
gen=()
command -v ninja >/dev/null && gen=(-G Ninja)

if [[ ! -f "$BUILD/CMakeCache.txt" ]]; then
  cmake -S bench -B "$BUILD" "${gen[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$BUILD" -j "$JOBS" --target bench_kalvaro

export QT_QPA_PLATFORM=offscreen
export LC_ALL=${LC_ALL:-de_DE.UTF-8}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
