#include <cstdio>

int main() {
  std::fputs("varquen-demo: this build has no terminal host yet, so the demo cannot run.\n",
             stderr);
  return 1;
}
