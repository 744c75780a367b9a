/*
 * Turns the build's OMBRIT_FILE_VERSION macro, which must be a string literal, into a QString.
 */
#include "foundation/qoVersion.h"

QString OmbritFileVersion()
{
    return QStringLiteral(OMBRIT_FILE_VERSION);
}
