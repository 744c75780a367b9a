#pragma once

// Joins the receivables module to the program: its windows by menu number. Called once by
// the program start.
void RegisterReceivablesModule();
