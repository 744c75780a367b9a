/*
 * Pairs each window class with one menu number: 111 and 112 for the plain forms, 131 and 132 for
 * the Hrn ones.
 */
#include "deliveries/qoDLWindows.h"

#include "deliveries/qoINLTLPBHrnForm.h"
#include "deliveries/qoINLTSJHrnForm.h"
#include "deliveries/qoINTLPBForm.h"
#include "deliveries/qoINTSJForm.h"
#include "shell/MainFormRegistry.h"

void RegisterDeliveriesModule()
{
    RegisterMainWindow<TFormqoINTLPB>(111);
    RegisterMainWindow<TFormqoINTSJ>(112);
    RegisterMainWindow<TFormqoINLTLPBHrn>(131);
    RegisterMainWindow<TFormqoINLTSJHrn>(132);
}
