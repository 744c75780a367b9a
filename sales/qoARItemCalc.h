#pragma once
// The sales documents compute with the item documents' arithmetic of both sides.
#include "forms/qoItemCalc.h"

namespace qoARItemCalc = qoItemCalc;
using TARItemLine = TItemLine;
using TARItemTotals = TItemTotals;
