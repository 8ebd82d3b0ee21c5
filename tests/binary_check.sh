#!/usr/bin/env bash
# The tree holds no binary file: no file in git's index holds a NUL byte (git reads it as binary:
# its numstat against the empty tree is "-") or another control character than tab, line feed,
# vertical tab, form feed and carriage return. Images and sounds are made by tools/assetgen.
top=$1
cd "$top" || exit 1
empty=$(git hash-object -t tree /dev/null) || exit 1
numstat=$(git diff --cached --numstat "$empty") || exit 1
binaries=$(
    awk -F'\t' '$1 == "-" { print $3 }' <<<"$numstat"
    git ls-files -z | LC_ALL=C xargs -0 grep -ls $'[\x01-\x08\x0e-\x1f\x7f]' --
)
if [ -n "$binaries" ]; then
    echo "binary files are tracked (make them at build time instead):"
    sort -u <<<"$binaries"
    exit 1
fi
echo "binary check: ok"
