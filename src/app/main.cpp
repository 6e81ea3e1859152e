/*
 * Hands the arguments after the program name to runApp and exits with its result.
 */
#include <string>
#include <vector>

#include "app/lib/App.h"

int main(int argc, char** argv) {
  return app::runApp(std::vector<std::string>(argv + 1, argv + argc));
}
