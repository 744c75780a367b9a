/*
 * Sets a starting size that a derived constructor, running later, can change.
 */
#include "forms/qoForm.h"

TFormqo::TFormqo(QWidget* Owner) : QDialog(Owner)
{
    resize(696, 480);
}
