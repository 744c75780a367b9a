#pragma once
#include <QString>

// The pattern of a LIKE that finds Text as typed, with its ESCAPE clause: Before + Text + After
// quoted, where '%', '_' and '!' of Text stand for themselves ("'%50!%%' ESCAPE '!'"). The
// report filter lines (SqlLikeLine) and the filter rows of the lists use it.
QString SqlLikeText(const QString& Before, const QString& Text, const QString& After);
