#pragma once

// Joins the purchasing module to the program: its windows by menu number. Called once by the
// program start.
void RegisterPurchasingModule();
