#include "host/core/LargePages.h"

#include <cstdlib>  // defines __GLIBC__ where it applies

#if defined(__linux__) && defined(__GLIBC__)
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>

namespace host {

namespace {

constexpr const char* kSetting = "glibc.malloc.hugetlb";

// "always" or "madvise" (glibc asks for each heap region); "never" means none are given.
bool systemOffersLargePages() {
  std::ifstream file("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes;
  std::getline(file, modes);
  return modes.find("[always]") != std::string::npos ||
         modes.find("[madvise]") != std::string::npos;
}

}  // namespace

void useLargePages(char** argv) {
  const char* current = std::getenv("GLIBC_TUNABLES");
  if (current && std::strstr(current, kSetting)) return;  // given already, or we restarted
  if (!argv || !argv[0] || !systemOffersLargePages()) return;
  std::string wanted = std::string(kSetting) + "=1";
  if (current && *current) wanted = std::string(current) + ":" + wanted;
  std::string before = current ? current : "";
  if (setenv("GLIBC_TUNABLES", wanted.c_str(), 1) != 0) return;
  // By its own path rather than /proc/self/exe, so that the system still shows its name.
  char self[4096];
  ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length > 0) {
    self[length] = '\0';
    execv(self, argv);
  }
  // Still here: the restart failed. Go on with small pages and the environment as it was.
  if (current)
    setenv("GLIBC_TUNABLES", before.c_str(), 1);
  else
    unsetenv("GLIBC_TUNABLES");
}

}  // namespace host

#else

namespace host {
void useLargePages(char**) {}
}  // namespace host

#endif
