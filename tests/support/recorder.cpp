/*
 * Defines the one journal that every Recorder appends to, so its entries outlive the worlds that
 * produced them.
 */
#include "support/recorder.h"

namespace bay::test {
std::vector<std::string> Recorder::journal;
}
