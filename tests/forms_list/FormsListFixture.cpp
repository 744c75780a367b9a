/*
 * Defines the fixture's shared context pointer, null until a suite starts.
 */
#include "tests/forms_list/FormsListFixture.h"

namespace ombrit::test {
GlobalFixture* FormsListTest::fx = nullptr;
}
