// Keeps the desktop library non-empty while its sources are written.
namespace borough { int DesktopBackendPresent() { return 1; } }
