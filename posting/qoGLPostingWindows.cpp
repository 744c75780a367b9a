#include "posting/qoGLPostingWindows.h"

#include "forms/qoPartyOpening.h"
#include "posting/qoGLBatalPostingForm.h"
#include "posting/qoGLPostingForm.h"
#include "posting/qoGLPostingRow.h"
#include "posting/qoGLRunPosting.h"
#include "shell/MainFormRegistry.h"

void RegisterPostingModule()
{
    RegisterMainWindow<TFormqoGLPosting>(901);
    RegisterMainWindow<TFormqoGLBatalPosting>(902);
    // The opening rows' windows date an old note before the documents the first period's
    // run takes in, which only the run knows.
    SetFirstDocumentSql([](TqoGlobal& Global) { return PostingFirstDateSQL(TRunPosting(nullptr, &Global).Kinds()); });
}
