#pragma once
#include <QFont>

struct ReportObject;

// The font a report object is measured and painted with. Every layout is designed on one family,
// taken from the font files the set-up installs, whatever family the layout names and whatever
// else the machine has: a name left to the machine's font configuration resolves differently
// from machine to machine, and so would line breaks and shrunk figures.
QFont reportFont(const ReportObject& object);

// The family that font is, for a test to check where the machine's own choice would differ.
QString reportFontFamily();
