#pragma once

// Joins the ledger to the program: its windows on the main window's menu (chart of
// accounts 905, 906, 28; currencies, rates, templates and journals 903, 904, 908, 911;
// fixed assets 907; reports 931 to 935) and its seed at connect (the default currency).
// Called once by the program start.
void RegisterLedgerModule();
