#!/usr/bin/env bash
# Cross-builds the libraries the Windows build links, from Debian's own source
# packages, into a prefix that is kept and reused while the source versions stay
# the same. Prints the prefix on its last line.
#   tools/windows/build-deps.sh [CACHE_DIR]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
host=x86_64-w64-mingw32
cache_root=${1:-${KIVO_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kivo-windows}}
jobs=${KIVO_WINDOWS_JOBS:-$(nproc)}
# Source package names; googletest is for the tests only.
sources=(libogg libvorbisidec expat libpng1.6 libjpeg-turbo freetype fontconfig libsdl2 libxmp mpg123 openjpeg2 googletest)
# Chains built one after another inside, side by side with each other: each
# package after what it links. Most of a package's time is its configure script,
# which runs on one core, so several at once fill the machine.
chains=("libsdl2" "libpng1.6 freetype expat fontconfig" "mpg123" "libogg libvorbisidec libjpeg-turbo"
        "libxmp openjpeg2 googletest")

log() { echo "build-deps: $*" >&2; }

# The cross toolchain, Wine, what the source packages' build systems need, and
# ImageMagick for the smoke run's screenshot of the menu under Wine.
need=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev
      dpkg-dev autoconf automake libtool gperf pkg-config cmake ninja-build make python3 wine wine64 xvfb zip imagemagick)
missing=()
for pkg in "${need[@]}"; do
  [[ $(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true) == "install ok installed" ]] || missing+=("$pkg")
done

# apt-get source needs the archive's source lists: the same archive as the
# binary packages, written once beside the system's own entry.
src_list=/etc/apt/sources.list.d/kivo-deb-src.sources
fresh_lists=0
if [[ ! -f $src_list ]]; then
  [[ $(id -u) -eq 0 ]] || { log "run as root once to add $src_list"; exit 1; }
  if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    sed -n '/^Types:/s/.*/Types: deb-src/p; /^URIs:/p; /^Suites:/p; /^Components:/p; /^Signed-By:/p; /^$/p' \
      /etc/apt/sources.list.d/debian.sources > "$src_list"
  else
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > /etc/apt/sources.list.d/kivo-deb-src.list
    src_list=/etc/apt/sources.list.d/kivo-deb-src.list
  fi
  fresh_lists=1
