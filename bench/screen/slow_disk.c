/* slow_disk: a preload shim that makes the disk as slow as the screen
   measurements want it, for bench/screen/screen_waits.
   SLOW_SYNC_MS (default 2000): fsync, fdatasync, sync_file_range and syncfs
   each sleep that long before they do their work (0: no sleep).
   DEAD_FOLDER, DEAD_FOLDER_MS (default 20000): opendir of that folder
   sleeps that long first, as a network share that does not answer.
   Build: cc -O2 -shared -fPIC -o slow_disk.so slow_disk.c -ldl
   Use:   LD_PRELOAD=$PWD/slow_disk.so SLOW_SYNC_MS=2000 program
   A tool for measuring; not part of the program. */
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static long env_ms(const char* name, long fallback) {
  const char* v = getenv(name);
  return v && *v ? atol(v) : fallback;
}

static void pause_ms(long ms) {
  struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
  while (ms > 0 && nanosleep(&t, &t) != 0) {}
}

static void slow_sync(void) { pause_ms(env_ms("SLOW_SYNC_MS", 2000)); }

#define REAL(ret, name, ...) \
  static ret (*real)(__VA_ARGS__) = NULL; \
  if (!real) real = (ret (*)(__VA_ARGS__))dlsym(RTLD_NEXT, name)

int fsync(int fd) { REAL(int, "fsync", int); slow_sync(); return real(fd); }
int fdatasync(int fd) { REAL(int, "fdatasync", int); slow_sync(); return real(fd); }
int syncfs(int fd) { REAL(int, "syncfs", int); slow_sync(); return real(fd); }
int sync_file_range(int fd, off64_t offset, off64_t nbytes, unsigned int flags) {
  REAL(int, "sync_file_range", int, off64_t, off64_t, unsigned int);
  slow_sync();
  return real(fd, offset, nbytes, flags);
}

DIR* opendir(const char* name) {
  REAL(DIR*, "opendir", const char*);
  const char* dead = getenv("DEAD_FOLDER");
  if (dead && *dead) {
    char a[PATH_MAX], b[PATH_MAX];
    if (realpath(name, a) && realpath(dead, b) && strcmp(a, b) == 0)
      pause_ms(env_ms("DEAD_FOLDER_MS", 20000));
  }
  return real(name);
}
