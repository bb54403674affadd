# Sourced by the benchmark scripts: copies the demo world a build made into
# a folder, as a player's game folder would hold it, with its videos off, so
# that the game starts straight into the village.
#
#   copy_demo_world <build folder> <folder>

copy_demo_world() {
    local demo=$1/demo to=$2
    [[ -d $demo/DRIVERS ]] || { echo "no demo world in $1" >&2; return 1; }
    # The build's own files share the folder: only the world's files and the
    # drivers' set-up are taken.
    cp "$demo"/*.HRS "$demo"/QZV2.INI "$to"/
    cp -r "$demo"/DRIVERS "$to"/
    sed -i -e '/^Videos=/d' -e '/^\[Options\]/a Videos=0' "$to"/QZV2.INI
}
