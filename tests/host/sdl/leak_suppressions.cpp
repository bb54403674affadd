// SDL's D-Bus connection leaves a libdbus buffer that only dbus_shutdown
// frees, and SDL does not call it; LeakSanitizer is told to look past it.
// Read only in builds with the sanitizer.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
