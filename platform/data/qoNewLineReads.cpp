/*
 * Hangs a callback on a model as a child object with a fixed name, by which it is found again;
 * being a child, it is deleted with the model.
 */
#include "platform/data/qoNewLineReads.h"

namespace {
const char* const Name = "qoNewLineReads";
}

TqoNewLineReads::TqoNewLineReads(QObject* Model, TRun Run) : QObject(Model), Run_(std::move(Run))
{
    setObjectName(QLatin1String(Name));
}

void TqoNewLineReads::Attach(QObject* Model, TRun Run)
{
    // The older one goes first, as a search by name would find it before the new one.
    delete Model->findChild<QObject*>(QLatin1String(Name), Qt::FindDirectChildrenOnly);
    new TqoNewLineReads(Model, std::move(Run));
}

const TqoNewLineReads* TqoNewLineReads::Of(const QObject* Model)
{
    return dynamic_cast<const TqoNewLineReads*>(
        Model->findChild<QObject*>(QLatin1String(Name), Qt::FindDirectChildrenOnly));
}
