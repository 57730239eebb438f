#!/bin/sh
# Refreshes the message sources in resources/translations/ from the code.
#
# New texts are added, texts whose source changed are marked unfinished, and
# translations already made are kept (texts no longer in the code stay in the
# file, marked vanished, so a text that comes back keeps its translation).
# The program's files take calculator/ and the toolkit's sources, whose texts
# the program shows; the older toolkit's file takes tessel/. English is the
# source language, but its file holds every text too: the program loads it for
# English, and there the texts written as identifiers or with typos ("CalTime",
# "Import Templete") get their wording. A text that already reads well may stay
# unfinished, with no translation: it is then shown as written in the code.
#
# Usage: scripts/update-translations.sh   (LUPDATE=/path/to/lupdate to choose the tool)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
lupdate=${LUPDATE:-lupdate}
out=resources/translations

# The include roots of the build, so that lupdate finds the class behind each
# "Class::function" and gives its texts the class's context.
run() {
    "$lupdate" -silent -locations relative -I calculator -I toolkit/src -I tessel "$@"
}

run -source-language en -target-language en calculator toolkit/src -ts "$out/stovix_en.ts"
run -source-language en -target-language zh_CN calculator toolkit/src -ts "$out/stovix_zh.ts"
run -source-language en -target-language ru_RU calculator toolkit/src -ts "$out/stovix_ru.ts"
run -source-language en -target-language zh_CN tessel -ts "$out/Tessel_zh.ts"

echo "Updated: $(ls "$out"/*.ts | tr '\n' ' ')"
