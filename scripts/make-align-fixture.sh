#!/usr/bin/env bash
# Writes the alignment fixture into OUT_DIR: 200 cues of synthetic speech
# (espeak-ng, Korean and English voices in turn) over about 13 minutes with
# pink noise mixed in, and three subtitles of them:
#   media.flac   the sound as a 25 fps encode plays it, with 12 s cut out at 40 %
#   drifted.smi  Korean captions timed for the 23.976 fps master (every time
#                × 25/23.976 of the encode's), 2.3 s late, cut part and all
#   synced.smi   the same captions timed to media.flac itself
#   reference.smi  the English captions, timed to media.flac
#   truth.tsv    cue number, TAB, where its speech starts in media.flac (ms),
#                or - for a cue whose speech was cut out
# Deterministic for a given SEED. Needs espeak-ng, sox and awk.
#
#     scripts/make-align-fixture.sh OUT_DIR [SEED]
set -euo pipefail
out="${1:?usage: make-align-fixture.sh OUT_DIR [SEED]}"
seed="${2:-21}"
noise="${NOISE:-0.1}"  # the pink noise's amplitude, of full scale
for tool in espeak-ng sox awk; do
    command -v "$tool" >/dev/null || { echo "make-align-fixture: $tool is missing" >&2; exit 77; }
done
mkdir -p "$out/utt"
cd "$out"

rate=22050
cues=200
lead_ms=2300
cut_ms=12000

# The lines: Korean and English words drawn at random, 3 to 6 a line.
awk -v seed="$seed" -v n="$cues" 'BEGIN {
    srand(seed)
    nk = split("오늘 우리는 바다 하늘 시간 사람 이야기 마음 다시 함께 여기 정말 조금 어제 내일 친구 학교 노래 바람 도시 " \
               "기억 약속 처음 마지막 길 집 밤 아침 별 꿈", ko, " ")
    ne = split("today we sea sky time people story heart again together here really little yesterday tomorrow " \
               "friend school song wind city memory promise first last road home night morning star dream", en, " ")
    for (i = 1; i <= n; i++) {
        words = 3 + int(rand() * 4)
        k = ""; e = ""
        for (w = 0; w < words; w++) {
            j = 1 + int(rand() * nk)
            k = k (w ? " " : "") ko[j]
            e = e (w ? " " : "") en[j]
        }
        printf "%d\t%s\t%s\n", i, k, e
    }
}' >lines.tsv

# One utterance a cue, Korean and English voices in turn, three at a time.
awk -F '\t' '{ voice = ($1 % 2) ? "ko" : "en-us"; text = ($1 % 2) ? $2 : $3; printf "%s\t%s\t%s\n", $1, voice, text }' \
    lines.tsv | while IFS=$'\t' read -r i voice text; do
    printf '%s\0%s\0%s\0' "$i" "$voice" "$text"
done | xargs -0 -n 3 -P 3 sh -c 'espeak-ng -v "$1" -s 165 -w "utt/$0.raw.wav" "$2" && sox "utt/$0.raw.wav" "utt/$0.wav" silence 1 0.005 0.5% && rm "utt/$0.raw.wav"'

# Durations in samples; every utterance is 22050 Hz mono 16-bit.
for i in $(seq 1 "$cues"); do
    printf '%d\t%s\n' "$i" "$(soxi -s "utt/$i.wav")"
done >samples.tsv

