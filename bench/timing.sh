# Wall-time helpers the comparison scripts source; each reads $runs.

# The best wall time of $runs runs of a command, in seconds with three
# decimals; a failing run stops the script's row with a message.
best() {
    local fastest=""
    for _ in $(seq "$runs"); do
        local start t
        start=$(date +%s.%N)
        "$@" > /dev/null 2>&1 || { echo "failed: $*" >&2; return 1; }
        t=$(echo "$(date +%s.%N) - $start" | bc -l)
        if [ -z "$fastest" ] || [ "$(echo "$t < $fastest" | bc -l)" = 1 ]; then fastest=$t; fi
    done
    printf '%.3f' "$fastest"
}

# The best wall time of $runs runs of a command, in whole milliseconds.
best_ms() {
    local fastest="" start end ms
    for ((i = 0; i < runs; i++)); do
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        ms=$(((end - start) / 1000000))
        if [[ -z $fastest || $ms -lt $fastest ]]; then fastest=$ms; fi
    done
    echo "$fastest"
}

# $1 / $2 with two decimals.
ratio() { python3 -c "print(f'{$1 / $2:.2f}')"; }