fi
if [[ ${#missing[@]} -gt 0 || $fresh_lists -eq 1 ]] || ! apt-cache showsrc libogg 2>/dev/null | grep -q '^Version:'; then
  [[ $(id -u) -eq 0 ]] || { log "missing packages: ${missing[*]}"; exit 1; }
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  [[ ${#missing[@]} -eq 0 ]] || apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The cache key: every source version and this script itself.
versions=""
for s in "${sources[@]}"; do
  v=$(apt-cache showsrc "$s" | awk '/^Version:/{print $2; exit}')
  [[ -n $v ]] || { log "no source package $s"; exit 1; }
  versions+="$s=$v"$'\n'
done
key=${KIVO_WINDOWS_KEY:-$( (printf '%s' "$versions"; cat "$0") | sha256sum | cut -c1-16)}
prefix=$cache_root/$key/prefix
if [[ -f $cache_root/$key/done ]]; then
  log "cached: $prefix"
  echo "$prefix"
  exit 0
fi

work=$cache_root/$key/src
stamps=$cache_root/$key/built
# Other keys' prefixes are of older sources; only the current one is kept.
for old in "$cache_root"/*/; do
  [[ $old == "$cache_root/$key/" ]] || rm -rf "$old"
done
mkdir -p "$work" "$stamps" "$prefix"/{bin,lib,include}
printf '%s' "$versions" > "$cache_root/$key/versions.txt"

export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
export PKG_CONFIG_PATH=
export CPPFLAGS="-I$prefix/include"
export LDFLAGS="-L$prefix/lib"
export CC=$host-gcc-posix CXX=$host-g++-posix AR=$host-ar RANLIB=$host-ranlib STRIP=$host-strip RC=$host-windres
toolchain=$here/mingw-w64-x86_64.cmake
autoconf_args=(--host=$host --prefix="$prefix" --enable-shared --disable-static)
cmake_args=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DKIVO_WINDOWS_PREFIX="$prefix"
            -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON)

# Unpacks one source package and prints its folder. Some packages' Debian
# files are missing from the archive: apt-get source then exits 100 with the
# upstream tarball in place, which is built as it is.
fetch() {
  local s=$1 dir
  mkdir -p "$work/$s"
  (cd "$work/$s" && apt-get source -qq --download-only "$s" >/dev/null 2>&1 || true)
  (cd "$work/$s" && { dpkg-source -x --skip-patches ./*.dsc unpacked >/dev/null 2>&1 || true; })
  if [[ ! -d $work/$s/unpacked ]]; then
    local tarball
    tarball=$(ls "$work/$s"/*.orig.tar.* 2>/dev/null | grep -v '\.asc$' | head -1)
    [[ -n $tarball ]] || { log "no source for $s"; exit 1; }
    mkdir -p "$work/$s/unpacked"
    tar -xf "$tarball" -C "$work/$s/unpacked" --strip-components=1
  fi
  echo "$work/$s/unpacked"
}

make_args=()
autotools() {  # folder, extra configure arguments...
  local dir=$1; shift
  (cd "$dir"
   [[ -x configure ]] || autoreconf -fi >/dev/null 2>&1
   ./configure "${autoconf_args[@]}" "$@" >configure.log 2>&1 || { tail -n 30 configure.log config.log >&2; exit 1; }
   make -j"$jobs" ${make_args[@]+"${make_args[@]}"} >make.log 2>&1 || { tail -n 40 make.log >&2; exit 1; }
   make install >install.log 2>&1 || { tail -n 20 install.log >&2; exit 1; })
}

cmake_build() {  # folder, extra CMake arguments...
  local dir=$1; shift
  cmake -S "$dir" -B "$dir/_build" "${cmake_args[@]}" "$@" >"$dir/cmake.log" 2>&1 || { tail -n 30 "$dir/cmake.log" >&2; exit 1; }
  cmake --build "$dir/_build" -j"$jobs" >"$dir/build.log" 2>&1 || { tail -n 40 "$dir/build.log" >&2; exit 1; }
  cmake --install "$dir/_build" >"$dir/install.log" 2>&1 || { tail -n 20 "$dir/install.log" >&2; exit 1; }
}

# zlib comes from Debian's cross package; copy it in so the prefix is whole.
sysroot=/usr/$host
cp "$sysroot"/include/zlib.h "$sysroot"/include/zconf.h "$prefix/include/"
cp "$sysroot"/lib/libz.dll.a "$prefix/lib/" 2>/dev/null || cp "$sysroot"/lib/libz.a "$prefix/lib/"
cp "$sysroot"/lib/zlib1.dll "$prefix/bin/"
# The compiler's own run-time libraries, which every program built with it needs beside it.
for dll in libstdc++-6.dll libgcc_s_seh-1.dll; do
  cp "$($CXX -print-file-name=$dll)" "$prefix/bin/"
done
cp "$sysroot"/lib/libwinpthread-1.dll "$prefix/bin/"
mkdir -p "$prefix/lib/pkgconfig"
cat > "$prefix/lib/pkgconfig/zlib.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: zlib
Description: zlib compression library
Version: 1.2.13
Libs: -L\${libdir} -lz
Cflags: -I\${includedir}
PC

build_one() {  # package name
  local s=$1 dir t0
  [[ -f $stamps/$s ]] && return 0  # built by an earlier, interrupted run
  t0=$(date +%s)
  rm -rf "${work:?}/$s"
  dir=$(fetch "$s")
  case $s in
    libogg) autotools "$dir" ;;
    # Without -no-undefined libtool gives only a static library on Windows.
    libvorbisidec) (cd "$dir" && autoreconf -fi >/dev/null 2>&1)
                   make_args=(LDFLAGS="$LDFLAGS -no-undefined"); autotools "$dir"; make_args=() ;;
    expat) cmake_build "$dir/expat" -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF ;;
    libpng1.6) autotools "$dir" ;;
    libjpeg-turbo) cmake_build "$dir" -DWITH_SIMD=OFF -DENABLE_STATIC=OFF -DWITH_TURBOJPEG=OFF ;;
    freetype) cmake_build "$dir" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON \
                -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON ;;
    fontconfig) autotools "$dir" --disable-docs --disable-cache-build --enable-libxml2=no ;;
    # CMake and Ninja build SDL several times faster than its libtool build.
    libsdl2) cmake_build "$dir" -DSDL_STATIC=OFF -DSDL_TEST=OFF ;;
    # libxmp's build works only inside its own source folder.
    libxmp) autotools "$dir" ;;
    mpg123) autotools "$dir" --with-cpu=generic --disable-modules --with-default-audio=dummy ;;
    openjpeg2) cmake_build "$dir" -DBUILD_CODEC=OFF -DBUILD_TESTING=OFF ;;
    # Linked into each test program, as Debian's own package is.
    googletest) cmake_build "$dir" -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON ;;
  esac
  touch "$stamps/$s"
  log "$s built in $(( $(date +%s) - t0 )) s"
}

started=$(date +%s)
pids=()
for chain in "${chains[@]}"; do
  (for s in $chain; do build_one "$s"; done) &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[[ $failed -eq 0 ]] || { log "a library failed to build (its log is above)"; exit 1; }
for s in "${sources[@]}"; do [[ -f $stamps/$s ]] || { log "$s was not built"; exit 1; }; done
log "all built in $(( $(date +%s) - started )) s"
rm -rf "$work"
touch "$cache_root/$key/done"
echo "$prefix"
