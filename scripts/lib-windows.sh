# Shared by the Windows scripts: the cross toolchain, Wine, and the Windows
# builds of Qt and libsndfile made once from Debian's sources into a cache.
# shellcheck shell=bash

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

KIRVANO_MINGW_TOOLCHAIN="$KIRVANO_ROOT/cmake/mingw-w64-x86_64.cmake"
KIRVANO_CACHE="${KIRVANO_CACHE:-/var/cache/kirvano}"

# The cross compilers and tools, the host's Qt tools (moc, rcc, uic) that the
# Windows Qt reuses, and what fetches and unpacks Debian's sources.
KIRVANO_WINDOWS_BUILD_PACKAGES=(
    cmake ninja-build pkg-config
    g++-mingw-w64-x86-64-posix mingw-w64-tools
    qt6-base-dev-tools qt6-base-dev
    dpkg-dev libsndfile1-dev
    fonts-dseg qt6-translations-l10n # shipped beside the program
    icoutils # the program's icon
)

# The setup program and the portable archive.
KIRVANO_WINDOWS_PACKAGE_PACKAGES=(
    nsis zip
)

# Wine runs the Windows programs; the tests also build GoogleTest from source.
KIRVANO_WINDOWS_TEST_PACKAGES=(
    wine wine64 googletest xvfb xauth
)

# The MinGW runtime DLLs every program built with the toolchain needs.
windows_runtime_dlls() {
    echo /usr/lib/gcc/x86_64-w64-mingw32/12-posix/libstdc++-6.dll
    echo /usr/lib/gcc/x86_64-w64-mingw32/12-posix/libgcc_s_seh-1.dll
    echo /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll
}

