// Leaks that LeakSanitizer finds in the system's libraries under SDL, not in ours; linked into sanitized tests only.
extern "C" const char* __lsan_default_suppressions() {
  // SDL asks D-Bus about the screen saver and input methods; libdbus keeps a buffer to the end.
  return "leak:libdbus-1.so\n";
}
