#pragma once

namespace solmek {
// The shared start-up of every brand entry; returns the process exit code.
int runApplication(int argc, char *argv[]);
} // namespace solmek