# Prints deb-src lines for this machine's Debian archive: the entries of its
# own apt sources (one-line and deb822) whose suite is the release's codename
# or one of its updates (CODENAME-updates, CODENAME-security).
debian_source_lines() {
    local codename
    codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
    local files=()
    [ -f /etc/apt/sources.list ] && files+=(/etc/apt/sources.list)
    local f
    for f in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && files+=("$f")
    done
    [ ${#files[@]} -eq 0 ] && return 0
    awk -v codename="$codename" '
        function ours(suite) { return suite == codename || index(suite, codename "-") == 1 }
        function emit(types, uris, suites, comps, signed,    n, u, i, j, s, m, opts) {
            if (types !~ /(^|[ \t])deb([ \t]|$)/) return
            n = split(uris, u, /[ \t]+/)
            m = split(suites, s, /[ \t]+/)
            opts = signed != "" ? "[signed-by=" signed "] " : ""
            for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
                if (u[i] != "" && ours(s[j])) print "deb-src " opts u[i] " " s[j] " " comps
        }
        function flush() {
            if (enabled != "no") emit(types, uris, suites, comps, signed)
            types = uris = suites = comps = signed = enabled = ""
        }
        FNR == 1 { flush() }
        FILENAME ~ /\.sources$/ {
            if ($0 ~ /^[ \t]*$/) { flush(); next }
            if ($0 ~ /^#/) next
            key = tolower($1); sub(/:$/, "", key)
            value = $0; sub(/^[^:]*:[ \t]*/, "", value)
            if (key == "types") types = value
            else if (key == "uris") uris = value
            else if (key == "suites") suites = value
            else if (key == "components") comps = value
            else if (key == "signed-by") signed = value
            else if (key == "enabled") enabled = tolower(value)
            next
        }
        /^[ \t]*deb[ \t]/ {
            line = $0; signed = ""
            if (match(line, /\[[^]]*\]/)) {
                o = substr(line, RSTART + 1, RLENGTH - 2)
                if (match(o, /signed-by=[^ \t]+/)) signed = substr(o, RSTART + 10, RLENGTH - 10)
                line = substr(line, 1, index(line, "[") - 1) substr(line, index(line, "]") + 1)
            }
            sub(/^[ \t]*deb[ \t]+/, "", line)
            n = split(line, w, /[ \t]+/)
            comps = ""
            for (i = 3; i <= n; i++) comps = comps (comps == "" ? "" : " ") w[i]
            if (ours(w[2])) print "deb-src " (signed != "" ? "[signed-by=" signed "] " : "") w[1] " " w[2] " " comps
        }
        END { flush() }
    ' "${files[@]}" | sort -u
}

# fetch_debian_source DIR PACKAGE=VERSION: unpacks Debian's source of the
# package into DIR with a private sources list and package lists, so that the
# machine's own apt configuration and state stay as they are.
fetch_debian_source() {
    local dir="$1" package="$2"
    local apt_dir="$KIRVANO_CACHE/apt"
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$dir"
    debian_source_lines >"$apt_dir/sources.list"
    if [ ! -s "$apt_dir/sources.list" ]; then
        echo "No Debian archive found in this machine's apt sources" >&2
        return 1
    fi
    local options=(
        -o "Dir::Etc::SourceList=$apt_dir/sources.list"
        -o "Dir::Etc::SourceParts=/dev/null"
        -o "Dir::State::Lists=$apt_dir/lists"
        -o "Dir::Cache=$apt_dir/cache"
    )
    apt-get "${options[@]}" update -qq
    (cd "$dir" && apt-get "${options[@]}" source -qq "$package")
}

# The version of a Debian package installed here, usable as a folder name.
installed_version_key() {
    dpkg-query -W -f='${Version}' "$1" | tr ':~' '__'
}

# cached_windows_build NAME PACKAGE SOURCE [cmake options...]: prints the
# prefix of Debian's source package SOURCE built for Windows, at the version
# of PACKAGE installed here; it is built first when the cache has no complete
# build of that version. The marker is written only after a successful
# install: an interrupted build resumes on the next run.
cached_windows_build() {
    local name="$1" package="$2" source_package="$3"
    shift 3
    local version key prefix marker work source
    version="$(dpkg-query -W -f='${Version}' "$package")"
    key="$(installed_version_key "$package")"
    prefix="$KIRVANO_CACHE/$name-$key-mingw64"
    marker="$prefix/.kirvano-complete"
    if [ -f "$marker" ]; then
        echo "$prefix"
        return 0
    fi
    work="$prefix.build"
    echo "Building $source_package $version for Windows into $prefix (once)" >&2
    if [ ! -f "$work/.unpacked" ]; then
        rm -rf "$work/src"
        fetch_debian_source "$work/src" "$source_package=$version" >&2
        touch "$work/.unpacked"
    fi
    source="$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name "$source_package-*" | head -n 1)"
    cmake -S "$source" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$KIRVANO_MINGW_TOOLCHAIN" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        "$@" >&2
    nice -n 19 cmake --build "$work/build" --parallel "$(nproc)" >&2
    rm -rf "$prefix"
    cmake --install "$work/build" >&2
    echo "$version" >"$marker"
    rm -rf "$work" # the sources and objects: the prefix is all later runs use
    echo "$prefix"
}

# Prints the prefix of Qt for Windows (40 minutes or more the first time),
# at the version of the host's Qt tools, which it reuses. Bundled third-party
# libraries: the MinGW sysroot has none of them. The tablet support needs
# wintab.h, which Debian's source leaves out. The board draws no OpenGL, and
# the dynamic GL code does not build without OpenGL. Network stays: the
# single-instance guard uses QLocalServer.
ensure_windows_qt() {
    cached_windows_build qt qt6-base-dev-tools qt6-base \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
        -DINPUT_freetype=qt -DINPUT_harfbuzz=qt -DINPUT_libpng=qt -DINPUT_libjpeg=qt \
        -DINPUT_pcre=qt -DINPUT_doubleconversion=qt \
        -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_opengl_dynamic=OFF -DFEATURE_dynamicgl=OFF \
        -DFEATURE_sql=OFF -DFEATURE_dbus=OFF \
        -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF \
        -DFEATURE_tabletevent=OFF -DFEATURE_vulkan=OFF \
        -DFEATURE_network=ON -DFEATURE_testlib=ON
}

# Prints the prefix of libsndfile for Windows: a static library with the
# formats it reads alone (WAV, AIFF, ...), so no codec libraries to ship.
ensure_windows_sndfile() {
    cached_windows_build sndfile libsndfile1-dev libsndfile \
        -DBUILD_SHARED_LIBS=OFF -DENABLE_EXTERNAL_LIBS=OFF -DENABLE_MPEG=OFF \
        -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DENABLE_CPACK=OFF \
        -DENABLE_PACKAGE_CONFIG=ON -DINSTALL_PKGCONFIG_MODULE=ON
}

# configure_windows BUILD_DIR [cmake options...]: configures the tree for
# Windows against the cached Qt and libsndfile, building them first if needed.
configure_windows() {
    local dir="$1"
    shift
    local qt sndfile
    qt="$(ensure_windows_qt)"
    sndfile="$(ensure_windows_sndfile)"
    cmake -S "$KIRVANO_ROOT" -B "$dir" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$KIRVANO_MINGW_TOOLCHAIN" \
        -DCMAKE_PREFIX_PATH="$qt;$sndfile" \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        "$@" >/dev/null
}
