#pragma once
// The sales documents' windows tie the arithmetic of both sides the same way.
#include "forms/qoItemCalcLink.h"
#include "sales/qoARItemCalc.h"

using TARItemCalcLink = TItemCalcLink;
