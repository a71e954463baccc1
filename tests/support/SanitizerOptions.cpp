// Defaults for the sanitizer runtime in every test program and in the
// sanitized game the tests start (linked as a source of each, so it is always
// in). ASAN_OPTIONS from the environment still add to and override these.
//
// intercept_tls_get_addr=0: up to GCC 13 the runtime takes a dynamic TLS block
// (Mesa's GL drivers make them) whose address happens to sit 16 bytes into a
// page for a pre-2.25 glibc header, and the leak checker then scans a bogus
// range and dies ("Tracer caught signal 11") after the tests have passed.
// Whether it strikes depends only on heap layout, so any change can set it off.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
