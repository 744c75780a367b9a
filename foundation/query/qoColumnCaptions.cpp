/*
 * Keeps one process-wide caption function that each scope swaps out and its destructor puts back,
 * so scopes must end in reverse order.
 */
#include "foundation/query/qoColumnCaptions.h"

namespace {

TqoColumnCaptions::TCaption& current()
{
    static TqoColumnCaptions::TCaption caption;
    return caption;
}

}  // namespace

TqoColumnCaptions::TqoColumnCaptions(TCaption Caption) : previous_(std::move(current()))
{
    current() = std::move(Caption);
}

TqoColumnCaptions::~TqoColumnCaptions()
{
    current() = std::move(previous_);
}

QString TqoColumnCaptions::Of(const QString& Column)
{
    // Outside any scope the function is empty, and calling it would throw.
    const QString caption = current() ? current()(Column) : QString();
    return caption.isEmpty() ? Column : caption;
}
