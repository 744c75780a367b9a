#pragma once

// Joins the goods receipts and delivery notes to the program: their windows by menu number.
// They draw from sales and purchasing documents, so they sit above both. Called once by the
// program start.
void RegisterDeliveriesModule();
