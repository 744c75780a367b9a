#pragma once

// Joins the sales module to the program: its windows by menu number. Called once by the
// program start.
void RegisterSalesModule();
