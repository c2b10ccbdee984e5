// Built into every test program of a sanitized build: the runtime reads these before main, so
// ctest, a debugger or a plain run of the program all behave alike. Options given in the
// environment (ASAN_OPTIONS, LSAN_OPTIONS, UBSAN_OPTIONS) still win.

extern "C" {

// Stop at the first fault with a stack, so a test cannot pass with a report buried in its log.
const char* __asan_default_options() { return "abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1"; }

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

// Leaks that live inside system libraries (the session bus client, the GL driver) and that our
// code cannot free; the list names those libraries only.
const char* __lsan_default_options() { return "suppressions=" BOROUGH_LSAN_SUPPRESSIONS; }

// The GL driver is loaded with dlopen and unloaded again before the leak check runs at exit:
// its frames would then show as "<unknown module>" and no suppression could name them. In
// sanitized test programs nothing is unloaded, so every frame keeps its library's name.
int dlclose(void*) { return 0; }
}
