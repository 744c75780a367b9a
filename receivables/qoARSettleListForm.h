#pragma once
// The settlement window bases live in receivables/qoARSettleList.h, which the supplier side's
// windows include too (a module includes no other module's windows).
#include "receivables/qoARSettleList.h"
