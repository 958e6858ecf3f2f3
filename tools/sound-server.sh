# shellcheck shell=bash
# A PulseAudio server with the null output "null" for the tests that play and record
# sound, sourced by tools/test and tools/exit-stress.
#   sound_server_start   starts a server when none answers (SOUND_SERVER_STARTED=1 then)
#                        and gives it the null sink; answers false when none is there
#   sound_server_stop    stops the server, if sound_server_start started it
SOUND_SERVER_STARTED=0

sound_server_start() {
    command -v pactl >/dev/null || return 1
    if command -v pulseaudio >/dev/null && ! pactl info >/dev/null 2>&1; then
        # As root the per-user daemon only warns.
        if pulseaudio -D --exit-idle-time=-1 2>/dev/null; then
            SOUND_SERVER_STARTED=1
        fi
        for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
    fi
    pactl info >/dev/null 2>&1 || return 1
    [[ $(pactl list short sinks) == *$'\tnull\t'* ]] ||
        pactl load-module module-null-sink sink_name=null >/dev/null || true
}

sound_server_stop() {
    if ((SOUND_SERVER_STARTED)); then
        pulseaudio -k 2>/dev/null || pactl exit 2>/dev/null || true
        # The daemon tidies its runtime folder as it goes: wait until it is gone.
        for _ in $(seq 50); do pulseaudio --check 2>/dev/null || break; sleep 0.1; done
        SOUND_SERVER_STARTED=0
    fi
}
