#pragma once

// Joins the payables module to the program: its windows by menu number. Called once by the
// program start.
void RegisterPayablesModule();
