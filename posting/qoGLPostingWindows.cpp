#include "posting/qoGLPostingWindows.h"

#include "posting/qoGLBatalPostingForm.h"
#include "posting/qoGLPostingForm.h"
#include "shell/MainFormRegistry.h"

void RegisterPostingModule()
{
    RegisterMainWindow<TFormqoGLPosting>(901);
    RegisterMainWindow<TFormqoGLBatalPosting>(902);
}
