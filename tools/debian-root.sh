#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command of the project's ./run (default: test) in a fresh root of a named Debian release,
# from a clone of this tree's checked-out commit, as a new user of that release would:
#   tools/debian-root.sh RELEASE [RUN-ARGUMENTS...]      (as root; RELEASE: trixie, bookworm, ...)
# The root's base (debootstrap --variant=minbase, from this system's own mirror and keyring) is
# built once and cached, keyed by what it is made of; every run works in a copy of it, which is
# removed afterwards. The run's mounts live in a mount namespace of its own, so none of them
# outlives the run, whether it passes, fails or is killed; its processes in a PID namespace of
# their own, which ends with it. The release's own caches (the static Qt, the downloaded
# packages) are kept per release beside the base and bound into each copy.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tree=$(cd "$here/.." && pwd)
release=${1:?usage: tools/debian-root.sh RELEASE [RUN-ARGUMENTS...]}
shift
[ $# -gt 0 ] || set -- test
case "$release" in
*[!a-z]* | "") echo "debian-root: '$release' is not a release's code name" >&2; exit 2 ;;
esac
cache=${XDG_CACHE_HOME:-$HOME/.cache}/kalkulacky/debian-root
mkdir -p "$cache"

# This system's archive, from its own sources: the entry of its release's main suite gives the
# mirror, its keyring and components; the -updates and -security suites come along where the
# system has them, each moved to the release asked for.
. /etc/os-release
host=${VERSION_CODENAME:?this system names no release code name}
mapfile -t entries < <("$here/apt-sources.sh" | awk -v host="$host" '
    { suite = ($2 ~ /^\[/) ? $4 : $3 }
    suite == host || suite == host "-updates" || suite == host "-security"')
main=$(printf '%s\n' "${entries[@]}" | awk -v host="$host" '(($2 ~ /^\[/) ? $4 : $3) == host' | head -n1)
[ -n "$main" ] || { echo "debian-root: no apt source for $host's main suite" >&2; exit 1; }
read -r -a fields <<<"$main"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
if [[ ${fields[1]} == "[signed-by="* ]]; then
    keyring=${fields[1]#\[signed-by=}
    keyring=${keyring%]}
    fields=("${fields[0]}" "${fields[@]:2}")
fi
mirror=${fields[1]}
components=$(IFS=,; echo "${fields[*]:3}")
# The entries for the root: one-line, as debootstrap itself writes them.
sources=$(printf '%s\n' "${entries[@]}" | sed -E "s/ $host(-updates|-security)? / $release\\1 /")

variant=minbase
key=$(printf '%s\n' "$release" "$variant" "$mirror" "$components" "$keyring" "$sources" \
    | sha256sum | cut -c1-12)
base=$cache/$release-$key

# One builder of a base at a time; a base is taken only once it is whole (its marker is written
# last, and a half-built one is moved aside, never used).
exec 9>"$base.lock"
flock 9
if [ ! -f "$base/.complete" ]; then
    rm -rf "$base" "$base.partial"
    echo "debian-root: debootstrap $release ($variant) from $mirror (once; then cached)" >&2
    start=$SECONDS
    debootstrap --variant="$variant" --keyring="$keyring" --components="$components" \
        "$release" "$base.partial" "$mirror" > "$cache/$release-$key.log" 2>&1 \
        || { tail -20 "$cache/$release-$key.log" >&2; exit 1; }
    printf '%s\n' "$sources" > "$base.partial/etc/apt/sources.list"
    rm -rf "$base.partial/var/cache/apt/archives/"*.deb
    touch "$base.partial/.complete"
    mv "$base.partial" "$base"
    echo "debian-root: base root of $release made in $((SECONDS - start)) s" >&2
fi
exec 9>&-

# The copy for this run, and the release's caches kept between runs.
kept=$cache/$release-cache
mkdir -p "$kept/home" "$kept/archives/partial"
copy=$(mktemp -d "$cache/run-$release.XXXXXX")
trap 'rm -rf "$copy"' EXIT
cp -a "$base/." "$copy/"
rm "$copy/.complete"
cp /etc/resolv.conf "$copy/etc/resolv.conf"
git clone -q "$tree" "$copy/root/kalkulacky"
git -C "$copy/root/kalkulacky" checkout -q "$(git -C "$tree" rev-parse HEAD)"
mkdir -p "$copy/root/.cache"
echo "debian-root: ./run $* in $release, from commit $(git -C "$tree" rev-parse --short HEAD)" >&2

status=0
unshare --mount --propagation private --pid --fork --kill-child bash -euc '
    root=$1 kept=$2
    shift 2
    # The root a mount point of its own: a run inside can make a mount namespace of its own
    # again (a command that runs ./run debian itself, as CI does).
    mount --bind "$root" "$root"
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount --bind /dev "$root/dev"
    mount --bind /dev/pts "$root/dev/pts"
    mount -t tmpfs tmpfs "$root/dev/shm"
    mount -t tmpfs tmpfs "$root/tmp"
    mount --bind "$kept/home" "$root/root/.cache"
    mount --bind "$kept/archives" "$root/var/cache/apt/archives"
    chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        bash -c "cd /root/kalkulacky && ./run \"\$@\"" run "$@"
' debian-root "$copy" "$kept" "$@" || status=$?
# The namespace is gone with its last process: nothing of the run is mounted any more here.
if grep -qF "$copy" /proc/self/mountinfo; then
    echo "debian-root: $copy is still mounted; left in place" >&2
    trap - EXIT
    exit 1
fi
echo "debian-root: ./run $* in $release exited with $status" >&2
exit "$status"
