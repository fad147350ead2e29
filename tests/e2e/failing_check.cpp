// A stand-in for the engine check that always finds the engine broken: what the supervisor
// reads from it is the interface (exit code 1, a JSON document with "result" on --json).
#include <cstdio>

int main() {
  std::fputs("{\"result\":\"failed\",\"summary\":\"node.dll lacks a function the shell needs\"}\n", stdout);
  return 1;
}