# The timeline. m: the master's time of each cue's speech (ms); f = m ×
# 23.976/25 on the encode before the cut; the cut takes cut_ms out from a
# pause near 40 % of it, with every utterance that reaches into it.
awk -F '\t' -v seed="$seed" -v rate="$rate" -v lead="$lead_ms" -v cut="$cut_ms" '
    BEGIN { srand(seed + 1) }
    FNR == NR { len[$1] = int($2 * 1000 / rate); next }
    { line[$1] = $0; n = $1 }
    END {
        t = 3000
        for (i = 1; i <= n; i++) {
            m[i] = t; d[i] = len[i]
            linger[i] = 200 + int(rand() * 500)
            t += d[i] + 600 + int(rand() * 2800)
        }
        total = (m[n] + d[n]) * 23.976 / 25
        for (i = 1; i <= n; i++) f[i] = m[i] * 23.976 / 25
        for (i = 1; i <= n && f[i] < 0.4 * total; i++) {}
        cutAt = int(f[i - 1] + d[i - 1] + 200)
        for (i = 1; i <= n; i++) {
            if (f[i] + d[i] <= cutAt) media[i] = int(f[i])
            else if (f[i] >= cutAt + cut) media[i] = int(f[i]) - cut
            else media[i] = -1
        }
        for (i = 1; i <= n; i++)
            printf "%d\t%d\t%d\t%d\t%d\n", i, m[i] + lead, m[i] + d[i] + linger[i] + lead, media[i], d[i] + linger[i]
    }' samples.tsv lines.tsv >timeline.tsv
awk -F '\t' '{ print $1 "\t" ($4 < 0 ? "-" : $4) }' timeline.tsv >truth.tsv

# The speech track: each kept utterance at its sample, silence between.
: >speech.raw
at=0
while IFS=$'\t' read -r i _ _ media _; do
    [ "$media" -lt 0 ] && continue
    target=$((media * rate / 1000))
    if [ "$target" -gt "$at" ]; then
        head -c $(((target - at) * 2)) /dev/zero >>speech.raw
        at=$target
    fi
    sox "utt/$i.wav" -t raw -e signed -b 16 -c 1 -r "$rate" - >>speech.raw
    at=$((at + $(soxi -s "utt/$i.wav")))
done <timeline.tsv
head -c $((3 * rate * 2)) /dev/zero >>speech.raw
seconds=$(((at / rate) + 3))
sox -t raw -e signed -b 16 -c 1 -r "$rate" speech.raw speech.wav
sox -n -r "$rate" -c 1 -b 16 noise.wav synth "$seconds" pinknoise vol "$noise"
sox -m -v 0.8 speech.wav -v 1 noise.wav -b 16 media.flac trim 0 "$seconds"
rm -f speech.raw speech.wav noise.wav

# The subtitles, UTF-8. A caption's blank comes after its speech and linger,
# unless the next caption starts before that.
sami_head='<SAMI>
<HEAD>
<STYLE TYPE="text/css">
<!--
P { margin-left:8pt; margin-right:8pt; text-align:center; }
.KRCC { Name:Korean; lang:ko-KR; }
.ENCC { Name:English; lang:en-US; }
-->
</STYLE>
</HEAD>
<BODY>'
write_sami() {  # START_FIELD END_FIELD CLASSES: fields of timeline.tsv, or media + length
    awk -F '\t' -v mode="$1" -v classes="$2" -v head="$sami_head" '
        FNR == NR { ko[$1] = $2; en[$1] = $3; next }
        {
            if (mode == "drifted") { s = $2; e = $3 }
            else { if ($4 < 0) next; s = $4; e = $4 + $5 }
            k++; S[k] = s; E[k] = e; I[k] = $1
        }
        END {
            print head
            for (j = 1; j <= k; j++) {
                printf "<SYNC Start=%d>", S[j]
                if (classes ~ /KRCC/) printf "<P Class=KRCC>%s\n", ko[I[j]]
                if (classes ~ /ENCC/) printf "<P Class=ENCC>%s\n", en[I[j]]
                if (j == k || S[j + 1] > E[j] + 100) {
                    printf "<SYNC Start=%d>", E[j]
                    if (classes ~ /KRCC/) printf "<P Class=KRCC>&nbsp;\n"
                    if (classes ~ /ENCC/) printf "<P Class=ENCC>&nbsp;\n"
                }
            }
            print "</BODY>\n</SAMI>"
        }' lines.tsv timeline.tsv
}
write_sami drifted KRCC >drifted.smi
write_sami synced KRCC >synced.smi
write_sami synced ENCC >reference.smi
rm -rf utt samples.tsv
