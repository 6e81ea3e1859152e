#include <cstdio>

int main(int argc, char** argv) {
  std::puts("velorine: the game is being assembled");
  return 0;
}
