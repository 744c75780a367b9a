// The xlsx reader of the spreadsheet tests, built into this binary too.
#include "tests/spreadsheet/XlsxReadBack.cpp"
