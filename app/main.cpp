#include <cstdio>

int main() {
  std::puts("stickbox");
  return 0;
}
