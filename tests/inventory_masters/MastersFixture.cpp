/*
 * Gives the suite's shared GlobalFixture pointer its storage, null until set-up.
 */
#include "tests/inventory_masters/MastersFixture.h"

namespace ombrit::test {
GlobalFixture* MastersWindow::fx = nullptr;
}
