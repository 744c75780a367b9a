#pragma once
class QPainter;
struct ReportPage;

// Draws a laid-out page; pixelsPerMm maps the page's millimetres to the painter's device.
namespace ReportPainter {
void paintPage(QPainter& painter, const ReportPage& page, double pixelsPerMm);
}
