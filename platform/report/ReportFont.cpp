/*
 * Gives report objects a font of one family, with only bold and italic taken from the object; the
 * size is left to the caller.
 */
#include "platform/report/ReportFont.h"

#include "platform/report/ReportTemplate.h"

#include <QFile>
#include <QFontDatabase>
#include <mutex>

namespace {

QString registeredFamily()
{
    static QString family;
    static std::once_flag once;
    // Runs once per process, and other threads wait for it. QFontDatabase needs a QGuiApplication,
    // so one must exist before the first call.
    std::call_once(once, [] {
        // The files of the set-up's font package (fonts-dejavu-core); every style the layouts use.
        static const char* const files[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                            "DejaVuSans-BoldOblique.ttf"};
        const QString dir = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
        for (const char* name : files) {
            const QString path = dir + QLatin1String(name);
            if (!QFile::exists(path)) continue;
            const int id = QFontDatabase::addApplicationFont(path);
            // The first file that loads names the family, but the loop goes on so that the other
            // styles are registered too.
            if (id >= 0 && family.isEmpty()) {
                const QStringList families = QFontDatabase::applicationFontFamilies(id);
                if (!families.isEmpty()) family = families.first();
            }
        }
        // With no file loaded, the name alone is left for Qt to match.
        if (family.isEmpty()) family = QStringLiteral("DejaVu Sans");
    });
    return family;
}

}  // namespace

QString reportFontFamily() { return registeredFamily(); }

QFont reportFont(const ReportObject& o)
{
    QFont f(registeredFamily());
    f.setBold(o.bold);
    f.setItalic(o.italic);
    return f;
}
