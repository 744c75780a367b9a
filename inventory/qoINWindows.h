#pragma once

// Joins inventory to the program: its windows on the main window's menu (opening stock 21).
// Called once by the program start.
void RegisterInventoryModule();
