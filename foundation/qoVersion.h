#pragma once
#include <QString>

// The program's four-part file version ("a.b.c.d"). Linux binaries carry no version
// resource, so the build stamps it in.
QString OmbritFileVersion();
